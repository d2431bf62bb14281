// The graphic's geometry: rotation with its exact truncations, the world
// transform put on a device context, flips and quarter turns, hit tests,
// selection handles, outline regions, grid snapping and the port effects.

#include "GeometryTest.h"
#include "GraphicProbes.h"

#include "graphics/model/GraphSpace.h"
#include "graphics/port/Port.h"
#include "shapes/MMIBitmap.h"
#include "shapes/MMIRegion.h"
#include "shapes/Polymark.h"
#include "shapes/Rectangle.h"
#include "support/CanvasWindow.h"
#include "support/MemoryCanvas.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <memory>
#include <vector>

using geometry_test::FrameOf;
using graphic_test::ProbeGraphic;
using testing_support::CanvasWindow;
using testing_support::MemoryCanvas;

namespace {

using geometry_test::Corners;

// Reads the corners in the order they are stored, so a test can tell a normalised rectangle from
// one with its corners reversed.
Corners CornerPointsOf(const TMathRect& r)
{
    return {r.FirstCorner().X, r.FirstCorner().Y, r.SecondCorner().X, r.SecondCorner().Y};
}

// A graphic of the type turned by the angle about its frame's centre, or
// about the origin given.
std::unique_ptr<ProbeGraphic> Turned(Corners frame, int angle, int typeId = TypeId::TGraphic,
                                     const TMMIPoint* origin = nullptr)
{
    auto g = std::make_unique<ProbeGraphic>(frame[0], frame[1], frame[2], frame[3], typeId);
    // Rotate records just the angle and the origin. The corners and the transform follow in
    // UpdateRotation, so both calls are needed, in this order.
    g->Rotate(angle, origin);
    g->UpdateRotation();
    return g;
}

//
// Rotation
//

TEST(GraphicRotation, RotateBringsTheDegreesIntoZeroTo360AndAddsThem)
{
    // The degrees are reduced and the sum is not: 350 + 20 stays 370. A positive multiple of 360
    // becomes 360 and not 0, so 30 + 720 gives 390, while -360 becomes 0. INT_MAX leaves 127, and
    // INT_MIN leaves -128, which becomes 232.
    const struct {
        int angle;
        int degrees;
        int expected;
    } cases[] = {
        {30, -90, 300}, {30, 720, 390}, {0, 360, 360},  {0, 361, 1},       {0, 1081, 1},
        {0, -360, 0},   {10, -1, 369},  {350, 20, 370}, {0, INT_MAX, 127}, {0, INT_MIN, 232},
    };
    for (const auto& c : cases) {
        ProbeGraphic g(0, 0, 10, 10);
        g.SetAngle(c.angle);
        g.Rotate(c.degrees, nullptr);
        EXPECT_EQ(g.GetAngle(), c.expected) << c.angle << " + " << c.degrees;
    }
}

TEST(GraphicRotation, RotateRecordsTheOriginAndIgnoresTheLock)
{
    ProbeGraphic g(0, 0, 10, 10);
    // The lock is set to show that Rotate does not look at it, unlike RotatePoint and the quarter
    // turns.
    g.SetLocked(1);
    const TMMIPoint origin(3, 4);
    g.Rotate(90, &origin);
    EXPECT_EQ(g.GetAngle(), 90);
    EXPECT_EQ(g.GetRotationOrigin().X, 3);
    EXPECT_EQ(g.GetRotationOrigin().Y, 4);
    // A null origin resets the recorded one to (0, 0), so the origin of an earlier turn does not
    // linger.
    g.Rotate(90, nullptr);
    EXPECT_EQ(g.GetRotationOrigin().X, 0);
    EXPECT_EQ(g.GetRotationOrigin().Y, 0);
    // Nothing else changes until UpdateRotation.
    EXPECT_EQ(CornerPointsOf(g), (Corners{0, 0, 10, 10}));
}

// A turned graphic keeps its frame. An unturned one takes its corners: the
// frame (1, 2)-(3, 4) is what a corner setter that leaves the frame alone
// left behind.
TEST(GraphicRotation, AnUnturnedGraphicOrAnUnsetOrEmptyFrameTakesTheCorners)
{
    // The frame (5, 6)-(5, 6) has no area and counts as unset. At angle 30 the frame (1, 2)-(3, 4)
    // is kept, and at angle 0 the corners replace it.
    const struct {
        int angle;
        Corners frame;
        Corners expected;
    } cases[] = {
        {30, {0, 0, 0, 0}, {10, 20, 30, 40}},
        {30, {5, 6, 5, 6}, {10, 20, 30, 40}},
        {30, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {0, {0, 0, 0, 0}, {10, 20, 30, 40}},
        {0, {1, 2, 3, 4}, {10, 20, 30, 40}},
    };
    for (const auto& c : cases) {
        ProbeGraphic g(10, 20, 30, 40);
        g.SetAngle(c.angle);
        g.SetFrame(c.frame[0], c.frame[1], c.frame[2], c.frame[3]);
        g.Rotate(10, nullptr);
        EXPECT_EQ(FrameOf(g), c.expected) << "angle " << c.angle;
        EXPECT_EQ(g.GetAngle(), c.angle + 10);
    }
}

// The corners (10, 20)-(30, 40) of an unturned graphic with the old frame
// (0, 0)-(30, 40): UpdateRotation leaves them where they are, and a point
// turns about their centre (20, 30): the middle of the top edge goes to the
// middle of the right one.
TEST(GraphicRotation, AnOldFrameOfAnUnturnedGraphicIsNotUsed)
{
    ProbeGraphic g(10, 20, 30, 40);
    g.SetFrame(0, 0, 30, 40);
    g.UpdateRotation();
    EXPECT_EQ(CornersOf(g), (Corners{10, 20, 30, 40}));
    EXPECT_EQ(FrameOf(g), (Corners{10, 20, 30, 40}));

    ProbeGraphic h(10, 20, 30, 40);
    h.SetFrame(0, 0, 30, 40);
    TMMIPoint p(20, 20);
    // From the centre (20, 30) the point lies at (0, -10), and a quarter turn takes that to (10,
    // 0), hence (30, 30). The old frame's centre (15, 20) would have led to (15, 25).
    h.RotatePoint(90, nullptr, p);
    EXPECT_EQ(p.X, 30);
    EXPECT_EQ(p.Y, 30);
}

TEST(GraphicRotation, AngleZeroGivesTheNormalisedFrameAndTheIdentity)
{
    // The corners are given in reverse order, and UpdateRotation puts the smaller coordinates
    // first even when there is nothing to turn.
    ProbeGraphic g(30, 40, 10, 20);
    g.UpdateRotation();
    EXPECT_EQ(CornerPointsOf(g), (Corners{10, 20, 30, 40}));
    const XFORM& t = g.GetWorldTransform();
    EXPECT_EQ(t.eM11, 1.0F);
    EXPECT_EQ(t.eM12, 0.0F);
    EXPECT_EQ(t.eM21, 0.0F);
    EXPECT_EQ(t.eM22, 1.0F);
    EXPECT_EQ(t.eDx, 0.0F);
    EXPECT_EQ(t.eDy, 0.0F);
}

// The frame (0, 0)-(100, 50) turned about (50, 25); the turned corners are
// A (74, -25), B (75, 74), C (25, -24), D (26, 75).
TEST(GraphicRotation, QuarterTurnTruncatesTowardZero)
{
    // The exact image of (0, 0) is (75, -25), but the cosine of 90 degrees is not quite zero in
    // floating point, so 75 falls just short and truncates to 74. The bounds take the extremes of
    // the four turned corners and still span 25 to 75.
    const auto g = Turned({0, 0, 100, 50}, 90);
    EXPECT_EQ(CornerPointsOf(*g), (Corners{25, -25, 75, 75}));
    EXPECT_EQ(FrameOf(*g), (Corners{0, 0, 100, 50}));
    const XFORM& t = g->GetWorldTransform();
    EXPECT_NEAR(t.eM11, 0.0F, 1e-6F);
    EXPECT_EQ(t.eM12, 1.0F);
    EXPECT_EQ(t.eM21, -1.0F);
    // The transform is kept unrounded: x' = 75 - y and y' = x - 25, which takes (0, 0) to (75,
    // -25).
    EXPECT_NEAR(t.eM22, 0.0F, 1e-6F);
    EXPECT_NEAR(t.eDx, 75.0F, 1e-4F);
    EXPECT_NEAR(t.eDy, -25.0F, 1e-4F);

    // A line keeps its turned ends A and D.
    EXPECT_EQ(CornerPointsOf(*Turned({0, 0, 100, 50}, 90, TypeId::TLine)),
              (Corners{74, -25, 26, 75}));
    EXPECT_EQ(CornerPointsOf(*Turned({0, 0, 100, 50}, 180)), (Corners{0, 0, 100, 50}));
}

TEST(GraphicRotation, ALineTurnedBy45KeepsItsEnds)
{
    // Half the diagonal is 70.7, so the ends lie at 50 - 70.7 = -20.7 and 50 + 70.7 = 120.7,
    // truncated to -20 and 120. The line is now upright, with both ends at x = 50.
    EXPECT_EQ(CornerPointsOf(*Turned({0, 0, 100, 100}, 45, TypeId::TLine)),
              (Corners{50, -20, 50, 120}));
    // For other graphics the corners become the box around the four turned corners, so here x
    // widens to -20 and 120 as well.
    EXPECT_EQ(CornerPointsOf(*Turned({0, 0, 100, 100}, 45)), (Corners{-20, -20, 120, 120}));
}

TEST(GraphicRotation, ATurnedLabelIsFiveUnitsLargerToTheRightAndBelow)
{
    // The plain graphic above ends at (75, 75); a label adds 5 to the right and bottom edges and
    // leaves left and top alone.
    EXPECT_EQ(CornerPointsOf(*Turned({0, 0, 100, 50}, 90, TypeId::TMMILabel)),
              (Corners{25, -25, 80, 80}));
}

TEST(GraphicRotation, AnOriginWithACoordinateZeroIsIgnoredButCleared)
{
    // One zero coordinate is enough for the origin to count as not given, so the result equals the
    // turn about the frame's centre.
    const TMMIPoint origin(0, 5);
    const auto g = Turned({0, 0, 100, 50}, 90, TypeId::TGraphic, &origin);
    EXPECT_EQ(CornerPointsOf(*g), (Corners{25, -25, 75, 75}));
    EXPECT_EQ(FrameOf(*g), (Corners{0, 0, 100, 50}));
    EXPECT_EQ(g->GetRotationOrigin().Y, 0);
}

// Turned about (10, 10): A (19, 0), B (20, 99), C (-30, 1), D (-29, 100);
// the frame is turned back about the new centre (-5, 50).
TEST(GraphicRotation, TurningAboutAnOriginMovesTheFrame)
{
    const TMMIPoint origin(10, 10);
    // The exact image of (0, 0) is (20, 0): its offset (-10, -10) from the origin turns to (10,
    // -10).
    const auto g = Turned({0, 0, 100, 50}, 90, TypeId::TGraphic, &origin);
    EXPECT_EQ(CornerPointsOf(*g), (Corners{-30, 0, 20, 100}));
    // The frame comes out 46 high and not 50, because truncation takes its share on the way out
    // and again on the way back.
    EXPECT_EQ(FrameOf(*g), (Corners{-55, 27, 45, 73}));
    EXPECT_EQ(g->GetRotationOrigin().X, 0);
    // The transform keeps the exact 20, although the turned corner itself was truncated to 19.
    EXPECT_NEAR(g->GetWorldTransform().eDx, 20.0F, 1e-4F);
    EXPECT_NEAR(g->GetWorldTransform().eDy, 0.0F, 1e-4F);
}

TEST(GraphicRotation, RotatePoint)
{
    ProbeGraphic g(0, 0, 100, 50);
    const TMMIPoint zero(0, 0);
    TMMIPoint p(10, 0);
    // Here (0, 0) is honoured as an origin, unlike in Rotate, because a non-null pointer decides.
    // The frame's centre (50, 25) would have given another point.
    g.RotatePoint(90, &zero, p);
    EXPECT_EQ(p.X, 0);
    EXPECT_EQ(p.Y, 10);

    // Without an origin the frame's centre is used, and kept.
    TMMIPoint q(50, 0);
    // The offset (0, -25) from the centre (50, 25) turns to (25, 0). The centre is then stored as
    // the graphic's rotation origin, a side effect that callers should expect.
    g.RotatePoint(90, nullptr, q);
    EXPECT_EQ(q.X, 75);
    EXPECT_EQ(q.Y, 25);
    EXPECT_EQ(g.GetRotationOrigin().X, 50);
    EXPECT_EQ(g.GetRotationOrigin().Y, 25);

    // A locked graphic leaves the point as it is.
    g.SetLocked(1);
    TMMIPoint r(10, 0);
    g.RotatePoint(90, &zero, r);
    EXPECT_EQ(r.X, 10);
    EXPECT_EQ(r.Y, 0);
}

// Results beyond the int range stop at its ends; sums wrap as the
// processor's do.
TEST(GraphicRotation, CoordinatesAtTheEdgeOfTheRangeStayDefined)
{
    ProbeGraphic g(0, 0, 10, 10);
    const TMMIPoint origin(INT_MIN, INT_MIN);
    TMMIPoint p(INT_MAX, INT_MAX);
    g.RotatePoint(90, &origin, p);
    EXPECT_EQ(p.X, INT_MIN);
    EXPECT_EQ(p.Y, INT_MAX - 1);

    // Mirroring computes twice the axis minus x. Twice INT_MAX wraps to -2, so 0 becomes -2 and 10
    // becomes -12.
    g.FlipHorizontal(TMMIPoint(INT_MAX, 0));
    EXPECT_EQ(CornerPointsOf(g), (Corners{-12, 0, -2, 10}));

    EXPECT_EQ(CornerPointsOf(*Turned({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 180)),
              (Corners{INT_MIN, INT_MIN, INT_MAX, INT_MAX}));
}

//
// The world transform on a device context
//

class GraphicRotatedDraw : public testing::Test {
  protected:
    // A constructor cannot use ASSERT, so a failed attachment is reported and the test still runs.
    GraphicRotatedDraw() { EXPECT_EQ(Port.AttachWindow(&Output), 1); }
    // Detaches while the window and the canvas still exist, since the members are destroyed after
    // this body.
    ~GraphicRotatedDraw() override { Port.Detach(); }

    void FillFrame(int x1, int y1, int x2, int y2)
    {
        // FillRect leaves out the right and bottom edges of the rectangle.
        const RECT r = {x1, y1, x2, y2};
        FillRect(Canvas.Context(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }

    MemoryCanvas Canvas{50, 50};
    // Needs the canvas's context, so it has to be declared after Canvas.
    CanvasWindow Output{Canvas.Context()};
    TPort Port;
};

// The frame (0, 0)-(40, 10) turned by 90 about (20, 5) covers x 15..25,
// y -15..25.
TEST_F(GraphicRotatedDraw, DrawingBetweenBeginAndEndIsTurned)
{
    HDC dc = Canvas.Context();
    ASSERT_EQ(GetGraphicsMode(dc), GM_COMPATIBLE);
    ProbeGraphic g(0, 0, 40, 10);
    // UpdateRotation is not called here, so BeginRotatedDraw has to bring the transform up to date
    // by itself.
    g.Rotate(90, nullptr);
    g.BeginRotatedDraw(&Port);
    // GDI accepts a world transform only in advanced mode, so the mode has to change first and go
    // back afterwards.
    EXPECT_EQ(GetGraphicsMode(dc), GM_ADVANCED);
    XFORM on = {};
    GetWorldTransform(dc, &on);
    EXPECT_EQ(on.eM21, g.GetWorldTransform().eM21);
    EXPECT_EQ(on.eDx, g.GetWorldTransform().eDx);
    FillFrame(0, 0, 40, 10);
    g.EndRotatedDraw(&Port);
    EXPECT_EQ(GetGraphicsMode(dc), GM_COMPATIBLE);
    // This pixel lies inside the turned frame, x 15..25 and y -15..25. The next one lies inside
    // the unturned frame alone and must stay white.
    EXPECT_EQ(Canvas.Pixel(20, 20), RGB(0, 0, 0));
    EXPECT_EQ(Canvas.Pixel(35, 5), RGB(255, 255, 255));

    XFORM off = {};
    GetWorldTransform(dc, &off);
    EXPECT_EQ(off.eM11, 1.0F);
    EXPECT_EQ(off.eM21, 0.0F);
    EXPECT_EQ(off.eDx, 0.0F);
    // EndRotatedDraw resets the graphic's own transform along with that of the context, so it has
    // to be read before that call if it is wanted.
    const XFORM& identity = g.GetWorldTransform();
    EXPECT_EQ(identity.eM11, 1.0F);
    EXPECT_EQ(identity.eM12, 0.0F);
}

TEST_F(GraphicRotatedDraw, AnUnturnedGraphicDrawsWithTheIdentity)
{
    ProbeGraphic g(0, 0, 40, 10);
    g.BeginRotatedDraw(&Port);
    FillFrame(0, 0, 40, 10);
    g.EndRotatedDraw(&Port);
    EXPECT_EQ(Canvas.Pixel(35, 5), RGB(0, 0, 0));
    EXPECT_EQ(Canvas.Pixel(20, 20), RGB(255, 255, 255));
    // Both calls accept a null port and do nothing.
    g.BeginRotatedDraw(nullptr);
    g.EndRotatedDraw(nullptr);
}

//
// Flips and quarter turns
//

TEST(GraphicFlip, MirrorsTheBoundsAboutTheAxis)
{
    // The x coordinates 0 and 4 mirror about 10 to 20 and 16, and the corners are put in order
    // again. The 99 plays no part, and the lock does not stop a flip.
    ProbeGraphic h(0, 0, 4, 4);
    h.SetLocked(1);
    h.FlipHorizontal(TMMIPoint(10, 99));
    EXPECT_EQ(CornerPointsOf(h), (Corners{16, 0, 20, 4}));
    ProbeGraphic v(0, 0, 4, 4);
    v.FlipVertical(TMMIPoint(99, 10));
    EXPECT_EQ(CornerPointsOf(v), (Corners{0, 16, 4, 20}));
}

TEST(GraphicFlip, QuarterTurnsOfTheCorners)
{
    // With y running down, a clockwise quarter turn takes an offset (x, y) to (-y, x), so (10, 0)
    // goes to (0, 10).
    ProbeGraphic corner(0, 0, 10, 0);
    corner.Rotate90Clockwise(TMMIPoint(0, 0));
    EXPECT_EQ(CornerPointsOf(corner), (Corners{0, 0, 0, 10}));

    ProbeGraphic cw(0, 0, 10, 4);
    // (10, 4) goes to (-4, 10), and the corners are then sorted to (-4, 0)-(0, 10). The frame and
    // the angle stay as they were: this turn moves the corners alone.
    cw.Rotate90Clockwise(TMMIPoint(0, 0));
    EXPECT_EQ(CornerPointsOf(cw), (Corners{-4, 0, 0, 10}));
    EXPECT_EQ(FrameOf(cw), (Corners{0, 0, 10, 4}));
    EXPECT_EQ(cw.GetAngle(), 0);

    ProbeGraphic ccw(0, 0, 10, 4);
    // The opposite turn takes (x, y) to (y, -x), so (10, 4) goes to (4, -10).
    ccw.Rotate90CounterClockwise(TMMIPoint(0, 0));
    EXPECT_EQ(CornerPointsOf(ccw), (Corners{0, -10, 4, 0}));

    ProbeGraphic about(10, 10, 20, 14);
    // The corners pass through (13, 7)-(17, 17). Integer swaps lose nothing, so turning back
    // restores them exactly, unlike a turn by angle.
    about.Rotate90Clockwise(TMMIPoint(15, 12));
    about.Rotate90CounterClockwise(TMMIPoint(15, 12));
    EXPECT_EQ(CornerPointsOf(about), (Corners{10, 10, 20, 14}));
}

TEST(GraphicFlip, TheLockRefusesQuarterTurns)
{
    ProbeGraphic g(0, 0, 10, 4);
    g.SetLocked(1);
    g.Rotate90Clockwise(TMMIPoint(0, 0));
    g.Rotate90CounterClockwise(TMMIPoint(0, 0));
    EXPECT_EQ(CornerPointsOf(g), (Corners{0, 0, 10, 4}));
}

//
// Hit tests
//

TEST(GraphicHitTest, InsideAndIntersectingRectangles)
{
    const TGraphic g(0, 0, 10, 10);
    // Inside means that the graphic lies wholly in the rectangle. Edges count, so touching at (10,
    // 10) intersects and starting at 11 does not. The last rectangle has its corners reversed and
    // is still read as (-10, -10)-(20, 20).
    const struct {
        Corners rect;
        bool inside;
        bool intersects;
    } cases[] = {
        {{0, 0, 10, 10}, true, true},     {{-5, -5, 15, 15}, true, true},
        {{1, 0, 10, 10}, false, true},    {{10, 10, 20, 20}, false, true},
        {{11, 0, 20, 20}, false, false},  {{0, -20, 10, -1}, false, false},
        {{20, 20, -10, -10}, true, true},
    };
    for (const auto& c : cases) {
        const TMathRect r(c.rect[0], c.rect[1], c.rect[2], c.rect[3]);
        EXPECT_EQ(g.IsInsideRect(r), c.inside) << c.rect[0] << "," << c.rect[1];
        EXPECT_EQ(g.IntersectsRect(&r), c.intersects) << c.rect[0] << "," << c.rect[1];
    }
    EXPECT_FALSE(g.IntersectsRect(nullptr));
}

// The bounds count their edges, the outline's region does not count its
// right and bottom edges.
TEST(GraphicHitTest, ContainsPointThroughTheOutlineRegion)
{
    const TGraphic g(10, 0, 0, 10);
    // The graphic's corners are reversed, but its region is still 0 to 10. Because the region
    // stops before its right and bottom edges, 9 is inside and 10 is not.
    const struct {
        int x;
        int y;
        bool inside;
    } cases[] = {
        {5, 5, true}, {0, 0, true}, {9, 9, true}, {10, 5, false}, {5, 10, false}, {-1, 5, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(g.ContainsPoint(TMMIPoint(c.x, c.y)), c.inside) << c.x << "," << c.y;
}

//
// Selection handles
//

// Handle prototypes of 4 and 2 units, set before a handle group takes its
// copies of them.
struct HandleSizes {
    HandleSizes()
    {
        TPolymark::InitHandlePrototypeA(TMMIPoint(4, 4));
        TPolymark::InitHandlePrototypeB(TMMIPoint(2, 2));
    }
};

class GraphicHandles : public testing::Test {
  protected:
    struct Handle {
        int x;
        int y;
        std::uint32_t code;
        bool operator==(const Handle&) const = default;
    };

    // Reads each mark's centre and takes its object id as the position code.
    std::vector<Handle> Handles() const
    {
        std::vector<Handle> handles;
        for (int i = 0; i < Marks.GetCount(); ++i) {
            TMMIPoint centre;
            Marks.At(i)->GetCenter(centre);
            handles.push_back({centre.X, centre.Y, Marks.At(i)->GetObjectId()});
        }
        return handles;
    }

    std::vector<TMMIPoint> Centres() const
    {
        std::vector<TMMIPoint> centres;
        for (const Handle& h : Handles())
            centres.emplace_back(h.x, h.y);
        return centres;
    }

    // Declared before Marks, so the prototypes have their sizes by the time the handle group is
    // constructed.
    HandleSizes Sizes;
    TPolymark Marks{1};
};

// Kept in this unnamed namespace, where the templates behind EXPECT_EQ would not find it, so the
// tests write the comparison inside EXPECT_TRUE.
bool operator==(const std::vector<TMMIPoint>& a, const std::vector<std::array<int, 2>>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].X != b[i][0] || a[i].Y != b[i][1])
            return false;
    return true;
}

TEST_F(GraphicHandles, CornerHandlesByShape)
{
    const struct {
        const char* what;
        Corners box;
        std::vector<std::array<int, 2>> centres;
    } cases[] = {
        {"box", {10, 20, 0, 0}, {{0, 0}, {10, 0}, {0, 20}, {10, 20}}},
        {"no height", {0, 5, 10, 5}, {{0, 5}, {10, 5}}},
        {"no width", {5, 0, 5, 10}, {{5, 0}, {5, 10}}},
        {"point", {5, 5, 5, 5}, {{5, 5}}},
    };
    for (const auto& c : cases) {
        // The Add functions append to the group, so it is emptied before each of them.
        Marks.DeleteAll();
        TGraphic(c.box[0], c.box[1], c.box[2], c.box[3]).AddCornerHandles(&Marks);
        EXPECT_TRUE(Centres() == c.centres) << c.what;
        Marks.DeleteAll();
        TGraphic(c.box[0], c.box[1], c.box[2], c.box[3]).AddSizingHandles(&Marks);
        EXPECT_TRUE(Centres() == c.centres) << c.what << " (sizing)";
    }
}

// Handles 4 units wide stand off by 4 / 2 + 3 = 5 units.
TEST_F(GraphicHandles, SelectionHandlesCarryTheirPositionCodes)
{
    const TMMIPoint stray(99, 99);
    // A leftover handle that must be gone afterwards: BuildSelectionHandles empties the group
    // before it adds its own.
    Marks.AddHandleA(&stray);
    TGraphic(0, 0, 10, 20).BuildSelectionHandles(&Marks);
    // The codes run row by row from the top left and skip the middle of the box. The columns are 0
    // - 5, the middle 5, and 10 + 5; the rows are -5, 10 and 25.
    const std::vector<Handle> expected = {
        {-5, -5, 0}, {5, -5, 1},  {15, -5, 2}, {-5, 10, 3},
        {15, 10, 4}, {-5, 25, 5}, {5, 25, 6},  {15, 25, 7},
    };
    EXPECT_EQ(Handles(), expected);
    // The group's bounds follow its handles: centres from -5 to 15 and 25, widened by half a
    // handle, 2 units, on each side.
    EXPECT_EQ(CornerPointsOf(Marks), (Corners{-7, -7, 17, 27}));
}

TEST_F(GraphicHandles, SelectionHandlesOfFlatBoxesAndPoints)
{
    // A box without height or width has just its two ends marked, with the codes of the top left
    // and bottom right handles, and a point has one handle with code 0. The handles still stand
    // off by 5 in both directions.
    TGraphic(0, 5, 10, 5).BuildSelectionHandles(&Marks);
    EXPECT_EQ(Handles(), (std::vector<Handle>{{-5, 0, 0}, {15, 10, 7}}));
    TGraphic(5, 0, 5, 10).BuildSelectionHandles(&Marks);
    EXPECT_EQ(Handles(), (std::vector<Handle>{{0, -5, 0}, {10, 15, 7}}));
    TGraphic(5, 5, 5, 5).BuildSelectionHandles(&Marks);
    EXPECT_EQ(Handles(), (std::vector<Handle>{{0, 0, 0}}));
}

TEST_F(GraphicHandles, TheAnchorIsASecondHandleAtTheFirstCorner)
{
    TGraphic(7, 3, 0, 0).AddAnchorHandle(&Marks);
    // The anchor uses the corner stored first, (7, 3), and not the top left of the bounds. Its
    // code 8 follows the codes 0 to 7 of the selection handles.
    EXPECT_EQ(Handles(), (std::vector<Handle>{{7, 3, 8}}));
    TGraphic(0, 0, 1, 1).AddAnchorHandle(nullptr);
}

//
// Regions and the grid
//

TEST(GraphicRegion, TheOutlineIsACloneAndTheBoundsARectangle)
{
    const TGraphic g(10, 20, 0, 0);
    TMMIRegion region(1);
    g.AddOutlineToRegion(&region);
    ASSERT_EQ(region.GetCount(), 1);
    // The region receives a copy, so later changes to the graphic do not reach it. The copy keeps
    // the reversed corners, while the rectangle made from the bounds has them sorted.
    EXPECT_NE(region.At(0), &g);
    EXPECT_EQ(region.At(0)->GetTypeId(), TypeId::TGraphic);
    EXPECT_EQ(CornerPointsOf(*region.At(0)), (Corners{10, 20, 0, 0}));

    g.AddBoundsToRegion(&region);
    ASSERT_EQ(region.GetCount(), 2);
    EXPECT_EQ(region.At(1)->GetTypeId(), TypeId::TRectangle);
    EXPECT_EQ(CornerPointsOf(*region.At(1)), (Corners{0, 0, 10, 20}));
    EXPECT_EQ(region.At(1)->GetPen(), gDefaultPen);
}

TEST(GraphicRegion, TheGdiRegionIsTheBounds)
{
    const TGraphic g(10, 20, 0, 0);
    // The caller owns the region handle and has to delete it.
    HRGN region = g.CreateGdiRegion();
    ASSERT_NE(region, nullptr);
    RECT box = {};
    EXPECT_EQ(GetRgnBox(region, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 10);
    EXPECT_EQ(box.bottom, 20);
    DeleteObject(region);
}

TEST(GraphicGrid, SnapsTheFirstCornerAndMovesTheGraphic)
{
    TGraphSpace space(guPixels, 1);
    const TMMIPoint step(10, 10);
    space.SetGrid(&step);
    TGraphic g(13, 27, 23, 37);
    // The first corner goes from (13, 27) to (10, 30), and the whole graphic moves by that same
    // (-3, 3). The second corner is not snapped by itself, so the size is kept.
    g.SnapToGrid(&space);
    EXPECT_EQ(CornerPointsOf(g), (Corners{10, 30, 20, 40}));
    g.SnapToGrid(nullptr);
    EXPECT_EQ(CornerPointsOf(g), (Corners{10, 30, 20, 40}));
}

//
// Port effects, drawing and rendering
//

// A port that records what the graphic asks of it.
class RecordingPort : public TPort {
  public:
    // Records the request without calling TPort, so the tests need no attached window.
    void InvalidateArea(const TMathRect* rect, int erase) override
    {
        Invalidated.push_back({CornerPointsOf(*rect), erase});
    }
    void InvertRegionGroup(const TMMIRegion* group) override
    {
        // The corners are copied out during the call, since the group belongs to the caller and
        // may be gone afterwards.
        for (int i = 0; i < group->GetCount(); ++i)
            Inverted.push_back(CornerPointsOf(*group->At(i)));
    }

    struct Invalidation {
        Corners area;
        int erase;
        bool operator==(const Invalidation&) const = default;
    };
    std::vector<Invalidation> Invalidated;
    std::vector<Corners> Inverted;
};

TEST(GraphicPort, InvalidatesItsBoundsAndInvertsItsOutline)
{
    TGraphic g(10, 20, 0, 0);
    RecordingPort port;
    g.Invalidate(&port);
    g.InvalidateNoErase(&port);
    EXPECT_EQ(port.Invalidated,
              (std::vector<RecordingPort::Invalidation>{{{0, 0, 10, 20}, 1}, {{0, 0, 10, 20}, 0}}));
    g.InvertOutline(&port);
    // The outline keeps the graphic's corner order, whereas the invalidated areas above are sorted
    // bounds.
    EXPECT_EQ(port.Inverted, (std::vector<Corners>{{10, 20, 0, 0}}));
    g.Invalidate(nullptr);
    g.InvalidateNoErase(nullptr);
    g.InvertOutline(nullptr);
}

// A graphic that fills its bounds black with plain GDI, and counts its
// drawings.
class FillingGraphic : public TGraphic {
  public:
    using TGraphic::TGraphic;
    void Draw(TPort* port) override
    {
        ++Drawings;
        TMathRect bounds;
        GetBounds(bounds);
        TMMIPoint a;
        TMMIPoint b;
        // Mapping through the port's own space makes the drawing follow whatever window that port
        // shows.
        port->GetGraphSpace()->LogicalToDevice(&bounds.FirstCorner(), a);
        port->GetGraphSpace()->LogicalToDevice(&bounds.SecondCorner(), b);
        // FillRect stops before the right and bottom edges, so 1 is added to cover the pixels of
        // the second corner.
        const RECT r = {a.X, a.Y, b.X + 1, b.Y + 1};
        FillRect(port->GetDC(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    int Drawings = 0;
};

TEST(GraphicPort, DrawingWithThePortsToolsIsDrawing)
{
    FillingGraphic g(0, 0, 1, 1);
    RecordingPort port;
    g.DrawWithPortTools(&port);
    EXPECT_EQ(g.Drawings, 1);
}

TEST(GraphicRender, DrawsIntoTheBitmapThroughACopyOfThePort)
{
    FillingGraphic g(30, 40, 10, 20);
    TPort port;
    TMMIBitmap bitmap(0, 0, 0, 0, 1);
    // The second argument ends up as the bitmap's colour mode, as checked below.
    EXPECT_TRUE(g.RenderToBitmap(&port, 0, &bitmap));
    EXPECT_EQ(g.Drawings, 1);
    // The bounds (10, 20)-(30, 40) include their edges, so the bitmap is one unit larger to the
    // right and below.
    EXPECT_EQ(CornerPointsOf(bitmap), (Corners{10, 20, 31, 41}));
    EXPECT_EQ(bitmap.GetColorMode(), 0);
    ASSERT_NE(bitmap.GetGraphSpace(), nullptr);
    // The bitmap gets a space of its own, whose window starts at the graphic's top left corner.
    // The caller's port keeps its space and stays unattached.
    EXPECT_NE(bitmap.GetGraphSpace(), port.GetGraphSpace());
    EXPECT_EQ(bitmap.GetGraphSpace()->GetWindow().FirstCorner().X, 10);
    EXPECT_EQ(bitmap.GetGraphSpace()->GetWindow().FirstCorner().Y, 20);
    EXPECT_TRUE(bitmap.HasImage());
    EXPECT_FALSE(port.IsAttached());
}

TEST(GraphicRender, NothingWithoutAPort)
{
    FillingGraphic g(0, 0, 10, 10);
    TMMIBitmap bitmap(0, 0, 0, 0, 1);
    // Without a port the call returns false before anything is drawn, and the bitmap stays without
    // an image.
    EXPECT_FALSE(g.RenderToBitmap(nullptr, 1, &bitmap));
    EXPECT_EQ(g.Drawings, 0);
    EXPECT_FALSE(bitmap.HasImage());
}

} // namespace
