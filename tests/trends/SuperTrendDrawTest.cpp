#include "trends/SuperTrend.h"

#include "graphics/port/PortGeometry.h"
#include "owl/FrameWindow.h"
#include "owl/Scroller.h"
#include "tags/RefreshTime.h"

#include "support/HostedControls.h"
#include "support/MemoryCanvas.h"
#include "support/ScopedSingleton.h"
#include "support/TestProject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using testing_support::MemoryCanvas;

constexpr COLORREF StChartBlack = RGB(0, 0, 0);
constexpr COLORREF StXMajor = RGB(255, 0, 0);
constexpr COLORREF StXMinor = RGB(0, 255, 0);
constexpr COLORREF StYMajor = RGB(0, 0, 255);
constexpr COLORREF StYMinor = RGB(255, 255, 0);
constexpr COLORREF StPenRed = RGB(255, 0, 128);

FILETIME StChartTime(int hour, int minute, int second)
{
    const SYSTEMTIME t{2004, 3, 0, 7, WORD(hour), WORD(minute), WORD(second), 0};
    FILETIME time;
    SystemTimeToFileTime(&t, &time);
    return time;
}

void StSetColor(TSuperTrend& trend, TSuperTrend::TColorSlot slot, COLORREF color)
{
    trend.GetColor(slot) = TMMIColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

// A Combined SuperTrend of 400 x 300 at the origin (a plot area of 400 x 256
// above its two-row strip), laid out with its labels measured in a canvas
// the size of the plot area; every colour distinct.
class SuperTrendChart : public testing::Test {
  protected:
    SuperTrendChart()
    {
        StSetColor(Trend, TSuperTrend::BackgroundColor, StChartBlack);
        StSetColor(Trend, TSuperTrend::XMajorColor, StXMajor);
        StSetColor(Trend, TSuperTrend::XMinorColor, StXMinor);
        StSetColor(Trend, TSuperTrend::YMajorColor, StYMajor);
        StSetColor(Trend, TSuperTrend::YMinorColor, StYMinor);
        Trend.SetLabelFormat(0, 0, 0, 1.0e9f, -1.0e9f, 0);
        Relayout();
    }

    void Relayout()
    {
        Trend.ComputeLayout();
        SelectObject(Canvas.Context(), GetStockObject(ANSI_FIXED_FONT));
        Trend.MeasureLabels(Canvas.Context());
    }
    int GraphWidth() const { return Trend.GetGraphArea().right - Trend.GetGraphArea().left; }
    int GraphHeight() const { return Trend.GetGraphHeight(); }
    int Left() const { return Trend.GetValueLabelWidth(); }
    // The columns of the graph whose pixel in the row has the colour.
    std::vector<int> ColumnsOf(COLORREF color, int row) const
    {
        std::vector<int> columns;
        for (int x = Left(); x < 400; ++x)
            if (Canvas.Pixel(x, row) == color)
                columns.push_back(x);
        return columns;
    }
    // The rows of the graph whose pixel in the column has the colour.
    int RowsOf(COLORREF color, int column) const
    {
        return Canvas.Count(RECT{column, 0, column + 1, GraphHeight()}, color);
    }

    TSuperTrend Trend{0, 0, 400, 300, 1};
    MemoryCanvas Canvas{400, 256, StChartBlack};
};

// With a 5-minute span, 1-minute major divisions and 6 minor divisions the
// grid has a major line at each whole minute in view and five minor lines
// after each.
TEST_F(SuperTrendChart, MajorLinePerMinuteWithFiveMinors)
{
    Trend.SetYDivisions(1, 0);
    const FILETIME start = StChartTime(10, 0, 30);
    Trend.DrawGrid(Canvas.Context(), start);

    const int row = GraphHeight() / 2;
    std::vector<int> expected;
    for (int minute = 1; minute <= 5; ++minute)
        expected.push_back(
            Left() + TSuperTrend::TimeToX(StChartTime(10, minute, 0), start, 300000, GraphWidth()));
    const std::vector<int> majors = ColumnsOf(StXMajor, row);
    EXPECT_EQ(majors, expected);
    const std::vector<int> minors = ColumnsOf(StXMinor, row);
    for (std::size_t i = 0; i + 1 < majors.size(); ++i)
        EXPECT_EQ(std::count_if(minors.begin(), minors.end(),
                                [&](int x) { return x > majors[i] && x < majors[i + 1]; }),
                  5);
    // The lines run from the top of the graph to its bottom.
    EXPECT_EQ(RowsOf(StXMajor, majors[0]), GraphHeight());
}

// The horizontal lines: one per major division with the minor lines between,
// from the graph's left edge to the right edge of the plot area.
TEST_F(SuperTrendChart, HorizontalDivisions)
{
    Trend.SetYDivisions(2, 4);
    Trend.GetCurrentSpan().MajorMilliseconds = 0;
    Trend.DrawGrid(Canvas.Context(), StChartTime(10, 0, 0));
    const int column = Left() + 5;
    EXPECT_EQ(RowsOf(StYMajor, column) + (Canvas.Pixel(column, GraphHeight()) == StYMajor), 3);
    EXPECT_EQ(RowsOf(StYMinor, column), 6);
    const int middle = GraphHeight() - int(50.0f * float(GraphHeight()) / 100.0f);
    EXPECT_EQ(Canvas.Pixel(Left() - 1, middle), StChartBlack);
    EXPECT_EQ(Canvas.Pixel(399, middle), StYMajor);
}

// A logarithmic axis labels the decades of its range, equally spaced, and
// the grid follows them; the stored divisions stay as they were.
TEST_F(SuperTrendChart, LogarithmicAxisShowsDecades)
{
    Trend.SetLogarithmic(true);
    for (const float bottom : {1.0f, 0.0f}) {
        Trend.SetDefaultRange(bottom, 1000.0f);
        const std::vector<TSuperTrend::TAxisLabel> labels = Trend.ValueAxisLabels();
        ASSERT_EQ(labels.size(), 4u);
        const char* texts[] = {"1000.0", "100.0", "10.0", "1.0"};
        for (std::size_t i = 0; i < labels.size(); ++i) {
            EXPECT_EQ(labels[i].Text, texts[i]) << bottom;
            EXPECT_NEAR(labels[i].Height, int(3 - i) * GraphHeight() / 3, 1);
        }
        EXPECT_EQ(Trend.GetLogDecades(), 3);
    }
    Trend.DrawValueAxis(Canvas.Context());
    Trend.DrawGrid(Canvas.Context(), StChartTime(10, 0, 0));
    EXPECT_EQ(Trend.GetYMajorDivisions(), 5);
    const int column = Left() + 5;
    for (const float decade : {1.0f, 2.0f})
        EXPECT_EQ(Canvas.Pixel(column, GraphHeight() - int(decade * float(GraphHeight()) / 3.0f)),
                  StYMajor);
}

// A range whose decades would count 0 or fewer still shows one decade; a
// top at or below 0 lies one decade above the bottom.
TEST_F(SuperTrendChart, LogarithmicAxisShowsAtLeastOneDecade)
{
    Trend.SetLogarithmic(true);
    const struct {
        float Bottom;
        float Top;
        int Decades;
        const char* TopLabel;
    } cases[] = {
        {10.0f, 10.0f, 1, "100.0"}, {50.0f, 5.0f, 1, "100.0"},   {0.0f, 1.0f, 1, "10.0"},
        {-5.0f, 0.0f, 1, "10.0"},   {0.5f, 999.0f, 4, "1000.0"},
    };
    for (const auto& c : cases) {
        Trend.SetDefaultRange(c.Bottom, c.Top);
        const std::vector<TSuperTrend::TAxisLabel> labels = Trend.ValueAxisLabels();
        EXPECT_EQ(Trend.GetLogDecades(), c.Decades) << c.Bottom << " " << c.Top;
        ASSERT_EQ(labels.size(), std::size_t(c.Decades + 1));
        EXPECT_EQ(labels.front().Text, c.TopLabel);
        EXPECT_EQ(Trend.GetYMajorDivisions(), 5);
    }
}

// A linear axis labels each major division with its value, top down.
TEST_F(SuperTrendChart, LinearAxisLabels)
{
    Trend.SetDefaultRange(-50.0f, 50.0f);
    Trend.SetYDivisions(4, 2);
    const std::vector<TSuperTrend::TAxisLabel> labels = Trend.ValueAxisLabels();
    ASSERT_EQ(labels.size(), 5u);
    const char* texts[] = {"50", "25", "0", "-25", "-50"};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labels[i].Text, texts[i]);
        EXPECT_NEAR(labels[i].Height, int(4 - i) * GraphHeight() / 4, 1);
    }
}

class StDateOrderProject : public testing_support::TestProject {
  public:
    bool DateFormatMonthFirst() const override { return MonthFirst; }
    bool MonthFirst = true;
};

// The date under each major line is in the project's order: 7 March 2004
// reads 03/07/2004 month first, else 07/03/2004.
TEST_F(SuperTrendChart, DateLabelsFollowTheProjectsOrder)
{
    StDateOrderProject project;
    Trend.GetCurrentSpan().MajorMilliseconds = 300000;
    const int plotHeight = 256;
    for (const bool monthFirst : {true, false}) {
        project.MonthFirst = monthFirst;
        Canvas.Fill(StChartBlack);
        Trend.DrawTimeLabels(Canvas.Context(), StChartTime(10, 0, 0));

        MemoryCanvas expected(400, 256, StChartBlack);
        const HDC dc = expected.Context();
        SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
        SetTextColor(dc, RGB(192, 192, 192));
        SetBkColor(dc, StChartBlack);
        const std::string date = monthFirst ? "03/07/2004" : "07/03/2004";
        SIZE extent{};
        GetTextExtentPoint32A(dc, date.c_str(), int(date.size()), &extent);
        const int top = plotHeight - Trend.GetDateTextExtent().cy - 1;
        TextOutA(dc, Left() - extent.cx / 2, top, date.c_str(), int(date.size()));

        int differing = 0;

        for (int y = top; y < top + extent.cy; ++y)
            for (int x = Left() - extent.cx / 2; x < Left() + extent.cx / 2; ++x)
                differing += Canvas.Pixel(x, y) != expected.Pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0) << date;
    }
}

// The readout goes below-right of the picked point where it fits in the
// graph; near the bottom-right corner it goes above-left.
TEST_F(SuperTrendChart, CursorReadoutStaysInTheGraph)
{
    TSuperTrendPen& pen = Trend.GetPen(1);
    pen.GetColor() = TMMIColor(GetRValue(StPenRed), GetGValue(StPenRed), GetBValue(StPenRed));
    Trend.SetSelectedPen(&pen);
    const FILETIME time = StChartTime(10, 1, 2);
    const struct {
        int X;
        float Value;
        bool Right;
        bool Below;
    } cases[] = {{GraphWidth() - 5, 2.0f, false, false}, {5, 98.0f, true, true}};
    for (const auto& c : cases) {
        Canvas.Fill(StChartBlack);
        Trend.SetCursorReadout(&pen, c.X, c.Value, time.dwLowDateTime, time.dwHighDateTime);
        Trend.DrawCursorReadout(Canvas.Context());
        const int x = Left() + c.X;
        const int y = GraphHeight() - pen.HeightOf(c.Value);
        const auto redIn = [&](const RECT& area) { return Canvas.Count(area, StPenRed); };
        // The quadrants round the point, leaving out the dashed line's column.
        const RECT aboveLeft{0, 0, x - 1, y - 1}, aboveRight{x + 2, 0, 400, y - 1};
        const RECT belowLeft{0, y + 2, x - 1, 256}, belowRight{x + 2, y + 2, 400, 256};
        const RECT& expected =
            c.Below ? (c.Right ? belowRight : belowLeft) : (c.Right ? aboveRight : aboveLeft);
        for (const RECT* quadrant : {&aboveLeft, &aboveRight, &belowLeft, &belowRight})
            EXPECT_EQ(redIn(*quadrant) > 0, quadrant == &expected) << c.X;
        // The dashed line runs down the whole plot.
        EXPECT_GT(Canvas.Count(RECT{x, 0, x + 1, 256}, StPenRed), 256 / 3);
    }
    Trend.ClearCursorReadout();
    Canvas.Fill(StChartBlack);
    Trend.DrawCursorReadout(Canvas.Context());
    EXPECT_EQ(Canvas.Count(RECT{0, 0, 400, 256}, StPenRed), 0);
}

// Stored values that would divide by zero or never end a loop draw nothing
// of the part they rule and leave the values as they were.
TEST_F(SuperTrendChart, DegenerateSettingsDrawNothingOfTheirPart)
{
    const struct {
        const char* Name;
        void (*Set)(TSuperTrend&);
        COLORREF Missing;
    } cases[] = {
        {"no major X division", [](TSuperTrend& t) { t.GetCurrentSpan().MajorMilliseconds = 0; },
         StXMajor},
        {"no minor X division", [](TSuperTrend& t) { t.GetCurrentSpan().MinorDivisions = 0; },
         StXMinor},
        {"no major Y division", [](TSuperTrend& t) { t.SetYDivisions(0, 4); }, StYMajor},
        {"no minor Y division", [](TSuperTrend& t) { t.SetYDivisions(5, 0); }, StYMinor},
        {"an empty range", [](TSuperTrend& t) { t.SetDefaultRange(50.0f, 50.0f); }, StYMajor},
        {"a graph of no width",
         [](TSuperTrend& t) {
             RECT area = t.GetGraphArea();
             area.right = area.left;
             t.SetGraphArea(area);
         },
         StXMajor},
    };
    for (const auto& c : cases) {
        TSuperTrend& trend = Trend;
        trend.SetDefaultSettings();
        Relayout();
        StSetColor(trend, TSuperTrend::XMajorColor, StXMajor);
        StSetColor(trend, TSuperTrend::XMinorColor, StXMinor);
        StSetColor(trend, TSuperTrend::YMajorColor, StYMajor);
        StSetColor(trend, TSuperTrend::YMinorColor, StYMinor);
        StSetColor(trend, TSuperTrend::BackgroundColor, StChartBlack);
        c.Set(trend);
        Canvas.Fill(StChartBlack);
        trend.DrawGrid(Canvas.Context(), StChartTime(10, 0, 0));
        trend.DrawTimeLabels(Canvas.Context(), StChartTime(10, 0, 0));
        trend.DrawValueAxis(Canvas.Context());
        EXPECT_EQ(Canvas.Count(RECT{0, 0, 400, 256}, c.Missing), 0) << c.Name;
    }
    Trend.SetDefaultRange(50.0f, 50.0f);
    EXPECT_EQ(Trend.GetDefaultMinimum(), 50.0f);
    EXPECT_TRUE(Trend.ValueAxisLabels().empty());
    Trend.SetYDivisions(0, 4);
    EXPECT_EQ(Trend.GetYMajorDivisions(), 0);
}

// Equal decades give every value the height 0, as does an empty range.
TEST(SuperTrendPenHeights, EmptyScalesGiveHeightZero)
{
    TSuperTrend trend(0, 0, 400, 300, 1);
    trend.SetGraphArea(RECT{0, 0, 400, 200});
    TSuperTrendPen& pen = trend.GetPen(1);
    pen.SetRange(10.0f, 10.0f);
    EXPECT_EQ(pen.HeightOf(12.0f), 0);
    trend.SetLogarithmic(true);
    pen.RecomputeLogBounds();
    EXPECT_EQ(pen.GetLogMaximumExponent(), pen.GetLogMinimumExponent());
    EXPECT_EQ(pen.ScaleLogValue(12.0f), 0.0f);
    EXPECT_EQ(pen.HeightOf(12.0f), 0);
}

// The refresh seconds are the refresh group's period by its unit.
TEST(SuperTrendRefreshSeconds, ByTheGroupsUnit)
{
    TRefreshTimeList groups;
    const testing_support::ScopedSingleton<TRefreshTimeList, GetRefreshTimeList, SetRefreshTimeList>
        installed(groups);
    const struct {
        int Unit;
        double Seconds;
    } cases[] = {
        {TimerUnit::Milliseconds, 0.003}, {TimerUnit::Seconds, 3},   {TimerUnit::Minutes, 180},
        {TimerUnit::Hours, 10800},        {TimerUnit::Days, 259200}, {TimerUnit::Weeks, 1814400},
        {TimerUnit::Months, 7776000},
    };
    for (const auto& c : cases) {
        groups.GetGroup(4)->SetScanValue(3);
        groups.GetGroup(4)->SetScanUnit(c.Unit);
        TSuperTrend trend(0, 0, 400, 300, 1);
        trend.SetRefreshGroup(4);
        trend.RefreshViewNow();
        EXPECT_DOUBLE_EQ(trend.GetRefreshSeconds(), c.Seconds) << c.Unit;
    }
}

// One pen from its log records: the records after the view start, joined,
// clipped at the plot's right edge.
TEST_F(SuperTrendChart, PenHistoryFromTheRecords)
{
    TSuperTrendPen& pen = Trend.GetPen(1);
    pen.GetColor() = TMMIColor(GetRValue(StPenRed), GetGValue(StPenRed), GetBValue(StPenRed));
    pen.SetLineWidth(1);
    pen.SetMarkerShown(0);
    const FILETIME start = StChartTime(10, 0, 0);
    std::vector<SuperTrendLogRecord> records(4);
    records[0].Set('U', 1, StChartTime(9, 59, 0), 90.0f);
    records[1].Set('U', 1, StChartTime(10, 1, 0), 50.0f);
    records[2].Set('U', 1, StChartTime(10, 3, 0), 50.0f);
    records[3].Set('U', 1, StChartTime(10, 9, 0), 50.0f);
    Trend.DrawPenHistory(pen, Canvas.Context(), start, records);

    const int y = GraphHeight() - pen.HeightOf(50.0f);
    const int from =
        Left() + TSuperTrend::TimeToX(StChartTime(10, 1, 0), start, 300000, GraphWidth());
    EXPECT_EQ(Canvas.Pixel(from + 10, y), StPenRed);
    EXPECT_EQ(Canvas.Pixel(398, y), StPenRed);
    // Nothing of the record before the view start.
    EXPECT_EQ(Canvas.Count(RECT{0, 0, from - 1, 256}, StPenRed), 0);
    EXPECT_EQ(Canvas.Count(RECT{0, 0, 400, y - 1}, StPenRed), 0);
}

// The live pens from their sample buffers, newest first, while they have
// new data or a redraw is pending.
TEST_F(SuperTrendChart, PenSamplesWhileNew)
{
    TSuperTrendPen& pen = Trend.GetPen(1);
    pen.GetColor() = TMMIColor(GetRValue(StPenRed), GetGValue(StPenRed), GetBValue(StPenRed));
    pen.SetLineWidth(1);
    pen.SetMarkerShown(0);
    pen.SetCapacity(4);
    pen.AllocateSamples();
    Trend.DrawPenSamples(pen, Canvas.Context());
    EXPECT_EQ(Canvas.Count(RECT{0, 0, 400, 256}, StPenRed), 0);

    const FILETIME viewStart = Trend.GetViewStartTime();
    for (const int second : {60, 120, 180}) {
        FILETIME at = viewStart;
        ULARGE_INTEGER count{{at.dwLowDateTime, at.dwHighDateTime}};
        count.QuadPart += std::uint64_t(second) * 10000000;
        at = FILETIME{count.LowPart, count.HighPart};
        SYSTEMTIME sample;
        FileTimeToSystemTime(&at, &sample);
        pen.AddSample(50.0f, sample);
    }
    Trend.DrawPenSamples(pen, Canvas.Context());
    const int y = GraphHeight() - pen.HeightOf(50.0f);
    const int x60 = Left() + GraphWidth() / 5;
    EXPECT_EQ(Canvas.Pixel(x60 + 5, y), StPenRed);
    EXPECT_EQ(Canvas.Count(RECT{0, 0, x60 - 1, 256}, StPenRed), 0);
}

using SuperTrendFrame = testing_support::ControlOwnerTest;

COLORREF StWindowPixel(HWND window, int x, int y)
{
    const HDC dc = GetDC(window);
    const COLORREF pixel = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return pixel;
}

void StFillWindow(HWND window, COLORREF color)
{
    const HDC dc = GetDC(window);
    const RECT all{0, 0, 300, 300};
    const HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    ReleaseDC(window, dc);
}

// The configurator's chart on its window: the plot area in the background
// colour inside a black border, copied at the opacity over what the window
// showed; outside the plot area the window is left alone.
TEST_F(SuperTrendFrame, PlotAreaInABlackBorderAtTheOpacity)
{
    TSuperTrend trend(&Owner, 1, 20, 10, 260, 210, 1);
    constexpr COLORREF blue = RGB(0, 0, 200);
    for (const auto slot :
         {TSuperTrend::BackgroundColor, TSuperTrend::XMajorColor, TSuperTrend::XMinorColor,
          TSuperTrend::XLabelColor, TSuperTrend::YMajorColor, TSuperTrend::YMinorColor,
          TSuperTrend::YLabelColor})
        StSetColor(trend, slot, blue);
    StFillWindow(Owner.GetHandle(), RGB(255, 255, 255));
    trend.RefreshViewNow();
    const RECT plot = trend.GetPlotArea();
    EXPECT_EQ(plot.bottom, 210 - 44);
    EXPECT_EQ(StWindowPixel(Owner.GetHandle(), 100, 100), blue);
    for (const POINT edge : {POINT{plot.left, 100}, POINT{plot.right - 1, 100},
                             POINT{100, plot.top}, POINT{100, plot.bottom - 1}})
        EXPECT_EQ(StWindowPixel(Owner.GetHandle(), edge.x, edge.y), RGB(0, 0, 0));
    EXPECT_EQ(StWindowPixel(Owner.GetHandle(), 10, 100), RGB(255, 255, 255));
    EXPECT_EQ(StWindowPixel(Owner.GetHandle(), 100, plot.bottom), RGB(255, 255, 255));

    // Half opacity: the colour matrix scales alpha by 128 / 255.
    EXPECT_NEAR(TranslucentImageMatrix(128).m[3][3], 0.502f, 0.0005f);
    trend.SetOpacity(128);
    StFillWindow(Owner.GetHandle(), RGB(255, 255, 255));
    trend.RefreshViewNow();
    const COLORREF mixed = StWindowPixel(Owner.GetHandle(), 100, 100);
    EXPECT_NEAR(GetRValue(mixed), 127, 3);
    EXPECT_NEAR(GetBValue(mixed), 227, 3);
}

// On a scrolled window the whole chart moves with the scroll position: its
// border and plot stand where the plot area shows, none of it shifted twice.
TEST(SuperTrendScrolledFrame, MovesWithTheScrollPosition)
{
    owl::TFrameWindow owner(nullptr, "Scrolled SuperTrend owner");
    owner.Attr().Style = WS_POPUP | WS_VISIBLE;
    owner.MoveWindow(0, 0, 300, 300);
    owner.SetScroller(new owl::TScroller(&owner, 1, 1, 500, 500));
    ASSERT_TRUE(owner.Create());
    owner.GetScroller()->XPos = 10;
    owner.GetScroller()->YPos = 20;
    TSuperTrend trend(&owner, 1, 40, 40, 280, 240, 1);
    constexpr COLORREF blue = RGB(0, 0, 200);
    for (int slot = 0; slot < TSuperTrend::ColorCount; ++slot)
        StSetColor(trend, TSuperTrend::TColorSlot(slot), blue);
    StFillWindow(owner.GetHandle(), RGB(255, 255, 255));
    trend.RefreshViewNow();
    EXPECT_EQ(trend.GetScrollOffsets().x, 10);
    EXPECT_EQ(trend.GetScrollOffsets().y, 20);
    const HWND window = owner.GetHandle();
    EXPECT_EQ(StWindowPixel(window, 100, 20), RGB(0, 0, 0));
    EXPECT_EQ(StWindowPixel(window, 30, 100), RGB(0, 0, 0));
    EXPECT_EQ(StWindowPixel(window, 100, 196 - 1 - 20), RGB(0, 0, 0));
    EXPECT_EQ(StWindowPixel(window, 100, 100), blue);
    EXPECT_EQ(StWindowPixel(window, 100, 19), RGB(255, 255, 255));
}

// Below full opacity each of the 13 toolbar controls is layered with the
// opacity as its alpha.
TEST_F(SuperTrendFrame, ControlsLayeredAtTheOpacity)
{
    TSuperTrend trend(&Owner, 1, 20, 10, 620, 210, 1);
    std::vector<HWND> made;
    for (HWND& control : trend.GetToolbarControls()) {
        control = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                                  Owner.GetHandle(), nullptr, GetModuleHandleA(nullptr), nullptr);
        made.push_back(control);
    }
    trend.ApplyOpacityToControls();
    for (HWND control : made)
        EXPECT_EQ(GetWindowLongPtrA(control, GWL_EXSTYLE) & WS_EX_LAYERED, 0);

    trend.SetOpacity(128);
    trend.RefreshViewNow();
    for (HWND control : made) {
        EXPECT_NE(GetWindowLongPtrA(control, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
        BYTE alpha = 0;
        DWORD flags = 0;
        ASSERT_TRUE(GetLayeredWindowAttributes(control, nullptr, &alpha, &flags));
        EXPECT_EQ(alpha, 128);
        EXPECT_EQ(flags & LWA_ALPHA, static_cast<DWORD>(LWA_ALPHA));
    }
    // The layout's rectangles are where the controls go.
    trend.PlaceControls();
    EXPECT_EQ(testing_support::EdgesOf(made[TSuperTrend::EndControl]),
              (std::array<long, 4>{165, 187, 193, 211}));
    for (HWND& control : trend.GetToolbarControls())
        DestroyWindow(std::exchange(control, nullptr));
}

} // namespace
