/*
 * Forwards selected mouse messages from a control to its parent window, in the parent's logical
 * coordinates, once an installed test accepts that parent. AttachControlOrigin must have stored
 * the origin first.
 */
#include "controls/ControlMouse.h"

namespace {

TMouseRelayTest RelayTest = nullptr;

} // namespace

void SetControlMouseRelayTest(TMouseRelayTest test) { RelayTest = test; }

void AttachControlOrigin(HWND control, TControlOrigin* origin)
{
    SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(origin));
}

void RelayControlMouse(HWND control, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_RBUTTONUP (0x205) stays with the control.
    if (message < WM_MOUSEMOVE || message > WM_RBUTTONDOWN)
        return;
    const HWND parent = GetParent(control);
    if (RelayTest == nullptr || parent == nullptr || !RelayTest(parent))
        return;
    const auto* origin =
        reinterpret_cast<const TControlOrigin*>(GetWindowLongPtrW(control, GWLP_USERDATA));
    if (origin == nullptr)
        return;
    // Unsigned sums: the cut to 16 bits wraps as the words do.
    const auto x = static_cast<WORD>(static_cast<std::uint32_t>(origin->Left) + LOWORD(lParam));
    // With Top 10, a captured drag 3 pixels above the control arrives as 65533; the sum 65543 is
    // cut to 7, the right position.
    const auto y = static_cast<WORD>(static_cast<std::uint32_t>(origin->Top) + HIWORD(lParam));
    PostMessageW(parent, message, wParam, MAKELPARAM(x, y));
}
