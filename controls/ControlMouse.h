#pragma once
// Mouse work on a hosted control reaches the editor's draw window that holds
// it, so that the control is selected, moved and sized like any graphic. The
// editor tells which parent windows are its draw windows; until it does,
// none is, and a control behaves as a plain control (as at run time).

#include <windows.h>

#include <cstdint>

// The record a control's window user data points at: the logical left and
// top of its graphic when the control was last placed.
struct TControlOrigin {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
};

using TMouseRelayTest = bool (*)(HWND parent);
void SetControlMouseRelayTest(TMouseRelayTest test);

// Points the control's user data at the origin record, which must outlive
// the control's window.
void AttachControlOrigin(HWND control, TControlOrigin* origin);

// For WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK and
// WM_RBUTTONDOWN of a control whose parent takes mouse work: posts the
// message with its wParam to the parent, the point moved by the control's
// origin record, each coordinate cut to 16 bits. Anything else, a parent
// that takes none and a control without a record post nothing.
void RelayControlMouse(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
