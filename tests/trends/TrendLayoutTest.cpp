// The trend's layout and drawing: value and time labels, grid lines in the
// colours of their groups, the example traces of the configurator, settings
// a file may hold at 0, and the drawing into a memory canvas through the
// port, probed at pixels computed from the layout.

#include "trends/Trend.h"

#include "foundation/system/ProgramMode.h"
#include "graphics/label/MMILabel.h"
#include "graphics/port/Port.h"
#include "shapes/Line.h"
#include "shapes/Polyshape.h"
#include "shapes/Rectangle.h"
#include "trends/TrendPen.h"

#include "support/CanvasWindow.h"
#include "trends/GridPixels.h"
#include "support/MemoryCanvas.h"
#include "support/RuntimeMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// The configurator's mode while the guard lives: trends draw examples.
class TrendConfiguratorMode {
  public:
    TrendConfiguratorMode() { SetConfiguratorMode(true); }
    ~TrendConfiguratorMode() { SetConfiguratorMode(false); }
    TrendConfiguratorMode(const TrendConfiguratorMode&) = delete;
    TrendConfiguratorMode& operator=(const TrendConfiguratorMode&) = delete;
};

std::vector<std::wstring> LabelTexts(const TPicture& group)
{
    std::vector<std::wstring> texts;
    for (int i = 0; i < group.GetCount(); ++i)
        texts.emplace_back(static_cast<const TMMILabel*>(group.At(i))->GetWideText());
    return texts;
}

// A 300 x 200 trend at the origin: the chart rectangle is (30, 15) to
// (270, 185), the plot (31, 16) to (269, 184).
TTrend* LaidOut(TTrend& trend, void (*configure)(TTrendSettings&))
{
    configure(trend.EditSettings());
    trend.Relayout();
    return &trend;
}

TEST(TrendLayout, ValueLabelsReadFromTheMaximumDownOnTheLeft)
{
    TTrend trend(0, 0, 300, 200, 1);
    const TPicture* labels = trend.GetValueLabels();
    ASSERT_NE(labels, nullptr);
    EXPECT_EQ(LabelTexts(*labels),
              (std::vector<std::wstring>{L"100", L"80", L"60", L"40", L"20", L"0"}));
    for (int i = 0; i < labels->GetCount(); ++i) {
        const TGraphic* label = labels->At(i);
        EXPECT_EQ(label->Right(), 31 - 2) << i;
        EXPECT_GT(label->Height(), 0);
        if (i > 0) {
            EXPECT_GT(label->Top(), labels->At(i - 1)->Top());
        }
    }
}

TEST(TrendLayout, ValueLabelsOnTheRightOrNone)
{
    TTrend trend(0, 0, 300, 200, 1);
    LaidOut(trend, [](TTrendSettings& s) { s.YLabelsPosition = TTrendSettings::YLabelsRight; });
    ASSERT_EQ(trend.GetValueLabels()->GetCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(trend.GetValueLabels()->At(i)->Left(), 269 + 4);
    LaidOut(trend,
            [](TTrendSettings& s) { s.YLabelsPosition = TTrendSettings::YLabelsRightAndLeft; });
    EXPECT_EQ(trend.GetValueLabels()->GetCount(), 12);
    LaidOut(trend, [](TTrendSettings& s) { s.YLabelsPosition = TTrendSettings::LabelsNone; });
    EXPECT_EQ(trend.GetValueLabels()->GetCount(), 0);
}

struct TimePatternCase {
    int Hours;
    int Minutes;
    int Seconds;
    const wchar_t* Text;
};

TEST(TrendLayout, TimeLabelsShowThePatternOfTheirFields)
{
    const TimePatternCase cases[] = {
        {1, 1, 1, L"HH:MM:SS"}, {0, 1, 0, L"MM"}, {0, 1, 1, L"MM:SS"}, {1, 0, 1, L"HH:SS"}};
    for (const TimePatternCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Hours << c.Minutes << c.Seconds);
        TTrend trend(0, 0, 300, 200, 1);
        trend.EditSettings().LabelHours = c.Hours;
        trend.EditSettings().LabelMinutes = c.Minutes;
        trend.EditSettings().LabelSeconds = c.Seconds;
        trend.Relayout();
        const std::vector<std::wstring> texts = LabelTexts(*trend.GetTimeLabels());
        ASSERT_EQ(texts.size(), 5U);
        for (const std::wstring& text : texts)
            EXPECT_EQ(text, c.Text);
        // Below the plot, centred on the major lines.
        const TGraphic* first = trend.GetTimeLabels()->At(0);
        EXPECT_EQ(first->Top(), 184 + 2);
        EXPECT_NEAR(first->Left() + first->Width() / 2, 31, 1);
    }
}

// On a plot narrower than its time labels, a label that would run into the
// one before it is left out, on the top and the bottom alike; the labels
// that stay are the first and every one clear of the one before.
TEST(TrendLayout, TimeLabelsThatWouldOverlapAreLeftOut)
{
    for (const int width : {90, 200, 300}) {
        SCOPED_TRACE(width);
        TTrend trend(0, 0, width, 200, 1);
        trend.EditSettings().XLabelsPosition = TTrendSettings::XLabelsTopAndBottom;
        trend.Relayout();
        const TPicture& labels = *trend.GetTimeLabels();
        ASSERT_GE(labels.GetCount(), 2);
        EXPECT_EQ(labels.GetCount() % 2, 0);
        for (int i = 2; i < labels.GetCount(); ++i)
            EXPECT_GT(labels.At(i)->Left(), labels.At(i - 2)->Right()) << i;
        EXPECT_NEAR(labels.At(0)->Left() + labels.At(0)->Width() / 2, 31, 1) << "the first label";
    }
    TTrend wide(0, 0, 300, 200, 1);
    EXPECT_EQ(wide.GetTimeLabels()->GetCount(), 5) << "every division's label has room";
}

// Distinct colours for the four line groups: red and blue horizontal
// lines, green and magenta vertical ones.
void ColourTrendGrid(TTrend& trend)
{
    trend.GetColor(TTrend::XMajorColor).SetRGB(255, 0, 0);
    trend.GetColor(TTrend::XMinorColor).SetRGB(0, 0, 255);
    trend.GetColor(TTrend::YMajorColor).SetRGB(0, 255, 0);
    trend.GetColor(TTrend::YMinorColor).SetRGB(255, 0, 255);
}

TEST(TrendLayout, GridLinesTakeTheColoursOfTheirGroups)
{
    TTrend trend(0, 0, 300, 200, 1);
    ColourTrendGrid(trend);
    trend.Relayout();
    EXPECT_EQ(trend.GetHorizontalMajorLines()->GetPen()->GetColor()->GetValue(), RGB(255, 0, 0));
    EXPECT_EQ(trend.GetHorizontalMinorLines()->GetPen()->GetColor()->GetValue(), RGB(0, 0, 255));
    EXPECT_EQ(trend.GetVerticalMajorLines()->GetPen()->GetColor()->GetValue(), RGB(0, 255, 0));
    EXPECT_EQ(trend.GetVerticalMinorLines()->GetPen()->GetColor()->GetValue(), RGB(255, 0, 255));
    // 5 value divisions of 4 minor ones, 4 time divisions of 2.
    EXPECT_EQ(trend.GetHorizontalMajorLines()->GetCount(), 6);
    EXPECT_EQ(trend.GetHorizontalMinorLines()->GetCount(), 15);
    EXPECT_EQ(trend.GetVerticalMajorLines()->GetCount(), 5);
    EXPECT_EQ(trend.GetVerticalMinorLines()->GetCount(), 4);
    EXPECT_EQ(trend.GetHorizontalMajorLines()->At(5)->Top(), 184);
    EXPECT_EQ(trend.GetVerticalMajorLines()->At(4)->Left(), 269);
}

// The positions of a group's lines: the rows of horizontal ones, the
// columns of vertical ones.
std::vector<int> LinePositions(const TPicture& group, bool horizontal)
{
    std::vector<int> positions;
    for (int i = 0; i < group.GetCount(); ++i)
        positions.push_back(horizontal ? group.At(i)->Top() : group.At(i)->Left());
    return positions;
}

// 10 divisions of 4 on the 238 x 168 plot: no two lines share a pixel, so
// every division has its line where the step puts it, rows in double and
// columns in single precision.
void LayOutTenDivisionsOfFour(TTrendSettings& s)
{
    s.XMajorDivisions = s.YMajorDivisions = 10;
    s.XMinorDivisions = s.YMinorDivisions = 4;
}

const std::vector<int> TenMajorRows = {16, 32, 49, 66, 83, 100, 116, 133, 150, 167, 184};
const std::vector<int> TenMinorRows = {20,  24,  28,  37,  41,  45,  53,  58,  62,  70,
                                       74,  79,  87,  91,  95,  104, 108, 112, 121, 125,
                                       129, 137, 142, 146, 154, 158, 163, 171, 175, 179};
const std::vector<int> TenMajorColumns = {31, 54, 78, 102, 126, 150, 173, 197, 221, 245, 269};
const std::vector<int> TenMinorColumns = {36,  42,  48,  60,  66,  72,  84,  90,  96,  108,
                                          114, 120, 132, 138, 144, 155, 161, 167, 179, 185,
                                          191, 203, 209, 215, 227, 233, 239, 251, 257, 263};

// The time labels stand on major columns from the first on, in order, and
// none runs into the one before.
void ExpectTimeLabelsApartOnColumns(const TPicture& times, const std::vector<int>& columns)
{
    ASSERT_GT(times.GetCount(), 0);
    std::size_t column = 0;
    for (int i = 0; i < times.GetCount(); ++i) {
        const TGraphic* label = times.At(i);
        while (column < columns.size() && columns[column] - label->Width() / 2 != label->Left())
            ++column;
        EXPECT_LT(column, columns.size()) << "label " << i << " stands on no major column";
        if (i == 0) {
            EXPECT_EQ(column, 0U) << "the first label stands on the first column";
        } else {
            EXPECT_GT(label->Left(), times.At(i - 1)->Right()) << i;
        }
    }
}

// Every line where its step puts it, a value label per division, and a time
// label on each major column that has room for it.
TEST(TrendLayout, SaneCountsLayEveryLineAndLabelWhereItsStepPutsIt)
{
    TTrend trend(0, 0, 300, 200, 1);
    LaidOut(trend, LayOutTenDivisionsOfFour);
    EXPECT_EQ(LinePositions(*trend.GetHorizontalMajorLines(), true), TenMajorRows);
    EXPECT_EQ(LinePositions(*trend.GetHorizontalMinorLines(), true), TenMinorRows);
    EXPECT_EQ(LinePositions(*trend.GetVerticalMajorLines(), false), TenMajorColumns);
    EXPECT_EQ(LinePositions(*trend.GetVerticalMinorLines(), false), TenMinorColumns);
    const TPicture& values = *trend.GetValueLabels();
    EXPECT_EQ(LabelTexts(values), (std::vector<std::wstring>{L"100", L"90", L"80", L"70", L"60",
                                                             L"50", L"40", L"30", L"20", L"10",
                                                             L"0"}));
    for (int i = 0; i < values.GetCount(); ++i)
        EXPECT_EQ(values.At(i)->Top(), TenMajorRows[i] - values.At(i)->Height() / 2) << i;
    ExpectTimeLabelsApartOnColumns(*trend.GetTimeLabels(), TenMajorColumns);
}

// 9999 divisions of 9999, as the dialogs accept, on the 238 x 168 plot:
// each of the plot's 169 rows and 239 columns holds one line, so the grid
// holds as many pieces as the plot has rows and columns. A row's line is
// the minor one, which the minor group drew over the major one, but at the
// bottom, where only the closing line falls (columns, in single precision,
// put minor lines on the right edge too). Value labels too stand once per
// row, the first reading the maximum and the last the minimum; time labels
// stand on columns as far apart as they need.
TEST(TrendLayout, CountsBeyondThePixelsLayOneLineAndLabelPerPixel)
{
    TTrend trend(0, 0, 300, 200, 1);
    LaidOut(trend, [](TTrendSettings& s) {
        s.XMajorDivisions = s.YMajorDivisions = 9999;
        s.XMinorDivisions = s.YMinorDivisions = 9999;
    });
    const auto sorted = [](std::vector<int> first, const std::vector<int>& second) {
        first.insert(first.end(), second.begin(), second.end());
        std::sort(first.begin(), first.end());
        return first;
    };
    std::vector<int> rows(169);
    std::iota(rows.begin(), rows.end(), 16);
    std::vector<int> columns(239);
    std::iota(columns.begin(), columns.end(), 31);
    EXPECT_EQ(sorted(LinePositions(*trend.GetHorizontalMajorLines(), true),
                     LinePositions(*trend.GetHorizontalMinorLines(), true)),
              rows);
    EXPECT_EQ(sorted(LinePositions(*trend.GetVerticalMajorLines(), false),
                     LinePositions(*trend.GetVerticalMinorLines(), false)),
              columns);
    EXPECT_EQ(LinePositions(*trend.GetHorizontalMajorLines(), true), std::vector<int>{184});
    const std::vector<std::wstring> values = LabelTexts(*trend.GetValueLabels());
    ASSERT_EQ(values.size(), rows.size());
    EXPECT_EQ(values.front(), L"100");
    EXPECT_EQ(values.back(), L"0");
    ExpectTimeLabelsApartOnColumns(*trend.GetTimeLabels(), columns);
}

// Counts up to INT_MAX (possible in a file) lay out as 9999 do: a line and
// a label per row and column of the plot.
TEST(TrendLayout, CountsUpToIntMaxLayOutAsTheLargestTheDialogTakes)
{
    const auto pieces = [](void (*configure)(TTrendSettings&)) {
        TTrend trend(0, 0, 300, 200, 1);
        LaidOut(trend, configure);
        return std::vector<int>{trend.GetHorizontalMajorLines()->GetCount()
                                    + trend.GetHorizontalMinorLines()->GetCount(),
                                trend.GetVerticalMajorLines()->GetCount()
                                    + trend.GetVerticalMinorLines()->GetCount(),
                                trend.GetValueLabels()->GetCount(),
                                trend.GetTimeLabels()->GetCount()};
    };
    EXPECT_EQ(pieces([](TTrendSettings& s) {
                  s.XMajorDivisions = s.YMajorDivisions = INT_MAX;
                  s.XMinorDivisions = s.YMinorDivisions = INT_MAX;
              }),
              pieces([](TTrendSettings& s) {
                  s.XMajorDivisions = s.YMajorDivisions = 9999;
                  s.XMinorDivisions = s.YMinorDivisions = 9999;
              }));
}

// Counts and intervals of 0 (possible in a file) lay out as 1; the stored
// settings stay.
TEST(TrendLayout, ZeroCountsLayOutAsOne)
{
    TTrend trend(0, 0, 300, 200, 1);
    LaidOut(trend, [](TTrendSettings& s) {
        s.XMajorDivisions = s.XMinorDivisions = s.XLabelInterval = 0;
        s.YMajorDivisions = s.YMinorDivisions = s.YLabelInterval = -3;
        s.TimeSpan = 0;
    });
    EXPECT_EQ(trend.GetHorizontalMajorLines()->GetCount(), 2);
    EXPECT_EQ(trend.GetHorizontalMinorLines()->GetCount(), 0);
    EXPECT_EQ(trend.GetVerticalMajorLines()->GetCount(), 2);
    EXPECT_EQ(trend.GetValueLabels()->GetCount(), 2);
    EXPECT_EQ(trend.GetSettings().XMajorDivisions, 0);
}

TEST(TrendLayout, TheConfiguratorShowsTheExampleTraces)
{
    {
        TTrend plain(0, 0, 300, 200, 1);
        for (int number = 0; number < TTrend::PenCount; ++number)
            EXPECT_EQ(plain.GetTrace(number)->GetVertexCount(), 0);
    }
    const TrendConfiguratorMode mode;
    TTrend trend(0, 0, 300, 200, 1);
    const TPolyline* ramp = trend.GetTrace(0);
    ASSERT_EQ(ramp->GetVertexCount(), 11);
    // From a tenth above the bottom (184 - 16.8), rising trunc(168 / 15)
    // a step.
    EXPECT_EQ(ramp->FirstVertex()->X, 31);
    EXPECT_EQ(ramp->FirstVertex()->Y, 167);
    EXPECT_NEAR(ramp->LastVertex()->X, 31 + 238, 1);
    EXPECT_EQ(ramp->LastVertex()->Y, 167 - 10 * 11);
    const TPolyline* sine = trend.GetTrace(1);
    ASSERT_EQ(sine->GetVertexCount(), 238);
    EXPECT_EQ(sine->FirstVertex()->Y, 100);
    EXPECT_EQ(trend.GetTrace(2)->GetVertexCount(), 0);
    // The plot rectangle is not kept outside run mode.
    EXPECT_EQ(trend.GetPlotRectangle(), nullptr);
}

// Sampling and scrolling use the plot rectangle: a rebuild while running
// keeps one, inside the chart rectangle by the border width.
TEST(TrendLayout, ARebuildInRunModeKeepsThePlotRectangle)
{
    const RuntimeMode running;
    TTrend trend(0, 0, 300, 200, 1);
    trend.EditSettings().BorderWidth = 2;
    trend.Relayout();
    trend.Relayout();
    const TMathRect* plot = trend.GetPlotRectangle();
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->Left(), 32);
    EXPECT_EQ(plot->Top(), 17);
    EXPECT_EQ(plot->Right(), 268);
    EXPECT_EQ(plot->Bottom(), 183);
}

class TrendDrawing : public testing::Test {
  protected:
    TrendDrawing() : Canvas(320, 220, RGB(200, 200, 200)), Window(Canvas.Context())
    {
        EXPECT_EQ(Port.AttachWindow(&Window), 1);
    }
    ~TrendDrawing() override { Port.DetachWindow(); }

    int CountOf(const RECT& area, COLORREF color) const { return Canvas.Count(area, color); }

    MemoryCanvas Canvas;
    CanvasWindow Window;
    TPort Port;
};

TEST_F(TrendDrawing, DrawsChartGridLabelsAndTracesInTheirRegions)
{
    const TrendConfiguratorMode mode;
    TTrend trend(0, 0, 300, 200, 1);
    trend.GetColor(TTrend::XMajorColor).SetRGB(255, 0, 0);
    trend.GetColor(TTrend::YMajorColor).SetRGB(0, 255, 0);
    const TMMIColor traceColor(0, 128, 0);
    trend.GetPen(0)->GetLinePen()->SetColor(&traceColor);
    trend.Relayout();
    trend.Draw(&Port);

    // The frame never shows; the chart is filled inside its blue border.
    EXPECT_EQ(Canvas.Pixel(5, 5), RGB(200, 200, 200));
    EXPECT_EQ(Canvas.Pixel(45, 40), RGB(255, 255, 255));
    EXPECT_EQ(Canvas.Pixel(150, 15), RGB(0, 0, 255));
    // A horizontal major line at 16 + 33.6, a vertical one at 31 + 59.5.
    EXPECT_EQ(Canvas.Pixel(45, 49), RGB(255, 0, 0));
    EXPECT_EQ(Canvas.Pixel(90, 62), RGB(0, 255, 0));
    // The value labels stand left of the plot, none on the right.
    EXPECT_GT(CountOf(RECT{0, 5, 29, 30}, RGB(0, 0, 0)), 0);
    EXPECT_EQ(CountOf(RECT{271, 0, 320, 220}, RGB(0, 0, 0)), 0);
    // The ramp is drawn in its pen's colour.
    EXPECT_GT(CountOf(RECT{31, 16, 269, 184}, RGB(0, 128, 0)), 10);
}

// The drawn grid of 10 divisions of 4: down a column between the vertical
// lines, the rows of the horizontal ones in their colours; along a row
// between the horizontal lines, the columns of the vertical ones.
TEST_F(TrendDrawing, SaneCountsDrawEveryLineAtItsPixel)
{
    TTrend trend(0, 0, 300, 200, 1);
    ColourTrendGrid(trend);
    LaidOut(trend, LayOutTenDivisionsOfFour);
    trend.Draw(&Port);
    const TPixelAt pixel = [this](int x, int y) { return Canvas.Pixel(x, y); };
    EXPECT_EQ(ColorPositions(pixel, true, 40, 16, 184, RGB(255, 0, 0)), TenMajorRows);
    EXPECT_EQ(ColorPositions(pixel, true, 40, 16, 184, RGB(0, 0, 255)), TenMinorRows);
    EXPECT_EQ(ColorPositions(pixel, false, 30, 31, 269, RGB(0, 255, 0)), TenMajorColumns);
    EXPECT_EQ(ColorPositions(pixel, false, 30, 31, 269, RGB(255, 0, 255)), TenMinorColumns);
}

} // namespace
