#include "trends/Trend.h"

#include <cmath>

namespace {

int Truncated(double value) { return static_cast<int>(std::trunc(value)); }

int BackwardCompatibility = 0;

} // namespace

TTrend::TTrend(int x1, int y1, int x2, int y2, int sharedTools)
    : TRectangle(x1, y1, x2, y2, sharedTools)
{}

TGraphic* TTrend::Clone() const
{
    auto* copy = new TTrend(0, 0, 0, 0, 1);
    copy->Assign(this);
    copy->TrendId = TrendId;
    copy->WindowId = WindowId;
    copy->Title = Title;
    return copy;
}

bool TTrend::ReplaceTrendText(const wchar_t* find, const wchar_t* replacement)
{
    return Title.Replace(find, replacement);
}

void TTrend::RescaleContainer(double xFactor, double yFactor)
{
    RescaleTrendCorners(*this, xFactor, yFactor);
    Normalize();
    FrameFromCorners();
}

void TTrend::RebuildLayout() { FrameFromCorners(); }

void RescaleTrendCorners(TMathRect& rect, double xFactor, double yFactor)
{
    const TMMIPoint& first = rect.FirstCorner();
    const TMMIPoint& second = rect.SecondCorner();
    int x1 = first.X;
    int y1 = first.Y;
    int x2 = second.X;
    int y2 = second.Y;
    if (xFactor != 1.0) {
        x2 = Truncated((x2 - x1) * xFactor);
        x1 = Truncated(x1 * xFactor);
        x2 += x1;
    }
    if (yFactor != 1.0) {
        y2 = Truncated((y2 - y1) * yFactor);
        y1 = Truncated(y1 * yFactor);
        y2 += y1;
    }
    rect.SetCorners(x1, y1, x2, y2);
}

int GetTrendBackwardCompatibility() { return BackwardCompatibility; }

void SetTrendBackwardCompatibility(int value) { BackwardCompatibility = value; }
