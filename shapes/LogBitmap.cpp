#include "shapes/LogBitmap.h"

#include "graphics/model/GraphSpace.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIPen.h"
#include "graphics/port/Port.h"
#include "owl/OwnedPointer.h"
#include "shapes/MMIRegion.h"
#include "shapes/Rectangle.h"
#include "shapes/ToolOwnership.h"

TLogBitmap::TLogBitmap(int x1, int y1, int x2, int y2, int sharedTools)
    : TGraphic(x1, y1, x2, y2), GraphSpace(std::make_unique<TGraphSpace>(guPixels, 1))
{
    if (sharedTools == 0) {
        GivePrivateDefaultPen(Pen);
        GivePrivateDefaultBrush(Brush);
    }
}

TLogBitmap::TLogBitmap(owl::streamable_init) : TGraphic(owl::streamableInit) {}

TLogBitmap::~TLogBitmap() = default;

void TLogBitmap::GetBounds(TMathRect& out) const
{
    TMathRect::GetBounds(out);
    if (!ClipRect)
        return;
    TMathRect clip(*ClipRect);
    const TMathRect corners(out);
    corners.Intersect(&clip, out);
}

void TLogBitmap::MoveBy(const TMMIPoint& delta)
{
    TMathRect::MoveBy(delta);
    if (ClipRect)
        ClipRect->MoveBy(delta);
}

// The corners are scaled about the origin; the clip rectangle is scaled
// about the origin as well (its first corner put where scaling takes it,
// then scaled about that corner), so that moving the picture back to its
// first corner keeps the same part of it cropped.
void TLogBitmap::ScaleByRatio(TScaleRatio x, TScaleRatio y)
{
    const TMMIPoint first = Corner1;
    for (TMMIPoint* point : {&Corner1, &Corner2, &Frame1, &Frame2})
        point->Scale(x, y);
    if (ClipRect) {
        const TMMIPoint clipFirst = ClipRect->FirstCorner();
        TMMIPoint scaled = clipFirst;
        scaled.Scale(x, y);
        TMMIPoint delta;
        clipFirst.Delta(&scaled, delta);
        ClipRect->MoveBy(delta);
        ClipRect->ScaleByRatio(x, y);
    }
    MoveTo(first);
}

void TLogBitmap::SetPen(TMMIPen* pen) { ReplaceOwnedPen(Pen, pen); }

void TLogBitmap::SetBrush(TMMIBrush* brush) { ReplaceOwnedBrush(Brush, brush); }

void TLogBitmap::AddOutlineToRegion(TMMIRegion* region) const
{
    if (region == nullptr)
        return;
    TMathRect bounds;
    GetBounds(bounds);
    region->Add(new TRectangle(bounds.Left(), bounds.Top(), bounds.Right(), bounds.Bottom(), 1));
}

void TLogBitmap::Draw(TPort* port)
{
    if (port == nullptr)
        return;
    port->SetPen(Pen);
    port->SetBrush(Brush);
    DrawPixels(port);
}

void TLogBitmap::DrawWithPortTools(TPort* port)
{
    if (port != nullptr)
        DrawPixels(port);
}

void TLogBitmap::UpdatePixelSize()
{
    if (!GraphSpace)
        return;
    TMMIPoint pixels;
    GraphSpace->LogicalToDeviceSize(TMMIPoint(Width(), Height()), pixels);
    PixelWidth = pixels.X;
    PixelHeight = pixels.Y;
}

void TLogBitmap::SetGraphSpace(const TGraphSpace* space)
{
    if (space != nullptr)
        GraphSpace.reset(space->Clone());
}

void TLogBitmap::SetClipRect(const TMathRect* clip)
{
    // The corners only, whatever rectangle or graphic the argument is.
    ClipRect.reset(clip != nullptr ? new TMathRect(clip->FirstCorner().X, clip->FirstCorner().Y,
                                                   clip->SecondCorner().X, clip->SecondCorner().Y)
                                   : nullptr);
}

void TLogBitmap::GetDeviceBounds(TMathRect& out) const
{
    GetBounds(out);
    if (GraphSpace)
        out.MapToDevice(*GraphSpace);
}

void TLogBitmap::GetPixelOrigin(TMMIPoint& out) const { out.Set(0, 0); }

void TLogBitmap::CopyLogBitmap(const TLogBitmap* other)
{
    if (other == nullptr)
        return;
    Assign(other);
    SetClipRect(other->ClipRect.get());
    SetGraphSpace(other->GraphSpace.get());
    IsColor = other->IsColor;
    PixelHeight = other->PixelHeight;
    PixelWidth = other->PixelWidth;
    Opacity = other->Opacity;
}

void TLogBitmap::Streamer::Write(owl::opstream& os) const
{
    const TLogBitmap& bitmap = *Target();
    WriteGraphicBasePart(&bitmap, os);
    os << (bitmap.OwnsPen() ? static_cast<const TMMIPen*>(bitmap.Pen) : nullptr);
    os << (bitmap.OwnsBrush() ? static_cast<const TMMIBrush*>(bitmap.Brush) : nullptr);
    os.WriteWord32(static_cast<owl::uint32>(bitmap.PixelWidth));
    os.WriteWord32(static_cast<owl::uint32>(bitmap.PixelHeight));
    os << bitmap.ClipRect.get();
    os << bitmap.IsColor;
    os << bitmap.GraphSpace.get();
}

// Unlike a shape's, the picture's tools leave the colours restored after
// run-time changes as the graphic part set them. A record without a space
// gives the picture the space it is made with, so that every picture has
// one.
void TLogBitmap::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TLogBitmap& bitmap = *Target();
    ReadGraphicBasePart(&bitmap, is);
    std::unique_ptr<TMMIPen> pen = owl::ReadOwnedPointer<TMMIPen>(is);
    if (bitmap.OwnsPen())
        delete bitmap.Pen;
    bitmap.Pen = pen ? pen.release() : gDefaultPen;
    std::unique_ptr<TMMIBrush> brush = owl::ReadOwnedPointer<TMMIBrush>(is);
    if (bitmap.OwnsBrush())
        delete bitmap.Brush;
    bitmap.Brush = brush ? brush.release() : gDefaultBrush;
    bitmap.PixelWidth = static_cast<int>(is.ReadWord32());
    bitmap.PixelHeight = static_cast<int>(is.ReadWord32());
    bitmap.ClipRect = owl::ReadOwnedPointer<TMathRect>(is);
    is >> bitmap.IsColor;
    bitmap.GraphSpace = owl::ReadOwnedPointer<TGraphSpace>(is);
    if (!bitmap.GraphSpace)
        bitmap.GraphSpace = std::make_unique<TGraphSpace>(guPixels, 1);
}
