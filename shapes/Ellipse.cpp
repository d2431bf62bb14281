/*
 * Supplies what sets an ellipse apart from other two-corner shapes: its GDI region, its drawing
 * call, its anchor mark and the attribute kinds of a filled shape; the corners and tools are left
 * to TShape.
 */
#include "shapes/Ellipse.h"

#include "foundation/WrapArithmetic.h"
#include "graphics/port/Port.h"
#include "graphics/port/Regions.h"
#include "shapes/Polymark.h"

namespace {

const owl::TStreamRegistration<TEllipse> EllipseRegistration;

} // namespace

TEllipse::TEllipse(int x1, int y1, int x2, int y2, int sharedTools)
    : TShape(x1, y1, x2, y2, sharedTools)
{}

TEllipse::TEllipse(owl::streamable_init) : TShape(owl::streamableInit) {}

TGraphic* TEllipse::Clone() const
{
    auto* copy = new TEllipse(0, 0, 0, 0, 1);
    copy->Assign(this);
    return copy;
}

void TEllipse::AddAnchorHandle(TPolymark* marks) const
{
    if (marks == nullptr)
        return;
    // The halving drops the fraction towards zero: edges at 10 and 31 give 41 / 2 = 20, edges at
    // -31 and -10 give -20.
    const TMMIPoint anchor(WrapAdd(Right(), Left()) / 2, Top());
    marks->AddHandleB(&anchor);
}

HRGN TEllipse::CreateGdiRegion() const { return CreateEllipseRegion(this); }

void TEllipse::DrawShape(TPort* port)
{
    if (port == nullptr)
        return;
    BeginRotatedDraw(port);
    port->DrawEllipse(this);
}

void TEllipse::GetEngineAttributeKinds(TIndexBitSet& kinds) const
{
    MarkFilledShapeEngineKinds(kinds);
}

void TEllipse::GetOperatorAttributeKinds(TIndexBitSet& kinds) const
{
    MarkFilledShapeOperatorKinds(kinds);
}
