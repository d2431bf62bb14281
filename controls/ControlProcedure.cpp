/*
 * Passes mouse input that lands on a hosted child window on to the editor's draw window behind it.
 * A control's procedure calls Handle, which posts a shifted copy of the message and then lets the
 * class procedure work on the original. RelayListMouseButton instead tells its caller to swallow
 * the message. Install has to come before Handle, which calls through the procedure kept there,
 * and the origin given to Install must outlive the subclassing, because the window holds only its
 * address.
 */
#include "controls/ControlProcedure.h"

#include "dynattr/DrawWindowSet.h"
#include "owl/CallbackGuard.h"
#include "owl/Window.h"

#include <windowsx.h>

namespace {

bool IsEditorDrawWindow(HWND window)
{
    const auto* drawWindow = dynamic_cast<const TDrawWindowRef*>(owl::TWindow::GetWindowPtr(window));
    return drawWindow != nullptr && !drawWindow->IsRuntimeWindow();
}

// The sum in 16 bits, as a point coordinate of a mouse message holds it.
WORD Shifted(int origin, WORD coordinate)
{
    // Unsigned arithmetic wraps, so a negative coordinate comes out right: origin 100 with -5
    // (65531 as a WORD) sums to 65631, which is cut to 95.
    return static_cast<WORD>(static_cast<unsigned>(origin) + coordinate);
}

} // namespace

void RelayControlMouse(HWND control, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The range leaves out WM_RBUTTONUP, which therefore reaches the control alone.
    if (message < WM_MOUSEMOVE || message > WM_RBUTTONDOWN)
        return;
    const auto* origin =
        reinterpret_cast<const TControlOrigin*>(GetWindowLongPtrW(control, GWLP_USERDATA));
    const HWND parent = GetParent(control);
    if (origin == nullptr || !IsEditorDrawWindow(parent))
        return;
    PostMessageW(parent, message, wParam,
                 MAKELPARAM(Shifted(origin->Left, LOWORD(lParam)),
                            Shifted(origin->Top, HIWORD(lParam))));
}

bool RelayListMouseButton(HWND listView, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message < WM_LBUTTONDOWN || message > WM_RBUTTONUP)
        return false;
    owl::GuardCallback({"list view mouse button", listView, message}, 0, [&] {
        const HWND parent = GetParent(listView);
        if (!IsEditorDrawWindow(parent))
            return 0;
        // The signed macros keep a point left of or above the list negative; LOWORD would turn -5
        // into 65531 before the mapping.
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        MapWindowPoints(listView, parent, &point, 1);
        PostMessageW(parent, message, wParam, MAKELPARAM(point.x, point.y));
        return 0;
    });
    return true;
}

void TControlSubclass::Install(HWND control, TControlOrigin* origin)
{
    SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(origin));
    const auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Procedure)));
    // Installed twice, the control would otherwise call itself.
    if (previous != Procedure)
        ClassProcedure = previous;
}

void TControlSubclass::Remove(HWND control) const
{
    // Before any Install there is no procedure to put back, and the user data is cleared either
    // way.
    if (ClassProcedure != nullptr)
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ClassProcedure));
    SetWindowLongPtrW(control, GWLP_USERDATA, 0);
}

LRESULT TControlSubclass::Handle(HWND control, UINT message, WPARAM wParam, LPARAM lParam) const
{
    owl::GuardCallback({"control procedure", control, message}, 0, [&] {
        RelayControlMouse(control, message, wParam, lParam);
        return 0;
    });
    // This stands outside the guard, so the class procedure gets every message, also when the
    // relay had nothing to post or threw.
    return CallWindowProcW(ClassProcedure, control, message, wParam, lParam);
}
