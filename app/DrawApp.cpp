/*
 * Brings OLE and the global application pointer up and down with the application object, creates
 * the main frame, and holds back message pre-processing while the frame's keys are disabled.
 */
#include "app/DrawApp.h"

#include "app/ConMainWindow.h"
#include "graphics/port/StartupDisplay.h"
#include "resources/app/MenuCommandIds.h"

#include <ole2.h>

TDrawApp* DrawApplication = nullptr;

TDrawApp::TDrawApp(const char* name, HINSTANCE instance, HINSTANCE previous,
                   const wchar_t* commandLine, int showCommand)
    : owl::TApplication(name, instance, previous, commandLine, showCommand)
{
    DrawApplication = this;
    OleInitialize(nullptr);
}

TDrawApp::~TDrawApp()
{
    OleUninitialize();
    ReleaseGraphicsGlobals();
    // Cleared only if it still points here, so another instance's registration survives.
    if (DrawApplication == this)
        DrawApplication = nullptr;
}

void TDrawApp::InitMainWindow()
{
    auto* frame = new TConMainWindow(nullptr, GetName().c_str());
    SetMainWindow(frame);
    frame->SetMenuDescr(owl::TMenuDescr(IDM_NO_PROJECT_MENU, 1, 0, 0, 0, 0, 1));
}

bool TDrawApp::ProcessAppMsg(MSG& message)
{
    // A main window of another type yields null, and the kit's pre-processing is then skipped too.
    const auto* frame = dynamic_cast<const TMMIWindow*>(GetMainWindow());
    return frame != nullptr && frame->AreFrameKeysEnabled() != 0
        && owl::TApplication::ProcessAppMsg(message);
}
