#pragma once
// The subclassed window procedure of the hosted controls. On the editor's
// draw window, mouse work on a control must reach the window as if the
// control were not there: the control's procedure posts its mouse messages
// (WM_MOUSEMOVE to WM_RBUTTONDOWN) to the draw window, with the point moved
// from the control's client area to where the control was placed, and then
// lets the control's own class procedure handle the message as well.

#include <windows.h>

// Where the control was last placed, in the owner's logical units. The
// control's window user data points at it while the control exists.
struct TControlOrigin {
    int Left = 0;
    int Top = 0;
};

// One system control class's procedure, replaced on the controls of one
// kind of graphic. The class's own procedure is kept once for all of them.
class TControlSubclass {
  public:
    explicit constexpr TControlSubclass(WNDPROC procedure) : Procedure(procedure) {}

    // Installs the procedure on the control, keeping the class's own, and
    // points the control's user data at the origin.
    void Install(HWND control, TControlOrigin* origin);
    // Puts the class's own procedure back on the control.
    void Remove(HWND control) const;
    // The kept class procedure's answer to the message, after a mouse
    // message was posted on to an editor's draw window parent. Exceptions
    // stop here: this runs inside a window procedure.
    LRESULT Handle(HWND control, UINT message, WPARAM wParam, LPARAM lParam) const;

  private:
    WNDPROC Procedure;
    WNDPROC ClassProcedure = nullptr;
};

// Posts the mouse message to the control's parent when the parent is an
// editor's draw window, the point shifted by the control's origin (each
// coordinate cut to 16 bits); nothing for any other message or parent.
void RelayControlMouse(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

// A list view that a graphic hosts on an editor's draw window (a table's,
// an alarm window's) takes none of the mouse buttons' messages,
// WM_LBUTTONDOWN to WM_RBUTTONUP: each is posted to the draw window at the
// point mapped into its client area, so that a press on the list selects
// and drags the graphic like any other. Whether the message is one of
// them; the list's procedure answers 0 for those and hands on the others.
bool RelayListMouseButton(HWND listView, UINT message, WPARAM wParam, LPARAM lParam);
