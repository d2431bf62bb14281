// The trend at run time on a fixed clock: the time scale, where values land,
// the refresh request, the time advance with its grid lines and time labels,
// midnight, a gap of a whole span, trimming, and values arriving from
// another thread while the window's thread advances.

#include "trends/Trend.h"

#include "graphics/label/MMILabel.h"
#include "graphics/model/RuntimeData.h"
#include "shapes/Line.h"
#include "shapes/Polyshape.h"
#include "trends/TrendPen.h"

#include "support/PlayWindow.h"
#include "support/RuntimeMode.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <thread>
#include <utility>

using namespace testing_support;

namespace {

std::atomic<int> TrendRunClockMs{0};

int TrendRunClock() { return TrendRunClockMs.load(); }

constexpr int TrendRunTen = 36000000; // 10:00:00

// A running trend 362 x 200 at the origin: its plot is (31, 16) to
// (331, 184), 300 wide, 168 high; pen 0 is in use.
class TrendRun : public testing::Test {
  protected:
    TrendRun()
    {
        SetTrendClock(TrendRunClock);
        TrendRunClockMs = TrendRunTen;
        Trend.GetPen(0)->SetInUse(true);
    }
    ~TrendRun() override
    {
        SetTrendClock(nullptr);
        SetTrendBackwardCompatibility(0);
    }

    void Start()
    {
        Trend.Relayout();
        Trend.PrepareRuntime(&Window);
    }
    // A value of pen 0 at the clock's time.
    void ValueAt(int ms, float value = 50.0F)
    {
        TrendRunClockMs = ms;
        Trend.OnFloatValue(value, 0, -1, nullptr);
    }
    TPolyline& Trace() const { return *Trend.GetTrace(0); }
    TMMIPoint LastPoint() const { return *Trace().LastVertex(); }

    const RuntimeMode Running;
    PlayWindow Window;
    TTrend Trend{0, 0, 362, 200, 1};
};

struct TrendRunScaleCase {
    int Units;
    int Span;
    int Major;
    int Minor;
    int Interval;
    double MajorMs;
    double MinorMs;
    double LabelMs;
    double MsPerPixel;
};

TEST_F(TrendRun, TheTimeScaleFollowsUnitsSpanAndDivisionsAndTakesZeroCountsAsOne)
{
    const TrendRunScaleCase cases[] = {
        {TTrendSettings::Seconds, 60, 4, 2, 1, 15000, 7500, 15000, 200},
        {TTrendSettings::Minutes, 5, 5, 3, 2, 60000, 20000, 120000, 1000},
        {TTrendSettings::Hours, 24, 4, 2, 1, 21600000, 10800000, 21600000, 288000},
        {TTrendSettings::Milliseconds, 600, 0, 0, 0, 600, 600, 600, 2},
    };
    for (const TrendRunScaleCase& c : cases) {
        TTrendSettings& s = Trend.EditSettings();
        s.TimeSpanUnits = c.Units;
        s.TimeSpan = c.Span;
        s.XMajorDivisions = c.Major;
        s.XMinorDivisions = c.Minor;
        s.XLabelInterval = c.Interval;
        Start();
        EXPECT_DOUBLE_EQ(Trend.GetMajorMs(), c.MajorMs) << c.Units << " " << c.Span;
        EXPECT_DOUBLE_EQ(Trend.GetMinorMs(), c.MinorMs) << c.Units << " " << c.Span;
        EXPECT_DOUBLE_EQ(Trend.GetLabelMs(), c.LabelMs) << c.Units << " " << c.Span;
        EXPECT_DOUBLE_EQ(Trend.GetMsPerPixel(), c.MsPerPixel) << c.Units << " " << c.Span;
        // The settings stay as they were.
        EXPECT_EQ(Trend.GetSettings().XMajorDivisions, c.Major);
    }
}

TEST_F(TrendRun, PreparationEmptiesTracesAndLabelsAndLeavesTheTimeBaseUnstarted)
{
    Start();
    ValueAt(TrendRunTen);
    Trend.AdvanceTime();
    ASSERT_GT(Trace().GetVertexCount(), 0);
    ASSERT_GT(Trend.GetTimeLabels()->GetCount(), 0);

    Trend.PrepareRuntime(&Window);
    EXPECT_EQ(Trace().GetVertexCount(), 0);
    EXPECT_EQ(Trend.GetTimeLabels()->GetCount(), 0);
    EXPECT_EQ(Trend.GetLastDrawnTime(), TTrend::NotStarted);
    EXPECT_EQ(Trend.GetLatestSampleTime(), TTrend::NotStarted);
    // The run-time extent is the trend's bounds.
    const TMathRect& extent = Trend.GetRuntimeData()->Extent;
    EXPECT_EQ(extent.Left(), Trend.Left());
    EXPECT_EQ(extent.Bottom(), Trend.Bottom());
}

TEST_F(TrendRun, TheFirstValueStartsTheTimeBaseOneMillisecondBeforeNow)
{
    Start();
    ValueAt(TrendRunTen);
    EXPECT_EQ(Trend.GetLastDrawnTime(), TrendRunTen - 1);
    EXPECT_EQ(Trend.GetWindowStart(), TrendRunTen - 1 - 60000);
    EXPECT_EQ(Trend.GetLatestSampleTime(), TrendRunTen);
    EXPECT_EQ(Trend.HaveValuesChanged(), 1);
    // The point waits in the pen's open column at the right edge.
    EXPECT_TRUE(Trend.GetPen(0)->HasOpenColumn());
    EXPECT_EQ(Trace().GetVertexCount(), 0);
    // Kinds beyond the pens count as a change but plot nothing.
    Trend.OnIntValue(5, 7, 0, nullptr);
    EXPECT_EQ(Trend.GetPen(0)->HasOpenColumn(), true);
}

struct TrendRunYCase {
    const char* Name;
    float Value;
    int YMaximum;
    int YMinimum;
    int YLabels;
    int BackwardCompatible;
    int ExpectedY;
};

// The trend's range 0..100 unless stated, pen 0's own range 0..10.
TEST_F(TrendRun, AValueLandsAtTheYOfItsRange)
{
    const int screen = GetSystemMetrics(SM_CYSCREEN);
    const int left = TTrendSettings::YLabelsLeft;
    const int none = TTrendSettings::LabelsNone;
    const TrendRunYCase cases[] = {
        {"middle of the trend's range", 50, 100, 0, left, 0, 100},
        {"above the range, not clipped", 150, 100, 0, left, 0, -68},
        {"pen's range without labels", 5, 100, 0, none, 0, 100},
        {"pen's range when backward compatible", 5, 100, 0, left, 1, 100},
        {"empty range on the bottom edge", 50, 50, 50, left, 0, 184},
        {"inverted range, above", 150, 0, 100, left, 0, 0},
        {"inverted range, below", -50, 0, 100, left, 0, screen},
        {"not a number on the bottom edge", std::numeric_limits<float>::quiet_NaN(), 100, 0, left,
         0, 184},
    };
    for (const TrendRunYCase& c : cases) {
        TTrendSettings& s = Trend.EditSettings();
        s.YMaximum = c.YMaximum;
        s.YMinimum = c.YMinimum;
        s.YLabelsPosition = c.YLabels;
        SetTrendBackwardCompatibility(c.BackwardCompatible);
        Trend.GetPen(0)->SetMaxValue(10.0F);
        Trend.GetPen(0)->SetMinValue(0.0F);
        Start();
        ValueAt(TrendRunTen, c.Value);
        Trend.AdvanceTime();
        ASSERT_EQ(Trace().GetVertexCount(), 1) << c.Name;
        EXPECT_EQ(LastPoint().Y, c.ExpectedY) << c.Name;
    }
}

// An infinite value is no infinity in pixels: it stays far above the plot.
TEST_F(TrendRun, AnInfiniteValueGivesAFinitePixel)
{
    Start();
    ValueAt(TrendRunTen, std::numeric_limits<float>::infinity());
    Trend.AdvanceTime();
    ASSERT_EQ(Trace().GetVertexCount(), 1);
    EXPECT_LT(LastPoint().Y, -1000000);
}

TEST_F(TrendRun, AZeroSpanAddsNoTimeGridAndPlotsAtTheRightEdge)
{
    Trend.EditSettings().TimeSpan = 0;
    Start();
    ValueAt(TrendRunTen);
    ValueAt(TrendRunTen + 5000);
    Trend.AdvanceTime();
    EXPECT_EQ(Trend.GetVerticalMajorLines()->GetCount(), 0);
    EXPECT_EQ(Trend.GetTimeLabels()->GetCount(), 0);
    EXPECT_EQ(LastPoint().X, 331);
}

// A message-only window to which the trend posts its requests.
class TrendRunMessageWindow : public PlayWindow {
  public:
    TrendRunMessageWindow()
        : Handle(CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                 nullptr))
    {}
    ~TrendRunMessageWindow() override
    {
        if (Handle != nullptr)
            DestroyWindow(Handle);
    }
    TrendRunMessageWindow(const TrendRunMessageWindow&) = delete;
    TrendRunMessageWindow& operator=(const TrendRunMessageWindow&) = delete;
    HWND GetWindowHandle() const override { return Handle; }

    // Takes the queued requests off the queue; each must name the trend.
    int TakeRequests(const TTrend& trend) const
    {
        int count = 0;
        MSG message;
        while (PeekMessageA(&message, Handle, TTrend::AdvanceMessage, TTrend::AdvanceMessage,
                            PM_REMOVE)) {
            EXPECT_EQ(message.wParam, 0U);
            EXPECT_EQ(message.lParam, reinterpret_cast<LPARAM>(&trend));
            ++count;
        }
        return count;
    }

    HWND Handle;
};

TEST_F(TrendRun, ARefreshPostsOneRequestUntilTheTrendAdvances)
{
    TrendRunMessageWindow window;
    ASSERT_NE(window.Handle, nullptr);
    Trend.Relayout();
    Trend.PrepareRuntime(&window);
    Trend.Refresh(0);
    EXPECT_EQ(Trend.IsRefreshPending(), 1);
    Trend.Refresh(0);
    EXPECT_EQ(window.TakeRequests(Trend), 1);

    Trend.AdvanceTime();
    EXPECT_EQ(Trend.IsRefreshPending(), 0);
    Trend.Refresh(0);
    EXPECT_EQ(window.TakeRequests(Trend), 1);
}

TEST_F(TrendRun, ARefreshThatCannotBePostedLeavesNothingPending)
{
    // No window: nothing is posted.
    Start();
    Trend.Refresh(0);
    EXPECT_EQ(Trend.IsRefreshPending(), 0);
    MSG message;
    EXPECT_FALSE(PeekMessageA(&message, reinterpret_cast<HWND>(-1), TTrend::AdvanceMessage,
                              TTrend::AdvanceMessage, PM_REMOVE));

    // A window that is gone refuses the post.
    TrendRunMessageWindow window;
    DestroyWindow(std::exchange(window.Handle, nullptr));
    Trend.PrepareRuntime(&window);
    Trend.Refresh(0);
    EXPECT_EQ(Trend.IsRefreshPending(), 0);
}

TEST_F(TrendRun, AnAdvanceScrollsByTheElapsedTimeAndKeepsTheFractions)
{
    Start();
    ValueAt(TrendRunTen, 10);
    ValueAt(TrendRunTen + 1139, 20);
    Trend.AdvanceTime();
    // 1140 ms are 5.7 pixels: 5 whole ones bring the new sample to the
    // right edge.
    EXPECT_EQ(Trend.GetWindowStart(), TrendRunTen - 1 - 60000 + 1140);
    EXPECT_EQ(Trend.GetLastDrawnTime(), TrendRunTen + 1139);
    EXPECT_EQ(Trend.HaveValuesChanged(), 0);
    ASSERT_EQ(Trace().GetVertexCount(), 2);
    EXPECT_EQ(Trace().FirstVertex()->X, 331 - 5);
    EXPECT_EQ(LastPoint().X, 331);

    // Without a new sample nothing moves.
    Trend.AdvanceTime();
    EXPECT_EQ(LastPoint().X, 331);

    // 5.7 pixels more: with the 0.7 kept they make 6.
    ValueAt(TrendRunTen + 2279, 30);
    Trend.AdvanceTime();
    EXPECT_EQ(LastPoint().X, 331 - 1);
    EXPECT_EQ(Trace().FirstVertex()->X, 331 - 5 - 6);
}

TEST_F(TrendRun, GridLinesAndTimeLabelsComeInFromTheRight)
{
    Start();
    Trend.GetVerticalMajorLines()->DeleteAll();
    Trend.GetVerticalMinorLines()->DeleteAll();
    ValueAt(TrendRunTen);
    Trend.AdvanceTime();
    // The first label tells the start of the time base.
    ASSERT_EQ(Trend.GetTimeLabels()->GetCount(), 1);
    EXPECT_EQ(std::wstring(static_cast<TMMILabel*>(Trend.GetTimeLabels()->At(0))->GetWideText()),
              L"09:59:59");
    EXPECT_EQ(Trend.GetVerticalMinorLines()->GetCount(), 0);

    // 8 s later the minor line of 7.5 s has scrolled in; the next label is
    // within half a division of the right edge.
    ValueAt(TrendRunTen + 8000);
    Trend.AdvanceTime();
    ASSERT_EQ(Trend.GetVerticalMinorLines()->GetCount(), 1);
    EXPECT_EQ(Trend.GetVerticalMajorLines()->GetCount(), 0);
    const int start = Trend.GetWindowStart();
    EXPECT_EQ(Trend.GetVerticalMinorLines()->At(0)->Left(),
              31 + static_cast<int>((TrendRunTen - 1 + 7500 - start) / 200.0));
    EXPECT_EQ(Trend.GetTimeLabels()->GetCount(), 2);

    // At 15 s the major line comes.
    ValueAt(TrendRunTen + 15500);
    Trend.AdvanceTime();
    EXPECT_EQ(Trend.GetVerticalMajorLines()->GetCount(), 1);
    EXPECT_EQ(Trend.GetVerticalMinorLines()->GetCount(), 1);
}

TEST_F(TrendRun, AGapOfASpanRestartsTheGridAndLabelsFromTheLatestSample)
{
    Start();
    ValueAt(TrendRunTen);
    Trend.AdvanceTime();
    ValueAt(TrendRunTen + 90000);
    Trend.AdvanceTime();
    EXPECT_EQ(Trend.GetWindowStart(), TrendRunTen + 90000 - 60000);
    EXPECT_EQ(Trend.GetVerticalMajorLines()->GetCount(), 4);
    EXPECT_EQ(Trend.GetVerticalMinorLines()->GetCount(), 4);
    EXPECT_EQ(Trend.GetTimeLabels()->GetCount(), 5);
    // The old point scrolled out but still reaches the left edge.
    ASSERT_EQ(Trace().GetVertexCount(), 2);
    EXPECT_LT(Trace().FirstVertex()->X, 31);
    EXPECT_EQ(LastPoint().X, 331);
}

TEST_F(TrendRun, AcrossMidnightTimesGrowUntilTheWindowStartPassesADay)
{
    Start();
    ValueAt(TTrend::MsPerDay - 2000);
    Trend.AdvanceTime();
    ValueAt(1000);
    EXPECT_EQ(Trend.GetLatestSampleTime(), TTrend::MsPerDay + 1000);
    Trend.AdvanceTime();
    ValueAt(31000);
    Trend.AdvanceTime();
    EXPECT_EQ(Trend.GetLastDrawnTime(), TTrend::MsPerDay + 31000);
    EXPECT_LT(Trend.GetWindowStart(), TTrend::MsPerDay);

    ValueAt(61000);
    Trend.AdvanceTime();
    EXPECT_EQ(Trend.GetWindowStart(), 1000);
    EXPECT_EQ(Trend.GetLastDrawnTime(), 61000);
    EXPECT_EQ(Trend.GetLatestSampleTime(), 61000);
    // The samples lie 30 s = 150 pixels apart, none lost at the wrap.
    ASSERT_EQ(Trace().GetVertexCount(), 4);
    EXPECT_EQ(LastPoint().X, 331);
    EXPECT_EQ(Trace().GetVertices()->At(2)->X, 331 - 150);
    // The time labels read the time of day: every 15 s from 23:59:57.999.
    const auto* label =
        static_cast<TMMILabel*>(Trend.GetTimeLabels()->At(Trend.GetTimeLabels()->GetCount() - 1));
    EXPECT_EQ(std::wstring(label->GetWideText()), L"00:00:57");
}

TEST(TrendTrim, AGroupLosesItsMembersUpToTheFirstInsideAndATraceKeepsOnePointBefore)
{
    const RuntimeMode running;
    TTrend trend(0, 0, 362, 200, 1);
    TPicture group(1);
    auto* lines = new TPicture(0);
    lines->Append(new TLine(10, 0, 10, 5, 0));
    lines->Append(new TLine(50, 0, 50, 5, 0));
    lines->Append(new TLine(5, 0, 5, 5, 0));
    auto* trace = new TPolyline(0);
    for (int x : {0, 5, 10, 30, 40})
        trace->AppendVertex(new TMMIPoint(x, 1));
    trace->FitBoundsToVertices();
    auto* untouched = new TLine(0, 0, 1, 1, 0);
    group.Append(lines);
    group.Append(trace);
    group.Append(untouched);

    trend.TrimScrolled(group, TMathRect(20, INT_MIN, INT_MAX, INT_MAX));
    ASSERT_EQ(lines->GetCount(), 2);
    EXPECT_EQ(lines->At(0)->Left(), 50);
    EXPECT_EQ(lines->At(1)->Left(), 5);
    ASSERT_EQ(trace->GetVertexCount(), 3);
    EXPECT_EQ(trace->FirstVertex()->X, 10);
    EXPECT_EQ(trace->Left(), 10);
    EXPECT_EQ(group.GetCount(), 3);
}

// A pen whose last column scrolled out with the rest of its trace forgets
// the trimmed points: its next sample starts a column of its own instead of
// reaching into deleted ones.
TEST_F(TrendRun, APenForgetsAColumnTrimmedAway)
{
    Trend.GetPen(1)->SetInUse(true);
    Start();
    ValueAt(TrendRunTen, 50);
    ValueAt(TrendRunTen, 70);
    Trend.AdvanceTime();
    ASSERT_EQ(Trace().GetVertexCount(), 2);

    // Only pen 1 goes on, a span and more later: pen 0's column scrolls out.
    TrendRunClockMs = TrendRunTen + 90000;
    Trend.OnFloatValue(1.0F, 1, -1, nullptr);
    Trend.AdvanceTime();
    ASSERT_EQ(Trace().GetVertexCount(), 1);
    const int x = LastPoint().X;
    ASSERT_LT(x, 31);

    TTrendPen& pen = *Trend.GetPen(0);
    pen.AddSample(TMMIPoint(x, 10), Trace());
    pen.FlushColumn(Trace());
    EXPECT_EQ(Trace().GetVertexCount(), 2);
}

// Values from another thread while this one advances: every column keeps
// at most four points and the traces stay whole.
TEST_F(TrendRun, ValuesFromAnotherThreadMeetAdvancesUnderTheLock)
{
    Start();
    ValueAt(TrendRunTen);
    std::atomic<bool> done{false};
    std::thread producer([this, &done] {
        for (int i = 1; i <= 20000; ++i) {
            TrendRunClockMs = TrendRunTen + i;
            Trend.OnFloatValue(static_cast<float>(i % 100), 0, -1, nullptr);
        }
        done = true;
    });
    while (!done)
        Trend.AdvanceTime();
    producer.join();
    Trend.AdvanceTime();

    std::map<int, int> perColumn;
    const TPointCollection& points = *Trace().GetVertices();
    for (int i = 0; i < points.GetCount(); ++i)
        ++perColumn[points.At(i)->X];
    for (const auto& [column, count] : perColumn)
        EXPECT_LE(count, 4) << column;
    // The newest sample is at the right edge, less the fractions kept.
    EXPECT_GE(LastPoint().X, 330);
    EXPECT_LE(LastPoint().X, 331);
}

} // namespace
