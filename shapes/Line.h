#pragma once
// A straight line from the first corner to the second. The corners stay as
// drawn, never normalised: the first is the start and the second the end.
// A line has a pen only; it keeps the shared default brush for good.

#include "shapes/Shape.h"

class TLine : public TShape {
  public:
    // sharedTools 0 gives the line a private pen.
    TLine(int x1, int y1, int x2, int y2, int sharedTools);
    explicit TLine(owl::streamable_init);

    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TLine; }
    const char* NameOf() const override { return "TLine"; }
    const char* GetTypeLabel() const override { return "Line"; }

    // Inside the pen-widened bounds (widened by 1 more when they have no
    // width or height) and inside the band of the line region.
    bool ContainsPoint(const TMMIPoint& point) const override;
    // A line has no fill.
    void SetFillColor(const TLogColor*) override {}
    void SetBrushColor(const TLogColor*) override {}
    void SetBrushStyle(int) override {}
    void SetBrush(TMMIBrush*) override {}
    // The band around the segment.
    HRGN CreateGdiRegion() const override;
    // Drawn without a world transform: the rotation lives in the ends.
    void DrawShape(TPort* port) override;
};
