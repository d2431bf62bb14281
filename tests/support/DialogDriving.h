#pragma once
// Driving real dialogs and controls in tests: buttons pressed by command or
// clicked, keys typed as the keyboard sends them, posted messages
// dispatched, and the windows of one thread found without looking at other
// programs' windows.

#include "owl/Window.h"

#include <windows.h>

#include <string>
#include <vector>

namespace testing_support {

// What a click on a push button sends its dialog: WM_COMMAND with
// BN_CLICKED from the button. The button itself is not involved.
void Press(owl::TWindow& dialog, int id);

// A real click on a button (BM_CLICK): the button changes its own state and
// notifies its parent.
void Click(HWND button);

// Each character of text as a typed character (WM_CHAR alone).
void Type(HWND control, const std::string& text);

// A key as the keyboard sends it: the key down, then its character.
void PressKey(HWND control, UINT key, char character);

std::string TextOf(HWND window);
std::wstring WideTextOf(HWND window);

// Dispatches what has been posted to the thread's windows.
void Pump();

// The top-level windows of a thread.
std::vector<HWND> ThreadWindows(DWORD threadId);

// The top-level window of the thread with this caption, null when there is
// none. Tests run side by side on one display, so a dialog is looked for
// among the windows of the thread that opened it, never by caption alone.
// Captions are ASCII.
HWND FindThreadWindow(DWORD threadId, const char* caption);

} // namespace testing_support
