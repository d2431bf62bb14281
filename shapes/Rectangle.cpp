/*
 * Implements a filled, outlined shape that needs only its two corners, leaving attribute kinds to
 * the shared filled-shape helpers and drawing to the port. Two free functions build on it for
 * groups that host child windows: one makes a visible frame, the other supplies a region member.
 */
#include "shapes/Rectangle.h"

#include "graphics/color/MMIColor.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIPen.h"
#include "graphics/port/Port.h"
#include "shapes/MMIRegion.h"

namespace {

const owl::TStreamRegistration<TRectangle> RectangleRegistration;

} // namespace

TRectangle::TRectangle(int x1, int y1, int x2, int y2, int sharedTools)
    : TShape(x1, y1, x2, y2, sharedTools)
{}

TRectangle::TRectangle(owl::streamable_init) : TShape(owl::streamableInit) {}

TGraphic* TRectangle::Clone() const
{
    auto* copy = new TRectangle(0, 0, 0, 0, 1);
    copy->Assign(this);
    return copy;
}

void TRectangle::DrawShape(TPort* port)
{
    if (port == nullptr)
        return;
    // The rotation has to be set up on the port before the rectangle is drawn.
    BeginRotatedDraw(port);
    port->DrawRectangle(this);
}

void TRectangle::GetEngineAttributeKinds(TIndexBitSet& kinds) const
{
    MarkFilledShapeEngineKinds(kinds);
}

void TRectangle::GetOperatorAttributeKinds(TIndexBitSet& kinds) const
{
    MarkFilledShapeOperatorKinds(kinds);
}

TRectangle* NewHostFrame(int x1, int y1, int x2, int y2, int penStyle)
{
    auto* frame = new TRectangle(x1, y1, x2, y2, 1);
    const TMMIColor black(scBlack);
    TMMIPen pen(&black);
    pen.SetWidth(1);
    pen.SetStyle(penStyle);
    frame->SetPen(&pen);
    const TMMIColor blue(scBlue);
    TMMIBrush brush(&blue);
    brush.SetStyle(bsInvisible);
    frame->SetBrush(&brush);
    return frame;
}

void AddHostBoundsToRegion(const TGraphic& host, TMMIRegion* region)
{
    // A host at (10, 10, 50, 40) adds (11, 11, 51, 41): both corners move, so the size is
    // unchanged.
    if (region != nullptr)
        region->Add(new TRectangle(host.Left() + 1, host.Top() + 1, host.Right() + 1,
                                   host.Bottom() + 1, 1));
}
