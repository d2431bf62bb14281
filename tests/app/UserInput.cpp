/*
 * Turns mouse and keyboard actions into INPUT records and injects them with SendInput. Small
 * builders make one record each, and the public functions put them in order and pass them to Send,
 * one batch per call. Nothing is remembered between calls, so a button or key pressed by one call
 * stays down until another releases it.
 */
#include "UserInput.h"

#include <vector>

namespace user_input {

namespace {

void Send(std::vector<INPUT> inputs)
{
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Absolute positions run from 0 to 65535 across the primary screen; the
// value is rounded up so that it maps back onto the pixel itself.
LONG Absolute(LONG pixel, int metric)
{
    const LONG extent = GetSystemMetrics(metric);
    // On a screen 1920 wide, pixel 1 gives 67455 / 1920 = 35, which maps back to 1; rounding down
    // would give 34, which maps to 0. The product is 64-bit because 65536 times a pixel of 32768
    // or more overflows a LONG.
    return static_cast<LONG>((static_cast<long long>(pixel) * 65536 + extent - 1) / extent);
}

INPUT Mouse(HWND window, POINT client, DWORD buttons)
{
    POINT screen = client;
    ClientToScreen(window, &screen);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = Absolute(screen.x, SM_CXSCREEN);
    input.mi.dy = Absolute(screen.y, SM_CYSCREEN);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttons;
    return input;
}

INPUT Button(DWORD button)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    // With no move flag the zero dx and dy are ignored, so the pointer stays put.
    input.mi.dwFlags = button;
    return input;
}

INPUT Key(WORD virtualKey, bool up)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

} // namespace

void MoveTo(HWND window, POINT client) { Send({Mouse(window, client, 0)}); }

void PressAt(HWND window, POINT client) { Send({Mouse(window, client, MOUSEEVENTF_LEFTDOWN)}); }

void ReleaseAt(HWND window, POINT client) { Send({Mouse(window, client, MOUSEEVENTF_LEFTUP)}); }

void PressHere() { Send({Button(MOUSEEVENTF_LEFTDOWN)}); }

void ReleaseHere() { Send({Button(MOUSEEVENTF_LEFTUP)}); }

void ClickAt(HWND window, POINT client)
{
    MoveTo(window, client);
    PressAt(window, client);
    ReleaseAt(window, client);
}

void DoubleClickAt(HWND window, POINT client)
{
    Send({Mouse(window, client, 0), Mouse(window, client, MOUSEEVENTF_LEFTDOWN),
          Mouse(window, client, MOUSEEVENTF_LEFTUP), Mouse(window, client, MOUSEEVENTF_LEFTDOWN),
          Mouse(window, client, MOUSEEVENTF_LEFTUP)});
}

void DragFromTo(HWND window, POINT from, POINT to)
{
    constexpr int Steps = 4;
    MoveTo(window, from);
    PressAt(window, from);
    // Multiplying before dividing makes the last step land exactly on the target: from 0 to 10 the
    // stops are 2, 5, 7 and 10.
    for (int step = 1; step <= Steps; ++step)
        MoveTo(window,
               {from.x + (to.x - from.x) * step / Steps, from.y + (to.y - from.y) * step / Steps});
    ReleaseAt(window, to);
}

void PressKey(WORD virtualKey) { Send({Key(virtualKey, false)}); }

void ReleaseKey(WORD virtualKey) { Send({Key(virtualKey, true)}); }

void TypeKey(WORD virtualKey, bool control)
{
    std::vector<INPUT> inputs;
    if (control)
        inputs.push_back(Key(VK_CONTROL, false));
    inputs.push_back(Key(virtualKey, false));
    inputs.push_back(Key(virtualKey, true));
    // Control goes up last, so that it is still down throughout the key's press and release.
    if (control)
        inputs.push_back(Key(VK_CONTROL, true));
    Send(inputs);
}

void TypeText(const wchar_t* text)
{
    std::vector<INPUT> inputs;
    for (const wchar_t* c = text; *c != L'\0'; ++c)
        for (const DWORD up : {DWORD(0), DWORD(KEYEVENTF_KEYUP)}) {
            INPUT input = {};
            input.type = INPUT_KEYBOARD;
            // For KEYEVENTF_UNICODE the character travels in wScan and wVk must stay zero. A
            // surrogate pair goes out as two units, each with its own down and up.
            input.ki.wScan = *c;
            input.ki.dwFlags = KEYEVENTF_UNICODE | up;
            inputs.push_back(input);
        }
    Send(inputs);
}

} // namespace user_input
