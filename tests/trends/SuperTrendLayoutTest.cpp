/*
 * Checks where a SuperTrend puts its plot, toolbar controls and labels for a given size, layout
 * type and scale, against fixed pixel values. Settings go in first, ComputeLayout turns them into
 * rectangles and the time scale, and the getters read the results back. The label tests add a
 * second pass: MeasureLabels takes text extents from a device context and narrows the graph inside
 * the plot, so it runs after ComputeLayout. Each case builds its own TSuperTrend, so no state
 * passes from one case to the next.
 */
#include "trends/SuperTrend.h"

#include "support/MemoryCanvas.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Rect = std::array<long, 4>;
using Control = TSuperTrend::TToolbarControl;

// RECT has no comparison of its own; as an array its four edges compare in one EXPECT_EQ and are
// printed on failure, in the order left, top, right, bottom.
Rect StLayoutEdges(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

TSuperTrend& StLaidOut(TSuperTrend& trend, int type, bool shared)
{
    // Type and scale are set before ComputeLayout because the rows it lays out depend on both.
    trend.SetDisplayMode(type);
    trend.SetUseDefaultScaling(shared ? 1 : 0);
    trend.ComputeLayout();
    return trend;
}

// The strip is two rows below a width that keeps one row from holding its
// controls, one row otherwise; a Real-Time SuperTrend with the shared scale
// has no controls and no strip.
TEST(SuperTrendLayout, StripHeights)
{
    // One row needs a width greater than the right edge of its last control: with the shared scale
    // Combined ends at 330, so 330 wraps and 331 does not, and Historical ends at 301. Without it
    // the pen controls raise the limits to 560 and 530.
    const struct {
        int Type;
        bool Shared;
        int Width;
        int Strip;
    } cases[] = {
        {TSuperTrend::Combined, false, 560, 44},   {TSuperTrend::Combined, false, 561, 24},
        {TSuperTrend::Combined, true, 330, 44},    {TSuperTrend::Combined, true, 331, 24},
        {TSuperTrend::Hosted, false, 560, 44},     {TSuperTrend::Hosted, true, 331, 24},
        {TSuperTrend::Historical, true, 301, 44},  {TSuperTrend::Historical, true, 302, 24},
        {TSuperTrend::Historical, false, 530, 44}, {TSuperTrend::Historical, false, 531, 24},
        {TSuperTrend::RealTime, false, 200, 24},   {TSuperTrend::RealTime, true, 200, 0},
    };
    for (const auto& c : cases) {
        TSuperTrend trend(10, 20, 10 + c.Width, 320, 1);
        StLaidOut(trend, c.Type, c.Shared);
        EXPECT_EQ(StLayoutEdges(trend.GetObjectArea()), (Rect{10, 20, 10 + c.Width, 320}));
        // The strip comes off the bottom alone: with 24 pixels of strip the plot ends at 320 - 24
        // = 296, and with no strip it fills the whole object.
        EXPECT_EQ(StLayoutEdges(trend.GetPlotArea()), (Rect{10, 20, 10 + c.Width, 320 - c.Strip}))
            << c.Type << " " << c.Shared << " " << c.Width;
    }
}

struct StPlacement {
    // Also the index of this control in the array of expected rectangles.
    Control Which;
    Rect Place;
};

// Every control of each layout, at the rectangle the rows give it; the
// controls a layout does not name keep an empty rectangle.
TEST(SuperTrendLayout, ControlRectangles)
{
    using T = TSuperTrend;
    // The navigation row of the Historical and Combined layouts, row 1 at y.
    const auto navigation = [](long y) {
        // Buttons are 28 by 24 with one pixel between them, so each starts 29 after the one
        // before: 0, 29, 58 and so on to 145, and the group ends at 173.
        return std::vector<StPlacement>{{T::BeginingControl, {0, y, 28, y + 24}},
                                        {T::BigBackControl, {29, y, 57, y + 24}},
                                        {T::LittleBackControl, {58, y, 86, y + 24}},
                                        {T::LittleForwardControl, {87, y, 115, y + 24}},
                                        {T::BigForwardControl, {116, y, 144, y + 24}},
                                        {T::EndControl, {145, y, 173, y + 24}}};
    };
    const auto with = [](std::vector<StPlacement> first, const std::vector<StPlacement>& more) {
        // The first list arrives by value, so it can be extended in place and handed back.
        first.insert(first.end(), more.begin(), more.end());
        return first;
    };
    const struct {
        int Type;
        // The shared scale takes the pen button and the pen chooser out of a layout, which leaves
        // Real-Time with an empty list.
        bool Shared;
        // The width sets the chooser's right edge. Real-Time stops it at 330 when there is room
        // and at 200 when the trend is 200 wide; Combined in one row at 600 ends it at 537, seven
        // pixels before the two mode buttons.
        int Width;
        // Rows start one pixel below the plot. A height of 200 less a strip of 24 puts the plot's
        // end at 176 and the row at 177; less 44 it ends at 156, with rows at 157 and, 27 lower,
        // at 184.
        std::vector<StPlacement> Places;
    } cases[] = {
        {T::Combined, false, 600,
         with(navigation(177),
              {{T::ZoomInControl, {180, 177, 208, 201}},
               {T::ZoomNormalControl, {209, 177, 237, 201}},
               {T::ZoomOutControl, {238, 177, 266, 201}},
               {T::ZoomPenControl, {273, 177, 301, 201}},
               {T::PenChooserControl, {303, 177, 537, 417}},
               {T::HistoricalControl, {544, 177, 572, 201}},
               {T::RealTimeControl, {573, 177, 601, 201}}})},
        {T::Combined, false, 500,
         with(navigation(157),
              {{T::ZoomInControl, {178, 157, 206, 181}},
               {T::ZoomNormalControl, {207, 157, 235, 181}},
               {T::ZoomOutControl, {236, 157, 264, 181}},
               {T::HistoricalControl, {269, 157, 297, 181}},
               {T::RealTimeControl, {298, 157, 326, 181}},
               {T::ZoomPenControl, {0, 184, 28, 208}},
               {T::PenChooserControl, {30, 184, 324, 424}}})},
        {T::Combined, true, 400,
         with(navigation(177),
              {{T::ZoomInControl, {180, 177, 208, 201}},
               {T::ZoomNormalControl, {209, 177, 237, 201}},
               {T::ZoomOutControl, {238, 177, 266, 201}},
               {T::HistoricalControl, {273, 177, 301, 201}},
               {T::RealTimeControl, {302, 177, 330, 201}}})},
        {T::Combined, true, 300,
         with(navigation(157),
              {{T::ZoomInControl, {0, 184, 28, 208}},
               {T::ZoomNormalControl, {29, 184, 57, 208}},
               {T::ZoomOutControl, {58, 184, 86, 208}},
               {T::HistoricalControl, {93, 184, 121, 208}},
               {T::RealTimeControl, {122, 184, 150, 208}}})},
        {T::Historical, false, 600,
         with(navigation(177),
              {{T::ZoomInControl, {180, 177, 208, 201}},
               {T::ZoomNormalControl, {209, 177, 237, 201}},
               {T::ZoomOutControl, {238, 177, 266, 201}},
               {T::ZoomPenControl, {273, 177, 301, 201}},
               {T::PenChooserControl, {303, 177, 565, 417}},
               {T::HistoricalControl, {572, 177, 600, 201}}})},
        {T::Historical, false, 500,
         with(navigation(157),
              {{T::ZoomInControl, {180, 157, 208, 181}},
               {T::ZoomNormalControl, {209, 157, 237, 181}},
               {T::ZoomOutControl, {238, 157, 266, 181}},
               {T::HistoricalControl, {273, 157, 301, 181}},
               {T::ZoomPenControl, {0, 184, 28, 208}},
               {T::PenChooserControl, {30, 184, 301, 424}}})},
        {T::Historical, true, 400,
         with(navigation(177),
              {{T::ZoomInControl, {180, 177, 208, 201}},
               {T::ZoomNormalControl, {209, 177, 237, 201}},
               {T::ZoomOutControl, {238, 177, 266, 201}},
               {T::HistoricalControl, {273, 177, 301, 201}}})},
        {T::Historical, true, 301,
         with(navigation(157),
              {{T::ZoomInControl, {0, 184, 28, 208}},
               {T::ZoomNormalControl, {29, 184, 57, 208}},
               {T::ZoomOutControl, {58, 184, 86, 208}},
               {T::HistoricalControl, {93, 184, 121, 208}}})},
        {T::RealTime,
         false,
         400,
         {{T::ZoomPenControl, {0, 177, 28, 201}}, {T::PenChooserControl, {30, 177, 330, 417}}}},
        {T::RealTime,
         false,
         200,
         {{T::ZoomPenControl, {0, 177, 28, 201}}, {T::PenChooserControl, {30, 177, 200, 417}}}},
        {T::Hosted,
         false,
         600,
         {{T::ZoomPenControl, {0, 177, 28, 201}}, {T::PenChooserControl, {30, 177, 330, 417}}}},
        {T::RealTime, true, 400, {}},
    };
    for (const auto& c : cases) {
        TSuperTrend trend(0, 0, c.Width, 200, 1);
        StLaidOut(trend, c.Type, c.Shared);
        // The braces zero every rectangle, which is what a control missing from the case's list
        // must report.
        std::array<Rect, T::ToolbarControlCount> expected{};
        for (const StPlacement& place : c.Places)
            expected[std::size_t(place.Which)] = place.Place;
        // Goes through all controls, not just the listed ones, so a control placed in a layout
        // that should lack it fails too.
        for (int control = 0; control < T::ToolbarControlCount; ++control)
            EXPECT_EQ(StLayoutEdges(trend.GetControlRect(Control(control))),
                      expected[std::size_t(control)])
                << "type " << c.Type << " shared " << c.Shared << " width " << c.Width
                << " control " << control;
    }
}

// Pixels per millisecond are the plot width over the span, and the refresh
// thread's period about 1.5 times the time a pixel stands for, never below
// 1.5 s; a span of 0 gives 0 pixels per millisecond and the shortest
// period instead of a division by zero.
TEST(SuperTrendLayout, PixelsPerMillisecondAndRefreshPeriod)
{
    const struct {
        // Over 600 pixels, 300000 ms is 500 ms a pixel; 1.5 times that is 750, raised to the floor
        // of 1500. A day is 144000 ms a pixel, so the period is about 216000.
        std::uint32_t Span;
        float PixelsPerMs;
        // The period is checked as a range because it is only about 1.5 times a pixel's time;
        // equal bounds demand the exact floor.
        std::uint32_t LowestPeriod;
        std::uint32_t HighestPeriod;
    } cases[] = {
        {300000, 0.002f, 1500, 1500},
        {86400000, 600.0f / 86400000.0f, 215000, 217000},
        {0, 0.0f, 1500, 1500},
    };
    for (const auto& c : cases) {
        TSuperTrend trend(0, 0, 600, 200, 1);
        // The span is written through the returned reference into the trend itself, before
        // ComputeLayout derives the scale from it.
        trend.GetCurrentSpan().SpanMilliseconds = c.Span;
        trend.ComputeLayout();
        EXPECT_FLOAT_EQ(trend.GetPixelsPerMillisecond(), c.PixelsPerMs) << c.Span;
        EXPECT_GE(trend.RefreshPeriodMilliseconds(), c.LowestPeriod) << c.Span;
        EXPECT_LE(trend.RefreshPeriodMilliseconds(), c.HighestPeriod) << c.Span;
    }
}

class SuperTrendLabels : public testing::Test {
  protected:
    // In a fixed-width font a label's width depends only on its number of characters, so a run of
    // zeros can stand for any label of that length.
    SuperTrendLabels() { SelectObject(Canvas.Context(), GetStockObject(ANSI_FIXED_FONT)); }

    int WidthOf(const std::string& text) const
    {
        SIZE extent{};
        GetTextExtentPoint32A(Canvas.Context(), text.c_str(), int(text.size()), &extent);
        return extent.cx;
    }

    // Text extents do not depend on the bitmap's size, so 16 by 16 is enough for labels much wider
    // than that.
    testing_support::MemoryCanvas Canvas{16, 16};
};

// The value labels reserve one '0' more than the longest label of the
// shared range or of the pens shown, plus 3 pixels; the graph lies right of
// them and above the two rows of time and date.
TEST_F(SuperTrendLabels, ReserveTheLongestLabel)
{
    const struct {
        bool Shared;
        bool Logarithmic;
        int Decimals;
        float Top;
        // Characters of the longest label plus one: "100.000" has 7, so 8 zeros.
        int Zeros;
    } cases[] = {
        {false, false, 3, 100.0f, 8}, // "100.000"
        {true, false, 3, 100.0f, 8},
        {true, false, 0, 100.0f, 4},   // "100"
        {false, true, 0, 1000.0f, 7},  // a logarithmic axis shows one decimal: "1000.0"
        {false, false, 1, 12345.0f, 8} // the pen's range, "12345.0"
    };
    for (const auto& c : cases) {
        TSuperTrend trend(10, 20, 610, 320, 1);
        trend.SetUseDefaultScaling(c.Shared ? 1 : 0);
        trend.SetLogarithmic(c.Logarithmic);
        // Format 0 with both limits switched off keeps the labels in plain decimals, so their
        // length follows from the range and the decimals alone.
        trend.SetLabelFormat(0, 0, 0, 1.0e9f, -1.0e9f, c.Decimals);
        // The shared range and pen 1 get the same top, so one expected width serves either scale.
        trend.SetDefaultRange(0.0f, c.Top);
        trend.GetPen(1).SetActive(1);
        trend.GetPen(1).SetRange(0.0f, c.Top);
        trend.ComputeLayout();
        // Asks for the labels to be measured again; MeasureLabels must clear the request once it
        // has done so.
        trend.SetRelayoutLabels();
        trend.MeasureLabels(Canvas.Context());

        EXPECT_FALSE(trend.GetRelayoutLabels());
        EXPECT_EQ(trend.GetValueLabelWidth(), WidthOf(std::string(std::size_t(c.Zeros), '0')) + 3)
            << c.Top << " " << c.Decimals;
        // The two text rows take their own heights plus 4 pixels in all.
        const int timeHeight = trend.GetTimeTextExtent().cy + trend.GetDateTextExtent().cy + 4;
        EXPECT_EQ(trend.GetTimeLabelHeight(), timeHeight);
        // Only the left and bottom edges move in from the plot: 296 is the object's bottom, 320,
        // less the one-row strip of 24.
        EXPECT_EQ(StLayoutEdges(trend.GetGraphArea()),
                  (Rect{10 + trend.GetValueLabelWidth(), 20, 610, 296 - timeHeight}));
    }
}

// Pens that are neither shown nor off line take no room.
TEST_F(SuperTrendLabels, OnlyShownOrOfflinePensCount)
{
    TSuperTrend trend(0, 0, 600, 300, 1);
    trend.SetLabelFormat(0, 0, 0, 1.0e9f, -1.0e9f, 0);
    // Pen 2 stays inactive. Were it counted, its seven digits would reserve eight zeros instead of
    // the four expected below.
    trend.GetPen(2).SetRange(0.0f, 1234567.0f);
    trend.GetPen(1).SetActive(1);
    trend.ComputeLayout();
    trend.MeasureLabels(Canvas.Context());
    EXPECT_EQ(trend.GetValueLabelWidth(), WidthOf("0000") + 3);
}

} // namespace
