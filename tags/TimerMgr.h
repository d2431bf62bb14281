#pragma once
// The run time's timer manager: one window timer (id 107, every 165 ms) on
// the owner window drives blinking and periodic refreshes. Every second tick
// notifies the current manager's subscribers with a shared period-0 timer
// tag and a null value; a subscription keyed by a timer tag of period n is
// woken on every n-th notification. Only the run time makes a manager
// current; in the configurator the timer procedure finds none.

#include "dynattr/DynamicObjectBase.h"
#include "tags/TimerTag.h"

#include <windows.h>

namespace owl {
class TWindow;
}

class TTimerMgr : public TDynamicObjectBase {
  public:
    static constexpr UINT_PTR TimerId = 107;
    static constexpr UINT TimerPeriod = 165;

    // With its subscription container; the timer is not set yet.
    explicit TTimerMgr(owl::TWindow* owner);
    // Stops the timer.
    ~TTimerMgr() override;

    // Hands a copy of the value to the base notification.
    void Notify(TTag* source, TValue value) override;
    void Reserved() override {}
    // The source is not asked. No key, or a key of period 0, is never
    // woken; any other key counts down and is woken when it reaches 0,
    // starting again from its period.
    int Matches(TTag* source, TTag* key) override;
    void Refresh(int) override {}
    void OnStringValue(const char*, int, int, const FILETIME*) override {}
    void OnIntValue(int, int, int, const FILETIME*) override {}
    void OnFloatValue(float, int, int, const FILETIME*) override {}

    // Sets the window timer on the owner's window unless it is running;
    // false when there is no window or the timer cannot be set.
    virtual bool Start();
    // Kills the timer when it is running and the owner's window exists.
    virtual void Stop();
    bool IsRunning() const { return running != 0; }

    // The timer procedure: on every second tick (the first included) it
    // notifies the current manager, if there is one.
    static void CALLBACK TimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);

  private:
    int running = 0;
    UINT_PTR timerId = 0;
    owl::TWindow* owner;
};

// The manager the timer procedure notifies; null until the run time sets
// one.
TTimerMgr* GetCurrentTimerMgr();
void SetCurrentTimerMgr(TTimerMgr* manager);
