#pragma once
// What the repaint tests of the draw window probe: the area each WM_PAINT
// redraws, and the client area as the window's Paint draws all of it. A
// repaint left the screen right when every pixel whose picture changed was
// repainted.

#include "editor/ConDrawWindow.h"
#include "graphics/port/Port.h"

#include "support/CanvasWindow.h"
#include "support/MemoryCanvas.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>

namespace editor_testing {

// Collects the update region of every WM_PAINT the window gets: the area a
// repaint redraws, in client coordinates.
class RepaintRecorder {
  public:
    explicit RepaintRecorder(HWND window) : Window(window)
    {
        SetPropA(Window, PropName, this);
        Previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
    }
    ~RepaintRecorder()
    {
        SetWindowLongPtrA(Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Previous));
        RemovePropA(Window, PropName);
        DeleteObject(Repainted);
    }
    RepaintRecorder(const RepaintRecorder&) = delete;
    RepaintRecorder& operator=(const RepaintRecorder&) = delete;

    bool WasRepainted(int x, int y) const { return PtInRegion(Repainted, x, y) != 0; }
    // Whether anything was repainted outside the rectangles.
    bool ReachesBeyond(const RECT* rectangles, int count) const
    {
        const HRGN beyond = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(beyond, Repainted, nullptr, RGN_COPY);
        for (int i = 0; i < count; ++i) {
            const HRGN allowed = CreateRectRgnIndirect(&rectangles[i]);
            CombineRgn(beyond, beyond, allowed, RGN_DIFF);
            DeleteObject(allowed);
        }
        const bool reaches = CombineRgn(beyond, beyond, nullptr, RGN_COPY) != NULLREGION;
        DeleteObject(beyond);
        return reaches;
    }

    // Over the area: the pixels whose picture differs between the two, and
    // those of them that no repaint reached, left on the screen as they were.
    struct TChangedPixels {
        int Changed = 0;
        int Stale = 0;
    };
    TChangedPixels Compare(const testing_support::MemoryCanvas& before,
                           const testing_support::MemoryCanvas& after, const RECT& area) const
    {
        TChangedPixels pixels;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) {
                if (before.Pixel(x, y) == after.Pixel(x, y))
                    continue;
                ++pixels.Changed;
                if (!WasRepainted(x, y))
                    ++pixels.Stale;
            }
        return pixels;
    }

  private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = static_cast<RepaintRecorder*>(GetPropA(window, PropName));
        if (message == WM_PAINT) {
            const HRGN update = CreateRectRgn(0, 0, 0, 0);
            if (GetUpdateRgn(window, update, FALSE) != ERROR)
                CombineRgn(self->Repainted, self->Repainted, update, RGN_OR);
            DeleteObject(update);
        }
        return CallWindowProcA(self->Previous, window, message, wParam, lParam);
    }

    static constexpr const char* PropName = "RepaintProbe.Recorder";
    HWND Window;
    WNDPROC Previous = nullptr;
    HRGN Repainted = CreateRectRgn(0, 0, 0, 0);
};

// The client area as the window's Paint draws all of it, on white.
inline std::unique_ptr<testing_support::MemoryCanvas> PaintedClient(TConDrawWindow& window)
{
    RECT client;
    GetClientRect(window.GetHandle(), &client);
    auto canvas = std::make_unique<testing_support::MemoryCanvas>(client.right, client.bottom);
    testing_support::CanvasWindow output(canvas->Context());
    TPort port;
    port.SetGraphSpace(window.GetGraphSpace());
    EXPECT_EQ(port.AttachWindow(&output), 1);
    window.Paint(&port, nullptr);
    port.Detach();
    return canvas;
}

// The whole window painted now.
inline void RepaintWhole(const TConDrawWindow& window)
{
    InvalidateRect(window.GetHandle(), nullptr, TRUE);
    UpdateWindow(window.GetHandle());
}

} // namespace editor_testing
