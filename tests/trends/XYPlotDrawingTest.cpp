// The XY plot's layout, drawing and run-time values: the margins and plot
// area by formula from the measured font, the background drawn through the
// port and probed at pixels, legends and their font fitting, pinned
// markers, table values into point lists, and the engine-status colours.

#include "trends/XYPlot.h"

#include "foundation/system/ProgramMode.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/text/Value.h"
#include "graphics/port/Port.h"
#include "shapes/Rectangle.h"
#include "tags/Quelan200Tag.h"

#include "support/CanvasWindow.h"
#include "support/KitDrawWindow.h"
#include "support/MemoryCanvas.h"
#include "trends/GridPixels.h"
#include "trends/XYPlotWindow.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace testing_support;

namespace {

// The configurator's mode while the guard lives: plots draw their
// background only.
class XYConfiguratorMode {
  public:
    XYConfiguratorMode() { SetConfiguratorMode(true); }
    ~XYConfiguratorMode() { SetConfiguratorMode(false); }
    XYConfiguratorMode(const XYConfiguratorMode&) = delete;
    XYConfiguratorMode& operator=(const XYConfiguratorMode&) = delete;
};

// The line height and average character width of the label font of the
// height on the screen, as the layout measures them.
std::pair<int, int> XYMeasuredFont(int height)
{
    const HDC screen = GetDC(nullptr);
    const HFONT font = CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                   0, 0, 0, 0, "MS SansSerif");
    const HGDIOBJ previous = SelectObject(screen, font);
    TEXTMETRICA metrics{};
    GetTextMetricsA(screen, &metrics);
    SelectObject(screen, previous);
    DeleteObject(font);
    ReleaseDC(nullptr, screen);
    return {metrics.tmHeight + metrics.tmExternalLeading, metrics.tmAveCharWidth};
}

// A configured control-engine tag of the engine, named.
TQuelan200Tag* XYEngineTag(int engineId, const char* name, int rangeCount = 8)
{
    auto* tag = new TQuelan200Tag;
    tag->SetName(name);
    tag->engineId = engineId;
    tag->objectId = 1;
    tag->itemType = 5;
    tag->rangeStart = 0;
    tag->rangeCount = rangeCount;
    return tag;
}

void BindXYPen(TXYPlot& plot, int pen, int engineId, const char* xName, const char* yName,
               int rangeCount = 8)
{
    plot.GetPenXValue(pen)->SetTag(XYEngineTag(engineId, xName, rangeCount));
    plot.GetPenYValue(pen)->SetTag(XYEngineTag(engineId, yName, rangeCount));
}

struct XYMarginCase {
    const char* Name;
    void (*Configure)(TXYPlot&);
    int LeftChars; // average characters beyond the side margin
    bool LabelsLeft;
    int Legends;
};

const XYMarginCase XYMarginCases[] = {
    {"defaults", [](TXYPlot&) {}, 0, true, 0},
    {"Y -1..0 widens the left margin",
     [](TXYPlot& p) {
         p.EditSettings().YMaximum = 0.0F;
         p.EditSettings().YMinimum = -1.0F;
     },
     5, true, 0},
    {"long Y labels", [](TXYPlot& p) { p.EditSettings().YMaximum = 123456.0F; }, 3, true, 0},
    {"no labels on the left", [](TXYPlot& p) { p.EditSettings().LabelsOnLeft = 0; }, 0, false, 0},
    {"two legend lines",
     [](TXYPlot& p) {
         p.EditPen(1).RuntimeLegend = 1;
         p.EditPen(4).RuntimeLegend = 1;
     },
     0, true, 2},
};

// A 300 x 200 plot at (10, 20): margins from the measured metrics (Wine
// substitutes the font), the plot area inside them.
TEST(XYPlotLayout, ThePlotAreaFollowsTheMarginsByFormula)
{
    const auto [lineHeight, average] = XYMeasuredFont(14);
    XYPlotWindow window(1);
    for (const XYMarginCase& c : XYMarginCases) {
        SCOPED_TRACE(c.Name);
        TXYPlot plot(&window, 10, 20, 310, 220, 1);
        c.Configure(plot);
        plot.Rebuild();
        const int left = (c.LabelsLeft ? 40 : 3 * average) + c.LeftChars * average;
        // "100.0" at the right.
        const int right = 5 * average;
        const TRectangle* area = plot.GetPlotArea();
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(plot.GetLeftMargin(), left);
        EXPECT_EQ(plot.GetRightMargin(), right);
        EXPECT_EQ(area->Left(), 10 + left);
        EXPECT_EQ(area->Top(), 20 + 30);
        EXPECT_EQ(area->Right(), 310 - right);
        EXPECT_EQ(area->Bottom(), 220 - lineHeight * (2 + c.Legends));
        BITMAP bitmap{};
        ASSERT_NE(GetObjectA(plot.GetBackground(), sizeof bitmap, &bitmap), 0);
        EXPECT_EQ(bitmap.bmWidth, 300);
        EXPECT_EQ(bitmap.bmHeight, 200);
    }
}

TEST(XYPlotLayout, WithoutAWindowNothingIsLaidOutOrDrawn)
{
    MemoryCanvas canvas(200, 200, RGB(10, 20, 30));
    CanvasWindow output(canvas.Context());
    TPort port;
    ASSERT_EQ(port.AttachWindow(&output), 1);
    TXYPlot plot(nullptr, 0, 0, 150, 150, 1);
    EXPECT_EQ(plot.GetPlotArea(), nullptr);
    EXPECT_EQ(plot.GetBackground(), nullptr);
    EXPECT_EQ(plot.GetCount(), 1);
    plot.Draw(&port);
    EXPECT_EQ(canvas.Count(RECT{0, 0, 200, 200}, RGB(10, 20, 30)), 200 * 200);
    port.DetachWindow();
}

class XYPlotDrawing : public testing::Test {
  protected:
    XYPlotDrawing() : Canvas(340, 240, RGB(0, 0, 0)), Output(Canvas.Context()), Window(1)
    {
        EXPECT_EQ(Port.AttachWindow(&Output), 1);
    }
    ~XYPlotDrawing() override { Port.DetachWindow(); }

    // A plot at (10, 10) to (310, 210) in distinct colours, one minor
    // division on each axis.
    std::unique_ptr<TXYPlot> ColouredPlot()
    {
        auto plot = std::make_unique<TXYPlot>(&Window, 10, 10, 310, 210, 1);
        plot->GetColor(TXYPlot::BackgroundColor).SetRGB(200, 220, 240);
        plot->GetColor(TXYPlot::BorderColor).SetRGB(255, 0, 0);
        plot->GetColor(TXYPlot::ChartColor).SetRGB(255, 255, 200);
        plot->GetColor(TXYPlot::XMajorColor).SetRGB(0, 0, 255);
        plot->GetColor(TXYPlot::YMajorColor).SetRGB(0, 160, 0);
        plot->EditSettings().XMinorDivisions = 1;
        plot->EditSettings().YMinorDivisions = 1;
        plot->GetTitle() = L"";
        plot->Rebuild();
        return plot;
    }

    MemoryCanvas Canvas;
    CanvasWindow Output;
    TPort Port;
    XYPlotWindow Window;
};

TEST_F(XYPlotDrawing, TheBackgroundShowsFrameChartGridAndLabels)
{
    const XYConfiguratorMode mode;
    const auto plot = ColouredPlot();
    plot->Draw(&Port);
    const TRectangle& area = *plot->GetPlotArea();
    const int left = area.Left() + 1;
    const int top = area.Top() + 1;
    const double xStep = (area.Right() - 1 - left) / 5.0;
    const double yStep = (area.Bottom() - 1 - top) / 5.0;

    EXPECT_EQ(Canvas.Pixel(5, 5), RGB(0, 0, 0));
    EXPECT_EQ(Canvas.Pixel(10, 100), RGB(255, 0, 0));
    EXPECT_EQ(Canvas.Pixel(12, 12), RGB(200, 220, 240));
    EXPECT_EQ(Canvas.Pixel(left + int(xStep / 2), top + int(yStep / 2)), RGB(255, 255, 200));
    EXPECT_EQ(Canvas.Pixel(left + int(xStep / 2), top), RGB(0, 160, 0));
    EXPECT_EQ(Canvas.Pixel(int(left + xStep), top + int(yStep / 2)), RGB(0, 0, 255));
    // Value labels on the left and below, none on the right.
    EXPECT_GT(Canvas.Count(RECT{11, area.Top() - 8, area.Left() - 1, area.Bottom() + 8},
                           [](COLORREF c) { return c == RGB(0, 0, 0); }),
              0);
    EXPECT_GT(Canvas.Count(RECT{area.Left(), area.Bottom() + 1, area.Right(), 209}, RGB(0, 0, 0)),
              0);
    EXPECT_EQ(Canvas.Count(RECT{area.Right() + 1, area.Top(), 309, area.Bottom()}, RGB(0, 0, 0)),
              0);
}

TEST_F(XYPlotDrawing, AnOpacityBelow255BlendsTheBackground)
{
    const XYConfiguratorMode mode;
    const auto plot = ColouredPlot();
    plot->SetOpacity(128);
    plot->Draw(&Port);
    const COLORREF blended = Canvas.Pixel(12, 12);
    EXPECT_NEAR(GetRValue(blended), 100, 12);
    EXPECT_NEAR(GetGValue(blended), 110, 12);
    EXPECT_NEAR(GetBValue(blended), 120, 12);
}

// 10 divisions of 4 on an inner area of 218 x 168: labels on both sides
// make both margins the side margin, and the height is chosen from the
// measured line height. No two lines share a pixel: down a column between
// the vertical lines the background shows every horizontal one at the row
// its step gives (double precision), along a row every vertical one at its
// column (single precision).
TEST(XYPlotLayout, SaneCountsPaintEveryLineAtItsPixel)
{
    const int lineHeight = XYMeasuredFont(14).first;
    XYPlotWindow window(1);
    // Inner area: (10 + 40 + 1, 10 + 30 + 1) to (310 - 40 - 1, 41 + 168).
    TXYPlot plot(&window, 10, 10, 310, 210 + 2 * lineHeight, 1);
    TXYPlotSettings& s = plot.EditSettings();
    s.XMajorDivisions = s.YMajorDivisions = 10;
    s.XMinorDivisions = s.YMinorDivisions = 4;
    s.LabelsOnRight = 1;
    plot.GetColor(TXYPlot::XMajorColor).SetRGB(0, 0, 255);
    plot.GetColor(TXYPlot::XMinorColor).SetRGB(255, 0, 255);
    plot.GetColor(TXYPlot::YMajorColor).SetRGB(0, 160, 0);
    plot.GetColor(TXYPlot::YMinorColor).SetRGB(255, 128, 0);
    plot.Rebuild();
    ASSERT_EQ(plot.GetPlotArea()->Left(), 50);
    ASSERT_EQ(plot.GetPlotArea()->Bottom(), 210);
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, plot.GetBackground());
    // The background's pixel (0, 0) is the plot's corner (10, 10).
    const TPixelAt pixel = [dc](int x, int y) { return GetPixel(dc, x - 10, y - 10); };
    EXPECT_EQ(ColorPositions(pixel, true, 52, 40, 210, RGB(0, 160, 0)),
              (std::vector<int>{41, 57, 74, 91, 108, 125, 141, 158, 175, 192, 209}));
    EXPECT_EQ(ColorPositions(pixel, true, 52, 40, 210, RGB(255, 128, 0)),
              (std::vector<int>{45,  49,  53,  62,  66,  70,  78,  83,  87,  95,
                                99,  104, 112, 116, 120, 129, 133, 137, 146, 150,
                                154, 162, 167, 171, 179, 183, 188, 196, 200, 204}));
    EXPECT_EQ(ColorPositions(pixel, false, 42, 50, 270, RGB(0, 0, 255)),
              (std::vector<int>{51, 72, 94, 116, 138, 160, 181, 203, 225, 247, 269}));
    EXPECT_EQ(ColorPositions(pixel, false, 42, 50, 270, RGB(255, 0, 255)),
              (std::vector<int>{56,  61,  67,  78,  83,  89,  100, 105, 110, 121,
                                127, 132, 143, 149, 154, 165, 170, 176, 187, 192,
                                198, 209, 214, 219, 230, 236, 241, 252, 258, 263}));
    SelectObject(dc, previous);
    DeleteDC(dc);
}

// The largest values the plot's dialog takes (every count INT_MAX, the X
// range the whole int range, the Y range the whole float range) lay out:
// down a column of the inner area every row shows a grid line's colour,
// none the chart's (rows are placed in double precision).
TEST(XYPlotLayout, LargestDialogValuesLayOutOneLinePerPixel)
{
    XYPlotWindow window(1);
    TXYPlot plot(&window, 10, 10, 310, 230, 1);
    TXYPlotSettings& s = plot.EditSettings();
    s.XMajorDivisions = s.YMajorDivisions = INT_MAX;
    s.XMinorDivisions = s.YMinorDivisions = INT_MAX;
    s.XMinimum = INT_MIN;
    s.XMaximum = INT_MAX;
    s.YMinimum = -FLT_MAX;
    s.YMaximum = FLT_MAX;
    for (const auto color : {TXYPlot::XMajorColor, TXYPlot::XMinorColor})
        plot.GetColor(color).SetRGB(0, 0, 255);
    for (const auto color : {TXYPlot::YMajorColor, TXYPlot::YMinorColor})
        plot.GetColor(color).SetRGB(0, 160, 0);
    ASSERT_TRUE(plot.Rebuild());
    ASSERT_NE(plot.GetBackground(), nullptr);
    const TRectangle& area = *plot.GetPlotArea();
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, plot.GetBackground());
    const TPixelAt pixel = [dc](int x, int y) { return GetPixel(dc, x - 10, y - 10); };
    const auto lined = [&](bool down, int at, int from, int to) {
        return ColorPositions(pixel, down, at, from, to, RGB(0, 0, 255)).size()
            + ColorPositions(pixel, down, at, from, to, RGB(0, 160, 0)).size();
    };
    const int left = area.Left() + 1;
    const int right = area.Right() - 1;
    const int top = area.Top() + 1;
    const int bottom = area.Bottom() - 1;
    EXPECT_EQ(lined(true, (left + right) / 2, top, bottom), std::size_t(bottom - top + 1));
    SelectObject(dc, previous);
    DeleteDC(dc);
}

// The legend line of the pen stands at the bottom left, one line height up,
// in the pen's colour; a text too long for any height down to 5 keeps the
// label font, with the line height of the last font tried.
TEST(XYPlotLegends, LinesInThePenColourWithTheFittedLineHeight)
{
    const struct {
        const char* Name;
        int Right;
        const char* ItemName;
        int FontHeight;
    } cases[] = {
        {"fits", 400, "Flow", 14},
        {"too long for height 5", 140, "A_very_long_item_name_that_fits_in_no_legend_font", 5},
    };
    XYPlotWindow window(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TXYPlot plot(&window, 0, 0, c.Right, 200, 1);
        BindXYPen(plot, 2, 3, c.ItemName, "Level");
        plot.EditPen(2).RuntimeLegend = 1;
        plot.EditPen(2).Color.SetRGB(255, 0, 0);
        plot.Rebuild();
        const int lineHeight = XYMeasuredFont(c.FontHeight).first;
        const HDC dc = CreateCompatibleDC(nullptr);
        const HGDIOBJ previous = SelectObject(dc, plot.GetBackground());
        const int y = 200 - lineHeight - 1 + lineHeight / 2;
        EXPECT_EQ(GetPixel(dc, 30, y), RGB(255, 0, 0));
        EXPECT_NE(GetPixel(dc, 60, y), RGB(255, 0, 0));
        SelectObject(dc, previous);
        DeleteDC(dc);
    }
}

// Run-time plotting on a window of the test's own: table values fill the
// pens' vectors and point lists.
class XYPlotValues : public testing::Test {
  protected:
    XYPlotValues() : Window("XY plot values", 5), Plot(&Window, 0, 0, 300, 200, 1)
    {
        BindXYPen(Plot, 1, 3, "X", "Y");
        Plot.GetPenXValue(1)->SetInUse(1);
    }

    static TValue IntegerTable(std::vector<int> elements)
    {
        auto table = std::make_unique<TIntegerTable>();
        table->Count = static_cast<std::int32_t>(elements.size());
        for (std::size_t i = 0; i < elements.size(); ++i)
            table->Elements[i] = elements[i];
        TValue value;
        value.SetIntegerTable(table.get());
        return value;
    }

    static TValue FloatTable(std::vector<float> elements)
    {
        auto table = std::make_unique<TFloatTable>();
        table->Count = static_cast<std::int32_t>(elements.size());
        for (std::size_t i = 0; i < elements.size(); ++i)
            table->Elements[i] = elements[i];
        TValue value;
        value.SetFloatTable(table.get(), true);
        return value;
    }

    KitDrawWindow Window;
    TXYPlot Plot;
};

TEST_F(XYPlotValues, TenElementsOnARangeOfEightFillEightPoints)
{
    EXPECT_EQ(Plot.FindPen(101), 1);
    EXPECT_EQ(Plot.FindPen(201), 1);
    EXPECT_EQ(Plot.FindPen(300), -1);
    Plot.OnTagValue(nullptr, IntegerTable({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), 101, 0, nullptr);
    ASSERT_NE(Plot.GetPenXValue(1)->GetValues(), nullptr);
    EXPECT_EQ(*Plot.GetPenXValue(1)->GetValues(), (std::vector<float>{0, 1, 2, 3, 4, 5, 6, 7}));
    Plot.OnTagValue(nullptr, FloatTable({1.5F, 2.5F, 3.5F}), 201, 0, nullptr);
    EXPECT_EQ(*Plot.GetPenYValue(1)->GetValues(),
              (std::vector<float>{1.5F, 2.5F, 3.5F, 0, 0, 0, 0, 0}));
    const TXYPlot::TPointList* points = Plot.GetPointList(1);
    ASSERT_NE(points, nullptr);
    ASSERT_EQ(points->size(), 8u);
    EXPECT_EQ((*points)[2], std::make_pair(2.0F, 3.5F));
    EXPECT_EQ((*points)[7], std::make_pair(7.0F, 0.0F));
    // A value of another type stores nothing.
    TValue number;
    number.SetFloat(4.0F);
    Plot.OnTagValue(nullptr, number, 101, 0, nullptr);
    EXPECT_EQ((*Plot.GetPenXValue(1)->GetValues())[0], 0.0F);
}

TEST_F(XYPlotValues, DroppedValues)
{
    const struct {
        const char* Name;
        void (*Prepare)(TXYPlot&);
        int Kind;
    } cases[] = {
        {"a table without a range", [](TXYPlot& p) { BindXYPen(p, 1, 3, "X", "Y", -1); }, 101},
        {"a pen not in use", [](TXYPlot& p) { p.GetPenXValue(1)->SetInUse(0); }, 101},
        {"no pen of the kind", [](TXYPlot&) {}, 150},
        {"not a table", [](TXYPlot&) {}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TXYPlot plot(&Window, 0, 0, 300, 200, 1);
        BindXYPen(plot, 1, 3, "X", "Y");
        plot.GetPenXValue(1)->SetInUse(1);
        c.Prepare(plot);
        TValue number;
        number.SetInteger(3);
        plot.OnTagValue(nullptr, c.Kind < 0 ? number : IntegerTable({1, 2, 3}),
                        c.Kind < 0 ? 101 : c.Kind, 0, nullptr);
        EXPECT_EQ(plot.GetPenXValue(1)->GetValues(), nullptr);
        EXPECT_EQ(plot.GetPointList(1), nullptr);
    }
}

// Points outside the range are pinned inside the plot area, their markers
// whole; an empty range puts them on the bottom (left) edge.
TEST_F(XYPlotValues, MarkersArePinnedInsideThePlotArea)
{
    Plot.EditPen(1).Width = 3;
    Plot.EditPen(1).Color.SetRGB(255, 0, 0);
    Plot.OnTagValue(nullptr, IntegerTable({500, -500}), 101, 0, nullptr);
    Plot.OnTagValue(nullptr, FloatTable({-10.0F, 1000.0F}), 201, 0, nullptr);
    const TRectangle& area = *Plot.GetPlotArea();
    const int left = area.Left() + 1;
    const int top = area.Top() + 1;
    const int right = area.Right() - 1;
    const int bottom = area.Bottom() - 1;
    MemoryCanvas canvas(300, 200, RGB(255, 255, 255));
    Plot.DrawPen(canvas.Context(), 1);
    // (500, -10): right and bottom; (-500, 1000): left and top.
    EXPECT_EQ(canvas.Pixel(right - 3, bottom - 3), RGB(255, 0, 0));
    EXPECT_EQ(canvas.Pixel(left + 3, top + 3), RGB(255, 0, 0));
    EXPECT_EQ(canvas.Pixel(right + 1, bottom + 1), RGB(255, 255, 255));

    Plot.EditSettings().XMaximum = Plot.GetSettings().XMinimum;
    Plot.EditSettings().YMaximum = Plot.GetSettings().YMinimum;
    Plot.OnTagValue(nullptr, IntegerTable({0, 0}), 101, 0, nullptr);
    Plot.OnTagValue(nullptr, FloatTable({0.0F, 0.0F}), 201, 0, nullptr);
    canvas.Fill(RGB(255, 255, 255));
    Plot.DrawPen(canvas.Context(), 1);
    EXPECT_EQ(canvas.Pixel(left + 3, bottom - 3), RGB(255, 0, 0));
    EXPECT_EQ(canvas.Count(RECT{0, 0, 300, top + 6}, RGB(255, 0, 0)), 0);
}

// At run time the plot draws its pens on a copy of the background; the
// configurator shows the background only.
TEST_F(XYPlotValues, RunTimeDrawingShowsThePoints)
{
    Plot.EditPen(1).Width = 4;
    Plot.EditPen(1).Color.SetRGB(0, 0, 255);
    Plot.OnTagValue(nullptr, IntegerTable({50}), 101, 0, nullptr);
    Plot.OnTagValue(nullptr, FloatTable({50.0F}), 201, 0, nullptr);
    MemoryCanvas canvas(300, 200, RGB(0, 0, 0));
    CanvasWindow output(canvas.Context());
    TPort port;
    ASSERT_EQ(port.AttachWindow(&output), 1);
    const RECT all{0, 0, 300, 200};
    {
        const XYConfiguratorMode mode;
        Plot.Draw(&port);
        EXPECT_EQ(canvas.Count(all, RGB(0, 0, 255)), 0);
    }
    Plot.Draw(&port);
    EXPECT_GT(canvas.Count(all, RGB(0, 0, 255)), 10);
    port.DetachWindow();
}

// An engine's status colours its pens once saved; a second status keeps
// the first saved colour, and the good status restores it.
TEST_F(XYPlotValues, EngineColoursAreSavedOnceAndRestored)
{
    BindXYPen(Plot, 4, 9, "A", "B");
    Plot.EditPen(1).Color.SetRGB(1, 2, 3);
    Plot.EditPen(4).Color.SetRGB(4, 5, 6);
    const COLORREF failure = OpenProjectEngineStatusColor(escCommFailure) & 0xFFFFFF;
    const COLORREF lastKnown = OpenProjectEngineStatusColor(escLastKnownValue) & 0xFFFFFF;

    Plot.ShowCommFailureColor(3);
    EXPECT_EQ(Plot.GetPen(1).Color.GetValue(), failure);
    EXPECT_EQ(Plot.GetPen(4).Color.GetValue(), RGB(4, 5, 6));
    Plot.ShowLastKnownValueColor(3);
    EXPECT_EQ(Plot.GetPen(1).Color.GetValue(), lastKnown);
    ASSERT_NE(Plot.GetSavedPenColor(1), nullptr);
    EXPECT_EQ(Plot.GetSavedPenColor(1)->GetValue(), RGB(1, 2, 3));
    EXPECT_EQ(Plot.GetSavedPenColor(4), nullptr);
    Plot.RestorePenColors(3);
    EXPECT_EQ(Plot.GetPen(1).Color.GetValue(), RGB(1, 2, 3));
    Plot.RestorePenColors(9);
    EXPECT_EQ(Plot.GetPen(4).Color.GetValue(), RGB(4, 5, 6));

    const TMMIColor grey(128, 128, 128);
    Plot.SetAllPenColors(&grey);
    for (int pen = 0; pen < TXYPlot::PenCount; ++pen)
        EXPECT_EQ(Plot.GetPen(pen).Color.GetValue(), RGB(128, 128, 128)) << pen;
    EXPECT_EQ(Plot.GetSavedPenColor(4)->GetValue(), RGB(4, 5, 6));
}

} // namespace
