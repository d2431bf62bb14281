// The XY plot's model and record: placement and its minimum size, the
// scaling rule, copies and equality, the report, the record with its
// version gates and the shared id counter, and hostile input.

#include "trends/UnlaidChartReads.h"
#include "trends/XYPlot.h"

#include "dynattr/DynObjInterface.h"
#include "foundation/system/ProgramMode.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/ReportBuffer.h"
#include "graphics/model/RuntimeData.h"
#include "graphics/model/RuntimeWindow.h"
#include "graphics/port/Clipboard.h"
#include "shapes/Rectangle.h"
#include "tags/Tag.h"

#include "support/FileVersionFixtures.h"
#include "support/GraphicPartBytes.h"
#include "support/HeapUse.h"
#include "support/StreamBytes.h"
#include "trends/XYPlotWindow.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <utility>

using namespace testing_support;

namespace {

using XYCorners = std::array<int, 4>;

// The order left, top, right, bottom matches the brace lists in the case tables, so one comparison
// covers the whole rectangle and a failure prints all four numbers.
XYCorners XYCornersOf(const TMathRect& r) { return {r.Left(), r.Top(), r.Right(), r.Bottom()}; }

// Dragged goes to the constructor unchanged; Placed is the rectangle the plot must end up with
// once its minimum size is applied.
struct XYPlacementCase {
    const char* Name;
    XYCorners Dragged;
    XYCorners Placed;
};

// The minimum is 120 wide and 90 high, applied to each axis on its own from the first corner. A
// click at (50, 60) becomes 50 + 120 = 170 and 60 + 90 = 150, while a drag 50 wide and 300 high
// grows in width alone. The height of 89 sits one below the limit.
const XYPlacementCase XYPlacementCases[] = {
    {"a click", {50, 60, 50, 60}, {50, 60, 170, 150}},
    {"too narrow", {0, 0, 50, 300}, {0, 0, 120, 300}},
    {"too low", {0, 0, 300, 89}, {0, 0, 300, 90}},
    {"large enough", {10, 20, 310, 220}, {10, 20, 310, 220}},
};

TEST(XYPlotModel, APlacedPlotKeepsItsMinimumSizeAndDefaults)
{
    XYPlotWindow window(7);
    for (const XYPlacementCase& c : XYPlacementCases) {
        SCOPED_TRACE(c.Name);
        const TXYPlot plot(&window, c.Dragged[0], c.Dragged[1], c.Dragged[2], c.Dragged[3], 1);
        EXPECT_EQ(XYCornersOf(plot), c.Placed);
        ASSERT_EQ(plot.GetCount(), 1);
        // The frame follows the enlarged rectangle, not the dragged one: for the click it runs
        // from (51, 61) to (169, 149).
        EXPECT_EQ(XYCornersOf(*plot.GetFrame()),
                  (XYCorners{c.Placed[0] + 1, c.Placed[1] + 1, c.Placed[2] - 1, c.Placed[3] - 1}));
    }
    const TXYPlot plot(&window, 0, 0, 300, 200, 1);
    EXPECT_EQ(plot.GetWindow(), &window);
    EXPECT_EQ(plot.GetWindowId(), 7);
    // All bits set marks a plot that has no id yet. The id counter hands one out when the plot is
    // first written, as the stream tests below check.
    EXPECT_EQ(plot.GetObjectId(), 0xFFFFFFFFu);
    EXPECT_STREQ(plot.GetTitle().GetText(), L"X Axis = <customize>. Y Axis = <customize>");
    // The values run in the same order as the nine colour pointers in XYPlotTail, so a changed
    // default has to be changed in both places.
    const std::pair<TXYPlot::TColorIndex, COLORREF> colours[] = {
        {TXYPlot::ChartColor, RGB(255, 255, 255)},      {TXYPlot::BorderColor, RGB(0, 0, 0)},
        {TXYPlot::XMajorColor, RGB(0, 0, 0)},           {TXYPlot::XMinorColor, RGB(192, 192, 192)},
        {TXYPlot::XLabelColor, RGB(0, 0, 0)},           {TXYPlot::YMajorColor, RGB(0, 0, 0)},
        {TXYPlot::YMinorColor, RGB(192, 192, 192)},     {TXYPlot::YLabelColor, RGB(0, 0, 0)},
        {TXYPlot::BackgroundColor, RGB(255, 255, 255)},
    };
    for (const auto& [index, value] : colours)
        EXPECT_EQ(plot.GetColor(index).GetValue(), value) << index;
    const TXYPlotSettings& s = plot.GetSettings();
    EXPECT_EQ(s.Inset, 1);
    EXPECT_EQ(s.XMajorDivisions, 5);
    EXPECT_EQ(s.YMinorDivisions, 2);
    EXPECT_EQ(s.YMaximum, 100.0F);
    EXPECT_EQ(s.XMaximum, 100);
    EXPECT_EQ(s.LabelFontHeight, 14);
    EXPECT_EQ(s.SideMargin, 40);
    EXPECT_EQ(s.TopMargin, 30);
    // Packing the four flags into an array compares them at once, in the order left, right, top,
    // bottom: a new plot labels its left and bottom edges.
    EXPECT_EQ((std::array{s.LabelsOnLeft, s.LabelsOnRight, s.LabelsOnTop, s.LabelsOnBottom}),
              (std::array{1, 0, 0, 1}));
    EXPECT_EQ(s.AllowRangeChange, 1);
    for (int pen = 0; pen < TXYPlot::PenCount; ++pen) {
        EXPECT_EQ(plot.GetPen(pen).Width, 1);
        EXPECT_EQ(plot.GetPen(pen).RuntimeLegend, 0);
        EXPECT_EQ(plot.GetPen(pen).ConnectingLines, 0);
        // X values are numbered from 100 and Y values from 200, so pen 3 has the ids 103 and 203.
        // The plot finds the pen for an incoming tag value by these numbers, so they must stay
        // distinct across both axes.
        EXPECT_EQ(plot.GetPenXValue(pen)->GetId(), 100 + pen);
        EXPECT_EQ(plot.GetPenYValue(pen)->GetAxis(), 'Y');
        EXPECT_EQ(plot.GetPenYValue(pen)->GetOwner(), &plot);
    }
    EXPECT_STREQ(plot.GetTypeLabel(), "XYPlot");
    EXPECT_EQ(plot.IsA(), 11053);
    EXPECT_EQ(plot.CanRotate(), 0);
}

// Before is the placed rectangle, the two percentages go to ScaleBy, and After is the expected
// result with the first corner held in place.
struct XYScaleCase {
    const char* Name;
    XYCorners Before;
    int XPercent;
    int YPercent;
    XYCorners After;
};

// 150 high at 50 % gives 75; the minimum rule then scales by 9050 / 75 =
// 120 % to 90. 150 wide at 50 % gives 75, then 12050 / 75 = 160 % to 120.
const XYScaleCase XYScaleCases[] = {
    {"height", {0, 0, 200, 150}, 100, 50, {0, 0, 200, 90}},
    {"width", {0, 0, 150, 200}, 50, 100, {0, 0, 120, 200}},
    {"large enough stays", {10, 10, 410, 310}, 50, 50, {10, 10, 210, 160}},
    // Scaled to nothing: the minimum directly, no division by zero.
    {"one percent", {0, 0, 200, 150}, 1, 1, {0, 0, 120, 90}},
};

// Scaling can push a plot below the size its constructor enforces, so ScaleBy has to apply the 120
// x 90 minimum again. Each case also checks that the plot is still laid out and holds a single
// frame afterwards.
TEST(XYPlotModel, ScalingKeepsTheMinimumSize)
{
    XYPlotWindow window(1);
    for (const XYScaleCase& c : XYScaleCases) {
        SCOPED_TRACE(c.Name);
        TXYPlot plot(&window, c.Before[0], c.Before[1], c.Before[2], c.Before[3], 1);
        plot.ScaleBy(c.XPercent, c.YPercent);
        const XYCorners after = XYCornersOf(plot);
        EXPECT_EQ(after[0], c.After[0]);
        EXPECT_EQ(after[1], c.After[1]);
        // The second corner may be off by one because the percentages are whole numbers and the
        // divisions drop fractions: 9050 / 75 is 120.67 but counts as 120. The first corner is
        // compared exactly.
        EXPECT_NEAR(after[2], c.After[2], 1);
        EXPECT_NEAR(after[3], c.After[3], 1);
        EXPECT_EQ(plot.GetCount(), 1);
        ASSERT_NE(plot.GetPlotArea(), nullptr);
    }
}

// Several operations run on one plot in sequence, so each starts from the state the last one left.
// A frame added without removing the old one would show up as a count above 1.
TEST(XYPlotModel, RebuildsFlipsAndTheFrameCornerKeepOneFrame)
{
    XYPlotWindow window(1);
    TXYPlot plot(&window, 10, 10, 310, 210, 1);
    plot.Rebuild();
    plot.Rebuild();
    EXPECT_EQ(plot.GetCount(), 1);
    EXPECT_EQ(XYCornersOf(plot), (XYCorners{10, 10, 310, 210}));
    plot.FlipHorizontal(TMMIPoint(0, 0));
    plot.FlipVertical(TMMIPoint(0, 0));
    EXPECT_EQ(plot.GetCount(), 1);
    // The flips mirror about the origin, which moves the plot, so the size is checked here instead
    // of the corners.
    EXPECT_EQ(plot.Width(), 300);
    EXPECT_EQ(plot.Height(), 200);
    // The target is taken relative to the current left and top because the flips have moved the
    // plot. The given point is the frame's corner, and the plot's own corner lies one unit beyond
    // it: left + 401 for the frame gives left + 402 for the plot.
    const TMMIPoint corner(plot.Left() + 401, plot.Top() + 251);
    plot.SetFrameCorner(&corner);
    EXPECT_EQ(plot.Right(), corner.X + 1);
    EXPECT_EQ(plot.Bottom(), corner.Y + 1);
    // Moving must carry the frame along with the plot, so the one-unit gap between them still
    // holds afterwards.
    plot.MoveBy(TMMIPoint(5, 7));
    EXPECT_EQ(plot.GetFrame()->Left(), plot.Left() + 1);
}

TEST(XYPlotModel, CopiesAreEqualWhateverTheirIdsCornersAndLayout)
{
    XYPlotWindow window(4);
    TXYPlot plot(&window, 0, 0, 300, 200, 1);
    plot.SetObjectId(9);
    plot.GetPenXValue(2)->SetInUse(1);
    plot.EditPen(2).ConnectingLines = 1;
    const std::unique_ptr<TGraphic> copy(plot.Clone());
    auto& clone = static_cast<TXYPlot&>(*copy);
    EXPECT_EQ(clone.GetObjectId(), 9u);
    EXPECT_EQ(clone.GetWindowId(), 4);
    EXPECT_EQ(clone.GetPenXValue(2)->IsInUse(), 1);
    // Each pen value points back to its plot. A copy has to point its values at itself, or they
    // would still refer to the source plot and dangle once that is destroyed.
    EXPECT_EQ(clone.GetPenXValue(2)->GetOwner(), &clone);
    EXPECT_EQ(XYCornersOf(clone), XYCornersOf(plot));
    EXPECT_TRUE(clone.IsEqual(plot));

    using Change = std::function<void(TXYPlot&)>;
    // Each entry changes one property on a fresh clone, so a failure names the property that the
    // comparison misses. A property added to the plot's equality belongs in this table.
    const std::pair<const char*, Change> unequal[] = {
        {"title", [](TXYPlot& p) { p.GetTitle() = L"Other"; }},
        {"colour", [](TXYPlot& p) { p.GetColor(TXYPlot::BackgroundColor).SetRGB(1, 2, 3); }},
        {"divisions", [](TXYPlot& p) { p.EditSettings().YMinorDivisions = 4; }},
        {"Y maximum", [](TXYPlot& p) { p.EditSettings().YMaximum = 100.5F; }},
        {"X minimum", [](TXYPlot& p) { p.EditSettings().XMinimum = -1; }},
        {"label flag", [](TXYPlot& p) { p.EditSettings().LabelsOnTop = 1; }},
        {"range change", [](TXYPlot& p) { p.EditSettings().AllowRangeChange = 0; }},
        {"legend", [](TXYPlot& p) { p.EditPen(5).RuntimeLegend = 1; }},
        {"pen width", [](TXYPlot& p) { p.EditPen(0).Width = 3; }},
        {"pen colour", [](TXYPlot& p) { p.EditPen(1).Color.SetRGB(255, 0, 0); }},
        {"in use", [](TXYPlot& p) { p.GetPenYValue(4)->SetInUse(1); }},
    };
    for (const auto& [name, change] : unequal) {
        SCOPED_TRACE(name);
        const std::unique_ptr<TGraphic> other(plot.Clone());
        change(static_cast<TXYPlot&>(*other));
        EXPECT_FALSE(other->IsEqual(plot));
    }
    // These properties do not take part in equality, although the record stores several of them.
    // Two plots can therefore compare equal and still be drawn with different margins or font
    // heights, so equality alone does not prove that a copy or a read kept everything.
    const std::pair<const char*, Change> equal[] = {
        {"ids", [](TXYPlot& p) { p.SetObjectId(1); }},
        {"corners", [](TXYPlot& p) { p.MoveBy(TMMIPoint(30, 40)); }},
        {"inset", [](TXYPlot& p) { p.EditSettings().Inset = 4; }},
        {"label step", [](TXYPlot& p) { p.EditSettings().XLabelStep = 2; }},
        {"label style", [](TXYPlot& p) { p.EditSettings().LabelStyle = 1; }},
        {"font height", [](TXYPlot& p) { p.EditSettings().LabelFontHeight = 20; }},
        {"margins", [](TXYPlot& p) { p.EditSettings().SideMargin = 10; }},
    };
    for (const auto& [name, change] : equal) {
        SCOPED_TRACE(name);
        const std::unique_ptr<TGraphic> other(plot.Clone());
        change(static_cast<TXYPlot&>(*other));
        EXPECT_TRUE(other->IsEqual(plot));
    }
    // A default-constructed plot has no frame, unlike a placed one, which holds one member.
    // Copying from null must leave it that way.
    TXYPlot empty;
    empty.CopyFrom(nullptr);
    EXPECT_EQ(empty.GetCount(), 0);
}

// The paste and the window's attach steps give a plot its window anew, and
// the plot lays itself out on it.
TEST(XYPlotModel, APastedPlotTakesTheWindow)
{
    // Without a window there is nothing to lay out on, so the plot area and background checked
    // after binding can only come from the binding itself.
    TXYPlot plot(nullptr, 0, 0, 300, 200, 1);
    EXPECT_EQ(plot.GetPlotArea(), nullptr);
    EXPECT_EQ(plot.GetBackground(), nullptr);
    TPicture group(1);
    group.Add(plot.Clone());
    XYPlotWindow window(6);
    // The plot sits inside a group, so the binding has to reach the group's members and not just
    // the picture it is given.
    BindPicturesToWindow(&group, &window);
    const auto* pasted = static_cast<const TXYPlot*>(group.At(0));
    EXPECT_EQ(pasted->GetWindow(), &window);
    EXPECT_EQ(pasted->GetWindowId(), 6);
    EXPECT_NE(pasted->GetPlotArea(), nullptr);
    EXPECT_NE(pasted->GetBackground(), nullptr);
}

// A run-time window that is also a draw window.
class XYRunWindow : public TRuntimeWindow, public XYPlotWindow {
  public:
    // The id 8 differs from the ids used by the other windows here, so finding it in the plot
    // shows that it was taken from this window.
    XYRunWindow() : XYPlotWindow(8) {}
    // Both overrides are stubs: preparing the plot and computing its extent must work with no
    // graph space present.
    const TGraphSpace* GetGraphSpace() const override { return nullptr; }
    void InvalidateAll() override {}
};

// Run-mode preparation takes the run-time window as the plot's window and
// lays the plot out on it; the extent is the plot's bounds.
TEST(XYPlotModel, RunModePreparationTakesTheWindowAndTheBounds)
{
    TXYPlot plot(nullptr, 20, 30, 320, 230, 1);
    XYRunWindow window;
    plot.PrepareRuntime(&window);
    // The window has two base classes, whose parts lie at different addresses. The cast selects
    // the draw-window part, which is the pointer the plot keeps.
    EXPECT_EQ(plot.GetWindow(), static_cast<TDrawWindowRef*>(&window));
    EXPECT_EQ(plot.GetWindowId(), 8);
    EXPECT_NE(plot.GetBackground(), nullptr);
    plot.ComputeRuntimeExtent();
    const TRuntimeDataMembers* data = plot.GetRuntimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(XYCornersOf(data->Extent), XYCornersOf(plot));
}

// WriteReport has no parameter for its target and writes to the global buffer, so the buffer must
// exist before the call. The text is copied into a string before the reset frees it, and a null
// text becomes an empty string.
std::wstring XYPlotReport(const TXYPlot& plot)
{
    gReportBuffer = std::make_unique<THugeBufferW>(4096, 2.0F);
    plot.WriteReport();
    std::wstring text = gReportBuffer->GetText() != nullptr ? gReportBuffer->GetText() : L"";
    gReportBuffer.reset();
    return text;
}

TEST(XYPlotModel, TheReportListsThePensInUseByPosition)
{
    XYPlotWindow window(1);
    TXYPlot plot(&window, 0, 0, 300, 200, 1);
    plot.GetTitle() = L"Flow";
    std::wstring report = XYPlotReport(plot);
    // No pen is in use yet, so the report must end after the label flags. X limits print as whole
    // numbers and Y limits with six decimals, since the settings hold them as integers and floats.
    const std::wstring expected =
        L"Title                         : Flow\r\n"
        L"Border Color                  : Red = 0, Green = 0, Blue = 0\r\n"
        L"Chart Color                   : Red = 255, Green = 255, Blue = 255\r\n"
        L"Background Color              : Red = 255, Green = 255, Blue = 255\r\n"
        L"Allow Range Change in Runtime : Yes\r\n\r\n"
        L"X-Axis Info\r\n"
        L"Major Divisions               : 5\r\n"
        L"Major Divisions Color         : Red = 0, Green = 0, Blue = 0\r\n"
        L"Minor Divisions               : 2\r\n"
        L"Minor Divisions Color         : Red = 192, Green = 192, Blue = 192\r\n"
        L"Minimum Value                 : 0\r\n"
        L"Maximum Value                 : 100\r\n"
        L"Labels on Left                : Yes\r\n"
        L"Labels on Right               : No\r\n"
        L"\r\nY-Axis Info\r\n"
        L"Major Divisions               : 5\r\n"
        L"Major Divisions Color         : Red = 0, Green = 0, Blue = 0\r\n"
        L"Minor Divisions               : 2\r\n"
        L"Minor Divisions Color         : Red = 192, Green = 192, Blue = 192\r\n"
        L"Minimum Value                 : 0.000000\r\n"
        L"Maximum Value                 : 100.000000\r\n"
        L"Labels on Top                 : No\r\n"
        L"Labels on Bottom              : Yes\r\n";
    // Whatever the report puts before the title line is skipped, and everything from there to the
    // end must match exactly. The assertion has to come first, because substr throws when given
    // npos.
    const std::size_t at = report.find(L"Title ");
    ASSERT_NE(at, std::wstring::npos) << report;
    EXPECT_EQ(report.substr(at), expected);

    // The report numbers pens from 1 while the code counts from 0, so pens 1 and 4 appear as Plot
    // 2 and Plot 5. Marking the X value as in use is enough to list a pen.
    for (const int pen : {1, 4})
        plot.GetPenXValue(pen)->SetInUse(1);
    plot.EditPen(4).RuntimeLegend = 1;
    plot.EditPen(4).Width = 3;
    report = XYPlotReport(plot);
    EXPECT_EQ(report.find(L"Plot 1\r\n"), std::wstring::npos);
    EXPECT_NE(report.find(L"\r\nPlot 2\r\n=====\r\n"), std::wstring::npos);
    EXPECT_NE(report.find(L"\r\nPlot 5\r\n=====\r\n"
                          L"Pen Color                     : Red = 0, Green = 0, Blue = 0\r\n"
                          L"Pen Width                     : 3\r\n"
                          L"Runtime Legends               : Yes\r\n"
                          L"Show Connecting Lines         : No\r\n"),
              std::wstring::npos)
        << report;
}

class XYPlotStream : public FileVersionFixture {
  protected:
    // The id counter is shared by all plots, so each test resets it to 10. The first new plot
    // written then gets 11, whatever ran before. The window's id of 3 is the one that XYPlotTail
    // writes.
    XYPlotStream() : Window(3), Windows(Window) { TXYPlot::SetIdCounter(10); }
    // Configurator mode is global. Resetting it here covers a test that leaves early through a
    // failed assertion, so the mode cannot leak into the next one.
    ~XYPlotStream() override { SetConfiguratorMode(false); }

    std::unique_ptr<TXYPlot> PlacedPlot()
    {
        auto plot = std::make_unique<TXYPlot>(&Window, 0, 0, 300, 200, 1);
        plot->GetTitle() = L"Flow";
        return plot;
    }

    // The record of a value alone, without the stream's prefix.
    static Bytes XYValueRecord(const TXYValue* value)
    {
        // Every separately written stream starts with the same prefix. It is cut off so that the
        // record can be placed in the middle of a larger one.
        const Bytes written = Written([value](owl::opstream& os) { os << value; });
        return Bytes(written.begin() + static_cast<std::ptrdiff_t>(Prefix.size()), written.end());
    }

    // The plot's data after the graphic part: the title as given, the
    // default colours, settings and label flags, the ids, and the pens'
    // values as given.
    static Bytes XYPlotTail(const TXYPlot& plot, const Bytes& title, const Bytes& yRange,
                            std::uint32_t objectId, bool valuesStored, bool linesStored)
    {
        // The order of the parts is the file format. Both ranges store the maximum before the
        // minimum, so X appears as 100, 0. Then come the label style 0, the font height 14, the
        // margins 40 and 30, the object id and the window id 3. The last four words are the label
        // flags.
        Bytes tail =
            Concat({title, ColorPointer(255, 255, 255), ColorPointer(0, 0, 0),
                    ColorPointer(0, 0, 0), ColorPointer(192, 192, 192), ColorPointer(0, 0, 0),
                    ColorPointer(0, 0, 0), ColorPointer(192, 192, 192), ColorPointer(0, 0, 0),
                    ColorPointer(255, 255, 255), Words({1, 5, 2, 1, 5, 2, 1}), yRange,
                    Words({100, 0, 0, 14, 40, 30, objectId, 3, 1, 1, 0, 0, 1})});
        // Each pen stores its legend flag, its X and Y values, its width and its colour. The pen
        // colour is embedded as a record, while the plot's own colours are written as pointers.
        for (int pen = 0; pen < TXYPlot::PenCount; ++pen)
            tail = Concat({tail, Word32(0),
                           valuesStored ? XYValueRecord(plot.GetPenXValue(pen)) : NullPointer,
                           valuesStored ? XYValueRecord(plot.GetPenYValue(pen)) : NullPointer,
                           Word32(1), ColorRecord(0, 0, 0)});
        // The connecting-line flags follow after all the pens, one word for each, instead of
        // sitting inside the pen entries. A record without them simply ends earlier.
        if (linesStored)
            tail = Concat({tail, Words({0, 0, 0, 0, 0, 0})});
        return tail;
    }

    // Builds a record for a given file version from the plot's graphic part and a tail put
    // together by hand, so the tests can read older layouts and ids of their own choosing.
    static Bytes XYPlotBytes(const TXYPlot& plot, const char* version, const Bytes& tail)
    {
        return Concat(
            {Prefix, NewRecord("TXYPlot", Concat({GraphicPartAsOf(plot, version), tail}))});
    }

    XYPlotWindow Window;
    XYPlotWindowSet Windows;
};

TEST_F(XYPlotStream, WritesItsRecordByteForByteAndReadsItBack)
{
    SetFileVersion("A8.10a");
    const auto plot = PlacedPlot();
    // The graphic part is written before the plot takes its id.
    const Bytes graphicPart = GraphicPartAsOf(*plot, "A8.10a");
    const Bytes written =
        Written([&plot](owl::opstream& os) { os << static_cast<const TXYPlot*>(plot.get()); });
    // A new plot takes the next id when it is first written.
    EXPECT_EQ(plot->GetObjectId(), 11u);
    const Bytes range = Concat({FloatBytes(100.0F), FloatBytes(0.0F)});
    const Bytes expected = Concat(
        {Prefix,
         NewRecord("TXYPlot",
                   Concat({graphicPart,
                           XYPlotTail(*plot, WidePointer(L"Flow"), range, 11, true, true)}))});
    EXPECT_EQ(Hex(written), Hex(expected));

    // The read uses the bytes built by hand, not the ones just written, so a mistake shared by
    // writer and reader cannot cancel itself out.
    const auto read = ReadDamagedPointer<TXYPlot>(expected);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(*plot));
    EXPECT_EQ(read->GetObjectId(), 11u);
    EXPECT_EQ(read->GetWindowId(), 3);
    EXPECT_EQ(XYCornersOf(*read), XYCornersOf(*plot));
    EXPECT_EQ(read->GetCount(), 1);
    EXPECT_EQ(read->GetPenXValue(0)->GetOwner(), read.get());
    ExpectEveryCutFails<TXYPlot>(expected);
}

// A plot read while charts are read unlaid (a window file only checked)
// builds neither frame nor background; read otherwise it does.
TEST_F(XYPlotStream, AnUnlaidReadBuildsNoBackground)
{
    SetFileVersion("A8.10a");
    const auto plot = PlacedPlot();
    const Bytes written =
        Written([&plot](owl::opstream& os) { os << static_cast<const TXYPlot*>(plot.get()); });
    {
        // Unlaid reading lasts as long as this object lives. The inner block ends it before the
        // second read, which must lay the plot out as usual.
        const TUnlaidChartReads unlaid;
        const auto read = ReadDamagedPointer<TXYPlot>(written);
        ASSERT_NE(read, nullptr);
        EXPECT_TRUE(read->IsEqual(*plot));
        EXPECT_EQ(read->GetFrame(), nullptr);
        EXPECT_EQ(read->GetBackground(), nullptr);
    }
    const auto read = ReadDamagedPointer<TXYPlot>(written);
    ASSERT_NE(read, nullptr);
    EXPECT_NE(read->GetFrame(), nullptr);
}

TEST_F(XYPlotStream, NewPlotsTakeConsecutiveIdsAndAReadRaisesTheCounter)
{
    SetFileVersion("A8.10a");
    const auto first = PlacedPlot();
    const auto second = PlacedPlot();
    // Ids are given in the order of writing, so with the counter at 10 the first plot gets 11 and
    // the second 12.
    Written([&](owl::opstream& os) {
        os << static_cast<const TXYPlot*>(first.get()) << static_cast<const TXYPlot*>(second.get());
    });
    EXPECT_EQ(first->GetObjectId(), 11u);
    EXPECT_EQ(second->GetObjectId(), 12u);

    const Bytes range = Concat({FloatBytes(100.0F), FloatBytes(0.0F)});
    // The stored id of 40 lies well above the counter's 12, so a read that raises the counter is
    // easy to tell from one that leaves it alone.
    const Bytes stored = XYPlotBytes(
        *first, "A8.10a", XYPlotTail(*first, WidePointer(L"Flow"), range, 40, true, true));
    // Only the configurator counts the ids it reads.
    ASSERT_NE(ReadDamagedPointer<TXYPlot>(stored), nullptr);
    EXPECT_EQ(TXYPlot::GetIdCounter(), 12u);
    SetConfiguratorMode(true);
    ASSERT_NE(ReadDamagedPointer<TXYPlot>(stored), nullptr);
    // The counter holds the last id used, not the next free one. After 40 has been read it stands
    // at 40, and the next new plot takes 41.
    EXPECT_EQ(TXYPlot::GetIdCounter(), 40u);
    const auto added = PlacedPlot();
    Written([&added](owl::opstream& os) { os << static_cast<const TXYPlot*>(added.get()); });
    EXPECT_EQ(added->GetObjectId(), 41u);
}

// The three flags say how a record of the version is stored: a narrow title, a Y range in whole
// numbers, and connecting-line flags at its end.
struct XYGateCase {
    const char* Version;
    bool NarrowTitle;
    bool WholeRange;
    bool LinesStored;
};

// Versions stand on both sides of each change: the title turns wide between A8.5n and A8.5o, the
// range turns to floats between A8.3m and A8.3n, and the line flags appear between A5.0b and
// A5.0c.
const XYGateCase XYGateCases[] = {
    {"A8.10a", false, false, true}, {"A8.5o", false, false, true}, {"A8.5n", true, false, true},
    {"A8.3n", true, false, true},   {"A8.3m", true, true, true},   {"A5.0c", true, true, true},
    {"A5.0b", true, true, false},
};

// The values of these records are null, which reads as new values.
TEST_F(XYPlotStream, VersionGatesOfTitleRangeAndConnectingLines)
{
    for (const XYGateCase& c : XYGateCases) {
        SCOPED_TRACE(c.Version);
        SetFileVersion(c.Version);
        const auto plot = PlacedPlot();
        const Bytes title =
            c.NarrowTitle ? VantikStringPointer("Old title", 16) : WidePointer(L"Old title");
        // The cast keeps the bit pattern of -50, which the reader must take as signed. The float
        // range uses fractions, 250.5 and -50.25, so a value passed through an integer would be
        // noticed.
        const Bytes range = c.WholeRange ? Words({250, static_cast<std::uint32_t>(-50)})
                                         : Concat({FloatBytes(250.5F), FloatBytes(-50.25F)});
        const auto read = ReadDamagedPointer<TXYPlot>(XYPlotBytes(
            *plot, c.Version, XYPlotTail(*plot, title, range, 5, false, c.LinesStored)));
        ASSERT_NE(read, nullptr);
        EXPECT_STREQ(read->GetTitle().GetText(), L"Old title");
        EXPECT_EQ(read->GetSettings().YMaximum, c.WholeRange ? 250.0F : 250.5F);
        EXPECT_EQ(read->GetSettings().YMinimum, c.WholeRange ? -50.0F : -50.25F);
        for (int pen = 0; pen < TXYPlot::PenCount; ++pen) {
            // Records without the flags read as having connecting lines on, unlike a newly placed
            // plot, where they are off.
            EXPECT_EQ(read->GetPen(pen).ConnectingLines, c.LinesStored ? 0 : 1);
            ASSERT_NE(read->GetPenXValue(pen), nullptr);
            EXPECT_EQ(read->GetPenYValue(pen)->GetId(), 200 + pen);
        }
    }
}

// Null title and colours, and zero counts a dialog would refuse, read and
// lay out without failing: the title is empty, the colours the placed
// plot's, the counts as stored.
TEST_F(XYPlotStream, NullsAndZeroCountsReadAsDefaults)
{
    SetFileVersion("A8.10a");
    const auto plot = PlacedPlot();
    Bytes tail = Concat({NullPointer});
    for (int i = 0; i < TXYPlot::ColorCount; ++i)
        tail = Concat({tail, NullPointer});
    // Besides the zero counts, both limits of each range are equal, 5 and 5 for Y and 7 and 7 for
    // X, and all four label sides are on. Layout therefore meets zero divisions and empty ranges
    // at once.
    tail = Concat({tail, Words({0, 0, 0, 0, 0, 0, 0}), FloatBytes(5.0F), FloatBytes(5.0F),
                   Words({7, 7, 0, 14, 40, 30, 8, 3, 1, 1, 1, 1, 1})});
    for (int pen = 0; pen < TXYPlot::PenCount; ++pen)
        tail = Concat({tail, Word32(1), NullPointer, NullPointer, Word32(0), ColorRecord(0, 0, 0)});
    tail = Concat({tail, Words({1, 1, 1, 1, 1, 1})});
    const auto read = ReadDamagedPointer<TXYPlot>(XYPlotBytes(*plot, "A8.10a", tail));
    ASSERT_NE(read, nullptr);
    // An empty title may return a null text pointer, so null is mapped to an empty string before
    // the comparison.
    EXPECT_STREQ(read->GetTitle().GetText() != nullptr ? read->GetTitle().GetText() : L"", L"");
    EXPECT_EQ(read->GetColor(TXYPlot::ChartColor).GetValue(), RGB(255, 255, 255));
    EXPECT_EQ(read->GetColor(TXYPlot::YMinorColor).GetValue(), RGB(192, 192, 192));
    EXPECT_EQ(read->GetSettings().XMajorDivisions, 0);
    EXPECT_NE(read->GetPlotArea(), nullptr);
    EXPECT_NE(read->GetBackground(), nullptr);
    EXPECT_FALSE(XYPlotReport(*read).empty());
}

// The case table holds plain function pointers, which cannot carry a captured value. As a template
// argument, the count becomes part of the function itself.
template <int Count>
void SetXYCounts(TXYPlot& plot)
{
    TXYPlotSettings& s = plot.EditSettings();
    s.XMajorDivisions = s.XMinorDivisions = s.YMajorDivisions = s.YMinorDivisions = Count;
}

// Damage alters a valid plot before it is written, and Reads tells whether the resulting record
// must load or be refused.
struct DamagedXYCase {
    const char* Name;
    void (*Damage)(TXYPlot&);
    bool Reads;
};

// Corners and settings as a damaged file holds them, on the 300 x 200 plot.
const DamagedXYCase DamagedXYCases[] = {
    {"margin past the width", [](TXYPlot& p) { p.EditSettings().SideMargin = 1000; }, true},
    {"side margins at INT_MAX",
     [](TXYPlot& p) {
         // Labels on the right make the right margin use the side margin too, so both sides hold
         // INT_MAX and adding them would overflow an int.
         p.EditSettings().SideMargin = INT_MAX;
         p.EditSettings().LabelsOnRight = 1;
     },
     false},
    {"top margin at INT_MIN", [](TXYPlot& p) { p.EditSettings().TopMargin = INT_MIN; }, false},
    {"inset at INT_MAX", [](TXYPlot& p) { p.EditSettings().Inset = INT_MAX; }, false},
    {"corner at INT_MAX", [](TXYPlot& p) { p.SetCorners(INT_MAX, 0, 300, 200); }, false},
    {"corner at INT_MIN", [](TXYPlot& p) { p.SetCorners(0, 0, 300, INT_MIN); }, false},
    // The background's origin moves to the first corner.
    {"first corner at INT_MIN",
     [](TXYPlot& p) { p.SetCorners(INT_MIN, 0, INT_MIN + 300, 200); }, false},
    // Corners that fit the int range but no window.
    {"two billion rows high", [](TXYPlot& p) { p.SetCorners(0, 0, 300, 2000000000); }, false},
    {"two billion columns wide", [](TXYPlot& p) { p.SetCorners(0, 0, 2000000000, 200); }, false},
    {"a column wider than a window", [](TXYPlot& p) { p.SetCorners(0, 0, 32768, 200); }, false},
    {"as wide as a window", [](TXYPlot& p) { p.SetCorners(0, 0, 32767, 200); }, true},
    {"counts of 65,536", SetXYCounts<65536>, true},
    {"counts of 2^30", SetXYCounts<(1 << 30)>, true},
    // Margins and insets that move the grid's edges outwards, or past each
    // other, by more than a window: its rows and columns would follow them.
    {"a top margin moving the plot out past a window",
     [](TXYPlot& p) { p.EditSettings().TopMargin = -40000; }, false},
    {"side margins crossing by more than a window",
     [](TXYPlot& p) {
         // On a plot 300 wide the left edge moves to 40000 and the right edge to 300 - 40000 =
         // -39700, so they cross by 79700, far past the 32767 that still reads as a width.
         p.EditSettings().SideMargin = 40000;
         p.EditSettings().LabelsOnRight = 1;
     },
     false},
    {"an inset moving the grid out past a window",
     [](TXYPlot& p) { p.EditSettings().Inset = -20000; }, false},
    {"an inset moving the grid out within a window",
     [](TXYPlot& p) { p.EditSettings().Inset = -100; }, true},
};

// Read with its window (laid out and painted) and while charts are read
// unlaid (only measured), each record reads or fails alike; repeated reads
// leave nothing allocated.
TEST_F(XYPlotStream, DamagedGeometryAndCountsReadOrFailTheRead)
{
    SetFileVersion("A8.10a");
    for (const DamagedXYCase& c : DamagedXYCases) {
        SCOPED_TRACE(c.Name);
        const auto plot = PlacedPlot();
        // The values are changed after construction and written without a rebuild, so the damaged
        // geometry is first laid out when the record is read.
        c.Damage(*plot);
        const Bytes written =
            Written([&plot](owl::opstream& os) { os << static_cast<const TXYPlot*>(plot.get()); });
        {
            const TUnlaidChartReads unlaid;
            EXPECT_EQ(ReadDamagedPointer<TXYPlot>(written) != nullptr, c.Reads);
        }
        const auto read = ReadDamagedPointer<TXYPlot>(written);
        ASSERT_EQ(read != nullptr, c.Reads);
        if (read) {
            EXPECT_NE(read->GetBackground(), nullptr);
        }
        // Refused records are measured as well, so a read that gives up partway must free what it
        // had already built. The limit covers the growth over ten reads together, leaving a little
        // room for unrelated allocations.
        EXPECT_LT(HeapGrowthOver(10, [&] { ReadDamagedPointer<TXYPlot>(written); }), 16 * 1024);
    }
}

} // namespace
