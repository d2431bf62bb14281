// A long run of the interface thread: every other window of the thread held
// from input and given back as it was, the focus put back; only its
// progress box, sent messages and paints served in its pauses, what came
// for a held window handled after it; a box shown during it owned by the
// run's box; and nothing let through without a run.

#include "KitTestIds.h"

#include "owl/Dialog.h"
#include "owl/LongRun.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// A top-level or child window of the test that records the commands and
// WM_APP messages it is handed, in order.
class TLongRunWindow {
  public:
    TLongRunWindow(DWORD style, HWND parentOrOwner)
    {
        static const ATOM registered = [] {
            WNDCLASSA windowClass = {};
            windowClass.lpfnWndProc = Proc;
            windowClass.hInstance = GetModuleHandleA(nullptr);
            windowClass.lpszClassName = "LongRunRecorder";
            return RegisterClassA(&windowClass);
        }();
        static_cast<void>(registered);
        Handle = CreateWindowExA(0, "LongRunRecorder", "", style, 10, 10, 200, 150,
                                 parentOrOwner, nullptr, GetModuleHandleA(nullptr), nullptr);
        SetWindowLongPtrA(Handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~TLongRunWindow() { DestroyWindow(Handle); }
    TLongRunWindow(const TLongRunWindow&) = delete;
    TLongRunWindow& operator=(const TLongRunWindow&) = delete;

    HWND Handle = nullptr;
    std::vector<std::string> Handled;

  private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self =
            reinterpret_cast<TLongRunWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (self != nullptr && message == WM_APP)
            self->Handled.push_back("app " + std::to_string(wParam));
        if (self != nullptr && message == WM_COMMAND)
            self->Handled.push_back("command " + std::to_string(LOWORD(wParam)));
        if (self != nullptr && message == WM_KEYDOWN)
            self->Handled.push_back("key " + std::to_string(wParam));
        return DefWindowProcA(window, message, wParam, lParam);
    }
};

// Everything waiting in this thread's queue handled, as the loop that runs
// the thread handles it.
void HandleLongRunWaiting()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// The frame with a child that has the focus, a palette, a window disabled
// before the run, and the run's progress box with its Cancel button.
class LongRunTest : public testing::Test {
  protected:
    void SetUp() override
    {
        owl::SetMainFrame(Frame.Handle);
        SetActiveWindow(Frame.Handle);
        SetFocus(Child.Handle);
        ASSERT_EQ(GetFocus(), Child.Handle);
        EnableWindow(Disabled.Handle, FALSE);
        HandleLongRunWaiting();
    }
    void TearDown() override { owl::SetMainFrame(nullptr); }

    HWND MakeCancel(HWND box) const
    {
        return CreateWindowExA(0, "BUTTON", "Cancel", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10,
                               10, 80, 24, box, reinterpret_cast<HMENU>(IDCANCEL),
                               GetModuleHandleA(nullptr), nullptr);
    }
    // Escape pressed on the button, as the keyboard posts it: the box's
    // keyboard handling turns it into the box's Cancel. (A posted click
    // would depend on the mouse capture, which other programs on the
    // display may take.)
    static void PostEscape(HWND button)
    {
        PostMessageA(button, WM_KEYDOWN, VK_ESCAPE, 1);
        PostMessageA(button, WM_KEYUP, VK_ESCAPE, 0xC0000001);
    }

    TLongRunWindow Frame{WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr};
    TLongRunWindow Child{WS_CHILD | WS_VISIBLE, Frame.Handle};
    TLongRunWindow Palette{WS_POPUP | WS_VISIBLE, Frame.Handle};
    TLongRunWindow Disabled{WS_POPUP | WS_VISIBLE, Frame.Handle};
};

} // namespace

// The focus goes back where it was: to the frame itself, which lost it as
// it was disabled, or to a window in it.
TEST_F(LongRunTest, HoldsEveryWindowButItsBoxAndGivesEachBackAsItWas)
{
    const TLongRunWindow box(WS_POPUP | WS_VISIBLE, Frame.Handle);
    for (const HWND focus : {Frame.Handle, Child.Handle}) {
        SCOPED_TRACE(focus == Frame.Handle ? "focus on the frame" : "focus in the frame");
        SetActiveWindow(Frame.Handle);
        SetFocus(focus);
        ASSERT_EQ(GetFocus(), focus);
        {
            const owl::TLongRun run(box.Handle);
            EXPECT_FALSE(IsWindowEnabled(Frame.Handle));
            EXPECT_FALSE(IsWindowEnabled(Palette.Handle));
            EXPECT_TRUE(IsWindowEnabled(box.Handle));
            EXPECT_EQ(owl::ActiveModalWindow(), box.Handle);
            if (focus == Frame.Handle) {
                EXPECT_NE(GetFocus(), Frame.Handle) << "a disabled window keeps no focus";
            }
            SetFocus(box.Handle);
        }
        EXPECT_TRUE(IsWindowEnabled(Frame.Handle));
        EXPECT_TRUE(IsWindowEnabled(Palette.Handle));
        EXPECT_FALSE(IsWindowEnabled(Disabled.Handle)) << "disabled before, disabled after";
        EXPECT_EQ(GetActiveWindow(), Frame.Handle);
        EXPECT_EQ(GetFocus(), focus);
        EXPECT_EQ(owl::ActiveModalWindow(), nullptr);
    }
}

// The box's keyboard works in a pause (Escape on its Cancel); a command, a
// keystroke and a message for held windows wait, and are handled after the run in the order they
// came. A box made after the run started (the run learns it) is served the
// same.
TEST_F(LongRunTest, ThePauseServesTheBoxAloneAndHeldInputComesAfter)
{
    for (const bool boxFirst : {true, false}) {
        SCOPED_TRACE(boxFirst ? "box shown before the run" : "box shown during the run");
        Frame.Handled.clear();
        Child.Handled.clear();
        std::vector<std::string> boxHandled;
        {
            std::unique_ptr<TLongRunWindow> box;
            if (boxFirst)
                box = std::make_unique<TLongRunWindow>(WS_POPUP | WS_VISIBLE, Frame.Handle);
            owl::TLongRun run(boxFirst ? box->Handle : nullptr);
            if (!boxFirst) {
                box = std::make_unique<TLongRunWindow>(WS_POPUP | WS_VISIBLE, Frame.Handle);
                owl::TLongRun::ShowsBox(box->Handle);
                EXPECT_EQ(owl::ActiveModalWindow(), box->Handle);
            }
            const HWND cancel = MakeCancel(box->Handle);
            PostMessageA(Frame.Handle, WM_COMMAND, 101, 0);
            PostMessageA(Child.Handle, WM_KEYDOWN, 'C', 0);
            PostMessageA(Frame.Handle, WM_APP, 1, 0);
            PostEscape(cancel);
            owl::TLongRun::LetMessagesThrough();
            EXPECT_EQ(box->Handled, std::vector<std::string>{"command 2"}) << "the box's Cancel";
            EXPECT_TRUE(Frame.Handled.empty());
            EXPECT_TRUE(Child.Handled.empty());
            boxHandled = box->Handled;
        }
        HandleLongRunWaiting();
        EXPECT_EQ(Frame.Handled, (std::vector<std::string>{"command 101", "app 1"}));
        EXPECT_EQ(Child.Handled, std::vector<std::string>{"key 67"});
    }
}

namespace {

// A dialog run modally during the long run: once up it notes its owner,
// posts a message to the frame (which its own loop takes from the queue)
// and ends itself.
class TLongRunNestedDialog : public owl::TDialog {
  public:
    TLongRunNestedDialog(HWND frame) : TDialog(nullptr, IDD_KIT_TEST), Frame(frame) {}
    HWND OwnerSeen = nullptr;

  protected:
    void SetupWindow() override
    {
        TDialog::SetupWindow();
        OwnerSeen = GetWindow(GetHandle(), GW_OWNER);
        PostMessageA(Frame, WM_APP, 7, 0);
        PostMessageA(GetHandle(), WM_COMMAND, IDCANCEL, 0);
    }

  private:
    HWND Frame;
};

} // namespace

// A modal box during the run is owned by the run's box; what its loop takes
// for a held window is set aside and handled after the run. The windows
// the run holds stay held when the box ends.
TEST_F(LongRunTest, AModalBoxDuringTheRunIsOwnedByItsBoxAndLeavesHeldInputForAfter)
{
    const TLongRunWindow box(WS_POPUP | WS_VISIBLE, Frame.Handle);
    {
        const owl::TLongRun run(box.Handle);
        TLongRunNestedDialog dialog(Frame.Handle);
        EXPECT_EQ(dialog.Execute(), IDCANCEL);
        EXPECT_EQ(dialog.OwnerSeen, box.Handle);
        EXPECT_TRUE(Frame.Handled.empty()) << "the frame's message ran inside the run";
        EXPECT_FALSE(IsWindowEnabled(Frame.Handle));
        EXPECT_FALSE(IsWindowEnabled(Palette.Handle));
        EXPECT_TRUE(IsWindowEnabled(box.Handle));
    }
    HandleLongRunWaiting();
    EXPECT_EQ(Frame.Handled, std::vector<std::string>{"app 7"});
    EXPECT_TRUE(IsWindowEnabled(Frame.Handle));
}

// Without a run the pause serves nothing at all: a model may pause anywhere
// without letting a command in.
TEST_F(LongRunTest, WithoutARunThePauseLetsNothingThrough)
{
    PostMessageA(Frame.Handle, WM_APP, 3, 0);
    owl::TLongRun::LetMessagesThrough();
    EXPECT_TRUE(Frame.Handled.empty());
    HandleLongRunWaiting();
    EXPECT_EQ(Frame.Handled, std::vector<std::string>{"app 3"});
}

// A wait that must answer another thread's calls (a window load, the alarm
// value thread, the runtime hand-off) serves what that thread sends and
// takes nothing from the queue: a click or command posted meanwhile waits
// for the loop that runs the thread.
TEST_F(LongRunTest, ServingSentMessagesAnswersAnotherThreadAndTakesNoInput)
{
    PostMessageA(Frame.Handle, WM_APP, 1, 0);
    std::thread caller([window = Frame.Handle] { SendMessageA(window, WM_APP, 2, 0); });
    while (Frame.Handled.empty())
        owl::ServeSentMessages();
    caller.join();
    EXPECT_EQ(Frame.Handled, std::vector<std::string>{"app 2"});
    HandleLongRunWaiting();
    EXPECT_EQ(Frame.Handled, (std::vector<std::string>{"app 2", "app 1"}));
}
