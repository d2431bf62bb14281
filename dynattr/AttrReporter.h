#pragma once
// What the recipe and launch attributes share to report how an operation
// went at run time: each report is logged as an event (dropped while no
// event manager is set) and, when the operator started the operation rather
// than a manager, shown in a message box.

#include <windows.h>

#include <string>

class TQuelan200Tag;

// The manager (a recipe or an application manager) that started an
// operation. Its name is the first text of the reports' events, and its
// presence keeps the reports out of message boxes.
class TReportingManager {
  public:
    virtual ~TReportingManager() = default;
    virtual const wchar_t* GetManagerName() const = 0;

  protected:
    TReportingManager() = default;
    TReportingManager(const TReportingManager&) = default;
    TReportingManager& operator=(const TReportingManager&) = default;
};

// Posts the event (category, code 0, value 0, the manager's name or "", the
// message); then, when manager is null and boxText is not empty, shows
// boxText under caption on owner with MB_ICONEXCLAMATION.
void ReportAttrEvent(int category, const TReportingManager* manager, const std::string& message,
                     HWND owner, const std::string& boxText, const std::string& caption);

// The tag's name as the reports give it: its typed name, or the error text
// when the name cannot be formed.
std::string ReportTagName(const TQuelan200Tag& tag);
