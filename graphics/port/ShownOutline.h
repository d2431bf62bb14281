#pragma once
// The part of a graphic's outline that a window can show. GDI builds the
// regions of ellipses, rounded rectangles and polygons and draws their
// outlines (and every line of a wide pen or of GDI+) in time that grows
// with their size, faster than linearly under Wine: corners of 2^24 units
// take minutes. GDI also adds pen widths and the viewport origin to the
// coordinates it is given, which wraps near the ends of the int range; it
// keeps to 27 bits. Windows show coordinates within 16 bits, and stored
// coordinates may lie anywhere in 32. A graphic whose size fits a window,
// at coordinates GDI keeps to, goes to GDI as it is; any other is cut to
// the shown range first, as a polygon that stays within a unit of its
// outline there.

#include <windows.h>

#include <cstdint>
#include <vector>

// The coordinates a window shows, either way of 0.
inline constexpr std::int64_t ShownLimit = 32767;
// The coordinates GDI keeps to, either way of 0.
inline constexpr std::int64_t GdiLimit = (std::int64_t{1} << 27) - 1;

// A point in 64 bits: stored coordinates and the offsets added to them
// never wrap.
struct TWidePoint {
    std::int64_t X = 0;
    std::int64_t Y = 0;
};

// A rectangle of 64-bit corners, left and top the smaller.
struct TWideRect {
    std::int64_t Left = 0;
    std::int64_t Top = 0;
    std::int64_t Right = 0;
    std::int64_t Bottom = 0;
};

// The first count points of the array; none for a null array.
std::vector<TWidePoint> WidePoints(const POINT* points, int count);
TWideRect WideRect(const RECT& rect);
// The smallest rectangle that holds the points; empty for none.
TWideRect BoundsOf(const std::vector<TWidePoint>& points);
// Whether GDI may have a graphic of these bounds as it is: no wider and no
// higher than the shown range reaches from 0, and within GDI's coordinates.
bool GdiTakesAsIs(const TWideRect& bounds);

using TOutline = std::vector<POINT>;

// A closed polygon: its points as they are when GDI takes them so, else the
// polygon cut to the shown range (its part there, with edges along
// the range's border where it leaves).
TOutline ShownPolygon(const std::vector<TWidePoint>& polygon);
// An open polyline: itself as one run when GDI takes it so, else the runs
// of its segments' parts inside the shown range.
std::vector<TOutline> ShownPolyline(const std::vector<TWidePoint>& polyline);

// For boxes GDI does not take as they are, and for turned ellipses: the
// ellipse inscribed in the box, cut to the shown range.
TOutline ShownEllipse(const TWideRect& box);
// The box with corners of the ellipse size given (width and height of the
// whole corner ellipse, 0 for a square corner), cut to the shown range.
TOutline ShownRoundRect(const TWideRect& box, std::int64_t cornerWidth, std::int64_t cornerHeight);
// Part of the ellipse inscribed in the box, counterclockwise on the screen
// from the ray from its centre through start to the ray through end (the
// whole ellipse when they coincide): the pie, its centre first, cut to the
// shown range, or the arc's runs inside it.
TOutline ShownPie(const TWideRect& box, const TWidePoint& start, const TWidePoint& end);
std::vector<TOutline> ShownArc(const TWideRect& box, const TWidePoint& start,
                               const TWidePoint& end);
