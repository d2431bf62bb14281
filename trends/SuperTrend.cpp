#include "trends/SuperTrend.h"

#include "trends/Trend.h"

#include <algorithm>

TSuperTrend::TSuperTrend(int x1, int y1, int x2, int y2, int sharedTools)
    : TRectangle(x1, y1, x2, y2, sharedTools)
{}

TSuperTrend::~TSuperTrend() { SuperTrendManager().Remove(this); }

TGraphic* TSuperTrend::Clone() const
{
    auto* copy = new TSuperTrend(0, 0, 0, 0, 1);
    copy->Assign(this);
    copy->DisplayMode = DisplayMode;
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
    SuperTrendManager().Register(this);
}

void TSuperTrendMgr::Register(TSuperTrend* trend)
{
    if (trend == nullptr)
        return;
    if (!Contains(trend))
        Trends.push_back(trend);
    if (trend->GetSuperTrendId() == -1) {
        LastId = NextId();
        trend->SetSuperTrendId(LastId);
    }
}

void TSuperTrendMgr::Remove(const TSuperTrend* trend) { std::erase(Trends, trend); }

bool TSuperTrendMgr::Contains(const TSuperTrend* trend) const
{
    return std::find(Trends.begin(), Trends.end(), trend) != Trends.end();
}

int TSuperTrendMgr::NextId() const
{
    int next = LastId + 1;
    for (const TSuperTrend* trend : Trends)
        next = std::max(next, trend->GetSuperTrendId() + 1);
    return next;
}

TSuperTrendMgr& SuperTrendManager()
{
    static TSuperTrendMgr manager;
    return manager;
}
