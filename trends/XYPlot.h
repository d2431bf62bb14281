#pragma once
// The XY plot graphic: a rectangle of a draw window that plots one value
// against another inside its plot area.

#include "shapes/Picture.h"
#include "shapes/Rectangle.h"

class TXYPlot : public TRectangle, public TScaledPlotArea {
  public:
    // The plot area starts as the rectangle.
    TXYPlot(int x1, int y1, int x2, int y2, int sharedTools);

    // A copy of the graphic part and of the plot area.
    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TXYPlot; }
    const char* NameOf() const override { return "TXYPlot"; }

    // The plot area takes the corner as its second corner and is
    // normalised again.
    void FollowSecondCorner(const TMMIPoint& corner) override;
    const TMathRect& GetPlotArea() const { return PlotArea; }

  private:
    TMathRect PlotArea;
};
