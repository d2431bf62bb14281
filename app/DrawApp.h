#pragma once
// The configurator's application object: the kit's application with OLE
// up for its lifetime, the main frame as its main window, and accelerators
// translated only while the frame lets them through.

#include "owl/Application.h"

class TDrawApp;
// The application while it exists, null otherwise.
extern TDrawApp* DrawApplication;

class TDrawApp : public owl::TApplication {
  public:
    TDrawApp(const char* name, HINSTANCE instance, HINSTANCE previous, const wchar_t* commandLine,
             int showCommand);
    ~TDrawApp() override;

  protected:
    // The main frame, titled with the application's name, with the short
    // menu of a frame without a project (resource 11110).
    void InitMainWindow() override;
    // The kit's pre-processing (the windows' own, then the accelerators)
    // only while the main frame lets keys through: an in-place text entry
    // takes the letters that would otherwise pick drawing tools.
    bool ProcessAppMsg(MSG& message) override;
};
