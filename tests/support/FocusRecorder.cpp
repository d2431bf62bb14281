/*
 * A hook on the creating thread's sent messages notes the target of each WM_SETFOCUS in a static,
 * since the hook procedure is given no object.
 */
#include "FocusRecorder.h"

namespace testing_support {

FocusRecorder::FocusRecorder()
    : Hook(SetWindowsHookExA(WH_CALLWNDPROC, &Record, nullptr, GetCurrentThreadId()))
{
    // Forgets what an earlier recorder left in the shared static.
    LastFocused = nullptr;
}

FocusRecorder::~FocusRecorder() { UnhookWindowsHookEx(Hook); }

LRESULT CALLBACK FocusRecorder::Record(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && message->message == WM_SETFOCUS)
        LastFocused = message->hwnd;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace testing_support
