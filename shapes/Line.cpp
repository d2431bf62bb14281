#include "shapes/Line.h"

#include "graphics/port/Port.h"
#include "graphics/port/Regions.h"
#include "shapes/MMIRegion.h"
#include "shapes/ToolOwnership.h"

TLine::TLine(int x1, int y1, int x2, int y2, int sharedTools) : TShape(x1, y1, x2, y2, 1)
{
    if (sharedTools == 0)
        GivePrivateDefaultPen(Pen);
}

TLine::TLine(owl::streamable_init) : TShape(owl::streamableInit) {}

TGraphic* TLine::Clone() const
{
    auto* copy = new TLine(FirstCorner().X, FirstCorner().Y, SecondCorner().X, SecondCorner().Y, 1);
    copy->Assign(this);
    return copy;
}

bool TLine::ContainsPoint(const TMMIPoint& point) const
{
    TMathRect bounds;
    GetBounds(bounds);
    // A horizontal or vertical line with no pen margin would have bounds
    // no point can hit.
    if (bounds.Width() == 0 || bounds.Height() == 0)
        bounds.Inflate(1, 1);
    if (!bounds.ContainsPoint(point))
        return false;
    TMMIRegion region(1);
    AddOutlineToRegion(&region);
    return GroupContainsPoint(&region, &point) != 0;
}

HRGN TLine::CreateGdiRegion() const { return CreateLineRegion(this); }

void TLine::DrawShape(TPort* port)
{
    if (port != nullptr)
        port->DrawLine(this);
}
