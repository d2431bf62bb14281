/*
 * Writes progress text to a window in matching 8-bit and wide versions.
 */
#include "ui/StatusLine.h"

void ShowStatusLine(HWND line, const char* text)
{
    if (line == nullptr)
        return;
    SetWindowTextA(line, "");
    SetWindowTextA(line, text != nullptr ? text : "");
    // UpdateWindow sends WM_PAINT directly, so the text appears without the message loop running.
    UpdateWindow(line);
}

void ShowStatusLineW(HWND line, const wchar_t* text)
{
    if (line == nullptr)
        return;
    SetWindowTextW(line, L"");
    SetWindowTextW(line, text != nullptr ? text : L"");
    UpdateWindow(line);
}
