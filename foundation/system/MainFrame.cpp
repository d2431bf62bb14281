#include "foundation/system/MainFrame.h"

#include "owl/Window.h"

namespace {

HWND Frame = nullptr;

} // namespace

HWND MainFrameHandle() { return Frame; }

owl::TWindow* MainFrameWindow() { return owl::TWindow::GetWindowPtr(Frame); }

void SetMainFrameHandle(HWND frame) { Frame = frame; }

HWND MainFrameClientHandle()
{
    if (Frame == nullptr)
        return nullptr;
    const HWND client = FindWindowExA(Frame, nullptr, "MDICLIENT", nullptr);
    return client != nullptr ? client : Frame;
}

HINSTANCE MainFrameModule()
{
    if (Frame != nullptr) {
        if (const auto module =
                reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(Frame, GWLP_HINSTANCE)))
            return module;
    }
    return GetModuleHandleA(nullptr);
}

int MainFramePixelsPerInch()
{
    const HDC dc = GetDC(Frame);
    const int perInch = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(Frame, dc);
    return perInch;
}

std::string MainFrameTitle()
{
    char title[256] = "";
    if (Frame != nullptr)
        GetWindowTextA(Frame, title, sizeof title);
    return title;
}
