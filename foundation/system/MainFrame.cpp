/*
 * Answers questions about the program's main window from the one handle the owl kit stores;
 * nothing is cached here, so each call sees the frame of that moment. While the handle is null,
 * the module, resolution and title queries fall back to the program's module, the screen and an
 * empty string.
 */
#include "foundation/system/MainFrame.h"

#include "owl/ModalOwner.h"
#include "owl/Window.h"

// The kit keeps the frame: it is the owner its modal windows fall back to.
HWND MainFrameHandle() { return owl::GetMainFrame(); }

owl::TWindow* MainFrameWindow() { return owl::TWindow::GetWindowPtr(MainFrameHandle()); }

void SetMainFrameHandle(HWND frame) { owl::SetMainFrame(frame); }

HWND MainFrameClientHandle()
{
    const HWND frame = MainFrameHandle();
    if (frame == nullptr)
        return nullptr;
    const HWND client = FindWindowExA(frame, nullptr, "MDICLIENT", nullptr);
    return client != nullptr ? client : frame;
}

HINSTANCE MainFrameModule()
{
    if (const HWND frame = MainFrameHandle(); frame != nullptr) {
        if (const auto module =
                reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(frame, GWLP_HINSTANCE)))
            return module;
    }
    return GetModuleHandleA(nullptr);
}

int MainFramePixelsPerInch()
{
    const HWND frame = MainFrameHandle();
    // GetDC takes a null window as the whole screen, so a missing frame needs no separate branch.
    const HDC dc = GetDC(frame);
    const int perInch = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(frame, dc);
    return perInch;
}

std::string MainFrameTitle()
{
    // Starts empty for the case without a frame; a title beyond 255 characters is cut.
    char title[256] = "";
    if (const HWND frame = MainFrameHandle(); frame != nullptr)
        GetWindowTextA(frame, title, sizeof title);
    return title;
}
