/*
 * Tests the SuperTrend object in memory: its defaults, its copies and their comparison, the size
 * and host rules of its constructors, the frame that is its one group member, and what Draw does
 * with and without a window. The tests make a SuperTrend, change, copy or draw it, and compare
 * getters or corners with plain numbers. ConfiguredSuperTrend supplies the source for the tests of
 * full copies and of the item set. Order matters for the frame: it is null until CreateToolbar
 * runs, and in the runtime role a second run leaves the first frame in place.
 */
#include "trends/SuperTrend.h"

#include "foundation/text/StringResource.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIPen.h"
#include "graphics/port/Port.h"
#include "logs/FileAccessA.h"
#include "owl/Window.h"
#include "shapes/MMIRegion.h"
#include "shapes/Rectangle.h"

#include "support/CanvasWindow.h"
#include "support/MemoryCanvas.h"
#include "support/RuntimeMode.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using Edges = std::array<long, 4>;

// A copy keeps the id: the SuperTrend manager finds its copies by it.
TEST(SuperTrend, IdentityAndCopy)
{
    TSuperTrend trend(0, 0, 10, 10, 1);
    EXPECT_EQ(trend.IsA(), 11050);
    EXPECT_EQ(trend.GetSuperTrendId(), -1);
    trend.SetSuperTrendId(3);
    // Clone hands over a new object as a TGraphic pointer, which the test must own. The type
    // number checked next is what makes the cast down to TSuperTrend valid.
    const std::unique_ptr<TGraphic> copy(trend.Clone());
    EXPECT_EQ(copy->IsA(), 11050);
    EXPECT_EQ(static_cast<TSuperTrend*>(copy.get())->GetSuperTrendId(), 3);
}

// Copies carry the named values in order; copying from a SuperTrend without
// any leaves none.
TEST(SuperTrend, CopiesItsNamedValues)
{
    TSuperTrend trend(0, 0, 10, 10, 1);
    // Two entries are appended so that the order can be checked as well as the number: 4 has to
    // come first and 9 second in the copy.
    for (const int value : {4, 9}) {
        auto* entry = new TNamedValue;
        entry->Name.Assign(std::to_wstring(value).c_str(), 0);
        entry->Value = value;
        trend.GetNamedValues().Append(entry);
    }
    const std::unique_ptr<TGraphic> copy(trend.Clone());
    const TNamedValueList& values = static_cast<TSuperTrend*>(copy.get())->GetNamedValues();
    ASSERT_EQ(values.Count(), 2u);
    EXPECT_STREQ(values.At(0).Name.GetText(), L"4");
    EXPECT_EQ(values.At(1).Value, 9);

    const TSuperTrend empty(0, 0, 1, 1, 1);
    // The target still holds two values here, so the count of 0 afterwards shows that CopyFrom
    // replaces the list and does not add to it.
    trend.CopyFrom(&empty);
    EXPECT_EQ(trend.GetNamedValues().Count(), 0u);
}

// The kinds of a SuperTrend's pen items carry its number.
TEST(SuperTrend, PenItemKindsCarryTheNumber)
{
    TSuperTrend trend(0, 0, 10, 10, 1);
    trend.SetSuperTrendId(3);
    // Both results fit 0x100000 + number * 16 + index: number 3 gives 0x30, and index 15 gives
    // 0x10003F. The index counts from 0 here, while the pen slots 1 to 16 count from 1.
    EXPECT_EQ(trend.PenItemKind(0), 0x100030);
    EXPECT_EQ(trend.PenItemKind(15), 0x10003F);
}

} // namespace

namespace {

// A new SuperTrend's settings.
TEST(SuperTrendModel, NewSuperTrendDefaults)
{
    const TSuperTrend trend(0, 0, 200, 100, 1);
    EXPECT_EQ(trend.GetDisplayMode(), TSuperTrend::Combined);
    EXPECT_EQ(trend.GetSuperTrendId(), -1);
    EXPECT_EQ(trend.GetPenCount(), 16);
    // The loop includes PenCount, so it visits seventeen slots, 0 to 16, although GetPenCount()
    // gives 16.
    for (int slot = 0; slot <= TSuperTrend::PenCount; ++slot) {
        EXPECT_EQ(trend.GetPen(slot).GetNumber(), slot);
        // The owner must be this very object. A pen that pointed at another SuperTrend would
        // depend on that one's lifetime.
        EXPECT_EQ(trend.GetPen(slot).GetOwner(), &trend);
        // Nothing has been logged yet, and the slot holds minus 2 to the power of 31. A float
        // keeps a power of two exactly, so the check needs no tolerance.
        EXPECT_EQ(trend.GetLastLoggedValue(slot), -2147483648.0f);
        EXPECT_EQ(trend.GetDeadband(slot), 0.0f);
    }
    // Every span gives its lengths twice, in milliseconds and as a count with a unit, and the two
    // must agree: 5 minutes is 300000. The normal span has 300000 / 60000 = 5 major divisions,
    // each cut into 6 parts of 10 seconds. Both zoom spans have 3 major divisions of 10 parts:
    // 30000 / 10000 and 1800000 / 600000. The current span starts equal to the normal one.
    const struct {
        const XAxisSpan& Span;
        std::uint32_t SpanMs;
        int Count, Unit;
        std::uint32_t MajorMs;
        int MajorCount, MajorUnit, Minor;
    } spans[] = {
        {trend.GetNormalSpan(), 300000, 5, TimerUnit::Minutes, 60000, 1, TimerUnit::Minutes, 6},
        {trend.GetCurrentSpan(), 300000, 5, TimerUnit::Minutes, 60000, 1, TimerUnit::Minutes, 6},
        {trend.GetZoomInSpan(), 30000, 30, TimerUnit::Seconds, 10000, 10, TimerUnit::Seconds, 10},
        {trend.GetZoomOutSpan(), 1800000, 30, TimerUnit::Minutes, 600000, 10, TimerUnit::Minutes,
         10},
    };
    for (const auto& s : spans) {
        EXPECT_EQ(s.Span.SpanMilliseconds, s.SpanMs);
        EXPECT_EQ(s.Span.SpanCount, s.Count);
        EXPECT_EQ(s.Span.SpanUnit.Get(), s.Unit);
        EXPECT_EQ(s.Span.MajorMilliseconds, s.MajorMs);
        EXPECT_EQ(s.Span.MajorCount, s.MajorCount);
        EXPECT_EQ(s.Span.MajorUnit.Get(), s.MajorUnit);
        EXPECT_EQ(s.Span.MinorDivisions, s.Minor);
    }
    const struct {
        TSuperTrend::TColorSlot Slot;
        COLORREF Color;
    } colors[] = {{TSuperTrend::BackgroundColor, RGB(0, 0, 0)},
                  {TSuperTrend::XMajorColor, RGB(128, 128, 128)},
                  {TSuperTrend::XMinorColor, RGB(64, 64, 64)},
                  {TSuperTrend::XLabelColor, RGB(192, 192, 192)},
                  {TSuperTrend::YMajorColor, RGB(128, 128, 128)},
                  {TSuperTrend::YMinorColor, RGB(64, 64, 64)},
                  {TSuperTrend::YLabelColor, RGB(192, 192, 192)}};
    // The slot is added to the message because several colours are the same grey, and the value
    // alone would not tell which one is wrong.
    for (const auto& c : colors)
        EXPECT_EQ(trend.GetColor(c.Slot).GetValue(), c.Color) << c.Slot;
    EXPECT_EQ(trend.GetYMajorDivisions(), 5);
    EXPECT_EQ(trend.GetYMinorDivisions(), 4);
    EXPECT_EQ(trend.GetDefaultMinimum(), 0.0f);
    EXPECT_EQ(trend.GetDefaultMaximum(), 100.0f);
    EXPECT_EQ(trend.GetSaveAsText(), 1);
    EXPECT_TRUE(trend.GetHeaderPending());
    EXPECT_EQ(trend.GetLabelFormat(), 0);
    EXPECT_EQ(trend.GetUpperThreshold(), 1000.0f);
    EXPECT_EQ(trend.GetLowerThreshold(), -1000.0f);
    EXPECT_EQ(trend.GetDecimalPlaces(), 3);
    EXPECT_FALSE(trend.IsLogarithmic());
    ASSERT_NE(trend.GetLogFile(), nullptr);
    EXPECT_STREQ(trend.GetLogFile()->name->GetText(), "STREND");
    // Key 0 stands for an action without a hot key; the report leaves such actions out.
    for (int action = 0; action < TSuperTrend::HotKeyCount; ++action)
        EXPECT_EQ(trend.GetHotKey(action), 0);
}

// Dragged smaller than 100 by 50, a placed SuperTrend keeps its first
// corner and takes the minimum size.
TEST(SuperTrendModel, PlacedSizeHasAMinimum)
{
    // The minimum is measured from the first corner, which stays at 10, 20: the second corner
    // becomes at least 10 + 100 = 110 and 20 + 50 = 70. Width and height are handled apart, as the
    // second and third rows show, and a size of exactly 100 by 50 stays as it is.
    const struct {
        int X2, Y2;
        Edges Expected;
    } cases[] = {
        {40, 30, {10, 20, 110, 70}},
        {300, 30, {10, 20, 300, 70}},
        {40, 200, {10, 20, 110, 200}},
        {110, 70, {10, 20, 110, 70}},
    };
    owl::TWindow host(nullptr, "Host");
    for (const auto& c : cases) {
        // Both constructors that place a SuperTrend, by owner window and by host, must apply the
        // minimum. The owner may be null here, and the window id 7 is still kept.
        const TSuperTrend placed(nullptr, 7, 10, 20, c.X2, c.Y2, 1);
        const TSuperTrend hosted(TSuperTrend::THost{&host}, 10, 20, c.X2, c.Y2, 1);
        for (const TSuperTrend* trend : {&placed, &hosted})
            EXPECT_EQ((Edges{trend->FirstCorner().X, trend->FirstCorner().Y,
                             trend->SecondCorner().X, trend->SecondCorner().Y}),
                      c.Expected);
        EXPECT_EQ(placed.GetWindowId(), 7);
        EXPECT_EQ(placed.GetDisplayMode(), TSuperTrend::Combined);
    }
}

// A hosted SuperTrend draws into its host: no owner window or id, the
// hosted type, an empty graph area, and neither toolbar nor frame.
TEST(SuperTrendModel, HostedHasItsHostAndNoToolbar)
{
    // The host is a window object without a call to create it; the constructor needs just the
    // pointer. THost wraps it so that this constructor is told apart from the one taking an owner
    // window.
    owl::TWindow host(nullptr, "Host");
    const TSuperTrend trend(TSuperTrend::THost{&host}, 0, 0, 300, 200, 1);
    EXPECT_EQ(trend.GetHostWindow(), &host);
    EXPECT_EQ(trend.GetWindow(), nullptr);
    EXPECT_EQ(trend.GetWindowId(), -1);
    EXPECT_EQ(trend.GetSuperTrendId(), -1);
    EXPECT_EQ(trend.GetDisplayMode(), TSuperTrend::Hosted);
    EXPECT_EQ(trend.GetGraphHeight(), 0);
    // The toolbar slots exist but hold null, so code that walks over them has to check each entry
    // for a hosted SuperTrend.
    for (int control = 0; control < TSuperTrend::ToolbarControlCount; ++control)
        EXPECT_EQ(trend.GetToolbarControl(control), nullptr);
    EXPECT_EQ(trend.GetFrame(), nullptr);
    EXPECT_EQ(trend.GetPenCount(), 16);
}

// The actions' names are their string-table texts, in index order.
TEST(SuperTrendModel, HotKeyActionNames)
{
    const struct {
        TSuperTrend::THotKeyAction Action;
        const wchar_t* Name;
    } actions[] = {
        {TSuperTrend::HotKeyZoomIn, L"Zoom In"},
        {TSuperTrend::HotKeyZoomNormal, L"Zoom Normal"},
        {TSuperTrend::HotKeyZoomOut, L"Zoom Out"},
        {TSuperTrend::HotKeyZoomPen, L"Zoom Pen"},
        {TSuperTrend::HotKeySelectPen, L"Select Pen"},
        {TSuperTrend::HotKeyHistoricalMode, L"Historical Mode"},
        {TSuperTrend::HotKeyRealTimeMode, L"Real-Time Mode"},
        {TSuperTrend::HotKeyLogBeginning, L"Log - Begining"},
        {TSuperTrend::HotKeyLogBackScreen, L"Log - Back Screen"},
        {TSuperTrend::HotKeyLogBack, L"Log - Back"},
        {TSuperTrend::HotKeyLogForward, L"Log - Forward"},
        {TSuperTrend::HotKeyLogForwardScreen, L"Log - Forward Screen"},
        {TSuperTrend::HotKeyLogEnd, L"Log - End"},
        {TSuperTrend::HotKeyCursorRight, L"Cursor Right"},
        {TSuperTrend::HotKeyCursorLeft, L"Cursor Left"},
    };
    // Fails as soon as an action is added without a row here, which keeps the table complete. It
    // is an ASSERT because the loop below would otherwise check a partial list.
    ASSERT_EQ(std::size(actions), std::size_t(TSuperTrend::HotKeyCount));
    for (std::size_t i = 0; i < std::size(actions); ++i) {
        // The value of an action is also its offset in the string table: names start at 7600, so
        // HotKeyCursorLeft, index 14, is found at 7614. Changing the order of the enum would pair
        // actions with the wrong texts.
        EXPECT_EQ(int(actions[i].Action), int(i));
        EXPECT_STREQ(TStringResourceW(7600 + actions[i].Action).GetText(), actions[i].Name);
    }
}

// The caller owns the result. The values are chosen apart from the defaults in many groups of
// settings, so a copy that left one of those groups at its defaults would not equal this source.
TSuperTrend* ConfiguredSuperTrend()
{
    auto* trend = new TSuperTrend(5, 6, 205, 106, 1);
    trend->SetSuperTrendId(4);
    trend->SetWindowId(9);
    trend->SetDisplayMode(1);
    trend->GetPen(2).GetName().Assign(L"Flow", 0);
    trend->GetPen(2).SetActive(1);
    trend->GetColor(TSuperTrend::YLabelColor).SetRGB(1, 2, 3);
    trend->GetZoomOutSpan().MinorDivisions = 3;
    trend->SetDefaultRange(-1, 1);
    trend->SetYDivisions(7, 2);
    trend->SetUseDefaultScaling(1);
    trend->SetUsesPenColor(1, 0, 1);
    trend->SetRefreshGroup(3);
    trend->SetDisableScanning(2);
    trend->SetScanGroup(5, 1);
    trend->SetHotKey(3, VK_F1, TSuperTrend::HotKeyCtrl);
    trend->SetSaveAsText(0);
    // Slot 16 is the last one, so a copy loop that stopped one short would lose this value.
    trend->SetDeadband(16, 0.5f, true);
    trend->SetLogarithmic(true);
    trend->SetLabelFormat(1, 1, 1, 50.0f, -50.0f, 2);
    return trend;
}

// A copy has every setting and equals its source; each difference shows.
TEST(SuperTrendModel, CopyEqualsItsSource)
{
    const std::unique_ptr<TSuperTrend> trend(ConfiguredSuperTrend());
    const std::unique_ptr<TGraphic> copy(trend->Clone());
    const auto& copied = static_cast<const TSuperTrend&>(*copy);
    EXPECT_TRUE(copied.IsEqual(*trend));
    EXPECT_EQ(copied.GetSuperTrendId(), 4);
    EXPECT_STREQ(copied.GetPen(2).GetName().GetText(), L"Flow");
    // SetLogarithmic was called on the SuperTrend alone, yet pen 9 reports it, so the setting
    // reaches the pens and must do so in a copy too.
    EXPECT_TRUE(copied.GetPen(9).IsLogarithmic());
    EXPECT_EQ(copied.GetScanGroup(), 5);
    // The copy has a log file object of its own. Since IsEqual held just above, log files are
    // compared by content and not by address.
    EXPECT_NE(copied.GetLogFile(), trend->GetLogFile());

    // Every entry changes one thing, often the smallest part of a setting: the modifier of a hot
    // key, the second argument of the scan group, or the last decimal places. 1.0000001f is the
    // next float above 1, so the range must be compared exactly, without a tolerance. The last
    // entry sets a null log file against a real one, which IsEqual must take as a difference. The
    // lambdas capture nothing, so they convert to plain function pointers.
    const std::vector<void (*)(TSuperTrend&)> changes = {
        [](TSuperTrend& t) { t.SetSuperTrendId(5); },
        [](TSuperTrend& t) { t.GetPen(2).SetActive(0); },
        [](TSuperTrend& t) { t.GetColor(TSuperTrend::YLabelColor).SetRGB(1, 2, 4); },
        [](TSuperTrend& t) { t.GetZoomOutSpan().MinorDivisions = 4; },
        [](TSuperTrend& t) { t.GetCurrentSpan().MajorCount = 9; },
        [](TSuperTrend& t) { t.SetDefaultRange(-1, 1.0000001f); },
        [](TSuperTrend& t) { t.SetScanGroup(5, 0); },
        [](TSuperTrend& t) { t.SetHotKey(3, VK_F1, TSuperTrend::HotKeyShift); },
        [](TSuperTrend& t) { t.SetDeadband(0, 0.25f, false); },
        [](TSuperTrend& t) { t.SetLabelFormat(1, 1, 1, 50.0f, -50.0f, 3); },
        [](TSuperTrend& t) { t.GetLogFile()->maxFilesToKeep = 3; },
        [](TSuperTrend& t) { t.SetLogFile(nullptr); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        // A fresh copy for each change, so that a difference comes from that one entry and not
        // from one applied earlier.
        const std::unique_ptr<TGraphic> changed(trend->Clone());
        changes[i](static_cast<TSuperTrend&>(*changed));
        EXPECT_FALSE(changed->IsEqual(*trend)) << "change " << i;
    }
}

// The item set is the source's own: a copy neither shares nor takes it.
TEST(SuperTrendModel, CopyLeavesTheItemSetItsOwn)
{
    const std::unique_ptr<TSuperTrend> trend(ConfiguredSuperTrend());
    auto item = std::make_unique<TSuperTrendPen>();
    // The address is noted before the move, because item gives up the pen when it is handed to
    // AddItem.
    const Object* held = item.get();
    trend->AddItem(std::move(item));
    EXPECT_TRUE(trend->HasItem(held));
    const std::unique_ptr<TGraphic> copy(trend->Clone());
    EXPECT_FALSE(static_cast<TSuperTrend&>(*copy).HasItem(held));
    // Clearing comes after the check of the copy, so that check runs while the source still holds
    // the item.
    trend->ClearItemSet();
    EXPECT_FALSE(trend->HasItem(held));
}

} // namespace

namespace {

using testing_support::CanvasWindow;
using testing_support::MemoryCanvas;

// Gives the corners as first x, first y, second x, second y, so that a test compares all four at
// once with an Edges literal.
Edges StCorners(const TMathRect& rect)
{
    return {rect.FirstCorner().X, rect.FirstCorner().Y, rect.SecondCorner().X,
            rect.SecondCorner().Y};
}

// The toolbar builder gives the group its one member: an invisible frame
// over the corners, replaced on every build in the configurator. Copies and
// read SuperTrends have none until their toolbar is built.
TEST(SuperTrendGroup, TheFrameIsTheOneMember)
{
    TSuperTrend trend(10, 20, 210, 120, 1);
    EXPECT_EQ(trend.GetCount(), 0);
    EXPECT_EQ(trend.GetFrame(), nullptr);
    // The second pass is the real check: a build that added a frame without removing the old one
    // would make the count 2.
    for (int build = 0; build < 2; ++build) {
        trend.CreateToolbar();
        ASSERT_EQ(trend.GetCount(), 1);
        TRectangle* frame = trend.GetFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(trend.At(0), frame);
        EXPECT_EQ(StCorners(*frame), (Edges{10, 20, 210, 120}));
        EXPECT_EQ(frame->GetPen()->GetStyle(), psInvisible);
        EXPECT_EQ(frame->GetPen()->GetWidth(), 1);
        EXPECT_EQ(frame->GetBrush()->GetStyle(), bsInvisible);
    }
    // Building the frame must leave the SuperTrend's own corners alone, as the frame is laid over
    // them.
    EXPECT_EQ(StCorners(trend), (Edges{10, 20, 210, 120}));
    const std::unique_ptr<TGraphic> copy(trend.Clone());
    // The copy has no frame but still has the corners, so they are copied on their own and not
    // taken from a member. IsEqual is true all the same, so the frame does not count in the
    // comparison.
    EXPECT_EQ(static_cast<TSuperTrend&>(*copy).GetCount(), 0);
    EXPECT_EQ(StCorners(*copy), (Edges{10, 20, 210, 120}));
    EXPECT_TRUE(copy->IsEqual(trend));
}

// In the runtime the first frame stays.
TEST(SuperTrendGroup, TheRuntimeKeepsItsFirstFrame)
{
    TSuperTrend trend(0, 0, 100, 50, 1);
    // The role holds until the end of the test and covers both builds; the SuperTrend itself is
    // made before it.
    const testing_support::RuntimeMode runtime;
    trend.CreateToolbar();
    const TRectangle* first = trend.GetFrame();
    trend.CreateToolbar();
    EXPECT_EQ(trend.GetFrame(), first);
    EXPECT_EQ(trend.GetCount(), 1);
}

// Without a frame the corners stay where they are, as a group without
// members would lose them; with one they are the frame's.
TEST(SuperTrendGroup, BoundsFollowTheFrame)
{
    TSuperTrend trend(10, 20, 210, 120, 1);
    // At this point there is no member to take bounds from, which is the case where the corners
    // have to stay.
    trend.RecalcBounds();
    EXPECT_EQ(StCorners(trend), (Edges{10, 20, 210, 120}));
    trend.CreateToolbar();
    // The move reaches the frame as well: 10 + 5 = 15 and 20 - 10 = 10 for the first corner, 215
    // and 110 for the second. RecalcBounds then takes these corners from the frame.
    trend.MoveBy(TMMIPoint(5, -10));
    EXPECT_EQ(StCorners(*trend.GetFrame()), (Edges{15, 10, 215, 110}));
    trend.RecalcBounds();
    EXPECT_EQ(StCorners(trend), (Edges{15, 10, 215, 110}));
}

// Geometry a SuperTrend ignores or does its own way: no flips, no turns,
// and a region of its whole rectangle moved one unit right and down.
TEST(SuperTrendGroup, FlipsRotationAndRegions)
{
    TSuperTrend trend(10, 20, 210, 120, 1);
    trend.CreateToolbar();
    // A real flip about 0, 0 would carry the rectangle to negative coordinates, so unchanged
    // corners show that nothing was done.
    trend.FlipHorizontal(TMMIPoint(0, 0));
    trend.FlipVertical(TMMIPoint(0, 0));
    EXPECT_EQ(StCorners(trend), (Edges{10, 20, 210, 120}));
    EXPECT_EQ(trend.CanRotate(), 0);
    // The outline and the bounds give the same region, the full rectangle with 1 added to each
    // coordinate: 10, 20, 210, 120 becomes 11, 21, 211, 121.
    for (const bool outline : {true, false}) {
        TMMIRegion region(1);
        if (outline)
            trend.AddOutlineToRegion(&region);
        else
            trend.AddBoundsToRegion(&region);
        ASSERT_EQ(region.GetCount(), 1);
        EXPECT_EQ(StCorners(*region.At(0)), (Edges{11, 21, 211, 121}));
    }
    // Inside the rectangle counts as a hit, though the frame is invisible.
    EXPECT_TRUE(trend.ContainsPoint(TMMIPoint(100, 70)));
}

// The project-wide rescale scales the corners as a trend's and builds the
// frame over them again.
TEST(SuperTrendGroup, RescaleRebuildsTheFrame)
{
    TSuperTrend trend(10, 20, 210, 120, 1);
    trend.CreateToolbar();
    // The first factor applies to x and the second to y: 10 and 210 double to 20 and 420, while 20
    // and 120 halve to 10 and 60.
    trend.RescaleContainer(2.0, 0.5);
    EXPECT_EQ(StCorners(trend), (Edges{20, 10, 420, 60}));
    EXPECT_EQ(StCorners(*trend.GetFrame()), (Edges{20, 10, 420, 60}));
    // The rebuilt frame takes the place of the old one, so the group still has a single member.
    EXPECT_EQ(trend.GetCount(), 1);
}

// Gives each drawing test a port attached to a window that draws into a memory canvas of 240 by
// 160. Canvas is declared before Window because Window is made from its context, and members are
// built in the order of declaration. The destructor detaches the window while both are still
// alive.
class SuperTrendDrawing : public testing::Test {
  protected:
    SuperTrendDrawing() : Canvas(240, 160, Background), Window(Canvas.Context())
    {
        EXPECT_EQ(Port.AttachWindow(&Window), 1);
    }
    ~SuperTrendDrawing() override { Port.DetachWindow(); }

    static constexpr COLORREF Background = RGB(200, 200, 200);
    MemoryCanvas Canvas;
    CanvasWindow Window;
    TPort Port;
};

// Only a SuperTrend on an owner or host window draws, and it draws its
// chart onto that window, laid out anew, never through the port's device
// context.
TEST_F(SuperTrendDrawing, OnlyAWindowsSuperTrendDrawsItsChart)
{
    // The owner and host window is an object without a created window behind it, so drawing onto
    // it leaves no pixels on the canvas.
    owl::TWindow window(nullptr, "Not created");
    TSuperTrend loose(10, 20, 210, 120, 1);
    TSuperTrend placed(&window, 1, 10, 20, 210, 120, 1);
    TSuperTrend hosted(TSuperTrend::THost{&window}, 10, 20, 210, 120, 1);
    const struct {
        TSuperTrend& Trend;
        bool LaidOut;
    } cases[] = {{loose, false}, {placed, true}, {hosted, true}};
    for (const auto& c : cases) {
        // Filled again for each case, so that a mark left by one SuperTrend cannot be blamed on
        // the next.
        Canvas.Fill(Background);
        c.Trend.Draw(&Port);
        // All 38400 pixels must still be background. Anything drawn through the port would land on
        // this canvas and lower the count.
        EXPECT_EQ(Canvas.Count(RECT{0, 0, 240, 160}, Background), 240 * 160);
        // A finished layout puts the plot area's right edge on the second corner, at 210. The
        // loose SuperTrend has no window and is not laid out, so its edge must be somewhere else.
        EXPECT_EQ(c.Trend.GetPlotArea().right == 210, c.LaidOut);
        EXPECT_EQ(StCorners(c.Trend), (Edges{10, 20, 210, 120}));
    }
}

} // namespace
