/*
 * Checks drawing tools by what they paint: brushes and pens are made from their descriptions, used
 * on a small memory canvas, and the pixels are counted or compared. One table of pattern rows
 * serves both the stored bitmaps and the brushes made from them, so a wrong resource and a wrong
 * use of it fail in different tests. GDI tools are selected, used, deselected and then deleted, in
 * that order. GDI+ drawing goes through a surface over the canvas that must be flushed before
 * pixels are read.
 */
#include "TestPatternIds.h"

#include "graphics/model/MMIBrush.h"
#include "graphics/color/MMIColor.h"
#include "graphics/model/MMIPen.h"
#include "graphics/model/TranslucentTools.h"
#include "support/MemoryCanvas.h"
#include "support/PlainColors.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

using testing_support::GdiplusSurface;
using testing_support::MemoryCanvas;

namespace {

using testing_support::Blue;
using testing_support::Red;
using testing_support::White;

struct PatternRows {
    // The table runs from 3 to 20 without a gap, and PatternOf depends on that order.
    int Style;
    const char* Name;
    std::array<std::uint8_t, 8> Rows;
};

// The pattern bitmaps, rows from top to bottom, most significant bit
// leftmost; 1 bits show the background colour.
const PatternRows Patterns[] = {
    {3, "TEN", {0xBF, 0xFF, 0xFB, 0xFF, 0xBF, 0xFF, 0xFB, 0xFF}},
    {4, "FIFTEEN", {0xBB, 0xFF, 0xEE, 0xFF, 0xBB, 0xFF, 0xEE, 0xFF}},
    {5, "THIRTY", {0xBB, 0xEE, 0xBB, 0xEE, 0xBB, 0xEE, 0xBB, 0xEE}},
    {6, "FIFTY", {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}},
    {7, "SEVENTY", {0x44, 0x11, 0x44, 0x11, 0x44, 0x11, 0x44, 0x11}},
    {8, "EIGHTYFIVE", {0x44, 0x00, 0x11, 0x00, 0x44, 0x00, 0x11, 0x00}},
    {9, "HORIZONTAL", {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},
    {10, "THINHORZ", {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}},
    {11, "VERTICAL", {0xCF, 0xCF, 0xCF, 0xCF, 0xCF, 0xCF, 0xCF, 0xCF}},
    {12, "THINVERT", {0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC}},
    {13, "DIAGONAL", {0xF3, 0xE7, 0xCF, 0x9F, 0x3F, 0x7E, 0xFC, 0xF9}},
    {14, "THINDIAG", {0xBB, 0x77, 0xEE, 0xDD, 0xBB, 0x77, 0xEE, 0xDD}},
    {15, "HATCH", {0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0x00, 0x9F, 0x9F}},
    {16, "THINHATCH", {0x00, 0xBB, 0xBB, 0xBB, 0x00, 0xBB, 0xBB, 0xBB}},
    {17, "PEBBLE", {0x9F, 0x9F, 0xF9, 0x39, 0x27, 0xE7, 0x7E, 0x72}},
    {18, "THINPEBBLE", {0x7F, 0xFB, 0xDF, 0xFD, 0xBF, 0xF7, 0xFE, 0xEF}},
    {19, "BRICK", {0x00, 0x9F, 0x9F, 0x9F, 0x00, 0xF9, 0xF9, 0xF9}},
    {20, "DIAGONAL2", {0xCF, 0xE7, 0xF3, 0xF9, 0xFC, 0x7E, 0x3F, 0x9F}},
};

// Valid for styles 3 to 20, with no check. Style 17, for example, is entry 14, PEBBLE.
const PatternRows& PatternOf(int style) { return Patterns[style - 3]; }

bool IsBackgroundBit(const std::array<std::uint8_t, 8>& rows, int x, int y)
{
    // Masking with 7 repeats the 8 by 8 cell and also handles negative positions: -5 & 7 is 3. For
    // row 0xBF and x = 1 the shift is 6 and the bit is 0, so the pixel has the fill colour.
    return ((rows[static_cast<std::size_t>(y & 7)] >> (7 - (x & 7))) & 1) != 0;
}

// The rows of a bitmap, read back as a 1-bit top-down image.
std::array<std::uint8_t, 8> BitmapRows(HBITMAP bitmap)
{
    // BITMAPINFO declares room for a single colour, but a 1-bit image has two and GetDIBits writes
    // both. The second entry keeps that write inside the struct.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
    } info = {};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = 8;
    // A negative height asks for the top row first, matching the order of the table.
    info.header.biHeight = -8;
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    // Scan lines are padded to 32 bits, so one word takes one row. The 8 pixels are in its first
    // byte, which is the low byte of the word.
    std::uint32_t bits[8] = {};
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(
        GetDIBits(dc, bitmap, 0, 8, bits, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS), 8);
    DeleteDC(dc);
    // A 1 bit must stand for white; with the two colours swapped, the same picture would give
    // inverted rows.
    EXPECT_EQ(info.colors[0].rgbRed, 0);
    EXPECT_EQ(info.colors[1].rgbRed, 255);
    std::array<std::uint8_t, 8> rows = {};
    for (int y = 0; y < 8; ++y)
        rows[static_cast<std::size_t>(y)] = static_cast<std::uint8_t>(bits[y] & 0xFF);
    return rows;
}

TEST(PatternBitmaps, ResourcesHoldTheRows)
{
    for (const PatternRows& p : Patterns) {
        SCOPED_TRACE(p.Name);
        EXPECT_STREQ(FixedPatternName(p.Style), p.Name);
        // The loaded bitmap belongs to the caller and is deleted at the end of the pass.
        const HBITMAP bitmap = LoadPatternBitmap(p.Name);
        ASSERT_NE(bitmap, nullptr);
        BITMAP info = {};
        GetObject(bitmap, sizeof info, &info);
        EXPECT_EQ(info.bmWidth, 8);
        EXPECT_EQ(info.bmHeight, 8);
        EXPECT_EQ(info.bmBitsPixel, 1);
        EXPECT_EQ(BitmapRows(bitmap), p.Rows);
        DeleteObject(bitmap);
    }
}

TEST(PatternBitmaps, NamesAndNumbers)
{
    // A name of '#' and a decimal number selects a resource by its number instead of by name.
    const HBITMAP numbered = LoadPatternBitmap('#' + std::to_string(IDB_TEST_PATTERN));
    ASSERT_NE(numbered, nullptr);
    EXPECT_EQ(BitmapRows(numbered), (std::array<std::uint8_t, 8>{15, 15, 15, 15, 15, 15, 15, 15}));
    DeleteObject(numbered);
    // These give null rather than some other bitmap. Resource numbers have 16 bits, so 70000 is
    // beyond the largest, 65535, and must not be cut down to a smaller one.
    for (const char* missing : {"", "#", "#x1", "#70000", "NOSUCHPATTERN"})
        EXPECT_EQ(LoadPatternBitmap(missing), nullptr) << missing;
}

//
// GDI brushes
//

class GdiBrush : public testing::Test {
  protected:
    // Fills the whole canvas with the brush as the drawing port would.
    HBRUSH Fill(const std::unique_ptr<TMMIBrush>& brush) const
    {
        const HBRUSH gdi = CreateGdiBrush(Canvas.Context(), brush.get());
        // Without a brush the canvas keeps its earlier colour, which the tests for absent brushes
        // count on.
        if (gdi != nullptr) {
            const RECT all = {0, 0, 16, 16};
            const HGDIOBJ previous = SelectObject(Canvas.Context(), gdi);
            PatBlt(Canvas.Context(), all.left, all.top, all.right, all.bottom, PATCOPY);
            // GDI does not delete an object that is still selected, so the previous brush goes
            // back first.
            SelectObject(Canvas.Context(), previous);
            DeleteObject(gdi);
        }
        // The handle is already deleted at this point. It tells the caller whether a brush was
        // made and must not be used for drawing.
        return gdi;
    }

    // Whether every pixel shows the pattern, its cell (0, 0) at origin.
    void ExpectPattern(const std::array<std::uint8_t, 8>& rows, POINT origin = {0, 0}) const
    {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // Subtracting the origin can give negative positions, which the bit lookup wraps
                // into the cell.
                const COLORREF expected =
                    IsBackgroundBit(rows, x - origin.x, y - origin.y) ? Blue : Red;
                ASSERT_EQ(Canvas.Pixel(x, y), expected) << x << ", " << y;
            }
    }

    // Red is the fill colour and blue the background, so the two kinds of pattern bits can be told
    // apart from each other and from a white canvas.
    static std::unique_ptr<TMMIBrush> RedOnBlue(int style)
    {
        const TMMIColor red(scRed);
        const TMMIColor blue(scBlue);
        auto brush = std::make_unique<TMMIBrush>(&red);
        brush->SetBackColor(&blue);
        brush->SetStyle(style);
        return brush;
    }

    // Twice the cell size both ways, so the repeat of the pattern is checked along with the cell
    // itself.
    MemoryCanvas Canvas{16, 16};
};

TEST_F(GdiBrush, PatternStylesPaintZeroBitsInTheFillColour)
{
    for (const PatternRows& p : Patterns) {
        SCOPED_TRACE(p.Name);
        // Wipes the previous pattern, so a brush that paints nothing cannot pass on old pixels.
        Canvas.Fill(White);
        ASSERT_NE(Fill(RedOnBlue(p.Style)), nullptr);
        ExpectPattern(p.Rows);
    }
}

TEST_F(GdiBrush, EightyFivePercentIsSevenEighthsFill)
{
    Fill(RedOnBlue(8));
    // The rows of style 8 have 8 background bits among 64, one eighth, which leaves 224 of the 256
    // pixels red.
    EXPECT_EQ(Canvas.Count({0, 0, 16, 16}, Red), 16 * 16 * 7 / 8);
}

TEST_F(GdiBrush, SolidHollowAndNone)
{
    // Style 2 yields a real brush that paints nothing, while 31 and -1 yield no brush. All three
    // leave the canvas white, so the handle is checked as well.
    const struct {
        int style;
        bool made;
        COLORREF pixel;
    } cases[] = {
        {0, true, Red}, {1, true, Red}, {2, true, White}, {31, false, White}, {-1, false, White}};
    for (const auto& c : cases) {
        Canvas.Fill(White);
        EXPECT_EQ(Fill(RedOnBlue(c.style)) != nullptr, c.made) << c.style;
        EXPECT_EQ(Canvas.Count({0, 0, 16, 16}, c.pixel), 256) << c.style;
    }
}

TEST_F(GdiBrush, NamedPatternStylesDrawTheirOwnBitmap)
{
    // Style 24 lies outside the table and is expected to paint the rows of style 3.
    Fill(RedOnBlue(24));
    ExpectPattern(PatternOf(3).Rows);
}

TEST_F(GdiBrush, MissingBitmapMakesNoBrush)
{
    EXPECT_EQ(CreateGdiBrush(Canvas.Context(), nullptr), nullptr);
    EXPECT_EQ(CreateGdiBrush(nullptr, gDefaultBrush), nullptr);
}

// The brush origin is the viewport origin AND 7, so the pattern stays put
// under the window's contents as it scrolls.
TEST_F(GdiBrush, PatternIsAlignedToTheViewportOrigin)
{
    // 13 & 7 is 5 and -3 & 7 is also 5, so a negative scroll position gives an origin from 0 to 7
    // too.
    SetViewportOrgEx(Canvas.Context(), 13, -3, nullptr);
    const auto brush = RedOnBlue(17);
    const HBRUSH gdi = CreateGdiBrush(Canvas.Context(), brush.get());
    ASSERT_NE(gdi, nullptr);
    POINT origin = {};
    GetBrushOrgEx(Canvas.Context(), &origin);
    EXPECT_EQ(origin.x, 5);
    EXPECT_EQ(origin.y, 5);

    // With the viewport back at zero, drawing coordinates equal canvas pixels again. The brush
    // origin set by CreateGdiBrush stays at (5, 5) and shifts the pattern.
    SetViewportOrgEx(Canvas.Context(), 0, 0, nullptr);
    const HGDIOBJ previous = SelectObject(Canvas.Context(), gdi);
    PatBlt(Canvas.Context(), 0, 0, 16, 16, PATCOPY);
    SelectObject(Canvas.Context(), previous);
    DeleteObject(gdi);
    ExpectPattern(PatternOf(17).Rows, {5, 5});
}

//
// GDI pens
//

class GdiPen : public testing::Test {
  protected:
    // Draws a horizontal line from (0, 10) to (40, 10) with the pen.
    void DrawLine(const TMMIPen& pen) const
    {
        const HPEN gdi = pen.CreateGdiPen();
        ASSERT_NE(gdi, nullptr);
        const HGDIOBJ previous = SelectObject(Canvas.Context(), gdi);
        // Raster operation and background mode belong to the device context, not to the GDI pen,
        // so they have to be applied separately before the line is drawn.
        pen.ApplyDrawingModes(Canvas.Context());
        MoveToEx(Canvas.Context(), 0, 10, nullptr);
        // LineTo leaves out the end point, so the line covers x = 0 to 39, which is the full
        // canvas width of 40 pixels.
        LineTo(Canvas.Context(), 40, 10);
        SelectObject(Canvas.Context(), previous);
        DeleteObject(gdi);
    }

    static std::unique_ptr<TMMIPen> RedPen(int style)
    {
        const TMMIColor red(scRed);
        auto pen = std::make_unique<TMMIPen>(&red);
        pen->SetStyle(style);
        return pen;
    }

    MemoryCanvas Canvas{40, 20};
};

TEST_F(GdiPen, StylesDrawSolidOrNothing)
{
    // Style 6 leaves no red pixel but must still produce a pen handle, since DrawLine asserts one.
    const struct {
        int style;
        int red;
    } cases[] = {{0, 40}, {1, 40}, {6, 0}, {7, 40}};
    for (const auto& c : cases) {
        Canvas.Fill(White);
        DrawLine(*RedPen(c.style));
        EXPECT_EQ(Canvas.Count({0, 0, 40, 20}, Red), c.red) << c.style;
    }
}

TEST_F(GdiPen, WidthIsTheLineThickness)
{
    const auto pen = RedPen(psSolid);
    pen->SetWidth(5);
    DrawLine(*pen);
    // Counts the red pixels in a single column, x = 20, which is the thickness of a horizontal
    // line.
    EXPECT_EQ(Canvas.Count({20, 0, 21, 20}, Red), 5);
}

TEST_F(GdiPen, RasterOperationMixesWithTheBackground)
{
    // Indexed by the raster operation, for a red pen on white. XOR of (255,0,0) and (255,255,255)
    // gives (0,255,255), and inverting that for entry 8 gives red again.
    const COLORREF results[] = {
        Red,              // 0 copy
        Red,              // 1 copy
        Red,              // 2 pen AND background
        White,            // 3 pen OR background
        RGB(0, 255, 255), // 4 pen XOR background
        RGB(0, 0, 0),     // 5 NOT background
        RGB(0, 255, 255), // 6 NOT (pen AND background)
        RGB(0, 0, 0),     // 7 NOT (pen OR background)
        Red,              // 8 NOT (pen XOR background)
    };
    for (int rop = 0; rop < 9; ++rop) {
        // The result depends on what is underneath, so the white background has to be restored
        // before the next operation.
        Canvas.Fill(White);
        const auto pen = RedPen(psSolid);
        pen->SetRop(rop);
        DrawLine(*pen);
        EXPECT_EQ(Canvas.Pixel(20, 10), results[rop]) << rop;
    }
}

// An opaque pen fills the gaps of a dashed line with the background colour.
TEST_F(GdiPen, TransparencyDecidesTheDashGaps)
{
    // A third colour, so a filled gap differs from both the red dashes and the white canvas.
    const COLORREF green = RGB(0, 255, 0);
    for (const int transparency : {ToolTransparent, ToolOpaque}) {
        Canvas.Fill(White);
        SetBkColor(Canvas.Context(), green);
        const auto pen = RedPen(psDashed);
        pen->SetTransparency(transparency);
        DrawLine(*pen);
        const RECT line = {0, 10, 40, 11};
        EXPECT_GT(Canvas.Count(line, Red), 0);
        EXPECT_GT(Canvas.Count(line, transparency == ToolOpaque ? green : White), 0)
            << transparency;
        // The colour of the other mode must be absent, which rules out a line whose gaps are
        // filled in part.
        EXPECT_EQ(Canvas.Count(line, transparency == ToolOpaque ? White : green), 0)
            << transparency;
    }
}

//
// GDI+ tools
//

bool Near(COLORREF pixel, COLORREF expected)
{
    // Allows for rounding when colours are blended. The channel values are promoted to int before
    // the subtraction, so a negative difference is handled by abs.
    return std::abs(GetRValue(pixel) - GetRValue(expected)) <= 2
        && std::abs(GetGValue(pixel) - GetGValue(expected)) <= 2
        && std::abs(GetBValue(pixel) - GetBValue(expected)) <= 2;
}

class Translucent : public testing::Test {
  protected:
    void FillWith(const TTranslucentBrush& brush) const
    {
        ASSERT_NE(brush, nullptr);
        Gdiplus::DllExports::GdipFillRectangleI(Surface.Graphics, brush.get(), 0, 0, 16, 16);
        // GDI+ may hold drawing back. Without the flush the canvas could be read before the fill
        // has reached it.
        Surface.Flush();
    }

    const TMMIColor RedColor{scRed};
    const TMMIColor BlueColor{scBlue};
    MemoryCanvas Canvas{48, 16};
    // Declared after the canvas it draws on: members are constructed in this order and destroyed
    // in reverse, so the canvas outlives the surface.
    GdiplusSurface Surface{Canvas};
};

TEST_F(Translucent, SolidBrushBlendsByTheOpacity)
{
    for (const int style : {0, 1, 21, 30, 31}) {
        Canvas.Fill(White);
        FillWith(CreateTranslucentBrush(style, 128, &RedColor, &BlueColor));
        // Opacity 128 of 255 leaves 127/255 of the white, so green and blue become 127 while red
        // stays 255. Style 31 fills here, although it makes no GDI brush at all.
        EXPECT_TRUE(Near(Canvas.Pixel(8, 8), RGB(255, 127, 127)))
            << style << ": " << std::hex << Canvas.Pixel(8, 8);
    }
}

TEST_F(Translucent, InvisibleBrushPaintsNothing)
{
    // The brush must exist, as FillWith asserts, and still leave the canvas untouched.
    FillWith(CreateTranslucentBrush(bsInvisible, 200, &RedColor, &BlueColor));
    EXPECT_EQ(Canvas.Count({0, 0, 16, 16}, White), 256);
}

TEST_F(Translucent, HatchBrushesPaintBothColours)
{
    // The hatch shapes come from GDI+, so shares are checked as ranges instead of exact rows: 50
    // percent of 256 pixels is 128, accepted from 112 to 144.
    const struct {
        int style;
        int minimumRed;
        int maximumRed;
    } cases[] = {
        {6, 112, 144}, // 50 percent
        {8, 160, 240}, // 80 percent
        {3, 1, 48},    // 10 percent
        {15, 1, 255},  // cross
    };
    for (const auto& c : cases) {
        Canvas.Fill(White);
        FillWith(CreateTranslucentBrush(c.style, 255, &RedColor, &BlueColor));
        const int red = Canvas.Count({0, 0, 16, 16}, Red);
        // At full opacity nothing is blended, so the exact red and blue pixels together must make
        // up the whole area.
        EXPECT_EQ(red + Canvas.Count({0, 0, 16, 16}, Blue), 256) << c.style;
        EXPECT_GE(red, c.minimumRed) << c.style;
        EXPECT_LE(red, c.maximumRed) << c.style;
    }
}

TEST_F(Translucent, PensDashInMultiplesOfTheirWidth)
{
    TMMIPen pen(&RedColor);
    pen.SetWidth(2);
    pen.SetStyle(psDashed);
    const TTranslucentPen dashed = CreateTranslucentPen(255, &pen);
    ASSERT_NE(dashed, nullptr);
    Gdiplus::DllExports::GdipDrawLineI(Surface.Graphics, dashed.get(), 0, 8, 48, 8);
    Surface.Flush();
    // Dashes of 8 pixels, gaps of 4.
    EXPECT_EQ(Canvas.Pixel(1, 8), Red);
    // With width 2 a dash is 4 widths and a gap 2 widths long, a period of 12 pixels. So 1 and 6
    // lie in the first dash (0 to 7), 10 in the gap (8 to 11) and 13 in the next dash.
    EXPECT_EQ(Canvas.Pixel(6, 8), Red);
    EXPECT_EQ(Canvas.Pixel(10, 8), White);
    EXPECT_EQ(Canvas.Pixel(13, 8), Red);
}

TEST_F(Translucent, SolidPenBlendsByTheOpacity)
{
    TMMIPen pen(&RedColor);
    pen.SetWidth(3);
    for (const int style : {0, 1, 7}) {
        Canvas.Fill(White);
        pen.SetStyle(style);
        const TTranslucentPen solid = CreateTranslucentPen(128, &pen);
        ASSERT_NE(solid, nullptr);
        Gdiplus::DllExports::GdipDrawLineI(Surface.Graphics, solid.get(), 0, 8, 48, 8);
        Surface.Flush();
        // The middle row of the 3 pixel thick line, across the full canvas width, hence 48
        // matching pixels.
        const RECT line = {0, 8, 48, 9};
        EXPECT_EQ(Canvas.Count(line, [](COLORREF p) { return Near(p, RGB(255, 127, 127)); }), 48)
            << style;
    }
}

TEST_F(Translucent, InvisiblePenDrawsNoOutline)
{
    TMMIPen pen(&RedColor);
    pen.SetStyle(psInvisible);
    // An invisible pen gives null here, unlike the invisible brush, which is a real object. Code
    // that draws outlines has to accept a missing pen.
    EXPECT_EQ(CreateTranslucentPen(255, &pen), nullptr);
    EXPECT_EQ(CreateTranslucentPen(255, nullptr), nullptr);
}

TEST(TranslucentColor, AlphaThenTheValueBytes)
{
    const TMMIColor color(1, 2, 3);
    // The opacity goes into the top byte and the three colour values follow in the order given. A
    // null colour counts as zeros but keeps its opacity.
    EXPECT_EQ(TranslucentColor(0x80, &color), 0x80010203u);
    EXPECT_EQ(TranslucentColor(0xFF, nullptr), 0xFF000000u);
}

} // namespace
