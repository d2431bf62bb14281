/*
 * Scrolls a list one line per timer tick while a point, given in the list's client coordinates,
 * lies above or below its client area. Follow starts, switches or stops the timer, and Tick acts
 * only on the running one.
 */
#include "ui/DragAutoScroll.h"

UINT_PTR TDragAutoScroll::Follow(HWND owner, HWND list, POINT point)
{
    RECT client = {};
    GetClientRect(list, &client);
    const UINT_PTR wanted = point.y < client.top ? UpTimer
        : point.y >= client.bottom               ? DownTimer
                                                 : 0;
    // A timer already running for this side is left alone, since setting it again would restart
    // its interval.
    if (wanted == Running)
        return 0;
    Stop(owner);
    if (wanted == 0)
        return 0;
    Running = wanted;
    SetTimer(owner, wanted, Interval, nullptr);
    return wanted;
}

void TDragAutoScroll::Stop(HWND owner)
{
    if (Running != 0 && owner != nullptr)
        KillTimer(owner, Running);
    Running = 0;
}

bool TDragAutoScroll::Tick(UINT_PTR id, HWND list) const
{
    if (id == 0 || id != Running)
        return false;
    SendMessageA(list, WM_VSCROLL, MAKEWPARAM(id == UpTimer ? SB_LINEUP : SB_LINEDOWN, 0), 0);
    return true;
}
