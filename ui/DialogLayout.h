#pragma once
// Layout helpers of the resizable dialogs: their controls follow an edge by
// the size change's deltas, and the dialog is never tracked smaller than a
// multiple of its OK button.

#include <windows.h>

#include <span>

// A window's rectangle in its parent's client coordinates.
RECT RectInParent(HWND window);
// Moves the dialog's control by dx, dy, keeping its size.
void MoveDialogItemBy(HWND dialog, int id, int dx, int dy);
// Moves the dialog's controls by dx, dy in one deferred window-position
// batch, keeping their sizes and z-order; missing ids are skipped.
void MoveDialogItemsBy(HWND dialog, std::span<const int> ids, int dx, int dy);
// Grows (or shrinks) the dialog's control by dx, dy, keeping its place.
void GrowDialogItemBy(HWND dialog, int id, int dx, int dy);
// The minimum tracking size: widths × the OK button's width by heights ×
// its height; nothing without an OK button.
void LimitTrackSizeByOkButton(HWND dialog, MINMAXINFO& info, int widths, int heights);
// A list dialog's client area changing size from laidOut to width × height:
// OK, Cancel and Help follow the bottom edge, the editing buttons the right
// edge, and the list takes up the rest; laidOut becomes the new client
// rectangle. The change of width, for the list's columns to follow.
int FollowListDialogResize(HWND dialog, RECT& laidOut, int width, int height, int listId,
                           std::span<const int> editingButtons);
