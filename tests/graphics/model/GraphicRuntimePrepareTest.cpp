// Run-time preparation of a graphic: binding to alarm points and control
// engines, the rotation measurement, the swept extent, and the operations
// that apply sizes, positions and slider drags.

#include "GraphicRuntimeTest.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrAlarmPoint.h"
#include "dynattr/DynAttrInputContStat.h"
#include "dynattr/DynAttrPosition.h"
#include "dynattr/DynAttrRotate.h"
#include "dynattr/DynAttrSize.h"
#include "graphics/model/MMIPoint.h"
#include "support/AlarmPointTesting.h"
#include "support/LinkingContainer.h"
#include "support/MessageBoxRecorder.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/DrawWindowTag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

using runtime_test::AddEngineAttr;
using runtime_test::AddOperatorAttr;
using runtime_test::ItemTag;
using runtime_test::TestWindow;

namespace {

// Exercises graphics at run time: preparation, the extent a graphic can reach, links to alarm
// points and control engines, and slider drags. Tests add attributes to a graphic first and then
// call Prepare, which makes the runtime data that sizes, positions and rotations start from. They
// then apply changes and compare edges, angles or the lists that points and engines keep of their
// graphics. The binding tests also install a point database and an engine list as globals, which
// preparation and link updates look up.
struct Edges {
    int Left;
    int Top;
    int Right;
    int Bottom;
};

Edges EdgesOf(const TMathRect& r) { return {r.Left(), r.Top(), r.Right(), r.Bottom()}; }

// Checks edge by edge, so a failure names the edge that is off and the other edges are still
// compared.
void ExpectEdges(const TMathRect& r, Edges expected)
{
    EXPECT_EQ(r.Left(), expected.Left);
    EXPECT_EQ(r.Top(), expected.Top);
    EXPECT_EQ(r.Right(), expected.Right);
    EXPECT_EQ(r.Bottom(), expected.Bottom);
}

// A graphic with an attribute container and nothing in it, prepared.
class PreparedGraphic : public ::testing::Test {
  protected:
    // The attribute container has to exist before preparation. Attributes added earlier stay in
    // it, so tests can set them up first, and a second call prepares the same graphic again.
    void Prepare(TGraphic& g)
    {
        g.GetOrCreateInterface();
        g.PrepareRuntime(&Window);
    }

    // Preparation stores this window's address in the runtime data. As a fixture member it
    // outlives the graphics local to a test body.
    TestWindow Window;
};

//
// Applying sizes and positions
//

struct SizeCase {
    // Percent of the width the graphic had when it was prepared, not of its present width.
    int Percent;
    // The part that stays in place: 0 the left edge, 1 the centre, 2 the right edge.
    int Anchor;
    int Left;
    int Right;
};

class HorizontalSize : public PreparedGraphic, public ::testing::WithParamInterface<SizeCase> {};

// A graphic 40 wide whose right edge is at 100.
TEST_P(HorizontalSize, KeepsTheAnchoredEdge)
{
    const SizeCase c = GetParam();
    TGraphic g(60, 0, 100, 10);
    Prepare(g);
    g.ApplyHorizontalSize(c.Percent, c.Anchor);
    ExpectEdges(g, {c.Left, 0, c.Right, 10});
}

// At 200 percent the width of 40 becomes 80: anchor 2 keeps 100 and gives 20..100, anchor 0 keeps
// 60 and gives 60..140, anchor 1 keeps the centre 80 and gives 40..120.
INSTANTIATE_TEST_SUITE_P(Graphic, HorizontalSize,
                         ::testing::Values(SizeCase{200, 2, 20, 100}, SizeCase{200, 0, 60, 140},
                                           SizeCase{200, 1, 40, 120}, SizeCase{50, 2, 80, 100},
                                           SizeCase{100, 2, 60, 100}));

TEST_F(PreparedGraphic, SizesStartFromTheReferenceRectangle)
{
    // The second call gives 150 percent of 40, which is 60, and not 150 percent of the 80 left by
    // the first. The vertical call halves 20 to 10 and keeps the bottom at 20, so the top moves to
    // 10.
    TGraphic g(0, 0, 40, 20);
    Prepare(g);
    g.ApplyHorizontalSize(200, 0);
    g.ApplyHorizontalSize(150, 0);
    g.ApplyVerticalSize(50, 2);
    ExpectEdges(g, {0, 10, 60, 20});
}

struct PositionCase {
    // Distance from the reference rectangle, so a negative one moves left.
    int Offset;
    int Anchor;
    int Left;
};

class HorizontalPosition : public PreparedGraphic,
                           public ::testing::WithParamInterface<PositionCase> {};

// Designed at 10..30; a graphic 40 wide now.
TEST_P(HorizontalPosition, MovesFromTheReferenceRectangle)
{
    const PositionCase c = GetParam();
    TGraphic g(10, 0, 30, 10);
    Prepare(g);
    g.ApplyHorizontalSize(200, 0);
    g.ApplyHorizontalPosition(c.Offset, c.Anchor);
    EXPECT_EQ(g.Left(), c.Left);
    EXPECT_EQ(g.Width(), 40);
    // The stored centre is the reference centre 20 plus the offset, whatever the anchor. With
    // offset 15 and anchor 0 it is 35, although the graphic itself covers 25..65.
    EXPECT_EQ(g.GetRuntimeData()->Centre.X, c.Offset + 20);
}

// The reference is 10..30 and the present width 40. Offset 15 puts the left edge at 10 + 15 = 25
// for anchor 0, the centre at 20 + 15 = 35 and so the left edge at 15 for anchor 1, and the right
// edge at 30 + 15 = 45 and so the left edge at 5 for anchor 2. An unknown anchor such as 7 puts
// the left edge at 0.
INSTANTIATE_TEST_SUITE_P(Graphic, HorizontalPosition,
                         ::testing::Values(PositionCase{15, 0, 25}, PositionCase{15, 1, 15},
                                           PositionCase{15, 2, 5}, PositionCase{-5, 0, 5},
                                           PositionCase{15, 7, 0}));

TEST_F(PreparedGraphic, VerticalPositionMovesFromTheReferenceTop)
{
    TGraphic g(0, 10, 10, 30);
    Prepare(g);
    g.ApplyVerticalPosition(-4, 0);
    ExpectEdges(g, {0, 6, 10, 26});
}

TEST(GraphicRuntime, AnUnpreparedGraphicIgnoresSizesAndPositions)
{
    // Without preparation there is no reference rectangle to start from, so sizes, positions and
    // turns leave the bounds and the angle alone.
    TGraphic g(0, 0, 40, 10);
    g.ApplyHorizontalSize(200, 0);
    g.ApplyVerticalPosition(30, 0);
    g.ApplyRotation(90.0F);
    ExpectEdges(g, {0, 0, 40, 10});
    EXPECT_EQ(g.GetAngle(), 0);
}

//
// Preparation
//

TEST(GraphicRuntime, ANullWindowIsRefusedWithAMessage)
{
    // The recorder must stand before the call, so that it catches the message. The container
    // exists here, which leaves the missing window as the cause, and no runtime data may be left
    // behind.
    MessageBoxRecorder boxes;
    TGraphic g(0, 0, 10, 10);
    g.GetOrCreateInterface();
    g.PrepareRuntime(nullptr);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, L"Unable to load Window");
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Error");
    EXPECT_EQ(g.GetRuntimeData(), nullptr);
}

// The refusal is captioned with the program's name and stops the operator;
// the flag is up only while it shows.
TEST(GraphicRuntime, NoPermissionShowsTheRefusalWithTheProgramsName)
{
    bool showingDuringBox = false;
    TMessageBoxCall shown{};
    // The flag has to be read inside the hook, while the box is up, since it is down again once
    // ShowNoPermission returns.
    SetMessageBoxTestHook([&](const TMessageBoxCall& call) {
        showingDuringBox = TGraphic::IsNoPermissionShowing();
        shown = call;
        return IDOK;
    });
    TGraphic::ShowNoPermission();
    // The hook holds references to this test's locals, so it is replaced before they go out of
    // scope.
    InstallUnexpectedMessageBoxHook();
    EXPECT_TRUE(showingDuringBox);
    EXPECT_FALSE(TGraphic::IsNoPermissionShowing());
    EXPECT_EQ(shown.Text, L"You do not have permission to perform this operation");
    EXPECT_EQ(shown.Caption, L"Daskel");
    EXPECT_EQ(shown.Flags & MB_ICONMASK, static_cast<UINT>(MB_ICONSTOP));
}

TEST_F(PreparedGraphic, PreparationCountsTheGraphicAndSetsItsRuntimeState)
{
    TGraphic g(0, 0, 40, 20);
    // Set beforehand to show that preparation clears it.
    g.SetFlags(TGraphic::ChangedFlag);
    // A disabled attribute still puts its kind, 5, into the kind mask, but it does not widen the
    // extent.
    AddEngineAttr(g, new TDynAttrSize(5))->Disable();
    // Kinds 2, 2, 8 and 0 give an input count of 3: a repeated kind counts each time and kind 0
    // does not count. None of these operator attributes enters the kind mask, which stays 1 << 5.
    AddOperatorAttr(g, new TDynamicAttr)->SetKind(2);
    AddOperatorAttr(g, new TDynamicAttr)->SetKind(2);
    AddOperatorAttr(g, new TDynamicAttr)->SetKind(8);
    AddOperatorAttr(g, new TDynamicAttr)->SetKind(0);
    Prepare(g);

    const TRuntimeDataMembers* data = g.GetRuntimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Window, &Window);
    EXPECT_EQ(Window.ChangedCount, 1);
    EXPECT_EQ(g.TestFlags(TGraphic::ChangedFlag), 0);
    EXPECT_EQ(g.GetAttributeKindMask(), 1u << 5);
    EXPECT_EQ(data->Centre.X, 20);
    EXPECT_EQ(data->Centre.Y, 10);
    EXPECT_EQ(data->Visibility, vsNone);
    ExpectEdges(data->ReferenceRect, {0, 0, 40, 20});
    // Nothing to sweep: the bounds grown by 2.
    ExpectEdges(data->Extent, {-2, -2, 42, 22});
    EXPECT_EQ(g.GetInputAttributeCount(), 3);
    EXPECT_EQ(Window.GetOperatorInputFlag(), 1);
    EXPECT_EQ(g.GetLastVisibility(), -1);
}

TEST_F(PreparedGraphic, PreparingAgainKeepsTheRuntimeData)
{
    TGraphic g(0, 0, 40, 20);
    Prepare(g);
    // The pointer must survive the second preparation, while the window is told of a change again.
    // With no operator attribute the window's input flag stays 0.
    const TRuntimeDataMembers* first = g.GetRuntimeData();
    Prepare(g);
    EXPECT_EQ(g.GetRuntimeData(), first);
    EXPECT_EQ(Window.ChangedCount, 2);
    EXPECT_EQ(Window.GetOperatorInputFlag(), 0);
}

// Angles run counter-clockwise from the right, y growing downwards.
struct CornerCase {
    // The anchors shift the turning centre from the graphic's own centre (10, 10). With -10 and 10
    // it lies at (0, 20): the first corner (0, 0) is straight above at 90 degrees and distance 20,
    // the second corner (20, 20) to the right at 0 degrees and distance 20.
    int HAnchor;
    int VAnchor;
    float Angle1;
    float Radius1;
    float Angle2;
    float Radius2;
};

class RotationMeasure : public PreparedGraphic, public ::testing::WithParamInterface<CornerCase> {};

// A graphic 0..20 by 0..20 with its centre at (10, 10).
TEST_P(RotationMeasure, MeasuresBothCornersFromTheTurningCentre)
{
    const CornerCase c = GetParam();
    TGraphic g(0, 0, 20, 20);
    auto* rotate = AddEngineAttr(g, new TDynAttrRotate);
    rotate->hAnchor = c.HAnchor;
    rotate->vAnchor = c.VAnchor;
    Prepare(g);
    EXPECT_EQ(g.IsRotating(), 1);
    const TRuntimeDataMembers* data = g.GetRuntimeData();
    // Angles and radii are rounded floats, 14.1421 standing for 10 times the root of 2, so they
    // are compared within a tolerance.
    EXPECT_NEAR(data->Angle1, c.Angle1, 1e-3);
    EXPECT_NEAR(data->Radius1, c.Radius1, 1e-3);
    EXPECT_NEAR(data->Angle2, c.Angle2, 1e-3);
    EXPECT_NEAR(data->Radius2, c.Radius2, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Graphic, RotationMeasure,
                         ::testing::Values(
                             // A corner straight above the centre (90) or below it (270).
                             CornerCase{-10, 10, 90.0F, 20.0F, 0.0F, 20.0F},
                             CornerCase{10, -10, 180.0F, 20.0F, 270.0F, 20.0F},
                             // The centre on the first corner.
                             CornerCase{-10, -10, 0.0F, 0.0F, 315.0F, 28.2843F},
                             CornerCase{0, 0, 135.0F, 14.1421F, 315.0F, 14.1421F}));

//
// The run-time extent
//

TEST_F(PreparedGraphic, TheExtentCoversTheSizeRange)
{
    TGraphic g(0, 0, 40, 10);
    // Kind 5 sizes the width. Values 0 to 100 stand for 50 to 200 percent of 40, so the width runs
    // from 20 to 80 with the left edge held. Grown by 2 on each side, the extent is -2..82 by
    // -2..12.
    auto* size = AddEngineAttr(g, new TDynAttrSize(5));
    size->SetTag(ItemTag(1));
    size->reference = 0;
    size->minValueInt = 0;
    size->maxValueInt = 100;
    size->minPercent = 50;
    size->maxPercent = 200;
    Prepare(g);
    ExpectEdges(g.GetRuntimeData()->Extent, {-2, -2, 82, 12});
    // The sweep leaves the graphic at the maximum.
    EXPECT_EQ(g.Width(), 80);
}

TEST_F(PreparedGraphic, AMinimumPercentAboveTheMaximumEndsAtTheMinimum)
{
    TGraphic g(0, 0, 40, 10);
    // Kind 6 sizes the height, and this item type takes the float ends instead of the int ones.
    // The height falls from 30 at the lowest value to 10 at the highest, so the extent must reach
    // 30 + 2 = 32.
    auto* size = AddEngineAttr(g, new TDynAttrSize(6));
    size->SetTag(ItemTag(2));
    size->reference = 0;
    size->minValue = 0.0F;
    size->maxValue = 1.0F;
    size->minPercent = 300;
    size->maxPercent = 100;
    Prepare(g);
    ExpectEdges(g.GetRuntimeData()->Extent, {-2, -2, 42, 32});
    EXPECT_EQ(g.Height(), 30);
}

TEST_F(PreparedGraphic, TheExtentCoversBothPositionEnds)
{
    TGraphic g(100, 100, 120, 110);
    auto* position = AddEngineAttr(g, new TDynAttrPosition(7));
    position->SetTag(ItemTag(44));
    position->reference = 0;
    // This item type takes the 64-bit ends, given as high and low halves. The graphic moves 30 to
    // the left and 50 to the right, so the extent runs from 100 - 30 - 2 = 68 to 120 + 50 + 2 =
    // 172.
    position->valueAtLeft64 = TInt64Value(0, 0);
    position->valueAtRight64 = TInt64Value(0, 100);
    position->movementLeft = 30;
    position->movementRight = 50;
    Prepare(g);
    ExpectEdges(g.GetRuntimeData()->Extent, {68, 98, 172, 112});
}

// A tag that names no control-engine item gives the integer range ends.
TEST_F(PreparedGraphic, APlainTagSweepsTheIntegerEnds)
{
    TGraphic g(100, 100, 120, 110);
    // Kind 8 moves vertically, with the left movement going up and the right one going down. The
    // whole way is 80 for 99 units of value; 99 lies 98.5 units above the lower end, so it gives
    // 98.5 * 80 / 99 - 30, about 49.6, cut to 49.
    auto* position = AddEngineAttr(g, new TDynAttrPosition(8));
    position->SetTag(new TTag);
    position->reference = 0;
    position->valueAtLeft = 0.5F;
    position->valueAtRight = 99.5F;
    position->movementLeft = 30;
    position->movementRight = 50;
    Prepare(g);
    // Int values reach the ends truncated: 0 gives 30 units up, 99 gives 49
    // units down (the float end 99.5 would give 50).
    ExpectEdges(g.GetRuntimeData()->Extent, {98, 68, 122, 161});
}

TEST_F(PreparedGraphic, TheRotationSweepCoversTheTurnedGraphic)
{
    TGraphic g(0, 0, 40, 40);
    auto* rotate = AddEngineAttr(g, new TDynAttrRotate);
    rotate->SetTag(ItemTag(2));
    rotate->hAnchor = 0;
    rotate->vAnchor = 0;
    rotate->valueAtMaxCcw = 0.0F;
    rotate->valueAtMaxCw = 100.0F;
    rotate->maxCcwRotation = 0.0F;
    rotate->maxCwRotation = 45.0F;
    Prepare(g);
    const TMathRect& extent = g.GetRuntimeData()->Extent;
    // Turned by 45 degrees about its centre the square reaches 20 * sqrt 2.
    EXPECT_LE(extent.Left(), 20 - 28 - 2 + 1);
    // Half the diagonal is about 28.3, so around the centre 20 with the margin of 2 the extent
    // must reach at least from -9 to 49. One unit of slack is left for rounding.
    EXPECT_GE(extent.Right(), 20 + 28 + 2 - 1);
}

TEST_F(PreparedGraphic, TurningAgainStartsFromTheDesignedFrame)
{
    TGraphic g(0, 0, 40, 40);
    auto* rotate = AddEngineAttr(g, new TDynAttrRotate);
    // A tag without an engine item keeps preparation from sweeping the rotation, so the turns
    // below are the first ones.
    rotate->SetTag(new TTag);
    rotate->hAnchor = 5;
    rotate->vAnchor = 0;
    Prepare(g);
    g.ApplyRotation(30.0F);
    const Edges once = EdgesOf(g);
    // The last pass has the odd index 199 and so turns to 30 degrees again. If each turn started
    // from the rounded corners of the one before, 200 passes would make the edges drift from the
    // first result.
    for (int i = 0; i < 200; ++i)
        g.ApplyRotation(i % 2 == 0 ? 45.0F : 30.0F);
    const Edges again = EdgesOf(g);
    EXPECT_EQ(again.Left, once.Left);
    EXPECT_EQ(again.Top, once.Top);
    EXPECT_EQ(again.Right, once.Right);
    EXPECT_EQ(again.Bottom, once.Bottom);
    EXPECT_EQ(g.GetAngle(), 30);
    g.ApplyRotation(0.0F);
    ExpectEdges(g, {0, 0, 40, 40});
}

// A graphic whose first corner was moved without its frame, (0, 0) left
// behind: it turns as its corners (10, 10)-(40, 40) stand, a quarter turn
// about their centre covering the same square, and comes back to them.
TEST_F(PreparedGraphic, AnUnturnedGraphicTurnsFromItsCorners)
{
    TGraphic g(0, 0, 40, 40);
    const TMMIPoint corner(10, 10);
    g.SetFirstCorner(&corner);
    auto* rotate = AddEngineAttr(g, new TDynAttrRotate);
    rotate->SetTag(new TTag);
    rotate->hAnchor = 0;
    rotate->vAnchor = 0;
    Prepare(g);
    g.ApplyRotation(90.0F);
    // A quarter turn about (25, 25) carries the corner (10, 10) to another corner of the square,
    // so the test compares the rectangle spanned by both points and not one point by itself.
    const TMathRect turned(g.FirstCorner().X, g.FirstCorner().Y, g.SecondCorner().X,
                           g.SecondCorner().Y);
    ExpectEdges(turned, {10, 10, 40, 40});
    g.ApplyRotation(0.0F);
    ExpectEdges(g, {10, 10, 40, 40});
}

// An int end at the top of the int range is a float just beyond it; the
// sweep still ends at that end's angle.
TEST_F(PreparedGraphic, TheIntRotationSweepEndsAtTheTopOfTheIntRange)
{
    TGraphic g(0, 0, 40, 20);
    auto* rotate = AddEngineAttr(g, new TDynAttrRotate);
    rotate->SetTag(ItemTag(1));
    rotate->valueAtMaxCcwInt = 0;
    // INT_MAX is 2147483647, and the nearest float is 2147483648, which no int can hold. The sweep
    // must still reach this end and leave the graphic at 90 degrees.
    rotate->valueAtMaxCwInt = INT_MAX;
    rotate->maxCcwRotation = 0.0F;
    rotate->maxCwRotation = 90.0F;
    Prepare(g);
    EXPECT_EQ(g.GetAngle(), 90);
}

struct RangeCase {
    const char* Name;
    // Chooses which ends count: 2 takes the float ones and 44 the 64-bit ones. The test sets no
    // int ends for 1, so those stay as the attribute was constructed.
    int ItemType;
    float FloatEnd1;
    float FloatEnd2;
    TInt64Value End1;
    TInt64Value End2;
};

class RotationSweepEnds : public PreparedGraphic,
                          public ::testing::WithParamInterface<RangeCase> {};

// Ranges whose steps cannot advance still end the sweep.
TEST_P(RotationSweepEnds, ARangeTooNarrowToStepEnds)
{
    const RangeCase c = GetParam();
    TGraphic g(0, 0, 40, 20);
    auto* rotate = AddEngineAttr(g, new TDynAttrRotate);
    rotate->SetTag(ItemTag(c.ItemType));
    rotate->valueAtMaxCcw = c.FloatEnd1;
    rotate->valueAtMaxCw = c.FloatEnd2;
    rotate->valueAtMaxCcw64 = c.End1;
    rotate->valueAtMaxCw64 = c.End2;
    rotate->maxCwRotation = 90.0F;
    // The main check is that this call returns: a sweep whose value cannot advance would loop
    // forever.
    Prepare(g);
    EXPECT_NE(g.GetRuntimeData(), nullptr);
    EXPECT_EQ(g.IsRotating(), 1);
}

// Near 1.0e9 neighbouring floats are 64 apart, so these two ends are neighbours and a small step
// between them is rounded away. From 3 to 8 the range is 5, whose tenth is 0 in whole numbers. The
// last case ends at the largest signed 64-bit value, where one more step would overflow.
INSTANTIATE_TEST_SUITE_P(
    Graphic, RotationSweepEnds,
    ::testing::Values(
        RangeCase{"EqualFloatEnds", 2, 5.0F, 5.0F, {0, 0}, {0, 0}},
        RangeCase{"FloatStepLost", 2, 1.0e9F, 1.0e9F + 64.0F, {0, 0}, {0, 0}},
        RangeCase{"EqualIntEnds", 1, 0.0F, 0.0F, {0, 0}, {0, 0}},
        RangeCase{"Int64BelowTen", 44, 0.0F, 0.0F, {0, 3}, {0, 8}},
        RangeCase{"EqualInt64Ends", 44, 0.0F, 0.0F, {0, 7}, {0, 7}},
        RangeCase{
            "Int64NearTheTop", 44, 0.0F, 0.0F, {0x7FFFFFFF, 0xFFFFFFF0}, {0x7FFFFFFF, 0xFFFFFFFF}}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return info.param.Name; });

TEST_F(PreparedGraphic, ARotationWithoutAnEngineTagLeavesTheExtentUnswept)
{
    TGraphic g(0, 0, 40, 20);
    auto* rotate = AddEngineAttr(g, new TDynAttrRotate);
    rotate->SetTag(new TTag);
    rotate->maxCwRotation = 90.0F;
    Prepare(g);
    // Here the extent is the plain bounds, without the margin of 2 that the other cases show.
    ExpectEdges(g.GetRuntimeData()->Extent, {0, 0, 40, 20});
}

//
// Binding to alarm points and control engines
//

class Binding : public PreparedGraphic {
  protected:
    // The database and the list are looked up globally, so they are installed before a test
    // prepares anything. Engines 3 and 4 exist, and alarm point 7 has a tag on engine 3, which
    // lets a graphic reach that engine through the point.
    Binding()
    {
        SetAlarmPointDataBase(&Points);
        SetControllerList(&Engines);
        for (int id : {3, 4}) {
            auto* engine = new TController;
            engine->SetId(id);
            Engines.Add(engine);
        }
        testing_support::AddWithItsId(Points, testing_support::NewAlarmPoint(7, ItemTag(1, 3)));
    }
    // Takes the globals back before the members they point to are destroyed, which happens after
    // this body.
    ~Binding() override
    {
        SetAlarmPointDataBase(nullptr);
        SetControllerList(nullptr);
    }

    // Counts entries instead of testing for one, so a graphic listed twice shows as 2. A list that
    // was never made is null and counts as 0.
    static int Listed(const std::vector<TGraphic*>* graphics, const TGraphic* g)
    {
        return graphics == nullptr
            ? 0
            : static_cast<int>(std::count(graphics->begin(), graphics->end(), g));
    }

    TAlarmPointDataBase Points;
    TControllerList Engines;
};

TEST_F(Binding, AnAlarmPointBindsItsGraphicAndItsEngine)
{
    TGraphic g(0, 0, 10, 10);
    // The attribute names just the point; engine 3 comes from the tag of point 7.
    AddEngineAttr(g, new TDynAttrAlarmPoint(AlarmPointKind))->alarmPointId = 7;
    Prepare(g);
    EXPECT_EQ(g.IsAlarmBound(), 1);
    EXPECT_EQ(Listed(Points.FindById(7)->DependentGraphics(), &g), 1);
    EXPECT_EQ(g.IsEngineBound(), 1);
    EXPECT_EQ(g.GetBoundEngineId(), 3);
    EXPECT_EQ(Listed(Engines.FindById(3)->GetDependentGraphics(), &g), 1);
}

TEST_F(Binding, AMissingAlarmPointBindsNothingThroughIt)
{
    TGraphic g(0, 0, 10, 10);
    // No point 8 exists, so there is neither an alarm nor a tag that could lead to an engine, and
    // the engine id stays -1.
    AddEngineAttr(g, new TDynAttrAlarmPoint(AlarmPointKind))->alarmPointId = 8;
    Prepare(g);
    EXPECT_EQ(g.IsAlarmBound(), 0);
    EXPECT_EQ(g.IsEngineBound(), 0);
    EXPECT_EQ(g.GetBoundEngineId(), -1);
}

TEST_F(Binding, TheStatusAttributeBindsEveryListedEngineThatExists)
{
    TGraphic g(0, 0, 10, 10);
    // Engine 9 does not exist and is passed over without stopping the search, so 3 after it is
    // still bound. The single bound engine id stays -1, as this attribute can name several
    // engines.
    AddEngineAttr(g, new TDynAttrInputContStat(ContStatKind))->engineIds = {4, 9, 3};
    Prepare(g);
    EXPECT_EQ(g.IsEngineBound(), 1);
    EXPECT_EQ(g.GetBoundEngineId(), -1);
    EXPECT_EQ(Listed(Engines.FindById(3)->GetDependentGraphics(), &g), 1);
    EXPECT_EQ(Listed(Engines.FindById(4)->GetDependentGraphics(), &g), 1);
}

TEST_F(Binding, OtherwiseTheFirstEngineTagBindsItsEngine)
{
    TGraphic g(0, 0, 10, 10);
    // This tag names no engine item and is skipped. The next one gives engine 4 and ends the
    // search, so engine 3 from the last attribute never gets a list.
    AddEngineAttr(g, new TDynAttrSize(5))->SetTag(new TTag);
    AddEngineAttr(g, new TDynAttrPosition(7))->SetTag(ItemTag(1, 4));
    AddEngineAttr(g, new TDynAttrPosition(8))->SetTag(ItemTag(1, 3));
    Prepare(g);
    EXPECT_EQ(g.GetBoundEngineId(), 4);
    Prepare(g);
    // Preparing again binds again, and the engine still lists the graphic once.
    EXPECT_EQ(g.GetBoundEngineId(), 4);
    EXPECT_EQ(Listed(Engines.FindById(4)->GetDependentGraphics(), &g), 1);
    EXPECT_EQ(Engines.FindById(3)->GetDependentGraphics(), nullptr);
}

// Installing attributes links the graphic to what they name, in place of
// what the attributes before named; points and engines the project lacks
// are not linked. The links are the graphic's own record, kept in step with
// the lists.
TEST_F(Binding, InstalledAttributesLinkTheGraphicToWhatTheyName)
{
    struct Named {
        int PointId;
        std::vector<int> EngineIds;
    };
    // The steps run in order on one graphic, each replacing the links left by the one before. A
    // point id of -1 means no point.
    const struct {
        const char* Name;
        Named Installed;
        Named Linked;
    } steps[] = {
        {"point and engines", {7, {3, 4}}, {7, {3, 4}}},
        {"one engine less", {7, {4}}, {7, {4}}},
        {"the point dropped", {-1, {4, 3}}, {-1, {4, 3}}},
        {"a point and an engine the project lacks", {8, {9, 3}}, {-1, {3}}},
        {"the point again", {7, {}}, {7, {}}},
        {"nothing", {-1, {}}, {-1, {}}},
    };
    TGraphic g(0, 0, 10, 10);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Name);
        g.AdoptInterface(
            testing_support::LinkingContainer(step.Installed.PointId, step.Installed.EngineIds));
        EXPECT_EQ(g.GetAttributeLinks().GetPointId(), step.Linked.PointId);
        EXPECT_EQ(g.GetAttributeLinks().GetEngineIds(), step.Linked.EngineIds);
        EXPECT_EQ(Listed(Points.FindById(7)->DependentGraphics(), &g),
                  step.Linked.PointId == 7 ? 1 : 0);
        // Engine 3 must stay unlisted in the steps that name just point 7 or engine 4: installing
        // attributes does not follow the point's own tag, while preparation does.
        for (int id : {3, 4}) {
            const auto& linked = step.Linked.EngineIds;
            EXPECT_EQ(Listed(Engines.FindById(id)->GetDependentGraphics(), &g),
                      std::count(linked.begin(), linked.end(), id))
                << "engine " << id;
        }
    }
}

// An engine list changed in place is followed when asked; the links go with
// the graphic; without a project nothing is linked.
TEST_F(Binding, LinksFollowInPlaceChangesAndGoWithTheGraphic)
{
    // Held by pointer so the test can end the graphic's life while the engines still exist and
    // look at their lists afterwards.
    auto g = std::make_unique<TGraphic>(0, 0, 10, 10);
    auto* status = AddEngineAttr(*g, new TDynAttrInputContStat(ContStatKind));
    status->engineIds = {3};
    g->UpdateAttributeLinks();
    EXPECT_EQ(Listed(Engines.FindById(3)->GetDependentGraphics(), g.get()), 1);
    status->engineIds = {4};
    g->UpdateAttributeLinks();
    EXPECT_EQ(Listed(Engines.FindById(3)->GetDependentGraphics(), g.get()), 0);
    EXPECT_EQ(Listed(Engines.FindById(4)->GetDependentGraphics(), g.get()), 1);
    g.reset();
    // The list stays in place and is empty, unlike the null of an engine that never had a graphic.
    EXPECT_TRUE(Engines.FindById(4)->GetDependentGraphics()->empty());

    // Point 7 and engine 3 still exist in the fixture, but with the globals cleared they cannot be
    // found, so the names in the attributes must lead to no link.
    SetAlarmPointDataBase(nullptr);
    SetControllerList(nullptr);
    TGraphic alone(0, 0, 10, 10);
    AddEngineAttr(alone, new TDynAttrAlarmPoint(AlarmPointKind))->alarmPointId = 7;
    AddEngineAttr(alone, new TDynAttrInputContStat(ContStatKind))->engineIds = {3};
    alone.UpdateAttributeLinks();
    EXPECT_EQ(alone.GetAttributeLinks().GetPointId(), TGraphicLinks::NoPoint);
    EXPECT_TRUE(alone.GetAttributeLinks().GetEngineIds().empty());
    // The earlier graphic named no point, so a list here could come from nothing but the second
    // graphic.
    EXPECT_EQ(Points.FindById(7)->DependentGraphics(), nullptr);
}

// A graphic linked where its attributes were installed, then prepared
// twice, is listed once by its point and by each engine; the point's own
// engine is bound too, and unlinked with the rest when the graphic goes.
TEST_F(Binding, PreparingALinkedGraphicListsItOnce)
{
    auto g = std::make_unique<TGraphic>(0, 0, 10, 10);
    // This links point 7 and engine 4. Engine 3 is added by the preparation below, through the tag
    // of the point.
    g->AdoptInterface(testing_support::LinkingContainer(7, {4}));
    EXPECT_EQ(Listed(Points.FindById(7)->DependentGraphics(), g.get()), 1);
    Prepare(*g);
    Prepare(*g);
    EXPECT_EQ(g->IsAlarmBound(), 1);
    EXPECT_EQ(Listed(Points.FindById(7)->DependentGraphics(), g.get()), 1);
    EXPECT_EQ(Listed(Engines.FindById(3)->GetDependentGraphics(), g.get()), 1);
    EXPECT_EQ(Listed(Engines.FindById(4)->GetDependentGraphics(), g.get()), 1);
    g.reset();
    EXPECT_TRUE(Points.FindById(7)->DependentGraphics()->empty());
    EXPECT_TRUE(Engines.FindById(3)->GetDependentGraphics()->empty());
    EXPECT_TRUE(Engines.FindById(4)->GetDependentGraphics()->empty());
}

//
// Sliders
//

class Slider : public PreparedGraphic {
  protected:
    // Designed at 100..140, the slider's limits 120 left and 60 right.
    Slider() : G(100, 100, 140, 120)
    {
        // Added as an operator attribute and filled in before preparation. The way of 120 + 60 =
        // 180 units matches the values 0 to 180, so one unit of movement is one of value, and the
        // designed place at 100 stands for 120.
        Horizontal = AddOperatorAttr(G, new TDynAttrSlider(0));
        Horizontal->SetTag(ItemTag(1));
        Horizontal->reference = 0;
        Horizontal->movementLeft = 120;
        Horizontal->movementRight = 60;
        Horizontal->valueAtLeft = 0.0F;
        Horizontal->valueAtRight = 180.0F;
        Prepare(G);
    }

    // The draw window's drag notification with a point.
    void Drag(int sliderKind, int x, int y)
    {
        // The slider kind travels beside the point: 0 addresses the horizontal slider, whose drag
        // follows x.
        TDrawWindowTag drag(TDrawWindowTag::PointKind);
        TValue value;
        value.SetPoint(new TMMIPoint(x, y));
        G.OnTagValue(&drag, TValue(value), sliderKind, -1, nullptr);
        value.ClearData();
    }

    TGraphic G;
    TDynAttrSlider* Horizontal;
};

TEST_F(Slider, ADragIsHeldAtTheMovementLimits)
{
    // A drag far to the left stops at 100 - 120 = -20 with the value 0. At 130 the value is 30 +
    // 120 = 150, and far to the right the graphic stops at 100 + 60 = 160.
    Drag(0, 100 - 500, 0);
    EXPECT_EQ(G.Left(), 100 - 120);
    EXPECT_EQ(Horizontal->LastValue, 0.0F);
    Drag(0, 100 + 30, 0);
    EXPECT_EQ(G.Left(), 130);
    EXPECT_EQ(Horizontal->LastValue, 150.0F);
    Drag(0, 100 + 500, 0);
    EXPECT_EQ(G.Left(), 160);
    // A drag is a change taken at once: the extent follows.
    EXPECT_EQ(G.TestFlags(TGraphic::ChangedFlag), 0);
    // After a drag the extent equals the graphic's edges, with no margin around them.
    ExpectEdges(G.GetRuntimeData()->Extent, EdgesOf(G));
}

TEST_F(Slider, TheMoveGivesTheValueInTheTagsType)
{
    const TValue integer = G.HorizontalSliderMove(TMMIPoint(100 + 30, 0));
    EXPECT_EQ(integer.GetType(), vtInteger);
    EXPECT_EQ(integer.GetInteger(), 150);
    // The tag is changed without preparing again, and the next move already answers in the new
    // type: 31 + 120 = 151 as a float.
    Horizontal->SetTag(ItemTag(2));
    const TValue real = G.HorizontalSliderMove(TMMIPoint(100 + 31, 0));
    EXPECT_EQ(real.GetType(), vtFloat);
    EXPECT_FLOAT_EQ(real.GetFloat(), 151.0F);
}

TEST_F(Slider, TheSlideKeepsTheRangeSeen)
{
    // The position attribute moves the graphic along the same axis as the slider. It is off from
    // the start of the slide to its end, and then enabled again.
    TDynAttrPosition* position = AddEngineAttr(G, new TDynAttrPosition(7));
    ASSERT_EQ(G.BeginHorizontalSlide(), Horizontal);
    EXPECT_EQ(position->IsEnabled(), 0);
    G.HorizontalSliderMove(TMMIPoint(100 + 30, 0));
    G.HorizontalSliderMove(TMMIPoint(100 - 20, 0));
    // Moves to 130 and 80 give the values 150 and 100. The designed place, with the value 120,
    // lies between them and so leaves no trace in the range.
    EXPECT_FLOAT_EQ(Horizontal->MinimumSeen, 100.0F);
    EXPECT_FLOAT_EQ(Horizontal->MaximumSeen, 150.0F);
    EXPECT_EQ(G.EndHorizontalSlide(), Horizontal);
    EXPECT_EQ(position->IsEnabled(), 1);
    // The graphic has no vertical slider, so there is nothing to begin and the answer is null.
    EXPECT_EQ(G.BeginVerticalSlide(), nullptr);
}

TEST_F(Slider, NoEnabledSliderGivesTheLowestInteger)
{
    Horizontal->Disable();
    const TValue none = G.HorizontalSliderMove(TMMIPoint(0, 0));
    EXPECT_EQ(none.GetType(), vtInteger);
    // INT_MIN stands for no value. The vertical move gives it as well, since that slider does not
    // exist, and the drag that follows must leave the graphic where it was.
    EXPECT_EQ(none.GetInteger(), INT_MIN);
    EXPECT_EQ(G.VerticalSliderMove(TMMIPoint(0, 0)).GetInteger(), INT_MIN);
    Drag(0, 0, 0);
    EXPECT_EQ(G.Left(), 100);
}

TEST_F(Slider, ADisabledGraphicIsNotDragged)
{
    G.Disable();
    // The slider itself is still enabled and 130 lies within its limits, so it is the disabled
    // graphic that holds the left edge at 100.
    Drag(0, 130, 0);
    EXPECT_EQ(G.Left(), 100);
}

} // namespace
