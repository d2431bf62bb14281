#pragma once
// Where this thread put the keyboard focus, seen by a hook on the thread's
// WM_SETFOCUS while the object lives.
//
// Tests run side by side on one display. Under Wine, another program's
// window taking the foreground deactivates this thread's window the next
// time the thread reads its messages, and GetFocus then answers null. That
// program sends this thread no WM_SETFOCUS, so the record shows where the
// code under test put the focus, whatever happens elsewhere.

#include <windows.h>

namespace testing_support {

// One recorder at a time.
class FocusRecorder {
  public:
    FocusRecorder();
    ~FocusRecorder();
    FocusRecorder(const FocusRecorder&) = delete;
    FocusRecorder& operator=(const FocusRecorder&) = delete;

    // The window last given the focus; null while none was.
    HWND Last() const { return LastFocused; }

  private:
    static LRESULT CALLBACK Record(int code, WPARAM wParam, LPARAM lParam);

    static inline HWND LastFocused = nullptr;
    HHOOK Hook;
};

} // namespace testing_support
