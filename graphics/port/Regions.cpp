/*
 * Builds GDI regions from the shapes of graphics. Rectangles, and ellipses and rounded rectangles
 * whose bounds GDI can take, go straight to the matching GDI call; lines, polygons and oversized
 * shapes first become an outline limited to the shown range. Polylines, curves and groups start
 * from an empty region and unite the regions of their parts into it. The parts are deleted as they
 * are added, so one handle is left for the caller.
 */
#include "graphics/port/Regions.h"

#include "graphics/model/MMIPen.h"
#include "graphics/port/ShownOutline.h"
#include "shapes/Curve.h"
#include "shapes/Line.h"
#include "shapes/MMIRegion.h"
#include "shapes/Polyshape.h"

#include <cmath>
#include <cstdint>

namespace {

RECT BoundsRect(const TGraphic* graphic)
{
    TMathRect bounds;
    graphic->GetBounds(bounds);
    return RECT{bounds.Left(), bounds.Top(), bounds.Right(), bounds.Bottom()};
}

HRGN CreateEmptyRegion() { return CreateRectRgn(0, 0, 0, 0); }

// The polygon region of an outline; an empty region for an outline with
// nothing in view.
HRGN CreateOutlineRegion(const TOutline& outline)
{
    if (outline.empty())
        return CreateEmptyRegion();
    // ALTERNATE fills by the even-odd rule, so an area that a self-crossing outline encloses twice
    // is left out of the region.
    return CreatePolygonRgn(outline.data(), static_cast<int>(outline.size()), ALTERNATE);
}

// Adds the region to the union and deletes it; null adds nothing.
void UniteAndDelete(HRGN unionRegion, HRGN part)
{
    if (part == nullptr)
        return;
    CombineRgn(unionRegion, unionRegion, part, RGN_OR);
    DeleteObject(part);
}

} // namespace

HRGN CreateBoundsRegion(const TGraphic* graphic)
{
    if (graphic == nullptr)
        return nullptr;
    const RECT bounds = BoundsRect(graphic);
    return CreateRectRgnIndirect(&bounds);
}

HRGN CreateEllipseRegion(const TGraphic* graphic)
{
    if (graphic == nullptr)
        return nullptr;
    const RECT bounds = BoundsRect(graphic);
    // Bounds that GDI can't take unchanged are replaced by a polygon of the visible part of the
    // ellipse.
    if (!GdiTakesAsIs(WideRect(bounds)))
        return CreateOutlineRegion(ShownEllipse(WideRect(bounds)));
    return CreateEllipticRgnIndirect(&bounds);
}

// With W 30, H 40 and pen width 2, L is 50 and half is 2, so dx = ceil(1.6) + 1 = 3 and dy =
// ceil(1.2) + 1 = 3. From (0, 0) to (30, 40) the corners are (-3, 3), (3, -3), (33, 37) and (27,
// 43).
std::array<TWidePoint, 4> LineRegionCorners(const TLine& line)
{
    // One side is widened before the subtraction, as the distance between two ints can exceed the
    // int range.
    const double width = static_cast<double>(std::int64_t{line.Right()} - line.Left());
    const double height = static_cast<double>(std::int64_t{line.Bottom()} - line.Top());
    double length = std::sqrt(width * width + height * height);
    // A line without length would otherwise divide by zero below.
    if (length == 0)
        length = 1;
    const TMMIPen* pen = line.GetPen();
    const double half = (pen != nullptr ? pen->GetWidth() : 0) / 2.0 + 1;
    const auto dx = static_cast<std::int64_t>(std::ceil(height * half / length)) + 1;
    const auto dy = static_cast<std::int64_t>(std::ceil(width * half / length)) + 1;

    const std::int64_t x1 = line.FirstCorner().X, y1 = line.FirstCorner().Y;
    const std::int64_t x2 = line.SecondCorner().X, y2 = line.SecondCorner().Y;
    // The offsets turn with the direction, so that A, B, C, D run round
    // the band.
    const std::int64_t sx = x1 < x2 ? 1 : -1;
    const std::int64_t sy = y1 < y2 ? 1 : -1;
    // The x offset takes its sign from the y direction and the reverse, which keeps the offset
    // across the line. On a line going right and up, ox is negative and oy positive.
    const std::int64_t ox = dx * sy;
    const std::int64_t oy = dy * sx;
    return {{{x1 - ox, y1 + oy}, {x1 + ox, y1 - oy}, {x2 + ox, y2 - oy}, {x2 - ox, y2 + oy}}};
}

HRGN CreateLineRegion(const TLine* line)
{
    if (line == nullptr)
        return nullptr;
    const std::array<TWidePoint, 4> corners = LineRegionCorners(*line);
    return CreateOutlineRegion(ShownPolygon({corners.begin(), corners.end()}));
}

HRGN CreatePolygonRegion(const TPolyshape* shape)
{
    if (shape == nullptr)
        return nullptr;
    return CreateOutlineRegion(
        ShownPolygon(WidePoints(shape->GetPointArray(), shape->GetVertexCount())));
}

HRGN CreatePolylineRegion(const TPolyline* polyline)
{
    if (polyline == nullptr)
        return nullptr;
    // CombineRgn needs an existing region as its target, so the union starts empty, and it stays
    // so for a missing point list or a single point.
    HRGN region = CreateEmptyRegion();
    const TPointCollection* points = polyline->GetVertices();
    for (int i = 1; points != nullptr && i < points->GetCount(); ++i) {
        const TMMIPoint* from = points->At(i - 1);
        const TMMIPoint* to = points->At(i);
        const TLine segment(from->X, from->Y, to->X, to->Y, 1);
        UniteAndDelete(region, segment.CreateGdiRegion());
    }
    return region;
}

HRGN CreateCurveRegion(const TCurve* curve)
{
    if (curve == nullptr)
        return nullptr;
    return CreatePolylineRegion(curve->GetCurvePolyline());
}

int RoundRectCorner(const TGraphic* graphic)
{
    // Read as unsigned, a side that has wrapped to a negative int still counts as the large length
    // it stands for, and a sixth of it fits an int again. Sides of 60 and 40 give 10.
    const unsigned width = static_cast<unsigned>(graphic->Width());
    const unsigned height = static_cast<unsigned>(graphic->Height());
    return static_cast<int>((width < height ? height : width) / 6);
}

SIZE RoundRectRegionEllipse(const TGraphic* graphic)
{
    const int corner = RoundRectCorner(graphic);
    return SIZE{graphic->Width() == 1 ? 0 : corner, graphic->Height() == 1 ? 0 : corner};
}

HRGN CreateRoundRectRegion(const TGraphic* graphic)
{
    if (graphic == nullptr)
        return nullptr;
    const RECT bounds = BoundsRect(graphic);
    const SIZE ellipse = RoundRectRegionEllipse(graphic);
    if (!GdiTakesAsIs(WideRect(bounds)))
        return CreateOutlineRegion(ShownRoundRect(WideRect(bounds), ellipse.cx, ellipse.cy));
    return CreateRoundRectRgn(bounds.left, bounds.top, bounds.right, bounds.bottom, ellipse.cx,
                              ellipse.cy);
}

HRGN CreateGroupRegion(const TMMIRegion* group)
{
    if (group == nullptr)
        return nullptr;
    HRGN region = CreateEmptyRegion();
    // The callback captures nothing and gets the union through the untyped argument. The region
    // each member returns passes to UniteAndDelete, which frees it.
    group->ForEach(
        [](TGraphic* member, void* target) {
            UniteAndDelete(static_cast<HRGN>(target), member->CreateGdiRegion());
        },
        region);
    return region;
}

int GroupContainsPoint(const TMMIRegion* group, const TMMIPoint* point)
{
    if (group == nullptr || point == nullptr)
        return 0;
    // The whole union is built and deleted again for this one test, so the cost grows with the
    // number of members.
    HRGN region = CreateGroupRegion(group);
    const int inside = PtInRegion(region, point->X, point->Y) ? 1 : 0;
    DeleteObject(region);
    return inside;
}
