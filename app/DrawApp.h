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
    TDrawApp(const char* name, HINSTANCE instance, HINSTANCE previous, const char* commandLine,
             int showCommand);
    ~TDrawApp() override;

  protected:
    void InitMainWindow() override;
};
