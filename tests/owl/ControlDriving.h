#pragma once
// Driving real controls in the control tests: buttons pressed by command,
// keys typed as the keyboard would send them.

#include "owl/Window.h"

#include <windows.h>

#include <string>

namespace control_driving {

// What a click on a push button sends its dialog.
inline void Press(owl::TWindow& dialog, int id)
{
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(dialog.GetDlgItem(id)));
}

// Each character of text as a typed key.
inline void Type(HWND control, const std::string& text)
{
    for (char c : text)
        SendMessageA(control, WM_CHAR, WPARAM(static_cast<unsigned char>(c)), 1);
}

inline std::string TextOf(HWND control)
{
    char text[512] = {};
    GetWindowTextA(control, text, sizeof text);
    return text;
}

} // namespace control_driving
