#pragma once
// The program's timer manager: a value source that notifies its subscribers
// from a window timer (id 107, every 165 ms). Every second tick is one
// notification with the shared timer tag and an empty value; a subscription
// keyed by a timer tag of period n fires once every n notifications, so
// blinking graphics flip their phase at the pace their key asks for.

#include "dynattr/DynamicObjectBase.h"
#include "tags/TimerTag.h"

#include <windows.h>

class TTimerMgr : public TDynamicObjectBase {
  public:
    static constexpr UINT_PTR TimerId = 107;
    static constexpr UINT TimerPeriod = 165;

    // With its own interface object; the timer does not run yet.
    TTimerMgr();
    // Stops the timer.
    ~TTimerMgr() override;

    void Reserved() override {}
    // The source is not asked: a key whose period is 0 never fires; any
    // other key counts down and fires when it reaches 0, starting again
    // from its period.
    int Matches(TTag* source, TTag* key) override;

    // Starts the window timer on a message-only window of the calling
    // thread; false when the window or the timer cannot be made.
    bool Start();
    void Stop();
    // The timer's tick: every second one notifies.
    void Tick();

  private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    TTimerTag SharedTag;
    HWND Window = nullptr;
    bool OddTick = false;
};
