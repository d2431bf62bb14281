#pragma once
// A memory device context over a 32-bit DIB section, so that colours come
// back exactly as drawn: tests draw into it with GDI or GDI+ and read
// pixels.

#include "owl/DibSection.h"

#include <windows.h>

#include <objidl.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <functional>

namespace testing_support {

class MemoryCanvas {
  public:
    MemoryCanvas(int width, int height, COLORREF background = RGB(255, 255, 255))
        : Width(width), Height(height), Dc(CreateCompatibleDC(nullptr))
    {
        void* bits = nullptr;
        Bitmap = owl::NewTopDownDibSection(Dc, width, height, &bits);
        Previous = SelectObject(Dc, Bitmap);
        Fill(background);
    }
    ~MemoryCanvas()
    {
        SelectObject(Dc, Previous);
        DeleteObject(Bitmap);
        DeleteDC(Dc);
    }
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    HDC Context() const { return Dc; }
    COLORREF Pixel(int x, int y) const { return GetPixel(Dc, x, y); }

    void Fill(COLORREF color) const
    {
        const RECT all = {0, 0, Width, Height};
        HBRUSH brush = CreateSolidBrush(color);
        FillRect(Dc, &all, brush);
        DeleteObject(brush);
    }

    // The number of pixels of the area for which the test holds.
    int Count(const RECT& area, const std::function<bool(COLORREF)>& test) const
    {
        int n = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                n += test(Pixel(x, y)) ? 1 : 0;
        return n;
    }

    int Count(const RECT& area, COLORREF color) const
    {
        return Count(area, [color](COLORREF pixel) { return pixel == color; });
    }

  private:
    int Width;
    int Height;
    HDC Dc;
    HBITMAP Bitmap = nullptr;
    HGDIOBJ Previous = nullptr;
};

// A GDI+ drawing surface on a canvas; the tests' start-up has started GDI+.
class GdiplusSurface {
  public:
    explicit GdiplusSurface(const MemoryCanvas& canvas)
    {
        EXPECT_EQ(Gdiplus::DllExports::GdipCreateFromHDC(canvas.Context(), &Graphics), Gdiplus::Ok);
    }
    ~GdiplusSurface() { Gdiplus::DllExports::GdipDeleteGraphics(Graphics); }
    GdiplusSurface(const GdiplusSurface&) = delete;
    GdiplusSurface& operator=(const GdiplusSurface&) = delete;

    // Drawing is complete before pixels are read.
    void Flush() const { Gdiplus::DllExports::GdipFlush(Graphics, Gdiplus::FlushIntentionSync); }

    Gdiplus::GpGraphics* Graphics = nullptr;
};

} // namespace testing_support
