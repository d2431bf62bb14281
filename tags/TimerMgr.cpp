#include "tags/TimerMgr.h"

#include "dynattr/DynObjInterface.h"
#include "owl/Window.h"

namespace {

TTimerMgr* CurrentTimerMgr = nullptr;
// Flips on every tick; a tick that finds it set notifies, so the first tick
// after start does.
bool NotifyOnThisTick = true;

} // namespace

TTimerMgr* GetCurrentTimerMgr() { return CurrentTimerMgr; }

void SetCurrentTimerMgr(TTimerMgr* manager) { CurrentTimerMgr = manager; }

TTimerMgr::TTimerMgr(owl::TWindow* ownerWindow) : owner(ownerWindow) { GetOrCreateInterface(); }

TTimerMgr::~TTimerMgr()
{
    Stop();
    if (CurrentTimerMgr == this)
        CurrentTimerMgr = nullptr;
}

void TTimerMgr::Notify(TTag* source, TValue value) { TDynamicObjectBase::Notify(source, value); }

int TTimerMgr::Matches(TTag*, TTag* key)
{
    auto* timer = dynamic_cast<TTimerTag*>(key);
    if (timer == nullptr || timer->period == 0)
        return 0;
    if (--timer->countdown > 0)
        return 0;
    timer->countdown = timer->period;
    return 1;
}

bool TTimerMgr::Start()
{
    if (running != 0)
        return true;
    if (owner == nullptr || owner->GetHandle() == nullptr)
        return false;
    timerId = ::SetTimer(owner->GetHandle(), TimerId, TimerPeriod, TimerProc);
    running = timerId != 0 ? 1 : 0;
    return running != 0;
}

// Clears running too, so that a later Start sets the timer again.
void TTimerMgr::Stop()
{
    if (running == 0)
        return;
    if (owner != nullptr && owner->GetHandle() != nullptr)
        ::KillTimer(owner->GetHandle(), timerId);
    running = 0;
}

// No exception leaves the timer procedure.
void CALLBACK TTimerMgr::TimerProc(HWND, UINT, UINT_PTR, DWORD)
{
    static TTimerTag source(0);
    static const TValue nothing;
    if (!NotifyOnThisTick) {
        NotifyOnThisTick = true;
        return;
    }
    NotifyOnThisTick = false;
    try {
        if (CurrentTimerMgr != nullptr)
            CurrentTimerMgr->Notify(&source, nothing);
    } catch (...) {
    }
}
