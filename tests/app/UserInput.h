#pragma once
// Input as a user gives it: the mouse and the keyboard through SendInput,
// which the system hands to whatever window is under the mouse, holds the
// mouse or has the keyboard focus, in whichever process. Only a suite that
// runs alone on its display may use it.

#include <windows.h>

namespace user_input {

// The mouse moved to a point of the window's client area, with the left
// button held down, released, or both.
void MoveTo(HWND window, POINT client);
void PressAt(HWND window, POINT client);
void ReleaseAt(HWND window, POINT client);
void ClickAt(HWND window, POINT client);
// Two clicks at the point given at once, so that the system takes them for
// a double click however busy the machine is.
void DoubleClickAt(HWND window, POINT client);
// The left button pressed, or released, where the mouse pointer is.
void PressHere();
void ReleaseHere();
// A press at one point, moves in a few steps to the other and the release
// there.
void DragFromTo(HWND window, POINT from, POINT to);

// A key pressed down and held, or let go; a letter key or digit key is
// given by its upper-case character.
void PressKey(WORD virtualKey);
void ReleaseKey(WORD virtualKey);
// A key pressed and released, with Control held for it when asked; a
// letter key or digit key is given by its upper-case character.
void TypeKey(WORD virtualKey, bool control = false);
// Each character of the text typed as itself, whatever key would make it.
void TypeText(const wchar_t* text);

} // namespace user_input
