#include "trends/SuperTrend.h"

#include "foundation/system/ProjectClosing.h"

#include "support/HostedControls.h"
#include "support/RuntimeMode.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr COLORREF StLiveBlue = RGB(0, 0, 200);

// A live SuperTrend on a shown window of the test's own, its chart all in
// one colour, over a span of a day so that its thread paints only once
// unless asked again; the runtime role while the test runs.
class SuperTrendRefresh : public testing_support::ControlOwnerTest {
  protected:
    SuperTrendRefresh()
    {
        for (int slot = 0; slot < TSuperTrend::ColorCount; ++slot)
            Trend.GetColor(TSuperTrend::TColorSlot(slot)) = TMMIColor(0, 0, 200);
        Trend.GetCurrentSpan().SpanMilliseconds = 86400000;
        Trend.ComputeLayout();
    }
    ~SuperTrendRefresh() override { Trend.StopRefreshThread(); }

    COLORREF PlotPixel() const
    {
        const HDC dc = GetDC(Owner.GetHandle());
        const COLORREF pixel = GetPixel(dc, 100, 60);
        ReleaseDC(Owner.GetHandle(), dc);
        return pixel;
    }
    void Blank() const
    {
        const HDC dc = GetDC(Owner.GetHandle());
        const RECT all{0, 0, 300, 300};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ReleaseDC(Owner.GetHandle(), dc);
    }
    // Polls for up to bound milliseconds; a busy machine gets a generous
    // bound, and a fault never meets the condition at all.
    static bool Within(DWORD bound, const std::function<bool()>& condition)
    {
        const DWORD start = GetTickCount();
        while (!condition()) {
            if (GetTickCount() - start > bound)
                return false;
            Sleep(5);
        }
        return true;
    }

    // Made before the runtime role, which would decide the logging computer.
    TSuperTrend Trend{&Owner, 1, 20, 10, 260, 210, 1};
    testing_support::RuntimeMode Runtime;
};

// The runtime's live refresh starts the thread, which paints the chart; a
// redraw asked for paints again at once, not after the day's period.
TEST_F(SuperTrendRefresh, RedrawPendingPaintsAtOnce)
{
    Blank();
    Trend.RefreshViewNow();
    EXPECT_FALSE(Trend.RefreshThreadRunning());
    Trend.RefreshView(true);
    EXPECT_TRUE(Trend.RefreshThreadRunning());
    ASSERT_TRUE(Within(5000, [&] { return PlotPixel() == StLiveBlue; }));
    ASSERT_TRUE(Within(5000, [&] { return !Trend.IsRedrawPending(); }));

    Blank();
    Sleep(300);
    EXPECT_NE(PlotPixel(), StLiveBlue);
    Trend.SetRedrawPending();
    EXPECT_TRUE(Within(3000, [&] { return PlotPixel() == StLiveBlue; }));
    Trend.StopRefreshThread();
    EXPECT_FALSE(Trend.RefreshThreadRunning());
}

// Minimising the owner window ends the thread; the next live refresh after
// the window is shown again starts another.
TEST_F(SuperTrendRefresh, MinimisingTheOwnerEndsTheThread)
{
    Trend.RefreshView(true);
    ASSERT_TRUE(Trend.RefreshThreadRunning());
    ShowWindow(Owner.GetHandle(), SW_MINIMIZE);
    EXPECT_TRUE(Within(3000, [&] { return !Trend.RefreshThreadRunning(); }));

    ShowWindow(Owner.GetHandle(), SW_RESTORE);
    Trend.RefreshView(true);
    EXPECT_TRUE(Trend.RefreshThreadRunning());
}

// The project's closing ends every refresh thread; a stop asked before ends
// only the thread then running.
TEST_F(SuperTrendRefresh, ProjectClosingAndStopEndTheThread)
{
    Trend.RefreshView(true);
    ASSERT_TRUE(Trend.RefreshThreadRunning());
    SetProjectClosing(true);
    EXPECT_TRUE(Within(3000, [&] { return !Trend.RefreshThreadRunning(); }));
    SetProjectClosing(false);

    Trend.RefreshView(true);
    EXPECT_TRUE(Trend.RefreshThreadRunning());
    Trend.StopRefreshThread();
    EXPECT_FALSE(Trend.RefreshThreadRunning());
    Trend.RefreshView(true);
    EXPECT_TRUE(Trend.RefreshThreadRunning());
}

// In the historical view the thread runs but paints nothing.
TEST_F(SuperTrendRefresh, HistoricalViewIsNotPaintedLive)
{
    Blank();
    Trend.SetViewMode(1);
    Trend.RefreshLiveView(true);
    ASSERT_TRUE(Trend.RefreshThreadRunning());
    Sleep(300);
    EXPECT_NE(PlotPixel(), StLiveBlue);
    EXPECT_TRUE(Trend.RefreshThreadRunning());
}

} // namespace
