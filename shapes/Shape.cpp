/*
 * Draws a graphic with its pen and brush and carries both tools through streams. A tool pointer
 * holds either the shared default or a private copy, and the code that replaces, writes or
 * measures a tool first settles which of the two it has. Draw lends the tools to the port around
 * the virtual DrawShape, which derived shapes fill in. The stream record is the graphic part, the
 * pen, then the brush, and Read must take them in that order.
 */
#include "shapes/Shape.h"

#include "foundation/WrapArithmetic.h"
#include "foundation/text/IndexBitSet.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIPen.h"
#include "graphics/port/Port.h"
#include "owl/OwnedPointer.h"
#include "shapes/ToolOwnership.h"

#include <memory>

namespace {

const owl::TStreamRegistration<TShape> ShapeRegistration;

// Engine-driven: text colour, percent fill horizontal and vertical, text in.
constexpr int FilledShapeExcludedEngineKinds[] = {2, 9, 10, 11};
// Operator-driven: alarm acknowledgement.
constexpr int FilledShapeExcludedOperatorKinds[] = {6};

} // namespace

TShape::TShape(int x1, int y1, int x2, int y2, int sharedTools) : TGraphic(x1, y1, x2, y2)
{
    // GivePrivateDefaultPen looks at the held pointer to decide whether to delete it, so
    // TGraphic's constructor must have set Pen and Brush before this point.
    if (sharedTools == 0) {
        GivePrivateDefaultPen(Pen);
        GivePrivateDefaultBrush(Brush);
    }
}

TShape::TShape(owl::streamable_init) : TGraphic(owl::streamableInit) {}

int TShape::PenMargin() const
{
    if (Pen == nullptr || Pen == gDefaultPen || Pen->GetWidth() < 2)
        return 0;
    // The integer division rounds down before the one is added: width 2 gives 2, width 3 gives 2
    // and width 5 gives 3.
    return Pen->GetWidth() / 2 + 1;
}

void TShape::GetBounds(TMathRect& out) const
{
    TMathRect::GetBounds(out);
    const int margin = PenMargin();
    out.Inflate(margin, margin);
}

void TShape::SetPen(TMMIPen* pen) { ReplaceOwnedPen(Pen, pen); }

void TShape::SetBrush(TMMIBrush* brush) { ReplaceOwnedBrush(Brush, brush); }

void TShape::DrawWithPortTools(TPort* port)
{
    if (port != nullptr)
        DrawShape(port);
}

void TShape::Draw(TPort* port)
{
    if (port == nullptr)
        return;
    // A cleared drawEnabled skips one drawing.
    if (port->NeedsPainting(this) != 0 && DrawEnabled != 0) {
        port->SetPen(Pen);
        port->SetBrush(Brush);
        DrawShape(port);
        port->ReleaseTools();
        // The rotatable shapes begin the rotated drawing in DrawShape.
        EndRotatedDraw(port);
    }
    // Set again even when the port did not want the shape, so a skip lasts for one call; a null
    // port returns earlier and leaves the flag as it was.
    DrawEnabled = 1;
}

void TShape::ResizeAboutCenter(const TMMIPoint* corner)
{
    if (corner == nullptr)
        return;
    TMMIPoint centre;
    GetCenter(centre);
    // Distances without sign let the point lie on any side of the centre: centre (10, 10) and
    // point (14, 7) give dx 4 and dy 3, so the corners become (6, 7) and (14, 13).
    const int dx = WrapAbs(WrapSub(corner->X, centre.X));
    const int dy = WrapAbs(WrapSub(corner->Y, centre.Y));
    const TMMIPoint first(WrapSub(centre.X, dx), WrapSub(centre.Y, dy));
    const TMMIPoint second(WrapAdd(centre.X, dx), WrapAdd(centre.Y, dy));
    SetFirstCorner(&first);
    SetSecondCorner(&second);
}

void TShape::DrawShape(TPort*) {}

void TShape::WritePen(owl::opstream& os) const
{
    os << (OwnsPen() ? static_cast<const TMMIPen*>(Pen) : nullptr);
}

bool TShape::ReadPen(owl::ipstream& is)
{
    std::unique_ptr<TMMIPen> pen = owl::ReadOwnedPointer<TMMIPen>(is);
    const bool own = pen != nullptr;
    // OwnsPen judges the pen still held, so this must come before Pen is overwritten.
    if (OwnsPen())
        delete Pen;
    Pen = own ? pen.release() : gDefaultPen;
    return own;
}

void TShape::Streamer::Write(owl::opstream& os) const
{
    const TShape& shape = *Target();
    WriteGraphicBasePart(&shape, os);
    shape.WritePen(os);
    os << (shape.OwnsBrush() ? static_cast<const TMMIBrush*>(shape.Brush) : nullptr);
}

// The graphic part has just set the colours restored after run-time changes
// (black line, white fill in run mode); a tool of the shape's own replaces
// them with its colour.
void TShape::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TShape& shape = *Target();
    ReadGraphicBasePart(&shape, is);
    // A true answer also means that Pen is not null; for false the colour set by the graphic part
    // stays.
    if (shape.ReadPen(is))
        shape.SubstituteLineColor = CloneColor(shape.Pen->GetColor());
    std::unique_ptr<TMMIBrush> brush = owl::ReadOwnedPointer<TMMIBrush>(is);
    if (shape.OwnsBrush())
        delete shape.Brush;
    if (brush) {
        shape.Brush = brush.release();
        shape.SubstituteFillColor = CloneColor(shape.Brush->GetColor());
    } else {
        shape.Brush = gDefaultBrush;
    }
}

void ReadShapeBasePart(TShape* shape, owl::ipstream& is) { is.ReadBaseObject<TShape>(shape); }

void WriteShapeBasePart(const TShape* shape, owl::opstream& os)
{
    os.WriteBaseObject<TShape>(shape);
}

void MarkFilledShapeEngineKinds(TIndexBitSet& kinds)
{
    kinds.SetAll();
    for (const int kind : FilledShapeExcludedEngineKinds)
        kinds.Clear(kind);
}

void MarkFilledShapeOperatorKinds(TIndexBitSet& kinds)
{
    kinds.SetAll();
    for (const int kind : FilledShapeExcludedOperatorKinds)
        kinds.Clear(kind);
}
