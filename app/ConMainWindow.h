#pragma once
// The configurator's main frame, as far as the foundation needs it: the owner
// of last resort of message boxes, the receiver of the notice that an older
// project is being opened, and the one that finds the help file.

#include <windows.h>

class TConMainWindow;
// The main frame's window class.
extern const char* const MainFrameClassName;
// The main frame, null while there is none.
extern TConMainWindow* MainWindow;

class TConMainWindow {
  public:
    explicit TConMainWindow(HINSTANCE instance);
    ~TConMainWindow();
    TConMainWindow(const TConMainWindow&) = delete;
    TConMainWindow& operator=(const TConMainWindow&) = delete;

    HWND GetHandle() const { return Handle; }
    bool OpeningOlderProject() const { return OlderProject; }

  private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND Handle = nullptr;
    bool OlderProject = false;
};
