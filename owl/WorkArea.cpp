/*
 * Brings a window back inside the work area of its nearest monitor: the area is looked up from the
 * window's rectangle, each axis is clamped separately, and the window moves only if its corner
 * changed.
 */
#include "owl/WorkArea.h"

#include <algorithm>

namespace owl {

namespace {

// The start of a span of the length moved inside [low, high); a span longer
// than that starts at low.
LONG StartInside(LONG start, LONG length, LONG low, LONG high)
{
    // The lower bound is applied last so that it wins for an oversized span: start 50 and length
    // 1200 in [0, 1000) give -200, then 0.
    return std::max(low, std::min(start, high - length));
}

} // namespace

RECT WorkAreaNear(const RECT& rect)
{
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoA(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &monitor))
        return monitor.rcWork;
    // Without monitor data the primary monitor's work area serves; zeroed first, in case this call
    // fails too.
    RECT area = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

RECT MovedInside(const RECT& rect, const RECT& area)
{
    const LONG width = rect.right - rect.left;
    const LONG height = rect.bottom - rect.top;
    const LONG left = StartInside(rect.left, width, area.left, area.right);
    const LONG top = StartInside(rect.top, height, area.top, area.bottom);
    return {left, top, left + width, top + height};
}

void KeepInWorkArea(HWND window)
{
    RECT rect;
    if (!GetWindowRect(window, &rect))
        return;
    const RECT inside = MovedInside(rect, WorkAreaNear(rect));
    if (inside.left != rect.left || inside.top != rect.top)
        SetWindowPos(window, nullptr, inside.left, inside.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace owl
