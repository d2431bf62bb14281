#include "shapes/Shape.h"

#include "graphics/model/MMIPen.h"
#include "graphics/port/Port.h"
#include "shapes/ToolOwnership.h"

TShape::TShape(int x1, int y1, int x2, int y2, int sharedTools) : TGraphic(x1, y1, x2, y2)
{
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
    DrawEnabled = 1;
}

void TShape::DrawShape(TPort*) {}
