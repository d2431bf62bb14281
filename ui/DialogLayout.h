#pragma once
// Layout helpers of the resizable dialogs: their controls follow an edge by
// the size change's deltas, and the dialog is never tracked smaller than a
// multiple of its OK button.

#include <windows.h>

// A window's rectangle in its parent's client coordinates.
RECT RectInParent(HWND window);
// Moves the dialog's control by dx, dy, keeping its size.
void MoveDialogItemBy(HWND dialog, int id, int dx, int dy);
// Grows (or shrinks) the dialog's control by dx, dy, keeping its place.
void GrowDialogItemBy(HWND dialog, int id, int dx, int dy);
// The minimum tracking size: widths × the OK button's width by heights ×
// its height; nothing without an OK button.
void LimitTrackSizeByOkButton(HWND dialog, MINMAXINFO& info, int widths, int heights);
