#pragma once
// An application manager: starts the program of its Launch Application
// attribute when its trigger fires. Its name is the first text of the
// events the launch reports, and a launch it starts shows no message box.

#include "dynattr/AttrReporter.h"
#include "dynattr/DynAttrApplication.h"
#include "dynattr/Trigger.h"

#include <string>

class TApplicationManager : public TReportingManager {
  public:
    explicit TApplicationManager(const wchar_t* name);

    const wchar_t* GetManagerName() const override { return Name.c_str(); }
    TDynAttrApplication& GetApplication() { return Application; }
    TTrigger& GetTrigger() { return Trigger; }

    // Evaluates the trigger with the sample and starts the program when it
    // fires; appendText is the value of the attribute's append string.
    void OnTriggerValue(float sample, const char* appendText);
    // A single instance that still runs is brought to the front; otherwise
    // the program starts in the working folder (the manager's own folder
    // stays current afterwards). A folder that cannot be made current, and
    // a failed start, are reported.
    void Start(const char* appendText);

  private:
    std::wstring Name;
    TDynAttrApplication Application;
    TTrigger Trigger;
};
