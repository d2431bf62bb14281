// A real message box, placed by the project's option, answers a mouse click
// on its button as a user's mouse makes it: the click goes through the
// system's input to the screen point where the button shows. The input goes
// to whatever window is on top there, so the suite runs alone on its display.

#include "foundation/ui/MessageBox.h"

#include "project/MMIProject.h"
#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Absolute input positions run from 0 to 65535 across the primary screen;
// the value is rounded up so that it maps back onto the pixel itself.
LONG AbsoluteInput(LONG pixel, int metric)
{
    const LONG extent = GetSystemMetrics(metric);
    return static_cast<LONG>((static_cast<long long>(pixel) * 65536 + extent - 1) / extent);
}

// The mouse moved to the point, pressed and released there, each as its
// own input.
void ClickScreenPoint(POINT point)
{
    for (const DWORD buttons : {DWORD(0), DWORD(MOUSEEVENTF_LEFTDOWN), DWORD(MOUSEEVENTF_LEFTUP)}) {
        INPUT input = {};
        input.type = INPUT_MOUSE;
        input.mi.dx = AbsoluteInput(point.x, SM_CXSCREEN);
        input.mi.dy = AbsoluteInput(point.y, SM_CYSCREEN);
        input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttons;
        SendInput(1, &input, sizeof input);
    }
}

// A box the click left open is cancelled after a while, so that the case
// fails instead of waiting for ever.
HWND UnansweredBox = nullptr;

void CALLBACK CancelUnansweredBox(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    if (IsWindow(UnansweredBox))
        PostMessageA(UnansweredBox, WM_COMMAND, IDCANCEL, 0);
}

// A top-level window the box is placed over.
class TFrontWindow {
  public:
    TFrontWindow()
        : Handle(CreateWindowExA(0, "STATIC", "front", WS_POPUP | WS_VISIBLE | WS_BORDER, 100, 100,
                                 600, 300, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr))
    {
        SetForegroundWindow(Handle);
    }
    ~TFrontWindow() { DestroyWindow(Handle); }
    TFrontWindow(const TFrontWindow&) = delete;
    TFrontWindow& operator=(const TFrontWindow&) = delete;

    const HWND Handle;
};

} // namespace

TEST(MessageBoxClick, ClickOnAPlacedBoxsButtonIsThatButtonsAnswer)
{
    TMMIProject project;
    project.DialogCentring.SetCorners(-1, -1, -1, -1);
    const TFrontWindow front;
    const std::string caption = "Click Me " + std::to_string(GetCurrentProcessId());
    const testing_support::WhenShown click(caption, [](HWND box) {
        RECT button = {};
        GetWindowRect(GetDlgItem(box, IDNO), &button);
        UnansweredBox = box;
        SetTimer(nullptr, 0, 10000, &CancelUnansweredBox);
        ClickScreenPoint({(button.left + button.right) / 2, (button.top + button.bottom) / 2});
    });
    SetMessageBoxTestHook(nullptr);
    const int answer =
        ShowMessageBox(front.Handle, "Yes or no?", caption.c_str(), MB_YESNO | MB_ICONQUESTION);
    InstallUnexpectedMessageBoxHook();
    EXPECT_TRUE(click.Done());
    EXPECT_EQ(answer, IDNO);
}
