/*
 * Keeps a shape's two radial points in step with its corners through moving, scaling, copying and
 * streaming, and leaves the drawing to the port. The arc reuses the point handling but streams a
 * pen where the pie streams its whole shape part. Either point can be null after a stream read, so
 * moving and scaling skip a missing point and the setters create it.
 */
#include "shapes/Pie.h"

#include "graphics/port/Port.h"
#include "owl/OwnedPointer.h"
#include "shapes/ToolOwnership.h"

namespace {

const owl::TStreamRegistration<TPie> PieRegistration;

} // namespace

TPie::TPie(int x1, int y1, int x2, int y2, int sx, int sy, int ex, int ey, int sharedTools)
    : TShape(x1, y1, x2, y2, sharedTools), StartPoint(std::make_unique<TMMIPoint>(sx, sy)),
      EndPoint(std::make_unique<TMMIPoint>(ex, ey))
{}

TPie::TPie(owl::streamable_init) : TShape(owl::streamableInit) {}

TGraphic* TPie::Clone() const
{
    auto* copy = new TPie(0, 0, 0, 0, 0, 0, 0, 0, 1);
    copy->CopyPie(this);
    return copy;
}

void TPie::MoveBy(const TMMIPoint& delta)
{
    TShape::MoveBy(delta);
    if (StartPoint)
        StartPoint->Offset(&delta);
    if (EndPoint)
        EndPoint->Offset(&delta);
}

// The rectangle's scaling moves the scaled corners back through MoveBy,
// which takes the points along.
void TPie::ScaleByRatio(TScaleRatio x, TScaleRatio y)
{
    // The points are scaled first because the base call ends in the virtual MoveBy, which shifts
    // them by the same offset as the corners. With factor 2, left 10 and a start X of 20 become 20
    // and 40, and the offset of -10 gives 10 and 30. Scaled after the base call, the start X would
    // end at 20.
    if (StartPoint)
        StartPoint->Scale(x, y);
    if (EndPoint)
        EndPoint->Scale(x, y);
    TShape::ScaleByRatio(x, y);
}

void TPie::DrawShape(TPort* port)
{
    if (port != nullptr)
        port->DrawPie(this);
}

void TPie::SetEndPoint(const TMMIPoint* point)
{
    if (point == nullptr)
        return;
    if (!EndPoint)
        EndPoint = std::make_unique<TMMIPoint>();
    EndPoint->Assign(point);
}

void TPie::SetStartPoint(const TMMIPoint* point)
{
    if (point == nullptr)
        return;
    if (!StartPoint)
        StartPoint = std::make_unique<TMMIPoint>();
    StartPoint->Assign(point);
}

void TPie::CopyPie(const TPie* other)
{
    if (other == nullptr)
        return;
    Assign(other);
    // The setters ignore null, so a point that other lacks leaves this pie's own point as it was.
    SetStartPoint(other->StartPoint.get());
    SetEndPoint(other->EndPoint.get());
}

void TPie::WritePoints(owl::opstream& os) const
{
    os << static_cast<const TMMIPoint*>(StartPoint.get());
    os << static_cast<const TMMIPoint*>(EndPoint.get());
}

void TPie::ReadPoints(owl::ipstream& is)
{
    // Reads in the order of WritePoints, start before end; both arcs and pies depend on it.
    StartPoint = owl::ReadOwnedPointer<TMMIPoint>(is);
    EndPoint = owl::ReadOwnedPointer<TMMIPoint>(is);
}

void TPie::Streamer::Write(owl::opstream& os) const
{
    WriteShapeBasePart(Target(), os);
    Target()->WritePoints(os);
}

void TPie::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    ReadShapeBasePart(Target(), is);
    Target()->ReadPoints(is);
}

TEllipticalArc::TEllipticalArc(int x1, int y1, int x2, int y2, int sx, int sy, int ex, int ey,
                               int sharedTools)
    : TPie(x1, y1, x2, y2, sx, sy, ex, ey, 1)
{
    // The base was built with shared tools whatever the argument, so the pen alone is made private
    // here.
    if (sharedTools == 0)
        GivePrivateDefaultPen(Pen);
}

TEllipticalArc::TEllipticalArc(owl::streamable_init) : TPie(owl::streamableInit) {}

TGraphic* TEllipticalArc::Clone() const
{
    auto* copy = new TEllipticalArc(0, 0, 0, 0, 0, 0, 0, 0, 1);
    copy->CopyPie(this);
    return copy;
}

void TEllipticalArc::DrawShape(TPort* port)
{
    if (port != nullptr)
        port->DrawArc(this);
}

void TEllipticalArc::Streamer::Write(owl::opstream& os) const
{
    // Does not go through the pie's writer, whose shape part differs from this record; Read must
    // keep the same order of graphic part, pen and points.
    const TEllipticalArc& arc = *Target();
    WriteGraphicBasePart(&arc, os);
    arc.WritePen(os);
    arc.WritePoints(os);
}

void TEllipticalArc::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TEllipticalArc& arc = *Target();
    ReadGraphicBasePart(&arc, is);
    arc.ReadPen(is);
    arc.ReadPoints(is);
}
