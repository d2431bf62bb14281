#include "owl/LongRun.h"

#include "owl/CallbackGuard.h"

namespace owl {

namespace {

// The innermost run of this thread, if any.
thread_local TLongRun* CurrentRun = nullptr;

// The system's own timer message (a caret's blink), not in the headers.
constexpr UINT SystemTimer = 0x0118;

bool IsTimerMessage(UINT message) { return message == WM_TIMER || message == SystemTimer; }

} // namespace

void ServeSentMessages()
{
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

// The focus and the active window are read before the windows are
// disabled, which takes the focus away.
TLongRun::TLongRun(HWND box)
    : Box(box), Focus(GetFocus()), Active(GetActiveWindow()), Outer(CurrentRun)
{
    Run.emplace(TModalRun::TOverShown{box});
    CurrentRun = this;
    Hook = SetWindowsHookExA(WH_GETMESSAGE, SetAsideHook, nullptr, GetCurrentThreadId());
}

// Messages posted after a box had set some aside still wait in the queue;
// they are set aside behind them, so that all are posted again in order.
// They are posted again before the windows are given back: giving back the
// activation waits on other threads, and a message that came meanwhile
// would go ahead of those given during the run. The windows are enabled
// before the focus goes back, as a disabled window takes none.
TLongRun::~TLongRun()
{
    if (!SetAside.empty())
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

// The box gets its keyboard handling (Space or Escape on its Cancel). Its
// Cancel may end the run itself (a print job's), so nothing of the run is
// read once it is over. A quit taken meanwhile is put back for the loop
// that runs the thread.
void TLongRun::LetMessagesThrough()
{
    const TLongRun* run = CurrentRun;
    if (run == nullptr)
        return;
    const HWND box = run->Box;
    ServeSentMessages();
    MSG message;
    while (CurrentRun == run && box != nullptr && IsWindow(box)
           && PeekMessageA(&message, box, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(int(message.wParam));
            break;
        }
        if (!IsDialogMessageA(box, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    while (PeekMessageA(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
        DispatchMessageA(&message);
}

// Paints are served wherever they are meant; a held window's timer ticks
// are let go, as they come again.
bool TLongRun::IsHeld(const MSG& message) const
{
    return message.hwnd != nullptr && message.message != WM_PAINT && message.message != WM_NULL
        && Run->Holds(message.hwnd);
}

LRESULT CALLBACK TLongRun::SetAsideHook(int code, WPARAM removal, LPARAM data)
{
    GuardCallback({"long run hook", nullptr, UINT(code)}, 0, [&] {
        TLongRun* run = CurrentRun;
        auto& message = *reinterpret_cast<MSG*>(data);
        if (code == HC_ACTION && removal == PM_REMOVE && run != nullptr && run->IsHeld(message)) {
            if (!IsTimerMessage(message.message))
                run->SetAside.push_back(message);
            message.message = WM_NULL;
        }
        return 0;
    });
    return CallNextHookEx(nullptr, code, removal, data);
}

// Every posted message is taken in queue order: the hook sets the held
// ones aside, the others follow them; timer ticks are served, and a quit
// is posted again last.
void TLongRun::SetAsideQueued()
{
    MSG message;
    bool quit = false;
    int quitCode = 0;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE)) {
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
