#pragma once
// Where a hosted control's child window goes: over the graphic's rectangle
// in the owner window's client area, shifted by the owner's scroll
// position.

#include <windows.h>

namespace owl {
class TWindow;
}

class TMathRect;

struct TControlPlace {
    // Null when the owner has no window yet.
    HWND Parent = nullptr;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};

TControlPlace ControlPlace(const TMathRect& rect, const owl::TWindow* owner);
// The owner's scroll position; (0, 0) without a scroller.
POINT ScrollPositionOf(const owl::TWindow* owner);

// A hidden child window of the class at the place, with these styles beside
// WS_CHILD and the text: hosted controls start hidden, and the drawing shows
// those it draws. Null when the place has no parent or the window cannot be
// made.
HWND CreateHostedWindow(const char* className, DWORD style, const TControlPlace& place,
                        const char* text = "");
// A hidden report-style list view at the place, as CreateHostedWindow.
HWND CreateHostedListView(const TControlPlace& place);

// Moves the control to the place and repaints it, unless it stands there
// already: the place is asked for on every extent query.
void MoveControlWindow(HWND control, const TControlPlace& place);

// Hides and destroys the control window, if any; the handle becomes null.
void DestroyControlWindow(HWND& control);
