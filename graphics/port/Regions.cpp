#include "graphics/port/Regions.h"

#include "graphics/model/MMIPen.h"
#include "shapes/Curve.h"
#include "shapes/Line.h"
#include "shapes/MMIRegion.h"
#include "shapes/Polyshape.h"

#include <cmath>

namespace {

RECT BoundsRect(const TGraphic* graphic)
{
    TMathRect bounds;
    graphic->GetBounds(bounds);
    return RECT{bounds.Left(), bounds.Top(), bounds.Right(), bounds.Bottom()};
}

HRGN CreateEmptyRegion() { return CreateRectRgn(0, 0, 0, 0); }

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
    return CreateEllipticRgnIndirect(&bounds);
}

void LineRegionCorners(const TLine& line, POINT (&corners)[4])
{
    const double width = line.Width();
    const double height = line.Height();
    double length = std::sqrt(width * width + height * height);
    if (length == 0)
        length = 1;
    const TMMIPen* pen = line.GetPen();
    const double half = (pen != nullptr ? pen->GetWidth() : 0) / 2.0 + 1;
    const int dx = static_cast<int>(std::ceil(height * half / length)) + 1;
    const int dy = static_cast<int>(std::ceil(width * half / length)) + 1;

    const int x1 = line.FirstCorner().X, y1 = line.FirstCorner().Y;
    const int x2 = line.SecondCorner().X, y2 = line.SecondCorner().Y;
    // The offsets turn with the direction, so that A, B, C, D run round
    // the band.
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    const int ox = dx * sy;
    const int oy = dy * sx;
    corners[0] = {x1 - ox, y1 + oy};
    corners[1] = {x1 + ox, y1 - oy};
    corners[2] = {x2 + ox, y2 - oy};
    corners[3] = {x2 - ox, y2 + oy};
}

HRGN CreateLineRegion(const TLine* line)
{
    if (line == nullptr)
        return nullptr;
    POINT corners[4];
    LineRegionCorners(*line, corners);
    TPolygon band(1);
    for (const POINT& corner : corners)
        band.AddVertex(new TMMIPoint(corner.x, corner.y));
    return CreatePolygonRegion(&band);
}

HRGN CreatePolygonRegion(const TPolyshape* shape)
{
    if (shape == nullptr)
        return nullptr;
    return CreatePolygonRgn(shape->GetPointArray(), shape->GetVertexCount(), ALTERNATE);
}

HRGN CreatePolylineRegion(const TPolyline* polyline)
{
    if (polyline == nullptr)
        return nullptr;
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
    return CreateRoundRectRgn(bounds.left, bounds.top, bounds.right, bounds.bottom, ellipse.cx,
                              ellipse.cy);
}

HRGN CreateGroupRegion(const TMMIRegion* group)
{
    if (group == nullptr)
        return nullptr;
    HRGN region = CreateEmptyRegion();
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
    HRGN region = CreateGroupRegion(group);
    const int inside = PtInRegion(region, point->X, point->Y) ? 1 : 0;
    DeleteObject(region);
    return inside;
}
