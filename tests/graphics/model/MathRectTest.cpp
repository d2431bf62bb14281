/*
 * Tests a rectangle that holds two corner points in any order, an angle, and a second pair of
 * points called the frame. The cases build or stream a rectangle, call its methods, and then
 * compare corners, frame and edges separately, because the setters do not treat the three alike.
 * At angle 0 the edges come from the corners, at another angle from the frame. Rotated rectangles
 * are made by reading records through Stored, which needs CurrentFileVersion to exist first. The
 * last tests pin the byte layout of a record and its older, shorter form.
 */
#include "foundation/streams/FileVersion.h"
#include "graphics/model/MathRect.h"

#include "graphics/model/GraphSpace.h"

#include "GeometryTest.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

using namespace geometry_test;

namespace {

// Goes through the edge accessors, so the smaller x and y come first whatever order the corners
// have. CornersOf shows the two points as they are held.
Corners BoundsOf(const TMathRect& r) { return {r.Left(), r.Top(), r.Right(), r.Bottom()}; }

// A rectangle as a newer file holds it: corners, angle and frame.
std::unique_ptr<TMathRect> Stored(const Bytes& data)
{
    // The version decides how many words the reader takes: ReadForms shows four at A8.3m and nine
    // at A8.3n. This is global state and stays set after the call.
    CurrentFileVersion->Assign("A8.10a", 0);
    ReadingStream in(Concat({Prefix, NewRecord("TMathRect", data)}));
    TMathRect* read = nullptr;
    // Reading into a pointer makes the stream create the object, which then belongs to the
    // returned unique_ptr.
    in.Stream() >> read;
    // The ASSERT macros return without a value and cannot be used in a function that has a result,
    // so callers check the pointer for null themselves.
    EXPECT_TRUE(in.Stream().Good());
    return std::unique_ptr<TMathRect>(read);
}

// Tests that read rotated rectangles need a current file version.
class MathRect : public testing::Test {
  protected:
    // gtest builds a new fixture for each test, so the project exists before the body runs and is
    // gone after it.
    TMMIProject Project;
};

TEST_F(MathRect, Identity)
{
    const TMathRect r(1, 2, 3, 4);
    // Asking through the base reference checks the answers that code holding just an Object gets.
    const Object& object = r;
    EXPECT_EQ(object.IsA(), 10023);
    EXPECT_STREQ(object.NameOf(), "TMathRect");
    EXPECT_STREQ(object.StreamableName(), "TMathRect");
    EXPECT_EQ(object.HashValue(), 0);
    EXPECT_EQ(r.GetAngle(), 0);
    EXPECT_EQ(FrameOf(r), (Corners{1, 2, 3, 4}));
}

TEST_F(MathRect, EdgesOfCornersInAnyOrder)
{
    // Corner 1 is the lower right one here. Left is min(10, 0) = 0 and top is min(20, 5) = 5, so
    // the width is 10 and the height 20 - 5 = 15, with no negative sizes.
    TMathRect r(10, 20, 0, 5);
    EXPECT_EQ(BoundsOf(r), (Corners{0, 5, 10, 20}));
    EXPECT_EQ(r.Width(), 10);
    EXPECT_EQ(r.Height(), 15);
    r.Normalize();
    EXPECT_EQ(CornersOf(r), (Corners{0, 5, 10, 20}));
    EXPECT_EQ(FrameOf(r), (Corners{10, 20, 0, 5})) << "the frame is not normalised";

    const TMathRect empty(3, 3, 3, 3);
    EXPECT_EQ(empty.Width(), 0);
    EXPECT_EQ(empty.Height(), 0);
}

// A setter first finds which corner holds the named edge and moves that coordinate alone, so the
// corner order survives. On a tie, left and top take corner 1 while right and bottom take corner
// 2; otherwise setting both edges of a flat rectangle would move the same point twice.
TEST_F(MathRect, EdgeSettersMoveTheCornerOnThatSide)
{
    struct Case {
        const char* what;
        Corners start;
        void (*set)(TMathRect&);
        Corners expected;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"top, corner 2 above", {0, 10, 5, 0}, [](TMathRect& r) { r.SetTop(-1); }, {0, 10, 5, -1}},
        {"top, equal y", {0, 4, 5, 4}, [](TMathRect& r) { r.SetTop(-1); }, {0, -1, 5, 4}},
        {"bottom, equal y", {0, 4, 5, 4}, [](TMathRect& r) { r.SetBottom(9); }, {0, 4, 5, 9}},
        {"bottom, corner 1 below", {0, 10, 5, 0}, [](TMathRect& r) { r.SetBottom(9); },
         {0, 9, 5, 0}},
        {"left, equal x", {3, 0, 3, 5}, [](TMathRect& r) { r.SetLeft(-1); }, {-1, 0, 3, 5}},
        {"left, corner 2 left", {9, 0, 3, 5}, [](TMathRect& r) { r.SetLeft(-1); }, {9, 0, -1, 5}},
        {"right, equal x", {3, 0, 3, 5}, [](TMathRect& r) { r.SetRight(8); }, {3, 0, 8, 5}},
        {"right, corner 1 right", {9, 0, 3, 5}, [](TMathRect& r) { r.SetRight(8); }, {8, 0, 3, 5}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TMathRect r(c.start[0], c.start[1], c.start[2], c.start[3]);
        c.set(r);
        EXPECT_EQ(CornersOf(r), c.expected);
        EXPECT_EQ(FrameOf(r), c.start) << "the frame stays";
    }
    // Corner 1 is the lower one (y 10 against 0), so it is the corner that moves. The setter
    // returns a reference to the held point, not to a copy, which is why the addresses match.
    TMathRect r(0, 10, 5, 0);
    EXPECT_EQ(&r.SetBottom(12), &r.FirstCorner());
}

// The setters differ in what they do to the frame: the first corner alone and SetRect leave it,
// the second corner alone updates its own half, and SetCornerPoints and SetCorners replace it
// whole.
TEST_F(MathRect, CornerSettersAndTheFrame)
{
    TMathRect r(0, 0, 10, 10);
    const TMMIPoint p(-5, -6);
    r.SetFirstCorner(&p);
    EXPECT_EQ(CornersOf(r), (Corners{-5, -6, 10, 10}));
    EXPECT_EQ(FrameOf(r), (Corners{0, 0, 10, 10})) << "frame corner 1 stays";
    const TMMIPoint q(20, 30);
    r.SetSecondCorner(&q);
    EXPECT_EQ(CornersOf(r), (Corners{-5, -6, 20, 30}));
    EXPECT_EQ(FrameOf(r), (Corners{0, 0, 20, 30})) << "frame corner 2 follows";
    // A null point is ignored, so the corners set above must survive both calls.
    r.SetFirstCorner(nullptr);
    r.SetSecondCorner(nullptr);
    EXPECT_EQ(CornersOf(r), (Corners{-5, -6, 20, 30}));

    r.SetCornerPoints(&q, &p);
    EXPECT_EQ(CornersOf(r), (Corners{20, 30, -5, -6}));
    EXPECT_EQ(FrameOf(r), (Corners{20, 30, -5, -6}));
    r.SetCorners(1, 2, 3, 4);
    EXPECT_EQ(FrameOf(r), (Corners{1, 2, 3, 4}));
    const int rect[4] = {7, 8, 9, 10};
    r.SetRect(rect);
    EXPECT_EQ(CornersOf(r), (Corners{7, 8, 9, 10}));
    EXPECT_EQ(FrameOf(r), (Corners{1, 2, 3, 4}));
}

// The code is a sum of bits: 1 left, 2 right, 4 above, 8 below. The point (11, 21) is right of 10
// and below 20, giving 2 + 8 = 10. Points on an edge count as inside and give 0.
TEST_F(MathRect, OutCodes)
{
    struct Case {
        int x, y;
        std::uint16_t code;
    };
    // Against (0, 0)-(10, 20), corners given right to left.
    const std::vector<Case> cases = {
        {5, 5, 0},  {0, 0, 0},  {10, 20, 0}, {0, 20, 0},   {10, 5, 0},  {-1, 5, 1},  {11, 5, 2},
        {5, -1, 4}, {5, 21, 8}, {-1, -1, 5}, {11, 21, 10}, {-1, 21, 9}, {11, -1, 6},
    };
    const TMathRect r(10, 20, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        const TMMIPoint p(c.x, c.y);
        EXPECT_EQ(r.OutCode(&p), c.code);
        EXPECT_EQ(r.ContainsPoint(p), c.code == 0);
    }
    // A null point gives the same 0 as a point inside, so the result alone does not tell the two
    // apart.
    EXPECT_EQ(r.OutCode(nullptr), 0);
}

TEST_F(MathRect, IntersectionOfRectangles)
{
    struct Case {
        const char* what;
        Corners other;
        bool meets;
        Corners overlap;
    };
    // Against (0, 0)-(10, 10).
    const std::vector<Case> cases = {
        {"overlapping", {5, 5, 15, 20}, true, {5, 5, 10, 10}},
        {"overlapping, corners reversed", {15, 20, 5, 5}, true, {5, 5, 10, 10}},
        {"inside", {2, 3, 4, 5}, true, {2, 3, 4, 5}},
        {"around", {-5, -5, 20, 20}, true, {0, 0, 10, 10}},
        {"sharing the right edge", {10, 2, 20, 8}, true, {10, 2, 10, 8}},
        {"sharing the bottom edge", {2, 10, 8, 20}, true, {2, 10, 8, 10}},
        {"touching at a corner", {10, 10, 20, 20}, true, {10, 10, 10, 10}},
        {"crossing", {-5, 4, 20, 6}, true, {0, 4, 10, 6}},
        {"left of it", {-10, 0, -1, 10}, false, {}},
        {"right of it", {11, 0, 20, 10}, false, {}},
        {"above it", {0, -10, 10, -1}, false, {}},
        {"below it", {0, 11, 10, 20}, false, {}},
        {"diagonally apart", {11, 11, 20, 20}, false, {}},
    };
    const TMathRect r(10, 10, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TMathRect other(c.other[0], c.other[1], c.other[2], c.other[3]);
        // Both directions are asked before Intersect runs, because Intersect may reorder the
        // corners of other and the reversed case would no longer be reversed.
        EXPECT_EQ(r.IntersectsRect(&other), c.meets);
        EXPECT_EQ(other.IntersectsRect(&r), c.meets);
        // The -1 corners are a marker: when the rectangles do not meet, the output must still hold
        // them.
        TMathRect out(-1, -1, -1, -1);
        EXPECT_EQ(r.Intersect(&other, out), c.meets ? 1 : 0);
        EXPECT_EQ(CornersOf(out), c.meets ? c.overlap : (Corners{-1, -1, -1, -1}));
    }
    EXPECT_FALSE(r.IntersectsRect(nullptr));
    TMathRect out(-1, -1, -1, -1);
    EXPECT_EQ(r.Intersect(nullptr, out), 0);
    EXPECT_EQ(CornersOf(out), (Corners{-1, -1, -1, -1}));
}

// Intersect changes its argument: when the two meet, the other rectangle is left with its corners
// in left-top, right-bottom order. The rectangle it is called on keeps its own order.
TEST_F(MathRect, IntersectNormalisesTheOtherRectangle)
{
    const TMathRect r(0, 0, 10, 10);
    TMathRect other(8, 9, 2, 3);
    TMathRect out;
    EXPECT_EQ(r.Intersect(&other, out), 1);
    EXPECT_EQ(CornersOf(other), (Corners{2, 3, 8, 9}));
    EXPECT_EQ(CornersOf(r), (Corners{0, 0, 10, 10}));

    TMathRect apart(30, 30, 20, 20);
    r.Intersect(&apart, out);
    EXPECT_EQ(CornersOf(apart), (Corners{30, 30, 20, 20})) << "only when they meet";
}

// The result is 1 when the union is larger than this rectangle and 0 when the other one adds
// nothing. The output is written in both cases, with ordered corners, a matching frame and angle
// 0.
TEST_F(MathRect, Unions)
{
    struct Case {
        const char* what;
        Corners other;
        int result;
        Corners out;
    };
    // This rectangle's corners are given right to left: (10, 10)-(0, 0).
    const std::vector<Case> cases = {
        {"inside", {2, 2, 5, 5}, 0, {0, 0, 10, 10}},
        {"the same", {0, 0, 10, 10}, 0, {0, 0, 10, 10}},
        {"inside, corners reversed", {5, 5, 2, 2}, 0, {0, 0, 10, 10}},
        {"overlapping", {5, -5, 15, 5}, 1, {0, -5, 15, 10}},
        {"apart", {20, 30, 25, 35}, 1, {0, 0, 25, 35}},
        {"around", {-1, -2, 11, 12}, 1, {-1, -2, 11, 12}},
    };
    const TMathRect r(10, 10, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TMathRect other(c.other[0], c.other[1], c.other[2], c.other[3]);
        TMathRect out(-1, -1, -1, -1);
        EXPECT_EQ(r.Union(&other, out), c.result);
        EXPECT_EQ(CornersOf(out), c.out);
        EXPECT_EQ(FrameOf(out), c.out);
        EXPECT_EQ(out.GetAngle(), 0);
    }
    TMathRect out(-1, -1, -1, -1);
    // With no other rectangle the output is not written at all, not even with this rectangle's
    // bounds.
    r.Union(nullptr, out);
    EXPECT_EQ(CornersOf(out), (Corners{-1, -1, -1, -1}));
}

TEST_F(MathRect, InsideAnother)
{
    const TMathRect outer(0, 0, 100, 100);
    EXPECT_TRUE(TMathRect(0, 0, 100, 50).IsInsideRect(outer)) << "touching the edges";
    EXPECT_TRUE(TMathRect(90, 90, 10, 10).IsInsideRect(outer));
    // Right edge 101 is one past 100, and a single edge outside is enough to fail.
    EXPECT_FALSE(TMathRect(50, 50, 101, 60).IsInsideRect(outer));
    EXPECT_FALSE(outer.IsInsideRect(TMathRect(10, 10, 20, 20)));
}

TEST_F(MathRect, MovingAndCentring)
{
    TMathRect r(30, 40, 10, 20);
    r.MoveBy(TMMIPoint(5, -5));
    EXPECT_EQ(CornersOf(r), (Corners{35, 35, 15, 15}));
    EXPECT_EQ(FrameOf(r), (Corners{35, 35, 15, 15}));
    // MoveTo places the left top edge, not corner 1. Corner 2 is the left top one here, so it
    // lands on (0, 0) and corner 1 keeps its distance of 20.
    r.MoveTo(TMMIPoint(0, 0));
    EXPECT_EQ(CornersOf(r), (Corners{20, 20, 0, 0}));

    TMMIPoint centre;
    // Halves are cut to whole numbers: 11 / 2 = 5 and 5 / 2 = 2.
    TMathRect(0, 0, 11, 5).GetCenter(centre);
    ExpectPoint(centre, 5, 2);
    r.CenterAt(TMMIPoint(100, 100));
    EXPECT_EQ(BoundsOf(r), (Corners{90, 90, 110, 110}));

    TMathRect bounds;
    // The rectangle is 20 wide and 20 high, so centring at 100 gives 90 to 110. GetBounds hands
    // these out as ordered corners.
    r.GetBounds(bounds);
    EXPECT_EQ(CornersOf(bounds), (Corners{90, 90, 110, 110}));
}

TEST_F(MathRect, InflateMovesEveryEdge)
{
    // Corner 1 holds the right and bottom edges, so it must grow while corner 2 shrinks. Adding
    // the amounts by corner number instead would make this rectangle smaller.
    TMathRect r(10, 20, 0, 0);
    r.Inflate(2, 3);
    EXPECT_EQ(CornersOf(r), (Corners{12, 23, -2, -3}));
    r.Inflate(-2, -3);
    EXPECT_EQ(BoundsOf(r), (Corners{0, 0, 10, 20}));
}

// The coordinates are scaled one by one and then shifted back so that left and top stay put. In
// the last case -5 and 5 become -2 and 2, and the shift of -3 gives -5 and -1. Scaling the width
// of 10 to 5 would have given 0 instead of -1.
TEST_F(MathRect, ScaleAboutTheLeftTopEdge)
{
    struct Case {
        Corners start;
        int xPercent, yPercent;
        Corners expected;
    };
    const std::vector<Case> cases = {
        {{10, 10, 30, 30}, 50, 50, {10, 10, 20, 20}},
        {{10, 10, 30, 30}, 200, 100, {10, 10, 50, 30}},
        {{-5, -5, 5, 5}, 50, 50, {-5, -5, -1, -1}}, // -5 * 50 / 100 = -2
    };
    for (const Case& c : cases) {
        TMathRect r(c.start[0], c.start[1], c.start[2], c.start[3]);
        r.ScaleBy(c.xPercent, c.yPercent);
        EXPECT_EQ(CornersOf(r), c.expected);
        EXPECT_EQ(FrameOf(r), c.expected);
    }
}

// The corners follow the rotated outline; the edges answer with the frame.
TEST_F(MathRect, RotatedRectangleMeasuresItsFrame)
{
    const auto r = Stored(RectData(-20, -10, 120, 80, 30, 0, 0, 100, 40));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetAngle(), 30);
    EXPECT_EQ(r->Width(), 100);
    EXPECT_EQ(r->Height(), 40);
    EXPECT_EQ(BoundsOf(*r), (Corners{0, 0, 100, 40}));
    EXPECT_EQ(CornersOf(*r), (Corners{-20, -10, 120, 80}));

    // Clone takes the corners alone: the angle drops to 0 and the frame is rebuilt from the
    // corners. Use Assign, as below, where angle and frame must be kept.
    const std::unique_ptr<TMathRect> clone(r->Clone());
    EXPECT_EQ(clone->GetAngle(), 0);
    EXPECT_EQ(FrameOf(*clone), (Corners{-20, -10, 120, 80}));
    EXPECT_TRUE(clone->IsEqual(*r)) << "angles are not compared";

    TMathRect copy;
    copy.Assign(r.get());
    EXPECT_EQ(copy.GetAngle(), 30);
    EXPECT_EQ(FrameOf(copy), (Corners{0, 0, 100, 40}));
    copy.Assign(nullptr);
    EXPECT_EQ(copy.GetAngle(), 30);

    // The point lies within corners (-20, -10)-(120, 80) but beyond the frame (0, 0)-(100, 40):
    // 110 > 100 gives 2 and 70 > 40 gives 8. For a rotated rectangle, ContainsPoint and a zero
    // OutCode are therefore not interchangeable.
    const TMMIPoint outsideTheFrame(110, 70);
    EXPECT_TRUE(r->ContainsPoint(outsideTheFrame)) << "containment looks at the corners";
    EXPECT_EQ(r->OutCode(&outsideTheFrame), 10) << "out-codes at the edges";
}

TEST_F(MathRect, EqualityComparesCornersOnly)
{
    const TMathRect r(1, 2, 3, 4);
    EXPECT_TRUE(r.IsEqual(TMathRect(1, 2, 3, 4)));
    // The same area with its corners swapped is not equal, so normalise both sides first if only
    // the area matters.
    EXPECT_FALSE(r.IsEqual(TMathRect(3, 4, 1, 2)));
    EXPECT_FALSE(r.IsEqual(TMMIPoint(1, 2)));
}

TEST_F(MathRect, MapsItsCornersToTheDevice)
{
    const KnownDisplay display;
    TGraphSpace space(guPixels, 1);
    const TMathRect window(0, 0, 1000, 800);
    space.SetWindowRect(&window);
    // At 150 percent, 250 becomes 375 and 400 becomes 600. The frame keeps its logical values, so
    // the corners and the frame no longer agree after this call.
    space.SetZoom(150, 150);
    TMathRect r(250, 100, 500, 400);
    r.MapToDevice(space);
    EXPECT_EQ(CornersOf(r), (Corners{375, 150, 750, 600}));
    EXPECT_EQ(FrameOf(r), (Corners{250, 100, 500, 400}));
}

//
// Streams
//

using MathRectStream = StreamTest;

// The nine words are four for the corners, one for the angle and four for the frame, low byte
// first, so -2 is FE FF FF FF. The frame is written even at angle 0, where it repeats the corners.
TEST_F(MathRectStream, NineWords)
{
    const TMathRect r(1, -2, 3, 4);
    // clang-format off
    const Bytes expected = {
        0x3A, 0x01, 0x01, 0x00, 0x00,
        '[', 9, 0, 0, 0, 'T', 'M', 'a', 't', 'h', 'R', 'e', 'c', 't',
        0x01, 0x00, 0x00, 0x00,
        0x01, 0x00, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF,     // corner 1
        0x03, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00,     // corner 2
        0x00, 0x00, 0x00, 0x00,                             // angle
        0x01, 0x00, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF,     // frame corner 1
        0x03, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00,     // frame corner 2
        ']'};
    // clang-format on
    EXPECT_EQ(Written([&](owl::opstream& os) { os << r; }), expected);

    const auto rotated = Stored(RectData(-20, -10, 120, 80, 30, 0, 0, 100, 40));
    EXPECT_EQ(
        Written([&](owl::opstream& os) { os << *rotated; }),
        Concat({Prefix, Record("TMathRect", RectData(-20, -10, 120, 80, 30, 0, 0, 100, 40))}));
}

// The frame words count only with a nonzero angle. With angle 0 the reader takes them from the
// stream but sets the frame from the corners.
TEST_F(MathRectStream, ReadForms)
{
    struct Case {
        const char* what;
        const char* version;
        Bytes data;
        int angle;
        Corners corners, frame;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"before the frame: four words", "A8.3m", Concat({Word32(1), Word32(2), Word32(3), Word32(4)}),
         0, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {"rotated", "A8.3n", RectData(1, 2, 3, 4, 45, 5, 6, 7, 8), 45, {1, 2, 3, 4}, {5, 6, 7, 8}},
        {"angle 0 ignores the stored frame", "A8.10a", RectData(1, 2, 3, 4, 0, 5, 6, 7, 8), 0,
         {1, 2, 3, 4}, {1, 2, 3, 4}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetFileVersion(c.version);
        ReadingStream in(Concat({Prefix, Record("TMathRect", c.data)}));
        // Starting from 9s shows any field that the reader forgets to set.
        TMathRect r(9, 9, 9, 9);
        in.Stream() >> r;
        EXPECT_TRUE(in.Stream().Good());
        EXPECT_EQ(r.GetAngle(), c.angle);
        EXPECT_EQ(CornersOf(r), c.corners);
        EXPECT_EQ(FrameOf(r), c.frame);
    }
}

TEST_F(MathRectStream, TruncatedRecordFails)
{
    // Two words are too few for the old form as well as for the new one.
    ReadingStream in(Concat({Prefix, Record("TMathRect", Concat({Word32(1), Word32(2)}))}));
    TMathRect r;
    in.Stream() >> r;
    EXPECT_TRUE(in.Stream().Fail());
}

} // namespace
