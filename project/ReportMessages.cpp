#include "project/ReportMessages.h"

#include "owl/CallbackGuard.h"

namespace {

// The hold in force on this thread, if any.
thread_local TReportInputHold* ReportHoldCurrent = nullptr;
// When this thread last drained its queue.
thread_local ULONGLONG ReportLastDrain = 0;

constexpr ULONGLONG ReportDrainInterval = 50;
// The system's own timer message (a caret's blink), not in the headers.
constexpr UINT ReportSystemTimer = 0x0118;

std::function<ULONGLONG()>& ReportTickSource()
{
    static std::function<ULONGLONG()> source;
    return source;
}

ULONGLONG ReportTicks() { return ReportTickSource() ? ReportTickSource()() : GetTickCount64(); }

bool IsTimerMessage(UINT message) { return message == WM_TIMER || message == ReportSystemTimer; }

} // namespace

TReportInputHold::TReportInputHold(HWND box)
    : Box(box), Run(owl::TModalRun::TOverShown{box}), Outer(ReportHoldCurrent)
{
    ReportHoldCurrent = this;
    Hook = SetWindowsHookExA(WH_GETMESSAGE, SetAsideHook, nullptr, GetCurrentThreadId());
}

// Messages posted after a box had set some aside still wait in the queue;
// they are set aside behind them, so that all are posted again in order.
TReportInputHold::~TReportInputHold()
{
    if (!SetAside.empty())
        SetAsideQueued();
    if (Hook != nullptr)
        UnhookWindowsHookEx(Hook);
    ReportHoldCurrent = Outer;
    for (const MSG& message : SetAside) {
        if (message.hwnd == nullptr)
            PostThreadMessageA(GetCurrentThreadId(), message.message, message.wParam,
                               message.lParam);
        else if (IsWindow(message.hwnd))
            PostMessageA(message.hwnd, message.message, message.wParam, message.lParam);
    }
}

void TReportInputHold::Serve() const
{
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    while (Box != nullptr && PeekMessageA(&message, Box, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    while (PeekMessageA(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
        DispatchMessageA(&message);
}

// Paints are served wherever they are meant; a held window's timer ticks
// are let go, as they come again.
bool TReportInputHold::IsHeld(const MSG& message) const
{
    return message.hwnd != nullptr && message.message != WM_PAINT && message.message != WM_NULL
        && Run.Holds(message.hwnd);
}

LRESULT CALLBACK TReportInputHold::SetAsideHook(int code, WPARAM removal, LPARAM data)
{
    owl::GuardCallback({"report input hold", nullptr, UINT(code)}, 0, [&] {
        TReportInputHold* hold = ReportHoldCurrent;
        auto& message = *reinterpret_cast<MSG*>(data);
        if (code == HC_ACTION && removal == PM_REMOVE && hold != nullptr && hold->IsHeld(message)) {
            if (!IsTimerMessage(message.message))
                hold->SetAside.push_back(message);
            message.message = WM_NULL;
        }
        return 0;
    });
    return CallNextHookEx(nullptr, code, removal, data);
}

// Every posted message is taken in queue order: the hook sets the held
// ones aside, the others follow them; timer ticks are served, and a quit
// is posted again last.
void TReportInputHold::SetAsideQueued()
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

void DrainPendingMessages()
{
    ReportLastDrain = ReportTicks();
    if (ReportHoldCurrent != nullptr) {
        ReportHoldCurrent->Serve();
        return;
    }
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void DrainPendingMessagesWhenDue()
{
    if (ReportTicks() - ReportLastDrain >= ReportDrainInterval)
        DrainPendingMessages();
}

void SetReportTickSource(std::function<ULONGLONG()> source)
{
    ReportTickSource() = std::move(source);
}
