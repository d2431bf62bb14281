// A long run of the interface thread: every other window of the thread held
// from input, also under a modal window or an outer run, and given back as
// it was, the focus put back; only its progress box, sent messages and
// paints served in its pauses, what came for a held window (posted or sent
// from another thread) handled after it, in order even when another thread
// sends a message as it ends, the user's input to it dropped,
// what the run awaits let through; a box shown during it owned by the
// run's box, or leaving the frame held in a run without one; and nothing
// let through without a run.

#include "KitTestIds.h"

#include "owl/Dialog.h"
#include "owl/LongRun.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <memory>
#include <optional>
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
        if (self != nullptr && message == WM_SYSKEYDOWN)
            self->Handled.push_back("system key " + std::to_string(wParam));
        if (self != nullptr && message == WM_LBUTTONDOWN)
            self->Handled.push_back("click");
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

// Everything the thread is handed handled until nothing more comes for a
// while: what the display reports of windows just shown has arrived.
void HandleUntilIdle()
{
    while (MsgWaitForMultipleObjects(0, nullptr, FALSE, 200, QS_ALLINPUT) != WAIT_TIMEOUT)
        HandleLongRunWaiting();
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

// The box's keyboard works in a pause (Escape on its Cancel); a command and
// a message for held windows wait, and are handled after the run in the
// order they came, while a keystroke given to a held window is dropped. A
// box made after the run started (the run learns it) is served the same.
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
        EXPECT_TRUE(Child.Handled.empty()) << "the held window's keystroke ran after the run";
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

// Whatever held the frame already when the run began (a modal window over
// it, an outer run), the run holds it too: a box shown in the run leaves
// the frame's message, and one for the window that held it, for after the
// run. The window that held the frame is given back as it was, and the
// frame stays held by it.
TEST_F(LongRunTest, HoldsWhatAModalWindowOrAnOuterRunHeldAlready)
{
    for (const bool underModal : {true, false}) {
        SCOPED_TRACE(underModal ? "under a modal window" : "inside another run");
        Frame.Handled.clear();
        std::optional<owl::TModalRun> modal;
        if (underModal)
            modal.emplace(Frame.Handle);
        TLongRunWindow holder(WS_POPUP | WS_VISIBLE, Frame.Handle);
        std::optional<owl::TLongRun> outer;
        if (underModal)
            EnableWindow(Frame.Handle, FALSE); // as the system does for the modal window
        else
            outer.emplace(holder.Handle);
        const TLongRunWindow box(WS_POPUP | WS_VISIBLE, holder.Handle);
        {
            const owl::TLongRun run(box.Handle);
            EXPECT_FALSE(IsWindowEnabled(holder.Handle));
            PostMessageA(holder.Handle, WM_APP, 2, 0);
            TLongRunNestedDialog dialog(Frame.Handle);
            EXPECT_EQ(dialog.Execute(), IDCANCEL);
            EXPECT_EQ(dialog.OwnerSeen, box.Handle);
            EXPECT_TRUE(Frame.Handled.empty()) << "the frame's message ran inside the run";
            EXPECT_TRUE(holder.Handled.empty()) << "the holder's message ran inside the run";
        }
        EXPECT_TRUE(IsWindowEnabled(holder.Handle));
        EXPECT_FALSE(IsWindowEnabled(Frame.Handle));
        HandleLongRunWaiting();
        EXPECT_EQ(holder.Handled, std::vector<std::string>{"app 2"});
        outer.reset();
        modal.reset();
        EnableWindow(Frame.Handle, TRUE);
        HandleLongRunWaiting();
        EXPECT_EQ(Frame.Handled, std::vector<std::string>{"app 7"});
        EXPECT_FALSE(IsWindowEnabled(Disabled.Handle)) << "disabled before, disabled after";
    }
}

// A box shown while the run has no box of its own is owned by the frame;
// the system enables the frame as the box ends, and the run holds it again
// at once.
TEST_F(LongRunTest, ABoxInARunWithoutABoxLeavesTheFrameHeld)
{
    {
        const owl::TLongRun run;
        TLongRunNestedDialog dialog(Frame.Handle);
        EXPECT_EQ(dialog.Execute(), IDCANCEL);
        EXPECT_EQ(dialog.OwnerSeen, Frame.Handle);
        EXPECT_FALSE(IsWindowEnabled(Frame.Handle)) << "the box gave the frame back";
        EXPECT_FALSE(IsWindowEnabled(Palette.Handle));
        EXPECT_TRUE(Frame.Handled.empty());
    }
    EXPECT_TRUE(IsWindowEnabled(Frame.Handle));
    EXPECT_TRUE(IsWindowEnabled(Palette.Handle));
    HandleLongRunWaiting();
    EXPECT_EQ(Frame.Handled, std::vector<std::string>{"app 7"});
}

// The user's input given to held windows during a run, a click as the
// mouse posts it and keys (Ctrl+S, Alt+F) as the keyboard does, is dropped
// by every run, with a box or without, whether the run ends plainly or with
// a box whose loop takes the input; a command given with it runs after.
TEST_F(LongRunTest, InputGivenToHeldWindowsIsDroppedHoweverTheRunEnds)
{
    for (const bool withBox : {true, false}) {
        for (const bool endsWithABox : {false, true}) {
            SCOPED_TRACE(std::string(withBox ? "a run with a box" : "a run without one")
                         + (endsWithABox ? ", ending with a box" : ", ending plainly"));
            Frame.Handled.clear();
            Child.Handled.clear();
            const TLongRunWindow box(WS_POPUP | WS_VISIBLE, Frame.Handle);
            {
                const owl::TLongRun run(withBox ? box.Handle : nullptr);
                PostMessageA(Child.Handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
                PostMessageA(Child.Handle, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
                PostMessageA(Child.Handle, WM_KEYDOWN, 'S', 1);
                PostMessageA(Child.Handle, WM_KEYUP, 'S', 0xC0000001);
                PostMessageA(Frame.Handle, WM_SYSKEYDOWN, 'F', 0x20000001);
                PostMessageA(Frame.Handle, WM_SYSKEYUP, 'F', 0xE0000001);
                PostMessageA(Frame.Handle, WM_COMMAND, 102, 0);
                owl::TLongRun::LetMessagesThrough();
                if (endsWithABox) {
                    TLongRunNestedDialog dialog(Frame.Handle);
                    EXPECT_EQ(dialog.Execute(), IDCANCEL);
                }
            }
            HandleLongRunWaiting();
            EXPECT_TRUE(Child.Handled.empty()) << "the click or the key ran after the run";
            std::vector<std::string> expected = {"command 102"};
            if (endsWithABox)
                expected.push_back("app 7");
            EXPECT_EQ(Frame.Handled, expected);
        }
    }
}

namespace {

// A window of the kit, whose commands go through the kit's routing.
class TLongRunKitWindow : public owl::TWindow {
  public:
    TLongRunKitWindow() : TWindow(nullptr, "Long run commands")
    {
        Attr().Style = WS_POPUP | WS_VISIBLE;
        Create();
    }
    ~TLongRunKitWindow() override { Destroy(); }

    std::vector<UINT> Commands;

  protected:
    LRESULT EvCommand(UINT id, HWND, UINT) override
    {
        Commands.push_back(id);
        return 0;
    }
};

} // namespace

// A command another thread sends to a held window (as automation tools
// send menu commands) is answered at once, while the run lets messages
// through or a box shown in it is up, and runs after the run, behind a
// command posted before it.
TEST_F(LongRunTest, ACommandSentFromAnotherThreadRunsAfterTheRun)
{
    TLongRunKitWindow window;
    const TLongRunWindow box(WS_POPUP | WS_VISIBLE, Frame.Handle);
    {
        const owl::TLongRun run(box.Handle);
        PostMessageA(window.GetHandle(), WM_COMMAND, 201, 0);
        std::atomic<bool> answered = false;
        std::thread sender([&] {
            SendMessageA(window.GetHandle(), WM_COMMAND, 202, 0);
            answered = true;
        });
        while (!answered)
            owl::TLongRun::LetMessagesThrough();
        sender.join();
        EXPECT_TRUE(window.Commands.empty()) << "the sent command ran inside the run";
    }
    HandleLongRunWaiting();
    EXPECT_EQ(window.Commands, (std::vector<UINT>{201, 202}));
}

namespace {

// Another thread's message sent to the window at the moment the run's end
// has set aside the message posted with the parameter, held back until it
// is pending: the next look at the queue serves it. A hook of the test sees
// each message after the run's own hook.
class TSendWhileSettingAside {
  public:
    TSendWhileSettingAside(HWND window, WPARAM trigger)
    {
        Window = window;
        Trigger = trigger;
        Hook = SetWindowsHookExA(WH_GETMESSAGE, Watch, nullptr, GetCurrentThreadId());
    }
    ~TSendWhileSettingAside()
    {
        UnhookWindowsHookEx(Hook);
        if (Sender.joinable())
            Sender.join();
    }
    TSendWhileSettingAside(const TSendWhileSettingAside&) = delete;
    TSendWhileSettingAside& operator=(const TSendWhileSettingAside&) = delete;

    static bool Sent() { return Sender.joinable(); }

  private:
    static LRESULT CALLBACK Watch(int code, WPARAM removal, LPARAM data)
    {
        const MSG& message = *reinterpret_cast<const MSG*>(data);
        if (code == HC_ACTION && removal == PM_REMOVE && message.hwnd == Window
            && message.message == WM_NULL && message.wParam == Trigger && !Sender.joinable()) {
            Sender = std::thread([] { SendMessageA(Window, WM_NULL, 0, 0); });
            while ((HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) == 0)
                Sleep(1);
        }
        return CallNextHookEx(nullptr, code, removal, data);
    }

    static inline HWND Window = nullptr;
    static inline WPARAM Trigger = 0;
    static inline std::thread Sender;
    HHOOK Hook;
};

} // namespace

// A message another thread sends while the run's end takes the queue in
// hand (the system's and other programs' windows send them at any time)
// cuts nothing short: what waits behind it is set aside or dropped too,
// and runs after the run in the order it came. The display has told all it
// has of the windows first: with something from it pending, the system
// itself looks at the queue again.
TEST_F(LongRunTest, AMessageSentWhileTheRunEndsLetsNothingOvertake)
{
    const TLongRunWindow box(WS_POPUP | WS_VISIBLE, Frame.Handle);
    HandleUntilIdle();
    {
        const TSendWhileSettingAside sender(Frame.Handle, 101);
        {
            const owl::TLongRun run(box.Handle);
            PostMessageA(Frame.Handle, WM_COMMAND, 101, 0);
            PostMessageA(Child.Handle, WM_KEYDOWN, 'C', 0);
            PostMessageA(Frame.Handle, WM_APP, 1, 0);
            PostMessageA(Frame.Handle, WM_COMMAND, 102, 0);
        }
        EXPECT_TRUE(TSendWhileSettingAside::Sent());
    }
    HandleLongRunWaiting();
    EXPECT_EQ(Frame.Handled, (std::vector<std::string>{"command 101", "app 1", "command 102"}));
    EXPECT_TRUE(Child.Handled.empty()) << "the held window's keystroke ran after the run";
}

// What the run waits for, a message of the range posted to a window it
// holds, reaches the run's own look at the queue; the rest for that window
// waits for the run's end.
TEST_F(LongRunTest, WhatTheRunAwaitsReachesIt)
{
    {
        const owl::TLongRun run(owl::TLongRun::TAwaited{Frame.Handle, WM_APP + 1, WM_APP + 2});
        PostMessageA(Frame.Handle, WM_APP, 1, 0);
        PostMessageA(Frame.Handle, WM_APP + 2, 2, 0);
        owl::TLongRun::LetMessagesThrough();
        MSG message;
        ASSERT_TRUE(PeekMessageA(&message, Frame.Handle, WM_APP + 1, WM_APP + 2, PM_REMOVE));
        EXPECT_EQ(message.message, UINT(WM_APP + 2));
        EXPECT_EQ(message.wParam, WPARAM(2));
        EXPECT_TRUE(Frame.Handled.empty());
    }
    HandleLongRunWaiting();
    EXPECT_EQ(Frame.Handled, std::vector<std::string>{"app 1"});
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
