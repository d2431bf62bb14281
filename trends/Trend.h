#pragma once
// The trend graphic: a rectangle of a draw window that plots the recent
// values of its pens. When its window is rescaled it scales its own
// rectangle and lays itself out again.

#include "shapes/Picture.h"
#include "shapes/Rectangle.h"

class TTrend : public TRectangle, public TScaledContainer {
  public:
    TTrend(int x1, int y1, int x2, int y2, int sharedTools);

    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TTrend; }
    const char* NameOf() const override { return "TTrend"; }

    // The rectangle rescaled as RescaleTrendCorners does, then normalised
    // with its frame.
    void RescaleContainer(double xFactor, double yFactor) override;
};

// The rescale of a trend's rectangle: corner 1 := corner 1 × factors, then
// corner 2 := (corner 2 - old corner 1) × factors + new corner 1, each axis
// only when its factor is not 1, values truncated. The frame follows the
// corners.
void RescaleTrendCorners(TMathRect& rect, double xFactor, double yFactor);
