#pragma once
// A straight line from the first corner to the second. The corners stay as
// drawn, never normalised: the first is the start and the second the end,
// so their order says which diagonal of the bounds the line takes.
// A line has a pen only; it keeps the shared default brush for good.

#include "shapes/Shape.h"

class TLine : public TShape {
  public:
    // The graphic's base part, then the pen as an object pointer (null for
    // the shared default); no brush. Unlike a shape, reading leaves the
    // restored line colour as the graphic part set it.
    class Streamer : public owl::TStreamerFor<TLine> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // sharedTools 0 gives the line a private pen.
    TLine(int x1, int y1, int x2, int y2, int sharedTools);
    explicit TLine(owl::streamable_init);

    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TLine; }
    const char* NameOf() const override { return "TLine"; }
    const char* GetTypeLabel() const override { return "Line"; }
    // Line colour, visibility, rotation, both sizes and both positions; no
    // operator-driven kind.
    void GetEngineAttributeKinds(TIndexBitSet& kinds) const override;

    // Inside the pen-widened bounds (widened by 1 more when they have no
    // width or height) and inside the band of the line region.
    bool ContainsPoint(const TMMIPoint& point) const override;
    // A line has no fill.
    void SetFillColor(const TLogColor*) override {}
    void SetBrushColor(const TLogColor*) override {}
    void SetBrushStyle(int) override {}
    void SetBrush(TMMIBrush*) override {}

    // The mirror image about the axis, stored from the other end: the ends
    // exchange roles.
    void FlipHorizontal(const TMMIPoint& axis) override;
    void FlipVertical(const TMMIPoint& axis) override;
    // The angle is applied at once: the ends move to the turned places of
    // the frame's corners.
    void Rotate(int degrees, const TMMIPoint* origin) override;
    // Quarter turns of both ends about the centre, whatever the rotation
    // lock; the ends are not normalised.
    void Rotate90Clockwise(const TMMIPoint& centre) override;
    void Rotate90CounterClockwise(const TMMIPoint& centre) override;

    // One sizing handle on each end: object id 0 on the first, 7 on the
    // second, the ids of the corner handles of an ordinary graphic.
    void AddSizingHandles(TPolymark* marks) const override;
    // The band around the segment.
    HRGN CreateGdiRegion() const override;
    // Drawn without a world transform: the rotation lives in the ends.
    void DrawShape(TPort* port) override;
};
