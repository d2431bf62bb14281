#pragma once
// Where the program's top-level windows stand in the z-order. The system
// keeps a window's owned windows above it, but a display without a window
// manager's stacking (Wine on a bare X display) raises an activated window
// over everything, its owned windows too: a modeless tool window or dialog
// then hides behind the window that owns it. The kit puts them back as the
// owner becomes active (every kit window, TWindow), and brings a window
// forward without covering a modal window that holds it.

#include <windows.h>

namespace owl {

// The shown windows the owner owns, and theirs in turn, put on top of the
// other windows without taking the activation, in the order they stood
// among themselves.
void KeepOwnedWindowsAbove(HWND owner);

// The window brought forward as a click on it would bring it, activated.
// While a modal window is up, the one window that takes input: when the
// window is one of the modal window's owners, the modal window comes
// forward instead; any other window comes forward just beneath the modal
// window, which it never covers.
void BringForward(HWND window);

} // namespace owl
