#pragma once
// What a picture needs of the draw window that shows it: its handle for the
// client area and device context, its window id for the stream records, and
// the modified mark. The draw windows live above the shapes and implement
// it; the project installs the look-up of its draw windows by id.

#include <windows.h>

class TPictureWindow {
  public:
    virtual ~TPictureWindow() = default;
    virtual HWND GetHandle() const = 0;
    virtual int GetWindowId() const = 0;
    // Marks the window modified (and tells the main frame).
    virtual void SetModified() = 0;
};

// The first draw window of the project with the given window id that has a
// window handle; null when there is none or no finder is installed.
TPictureWindow* FindDrawWindowById(int windowId);

// Installs the project's look-up of its draw windows; null removes it.
void SetDrawWindowFinder(TPictureWindow* (*finder)(int windowId));
