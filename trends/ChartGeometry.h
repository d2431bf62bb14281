#pragma once
// The layout arithmetic of the trend and the XY plot, in 64 bits. Corners,
// margins, border widths and insets come from files and may lie anywhere in
// 32 bits: a layout takes its rectangles wide, and lays out only when their
// coordinates and sizes fit the ints that graphics hold, and each
// rectangle a layout lays its grid, labels and traces over is no larger
// than a window can show.

#include "foundation/WrapArithmetic.h"
#include "graphics/model/MathRect.h"
#include "graphics/port/ShownOutline.h"

#include <algorithm>
#include <cstdint>

// The widest and highest rectangle a layout is built for: what the largest
// window shows. A layout's grid, labels and example traces follow the size
// of the rectangles it lays them over, so a rectangle that a file made
// larger (two billion rows of grid) is not laid out, and its read fails.
// The corners alone do not bound it: margins, border widths and insets
// from the same file may move its edges outwards, or past each other.
inline constexpr std::int64_t LargestChartSize = ShownLimit;

// A rectangle's two corners in 64 bits.
struct TWideCorners {
    std::int64_t X1 = 0;
    std::int64_t Y1 = 0;
    std::int64_t X2 = 0;
    std::int64_t Y2 = 0;

    // The corners as the rectangle holds them.
    static TWideCorners Of(const TMathRect& rect)
    {
        const TMMIPoint& first = rect.FirstCorner();
        const TMMIPoint& second = rect.SecondCorner();
        return {first.X, first.Y, second.X, second.Y};
    }
    // The rectangle's edges: left and top first.
    static TWideCorners EdgesOf(const TMathRect& rect)
    {
        return {rect.Left(), rect.Top(), rect.Right(), rect.Bottom()};
    }

    // The first corner moved right by left and down by top, the second
    // moved left by right and up by bottom; negative amounts move outwards.
    TWideCorners Inset(std::int64_t left, std::int64_t top, std::int64_t right,
                       std::int64_t bottom) const
    {
        return {X1 + left, Y1 + top, X2 - right, Y2 - bottom};
    }
    // The edges of these corners, left and top first.
    TWideCorners Edges() const
    {
        return {std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)};
    }
    // Whether every coordinate, the width and the height fit an int.
    bool Fit() const
    {
        return FitsInt(X1) && FitsInt(Y1) && FitsInt(X2) && FitsInt(Y2) && FitsInt(X2 - X1)
            && FitsInt(X1 - X2) && FitsInt(Y2 - Y1) && FitsInt(Y1 - Y2);
    }
    // Whether the width and the height, either way round, are within
    // LargestChartSize.
    bool Shows() const
    {
        const TWideCorners edges = Edges();
        return edges.X2 - edges.X1 <= LargestChartSize && edges.Y2 - edges.Y1 <= LargestChartSize;
    }

    int Left() const { return static_cast<int>(X1); }
    int Top() const { return static_cast<int>(Y1); }
    int Right() const { return static_cast<int>(X2); }
    int Bottom() const { return static_cast<int>(Y2); }
};

// A chart's frame lies one unit inside its corners, and the chart's bounds
// become the frame's edges moved out by one. Whether the corners, the frame
// and those bounds fit.
inline bool ChartFrameFits(const TMathRect& corners)
{
    const TWideCorners given = TWideCorners::Of(corners);
    const TWideCorners frame = given.Inset(1, 1, 1, 1);
    return given.Fit() && frame.Fit() && frame.Edges().Inset(-1, -1, -1, -1).Fit();
}

// Whether the chart's width and height are within LargestChartSize.
inline bool ChartSizeShows(const TMathRect& corners) { return TWideCorners::Of(corners).Shows(); }
