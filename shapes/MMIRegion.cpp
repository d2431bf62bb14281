/*
 * Adds a default look and framing through the port to a picture group, whose base supplies the
 * members and their copying. Draw names TShape's version explicitly and so passes over any drawing
 * of TPicture; DrawShape and DrawWithPortTools end in the same framing call.
 */
#include "shapes/MMIRegion.h"

#include "graphics/model/MMIBrush.h"
#include "graphics/color/MMIColor.h"
#include "graphics/model/MMIPen.h"
#include "graphics/port/Port.h"

namespace {

const owl::TStreamRegistration<TMMIRegion> MMIRegionRegistration;

} // namespace

TMMIRegion::TMMIRegion(int sharedTools) : TPicture(sharedTools)
{
    // The tools are altered only when they are not shared; otherwise the grey and the width would
    // show in whatever else uses them.
    if (sharedTools == 0) {
        const TMMIColor grey(96, 96, 96);
        Brush->SetColor(&grey);
        Brush->SetStyle(bsSolid);
        Pen->SetWidth(1);
    }
}

TMMIRegion::TMMIRegion(owl::streamable_init) : TPicture(owl::streamableInit) {}

TGraphic* TMMIRegion::Clone() const
{
    auto* copy = new TMMIRegion(1);
    copy->Assign(this);
    return copy;
}

void TMMIRegion::AddOutlineToRegion(TMMIRegion* target) const
{
    if (target != nullptr)
        target->Assign(this);
}

void TMMIRegion::DrawWithPortTools(TPort* port)
{
    if (port != nullptr)
        port->FrameRegionGroup(this);
}

void TMMIRegion::Draw(TPort* port) { TShape::Draw(port); }

void TMMIRegion::DrawShape(TPort* port)
{
    if (port != nullptr)
        port->FrameRegionGroup(this);
}

void TMMIRegion::Streamer::Write(owl::opstream& os) const
{
    const TMMIRegion& region = *Target();
    WriteShapeBasePart(&region, os);
    WriteGroupMembers(&region, os);
}

void TMMIRegion::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TMMIRegion& region = *Target();
    // Members already held go first, so reading replaces them instead of adding to them.
    region.DeleteAll();
    ReadShapeBasePart(&region, is);
    ReadGroupMembers(&region, is, false);
}
