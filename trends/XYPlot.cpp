#include "trends/XYPlot.h"

TXYPlot::TXYPlot(int x1, int y1, int x2, int y2, int sharedTools)
    : TRectangle(x1, y1, x2, y2, sharedTools), PlotArea(x1, y1, x2, y2)
{}

TGraphic* TXYPlot::Clone() const
{
    auto* copy = new TXYPlot(0, 0, 0, 0, 1);
    copy->Assign(this);
    copy->PlotArea = PlotArea;
    return copy;
}

void TXYPlot::FollowSecondCorner(const TMMIPoint& corner)
{
    PlotArea.SetSecondCorner(&corner);
    PlotArea.Normalize();
}
