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

// Hides and destroys the control window, if any; the handle becomes null.
void DestroyControlWindow(HWND& control);
