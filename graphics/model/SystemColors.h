#pragma once
// The program-wide table of the Windows system colours 0 (scroll bar) to 18
// (button text) that system-colour objects take their value from. It is
// filled at start-up and again whenever the user changes the system colours
// (a graphics window receives WM_SYSCOLORCHANGE); colours already made keep
// their value until they refresh.

#include <windows.h>

inline constexpr int SystemColorCount = COLOR_BTNTEXT + 1;

// Entry i = GetSysColor(i), for i = 0 to 18 in that order.
void LoadSystemColors();

// The table entry of a system colour index; 0 for an index outside 0..18
// (and for every index before the first load).
COLORREF SystemColorValue(int index);
