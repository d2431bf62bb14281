#pragma once
// The draw window as the project, the attributes and the pictures know it:
// the window that shows one of the project's windows, named by the id of
// its file. The editor's draw window derives from it.

#include "dynattr/DrawWindowSet.h"
#include "owl/FrameWindow.h"
#include "shapes/PictureWindow.h"

class TMMIDrawWindow : public owl::TFrameWindow, public TDrawWindowRef, public TPictureWindow {
  public:
    explicit TMMIDrawWindow(owl::TWindow* parent = nullptr, const char* title = nullptr,
                            int windowId = 0);

    HWND GetHandle() const override { return TFrameWindow::GetHandle(); }
    int GetWindowId() const override { return WindowId; }
    void SetWindowId(int windowId) { WindowId = windowId; }
    HWND GetWindowHandle() const override { return GetHandle(); }
    // The window text while the window exists, else the title it was given.
    std::string GetWindowTitle() const override { return GetCaption(); }
    void SetMenuCommandFlag(int flag) override { MenuCommandFlag = flag; }
    int GetMenuCommandFlag() const { return MenuCommandFlag; }

    // Marks the window's contents changed since they were last saved.
    void SetModified() override { Modified = 1; }
    int IsModified() const { return Modified; }

  private:
    int WindowId;
    // Set by an Execute Menu Item attribute before it posts its command:
    // 1 for a command that hides the menu bar, ends the runtime or opens
    // another project, else 0.
    int MenuCommandFlag = 0;
    int Modified = 0;
};
