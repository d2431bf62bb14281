#pragma once
// A hidden window of the test's thread that holds the mouse from the
// object's making, as a window does between a press and its release: what
// runs meanwhile can be checked to let go of it.

#include <windows.h>

namespace testing_support {

class MouseHolder {
  public:
    MouseHolder()
        : Window(CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr))
    {
        SetCapture(Window);
    }
    ~MouseHolder()
    {
        if (Holds())
            ReleaseCapture();
        DestroyWindow(Window);
    }
    MouseHolder(const MouseHolder&) = delete;
    MouseHolder& operator=(const MouseHolder&) = delete;

    bool Holds() const { return Window != nullptr && GetCapture() == Window; }

  private:
    HWND Window;
};

} // namespace testing_support
