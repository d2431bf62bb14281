#include "trends/SuperTrend.h"

#include "trends/SuperTrendMgr.h"
#include "trends/Trend.h"

TSuperTrend::TSuperTrend(int x1, int y1, int x2, int y2, int sharedTools)
    : TRectangle(x1, y1, x2, y2, sharedTools)
{}

TGraphic* TSuperTrend::Clone() const
{
    auto* copy = new TSuperTrend(0, 0, 0, 0, 1);
    copy->Assign(this);
    copy->DisplayMode = DisplayMode;
    copy->SuperTrendId = SuperTrendId;
    return copy;
}

void TSuperTrend::RescaleContainer(double xFactor, double yFactor)
{
    RescaleTrendCorners(*this, xFactor, yFactor);
    Normalize();
    FrameFromCorners();
}

int TSuperTrend::GetLayout() const
{
    constexpr int LastLayout = 3;
    return DisplayMode >= 0 && DisplayMode <= LastLayout ? DisplayMode : 0;
}

void TSuperTrend::AttachToWindow(owl::TWindow* window)
{
    Window = window;
    if (TSuperTrendMgr* manager = GetSuperTrendMgr())
        manager->Register(*this);
}
