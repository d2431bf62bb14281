#pragma once
// Keeping a top-level window on its monitor: inside the monitor's work area
// (the screen without the task bar and docked bars), so that its caption,
// by which it is moved, and the start of what it shows stay visible.

#include <windows.h>

namespace owl {

// The work area of the monitor the rectangle lies most on (the nearest one
// when it lies on none).
RECT WorkAreaNear(const RECT& rect);

// The rectangle moved, never resized, so that it lies inside the area; one
// wider or taller than the area starts at the area's left or top edge.
RECT MovedInside(const RECT& rect, const RECT& area);

// The window moved inside the work area of its monitor.
void KeepInWorkArea(HWND window);

} // namespace owl
