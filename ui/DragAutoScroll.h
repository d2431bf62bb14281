#pragma once
// TDragAutoScroll: while an item is dragged over a list, a timer of the
// dialog that runs the drag scrolls the list by a line every 50 ms as long
// as the cursor stays above (timer 2) or below (timer 3) the list's client
// area; inside the list no timer runs.

#include <windows.h>

class TDragAutoScroll {
  public:
    static constexpr UINT_PTR UpTimer = 2;
    static constexpr UINT_PTR DownTimer = 3;
    static constexpr UINT Interval = 50;

    // The cursor moved to the point (the list's client coordinates): the
    // owner's timer that the point asks for runs, any other stops. The
    // timer this move started; 0 when it started none.
    UINT_PTR Follow(HWND owner, HWND list, POINT point);
    void Stop(HWND owner);
    // A timer tick of the owner: scrolls the list one line and answers true
    // when the tick is of the timer running; a tick of a timer stopped since
    // it was due scrolls nothing.
    bool Tick(UINT_PTR id, HWND list) const;

  private:
    UINT_PTR Running = 0;
};
