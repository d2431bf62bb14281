/*
 * A line is held as its two corners in the order they were drawn, and that order is the line's
 * direction. Flips and quarter turns write new corners directly, while a turn by any angle goes
 * through TShape and is then applied to the ends. Hit testing, the GDI region, the sizing handles
 * and drawing all work from these ends, so none of them corrects for an angle. Coordinates are
 * computed with wrapping arithmetic, so extreme values wrap round instead of overflowing a signed
 * int.
 */
#include "shapes/Line.h"

#include "foundation/WrapArithmetic.h"
#include "foundation/text/IndexBitSet.h"
#include "graphics/port/Port.h"
#include "graphics/port/Regions.h"
#include "shapes/MMIRegion.h"
#include "shapes/Polymark.h"
#include "shapes/ToolOwnership.h"

namespace {

const owl::TStreamRegistration<TLine> LineRegistration;

// Line colour, visibility and blink, rotate, horizontal and vertical size,
// horizontal and vertical position.
constexpr int LineEngineKinds[] = {0, 3, 4, 5, 6, 7, 8};

// Ids of the handles on the first and the second end.
constexpr std::uint32_t FirstEndHandle = 0;
constexpr std::uint32_t SecondEndHandle = 7;

} // namespace

TLine::TLine(int x1, int y1, int x2, int y2, int sharedTools) : TShape(x1, y1, x2, y2, 1)
{
    if (sharedTools == 0)
        GivePrivateDefaultPen(Pen);
}

TLine::TLine(owl::streamable_init) : TShape(owl::streamableInit) {}

TGraphic* TLine::Clone() const
{
    // Built with sharedTools 1, so no private pen is made before Assign copies this line's state.
    auto* copy = new TLine(FirstCorner().X, FirstCorner().Y, SecondCorner().X, SecondCorner().Y, 1);
    copy->Assign(this);
    return copy;
}

void TLine::GetEngineAttributeKinds(TIndexBitSet& kinds) const
{
    // The set is emptied first, so kinds the caller had set do not survive.
    kinds.ClearAll();
    for (const int kind : LineEngineKinds)
        kinds.Set(kind);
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
    // The bounds test above is cheap and rejects most distant points; the region is built only for
    // a point that passes it, and lasts for this one test.
    TMMIRegion region(1);
    AddOutlineToRegion(&region);
    return GroupContainsPoint(&region, &point) != 0;
}

void TLine::FlipHorizontal(const TMMIPoint& axis)
{
    // Corner1 is overwritten before Corner2 is computed, so its old value is kept. With the axis
    // at X 10, the ends (2, 1) and (6, 5) become (14, 5) and (18, 1): the first end stays the left
    // one.
    const TMMIPoint a = Corner1;
    const int twice = WrapMul(2, axis.X);
    Corner1.Set(WrapSub(twice, Corner2.X), Corner2.Y);
    Corner2.Set(WrapSub(twice, a.X), a.Y);
}

void TLine::FlipVertical(const TMMIPoint& axis)
{
    const TMMIPoint a = Corner1;
    const int twice = WrapMul(2, axis.Y);
    Corner1.Set(Corner2.X, WrapSub(twice, Corner2.Y));
    Corner2.Set(a.X, WrapSub(twice, a.Y));
}

void TLine::Rotate(int degrees, const TMMIPoint* origin)
{
    TShape::Rotate(degrees, origin);
    UpdateRotation();
}

void TLine::Rotate90Clockwise(const TMMIPoint& centre)
{
    // Each end (x, y) goes to (cx + cy - y, cy + x - cx). About (10, 10), the end (15, 10) moves
    // to (10, 15), which is clockwise with Y growing downwards.
    for (TMMIPoint* end : {&Corner1, &Corner2})
        end->Set(WrapSub(WrapAdd(centre.X, centre.Y), end->Y),
                 WrapSub(WrapAdd(centre.Y, end->X), centre.X));
}

void TLine::Rotate90CounterClockwise(const TMMIPoint& centre)
{
    // The inverse of the clockwise turn: about (10, 10), the end (15, 10) moves to (10, 5).
    for (TMMIPoint* end : {&Corner1, &Corner2})
        end->Set(WrapSub(WrapAdd(centre.X, end->Y), centre.Y),
                 WrapSub(WrapAdd(centre.X, centre.Y), end->X));
}

void TLine::AddSizingHandles(TPolymark* marks) const
{
    if (marks == nullptr)
        return;
    // Old handles must go first: First() and Last() below find the two new handles only in a list
    // that started empty.
    marks->DeleteAll();
    marks->AddHandleA(&FirstCorner());
    if (TGraphic* handle = marks->First())
        handle->SetObjectId(FirstEndHandle);
    marks->AddHandleA(&SecondCorner());
    if (TGraphic* handle = marks->Last())
        handle->SetObjectId(SecondEndHandle);
}

HRGN TLine::CreateGdiRegion() const { return CreateLineRegion(this); }

void TLine::DrawShape(TPort* port)
{
    if (port != nullptr)
        port->DrawLine(this);
}

void TLine::Streamer::Write(owl::opstream& os) const
{
    WriteGraphicBasePart(Target(), os);
    Target()->WritePen(os);
}

void TLine::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    ReadGraphicBasePart(Target(), is);
    Target()->ReadPen(is);
}
