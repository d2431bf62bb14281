/*
 * Implements a two-corner shape that differs from a plain rectangle in its rounded outline, used
 * both for drawing through the port and for its region.
 */
#include "shapes/RoundRect.h"

#include "graphics/port/Port.h"
#include "graphics/port/Regions.h"

namespace {

const owl::TStreamRegistration<TRoundRect> RoundRectRegistration;

} // namespace

TRoundRect::TRoundRect(int x1, int y1, int x2, int y2, int sharedTools)
    : TShape(x1, y1, x2, y2, sharedTools)
{}

TRoundRect::TRoundRect(owl::streamable_init) : TShape(owl::streamableInit) {}

TGraphic* TRoundRect::Clone() const
{
    auto* copy = new TRoundRect(0, 0, 0, 0, 1);
    copy->Assign(this);
    return copy;
}

// The region has to follow the same rounding as DrawShape, or hit tests would disagree with the
// picture at the corners.
HRGN TRoundRect::CreateGdiRegion() const { return CreateRoundRectRegion(this); }

void TRoundRect::DrawShape(TPort* port)
{
    if (port == nullptr)
        return;
    BeginRotatedDraw(port);
    port->DrawRoundRect(this);
}

void TRoundRect::GetEngineAttributeKinds(TIndexBitSet& kinds) const
{
    MarkFilledShapeEngineKinds(kinds);
}

void TRoundRect::GetOperatorAttributeKinds(TIndexBitSet& kinds) const
{
    MarkFilledShapeOperatorKinds(kinds);
}
