#include "owl/LongRun.h"

#include "owl/CallbackGuard.h"

namespace owl {

namespace {

// The innermost run of this thread, if any.
thread_local TLongRun* CurrentRun = nullptr;

// The system's own timer message (a caret's blink), not in the headers.
constexpr UINT SystemTimer = 0x0118;

bool IsTimerMessage(UINT message) { return message == WM_TIMER || message == SystemTimer; }

// The user's keys and mouse, as the system hands them to a window.
bool IsInputMessage(UINT message)
{
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST)
        || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST)
        || (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK) || message == WM_MOUSEHOVER
        || message == WM_MOUSELEAVE || message == WM_NCMOUSEHOVER || message == WM_NCMOUSELEAVE;
}

// Takes the next waiting message of the kinds (PM_QS_ flags). Such a look at
// the queue answers no once it has served a message another thread sent
// meanwhile (a system window's, another program's), though messages of the
// kinds still wait; it is asked again while the queue says some do, so that
// a sweep over the queue is never cut short.
bool TakeWaiting(MSG& message, UINT kinds, UINT waiting)
{
    do {
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE | kinds))
            return true;
    } while (HIWORD(GetQueueStatus(waiting)) != 0);
    return false;
}

} // namespace

void ServeSentMessages()
{
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

TLongRun::TLongRun(HWND box) : TLongRun(box, TAwaited{}) {}

TLongRun::TLongRun(TAwaited awaited) : TLongRun(nullptr, awaited) {}

// The focus and the active window are read before the windows are
// disabled, which takes the focus away.
TLongRun::TLongRun(HWND box, TAwaited awaited)
    : Box(box), Awaited(awaited), Focus(GetFocus()), Active(GetActiveWindow()), Outer(CurrentRun)
{
    Run.emplace(TModalRun::TOverShown{box});
    CurrentRun = this;
    Hook = SetWindowsHookExA(WH_GETMESSAGE, SetAsideHook, nullptr, GetCurrentThreadId());
}

// Input still waiting was given during the run and goes with it. Messages
// posted after a box had set some aside still wait in the queue; they are
// set aside behind them (input posted to a held window is dropped there), so
// that all are posted again in order. They are posted again before the
// windows are given back: giving back the activation waits on other
// threads, and a message that came meanwhile would go ahead of those given
// during the run. The windows are enabled before the focus goes back, as a
// disabled window takes none.
TLongRun::~TLongRun()
{
    DropInput();
    SetAsideQueued();
    if (Hook != nullptr)
        UnhookWindowsHookEx(Hook);
    CurrentRun = Outer;
    for (const MSG& message : SetAside) {
        if (message.hwnd == nullptr)
            PostThreadMessageA(GetCurrentThreadId(), message.message, message.wParam,
                               message.lParam);
        else if (IsWindow(message.hwnd))
            PostMessageA(message.hwnd, message.message, message.wParam, message.lParam);
    }
    Run.reset();
    GiveBackFocus();
}

void TLongRun::GiveBackFocus() const
{
    if (Active != nullptr && IsWindow(Active) && IsWindowEnabled(Active)
        && GetActiveWindow() != Active)
        SetActiveWindow(Active);
    if (Focus != nullptr && IsWindow(Focus) && GetFocus() != Focus)
        SetFocus(Focus);
}

void TLongRun::ShowsBox(HWND box)
{
    if (CurrentRun == nullptr)
        return;
    CurrentRun->Box = box;
    CurrentRun->Run->TakeWindow(box);
}

// The box gets its keyboard handling (Space or Escape on its Cancel).
// Input is taken for every window first, so that what is given to a held
// one is dropped now (the hook drops it) rather than at the end; what is
// left of it is the box's. The box's Cancel may end the run itself (a print
// job's), so nothing of the run is read once it is over. A quit taken
// meanwhile is put back for the loop that runs the thread.
void TLongRun::LetMessagesThrough()
{
    const TLongRun* run = CurrentRun;
    if (run == nullptr)
        return;
    const HWND box = run->Box;
    ServeSentMessages();
    const auto serve = [run, box](HWND from, UINT kinds) {
        MSG message;
        while (CurrentRun == run && PeekMessageA(&message, from, 0, 0, PM_REMOVE | kinds)) {
            if (message.message == WM_QUIT) {
                PostQuitMessage(int(message.wParam));
                return false;
            }
            if (box == nullptr || !IsWindow(box) || !IsDialogMessageA(box, &message)) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
        }
        return CurrentRun == run;
    };
    if (serve(nullptr, PM_QS_INPUT) && box != nullptr && IsWindow(box))
        serve(box, 0);
    MSG message;
    while (PeekMessageA(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
        DispatchMessageA(&message);
}

bool TLongRun::DefersSentCommand(HWND window, WPARAM wParam, LPARAM lParam)
{
    const TLongRun* run = CurrentRun;
    if (run == nullptr || !InSendMessage() || !run->HoldsWindow(window))
        return false;
    PostMessageA(window, WM_COMMAND, wParam, lParam);
    return true;
}

// A message-only window (a helper of the system's or the program's that
// serves other threads' calls) takes no input and is not held.
bool TLongRun::HoldsWindow(HWND window) const
{
    const HWND root = GetAncestor(window, GA_ROOT);
    return root != nullptr && GetAncestor(root, GA_PARENT) == GetDesktopWindow()
        && !Run->Serves(window);
}

// Paints are served wherever they are meant.
bool TLongRun::IsHeld(const MSG& message) const
{
    if (message.hwnd == nullptr || message.message == WM_PAINT || message.message == WM_NULL)
        return false;
    const bool awaited = message.hwnd == Awaited.Window && message.message >= Awaited.First
        && message.message <= Awaited.Last;
    return !awaited && HoldsWindow(message.hwnd);
}

// A held window's timer ticks are let go, as they come again, and input
// given to it is dropped.
LRESULT CALLBACK TLongRun::SetAsideHook(int code, WPARAM removal, LPARAM data)
{
    GuardCallback({"long run hook", nullptr, UINT(code)}, 0, [&] {
        TLongRun* run = CurrentRun;
        auto& message = *reinterpret_cast<MSG*>(data);
        if (code == HC_ACTION && removal == PM_REMOVE && run != nullptr && run->IsHeld(message)) {
            if (!IsTimerMessage(message.message) && !IsInputMessage(message.message))
                run->SetAside.push_back(message);
            message.message = WM_NULL;
        }
        return 0;
    });
    return CallNextHookEx(nullptr, code, removal, data);
}

// The hook drops what is given to held windows; the rest is the boxes',
// and they are done with it.
void TLongRun::DropInput()
{
    MSG message;
    while (TakeWaiting(message, PM_QS_INPUT, QS_KEY | QS_MOUSEMOVE | QS_MOUSEBUTTON)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(int(message.wParam));
            return;
        }
    }
}

// Every posted message is taken in queue order: the hook sets the held
// ones aside, the others follow them; timer ticks are served, and a quit
// is posted again last.
void TLongRun::SetAsideQueued()
{
    MSG message;
    bool quit = false;
    int quitCode = 0;
    while (TakeWaiting(message, PM_QS_POSTMESSAGE, QS_POSTMESSAGE)) {
        if (message.message == WM_QUIT) {
            quit = true;
            quitCode = int(message.wParam);
        } else if (IsTimerMessage(message.message)) {
            DispatchMessageA(&message);
        } else if (message.message != WM_NULL) {
            SetAside.push_back(message);
        }
    }
    if (quit)
        PostQuitMessage(quitCode);
}

} // namespace owl
