#include "app/DrawApp.h"

TDrawApp* DrawApplication = nullptr;

TDrawApp::TDrawApp(const char* name, HINSTANCE instance, HINSTANCE previous,
                   const char* commandLine, int showCommand)
    : owl::TApplication(name, instance, previous, commandLine, showCommand)
{
    DrawApplication = this;
}

TDrawApp::~TDrawApp()
{
    if (DrawApplication == this)
        DrawApplication = nullptr;
}

void TDrawApp::InitMainWindow() { owl::TApplication::InitMainWindow(); }
