/*
 * Turns lines, raster-operation indexes and translucent shapes into plain values ready for GDI and
 * GDI+ calls. The functions draw nothing and keep no state; they read a graphic or a few numbers
 * and return the result by value. A rounded rectangle takes its corner size from RoundRectCorner,
 * which the region code uses too, so both start from the same corner.
 */
#include "graphics/port/PortGeometry.h"

#include "foundation/WrapArithmetic.h"
#include "graphics/model/Graphic.h"
#include "graphics/port/Regions.h"

namespace {

// Raster operations by raster-operation index; 6 and 8 have no names of
// their own: NOT (source AND destination) and NOT (source XOR destination).
constexpr std::array<DWORD, 9> RasterOps = {
    SRCCOPY, SRCCOPY, SRCAND, SRCPAINT, SRCINVERT, DSTINVERT, 0x7700E6, NOTSRCERASE, 0x990066,
};

// Equal values give -1, so a line from (5, 5) to itself ends at (5, 4) and still has a pixel to
// draw.
int Direction(int from, int to) { return from < to ? 1 : -1; }

TPathPiece LinePiece(int x1, int y1, int x2, int y2)
{
    return {TPathPiece::Line, {x1, y1}, {x2, y2}, {}, 0.0f, 0.0f};
}

TPathPiece ArcPiece(int x, int y, int size, float start)
{
    return {TPathPiece::Arc, {}, {}, {x, y, size, size}, start, 90.0f};
}

} // namespace

// At the end of the int range the point stays on it: no window shows the
// unit beyond.
TMMIPoint LineEndPoint(const TMMIPoint& from, const TMMIPoint& to)
{
    const auto beyond = [](int value, int step) {
        // The sum is made in double, which holds one past either end of the int range exactly; in
        // int it would overflow.
        return TruncateToInt(static_cast<double>(value) + step);
    };
    const int dx = Direction(from.X, to.X);
    const int dy = Direction(from.Y, to.Y);
    if (from.X == to.X)
        return {to.X, beyond(to.Y, dy)};
    if (from.Y == to.Y)
        return {beyond(to.X, dx), to.Y};
    return {beyond(to.X, dx), beyond(to.Y, dy)};
}

DWORD BitmapRasterOp(int rop)
{
    return rop >= 0 && rop < static_cast<int>(RasterOps.size())
        ? RasterOps[static_cast<std::size_t>(rop)]
        : SRCCOPY;
}

TTranslucentBox TranslucentBox(const TGraphic& graphic)
{
    const int left = graphic.Left();
    const int top = graphic.Top();
    const int width = graphic.Width();
    const int height = graphic.Height();
    return {{left - 1, top - 1, width + 1, height + 1}, {left, top, width, height}};
}

TRoundRectPath RoundRectPath(const TGraphic& graphic)
{
    // For a graphic 60 wide and 40 high the corner size is 10, so r is 5 and d is 10. The top line
    // runs from x + 5 to x + 50 and the next arc starts at x + 55; GDI+ joins consecutive pieces
    // of a figure with straight lines, which also supply the two vertical sides.
    const int r = RoundRectCorner(&graphic) / 2;
    const int d = 2 * r;
    const int x = graphic.FirstCorner().X;
    const int y = graphic.FirstCorner().Y;
    const int w = graphic.Width();
    const int h = graphic.Height();
    return {{
        LinePiece(x + r, y, x + w - d, y),
        ArcPiece(x + w - d, y, d, 270.0f),
        ArcPiece(x + w - d, y + h - d, d, 0.0f),
        LinePiece(x + w - d, y + h, x + r, y + h),
        ArcPiece(x, y + h - d, d, 90.0f),
        ArcPiece(x, y, d, 180.0f),
    }};
}

Gdiplus::ColorMatrix TranslucentImageMatrix(int opacity)
{
    Gdiplus::ColorMatrix matrix = {};
    for (int i = 0; i < 5; ++i)
        matrix.m[i][i] = 1.0f;
    matrix.m[3][3] = static_cast<Gdiplus::REAL>(opacity) / 255.0f;
    return matrix;
}
