#pragma once
// The status line of a progress box: a static control that shows what the
// program is working on while the work keeps the message loop waiting.

#include <windows.h>

// Empties the line, then shows the text (null shows nothing) and paints it
// at once. Emptying first makes the control repaint even when the new text
// is the old one. Nothing when there is no line.
void ShowStatusLine(HWND line, const char* text);
void ShowStatusLineW(HWND line, const wchar_t* text);
