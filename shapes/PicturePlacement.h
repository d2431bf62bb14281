#pragma once
// Where an imported picture first stands: the file it came from, the window
// that shows it, its natural size in pixels and the rectangle it is given,
// centred in that window.

#include <windows.h>

#include <cstdint>
#include <string>

class TDrawWindowRef;

struct TPicturePlacement {
    explicit TPicturePlacement(TDrawWindowRef* window, const char* fileName = nullptr)
        : FileName(fileName != nullptr ? fileName : ""), Window(window)
    {}

    // The placement centred in the window's client area, never left of or
    // above it; nothing without a window.
    void CentreInWindow();
    // The window's handle; null without a window.
    HWND WindowHandle() const;

    std::string FileName;
    TDrawWindowRef* Window;
    // Left, top, right, bottom.
    int Placement[4] = {0, 0, 200, 200};
    std::uint16_t NaturalWidth = 0;
    std::uint16_t NaturalHeight = 0;
};
