#pragma once
// Sizes a created window so that its client area is width x height, its
// frame kept; it does not move, come to the top or become active.

#include <windows.h>

inline void SetClientSize(HWND window, int width, int height)
{
    RECT outer;
    RECT client;
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    SetWindowPos(window, nullptr, 0, 0, width + (outer.right - outer.left) - client.right,
                 height + (outer.bottom - outer.top) - client.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
