/*
 * Checks that the GDI regions built from shapes cover the right points, and that the shapes' own
 * hit tests agree where both are asked. The line tests compare the four corners of the band around
 * a line as 64-bit numbers, and several then probe the finished region with points. Polylines and
 * groups build on this, since their regions are unions of the regions of their parts. The Region
 * wrapper holds the handles that are probed and deletes them at the end of the scope.
 */
#include "graphics/port/Regions.h"

#include "graphics/model/MMIPen.h"
#include "shapes/Ellipse.h"
#include "shapes/Line.h"
#include "shapes/MMIRegion.h"
#include "shapes/Polyshape.h"
#include "shapes/Rectangle.h"
#include "shapes/RoundRect.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>

namespace {

using Points = std::array<std::pair<std::int64_t, std::int64_t>, 4>;

// A region the test owns.
struct Region {
    // Takes over the handle. Null is allowed, and the destructor then has nothing to delete.
    explicit Region(HRGN handle) : Handle(handle) {}
    ~Region()
    {
        if (Handle != nullptr)
            DeleteObject(Handle);
    }
    // A copy would hold the same handle, and DeleteObject would run on it twice.
    Region(const Region&) = delete;
    Region& operator=(const Region&) = delete;

    bool Contains(int x, int y) const { return PtInRegion(Handle, x, y) != FALSE; }
    bool IsEmpty() const
    {
        RECT box;
        // GetRgnBox returns 0 when it fails, which is not NULLREGION, so a null handle does not
        // pass for an empty region.
        return GetRgnBox(Handle, &box) == NULLREGION;
    }
    bool Equals(const Region& other) const { return EqualRgn(Handle, other.Handle) != FALSE; }

    HRGN Handle;
};

// Pairs can be compared and printed by gtest, and their 64-bit members keep corners that lie
// outside the int range.
Points CornersOf(const TLine& line)
{
    const std::array<TWidePoint, 4> corners = LineRegionCorners(line);
    Points out;
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = {corners[i].X, corners[i].Y};
    return out;
}

// The pen is a local that is gone on return, so the helper works only if SetPen does not hold on
// to the pointer.
void GivePen(TGraphic& graphic, int width)
{
    TMMIPen pen(nullptr);
    pen.SetWidth(width);
    graphic.SetPen(&pen);
}

std::unique_ptr<TPolyline> PolylineOf(std::initializer_list<std::pair<int, int>> points)
{
    auto polyline = std::make_unique<TPolyline>(1);
    for (const auto& [x, y] : points)
        polyline->AddVertex(new TMMIPoint(x, y));
    return polyline;
}

// The expected numbers fit a half width of pen / 2 + 1, here 1.5. With W 100, H 0 and L 100, dx =
// ceil(1.5 * 0 / 100) + 1 = 1 and dy = ceil(1.5 * 100 / 100) + 1 = 3. The corners are the start
// plus and minus (1, 3), then the end minus and plus (1, 3).
TEST(LineRegion, HorizontalLineOfPenOneReachesThreeAcrossAndOneBeyond)
{
    TLine line(0, 0, 100, 0, 0);
    GivePen(line, 1);
    // dx = 1, dy = 3.
    EXPECT_EQ(CornersOf(line), (Points{{{1, 3}, {-1, -3}, {99, -3}, {101, 3}}}));

    const Region region(CreateLineRegion(&line));
    // The band leans: its ends reach a unit beyond the line on one side.
    for (const auto& [x, y] : {std::pair{50, -2}, {50, 2}, {0, 0}, {99, 0}, {100, 2}, {0, -2}})
        EXPECT_TRUE(region.Contains(x, y)) << x << ", " << y;
    for (const auto& [x, y] : {std::pair{50, -4}, {50, 4}, {-2, 0}, {102, 0}})
        EXPECT_FALSE(region.Contains(x, y)) << x << ", " << y;
}

// The four cases run along the diagonals of one 30 by 40 box, so only the signs of the offset
// change. The first corner is the start plus (-4, 3) going down to the right, (4, 3) going up to
// the right, (-4, -3) going down to the left and (4, -3) going up to the left.
TEST(LineRegion, CornersFollowTheDirection)
{
    // W 30, H 40, L 50, pen 4: half 3, dx = ceil(2.4) + 1 = 4, dy = ceil(1.8) + 1 = 3.
    struct Case {
        int x1, y1, x2, y2;
        Points corners;
    };
    const Case cases[] = {
        {0, 0, 30, 40, {{{-4, 3}, {4, -3}, {34, 37}, {26, 43}}}},
        {0, 40, 30, 0, {{{4, 43}, {-4, 37}, {26, -3}, {34, 3}}}},
        {30, 0, 0, 40, {{{26, -3}, {34, 3}, {4, 43}, {-4, 37}}}},
        {30, 40, 0, 0, {{{34, 37}, {26, 43}, {-4, 3}, {4, -3}}}},
    };
    for (const Case& c : cases) {
        TLine line(c.x1, c.y1, c.x2, c.y2, 0);
        GivePen(line, 4);
        EXPECT_EQ(CornersOf(line), c.corners)
            << c.x1 << ", " << c.y1 << " to " << c.x2 << ", " << c.y2;
    }
}

TEST(LineRegion, ZeroLengthLineTakesLengthOne)
{
    TLine line(5, 5, 5, 5, 0);
    GivePen(line, 1);
    // With W and H both 0 and L taken as 1, dx and dy are each ceil(0) + 1 = 1. The four corners
    // fall on two points, (6, 4) and (4, 6), so the test asks only for a valid handle and not for
    // any area.
    EXPECT_EQ(CornersOf(line), (Points{{{6, 4}, {4, 6}, {4, 6}, {6, 4}}}));
    const Region region(CreateLineRegion(&line));
    EXPECT_NE(region.Handle, nullptr);
}

// The band of a line from one end of the int range to the other reaches
// beyond it; the region is built within the range a window shows.
TEST(LineRegion, BandBeyondTheIntRange)
{
    // The largest 32-bit int. M + 1 in the expected corners no longer fits an int, which is why
    // the corners are computed in 64 bits.
    constexpr std::int64_t M = 2147483647;
    TLine line(-M, 0, M, 0, 0);
    GivePen(line, 1);
    // half 1.5: dx = 1, dy = ceil(1.5) + 1.
    EXPECT_EQ(CornersOf(line), (Points{{{-M + 1, 3}, {-M - 1, -3}, {M - 1, -3}, {M + 1, 3}}}));

    const Region region(CreateLineRegion(&line));
    for (const auto& [x, y] : {std::pair{0, 0}, {-30000, 2}, {30000, -2}})
        EXPECT_TRUE(region.Contains(x, y)) << x << ", " << y;
    EXPECT_FALSE(region.Contains(0, 4));
    RECT box{};
    GetRgnBox(region.Handle, &box);
    EXPECT_GE(box.left, -ShownLimit);
    // The right edge of a region's box is exclusive, so it may stand one past the last shown
    // column.
    EXPECT_LE(box.right, ShownLimit + 1);
}

TEST(LineRegion, SharedDefaultPenCountsAsWidthZero)
{
    const TLine line(0, 0, 100, 0, 1);
    // half 1: dy = ceil(1) + 1.
    EXPECT_EQ(CornersOf(line), (Points{{{1, 2}, {-1, -2}, {99, -2}, {101, 2}}}));
}

TEST(PolylineRegion, UnionOfTheSegmentsWithTheSharedDefaultPen)
{
    const auto single = PolylineOf({{10, 10}});
    // One vertex makes no segment. The result is still a valid region, only an empty one, unlike
    // the null handle that a null polyline gives.
    const Region none(CreatePolylineRegion(single.get()));
    EXPECT_TRUE(none.IsEmpty());

    const auto polyline = PolylineOf({{0, 0}, {100, 0}, {100, 60}});
    // The polyline's own pen plays no part.
    GivePen(*polyline, 9);
    const Region region(CreatePolylineRegion(polyline.get()));

    const TLine first(0, 0, 100, 0, 1);
    const TLine second(100, 0, 100, 60, 1);
    // CombineRgn needs an existing region as its destination and replaces what it holds, so an
    // empty rectangle will do.
    const Region expected(CreateRectRgn(0, 0, 0, 0));
    const Region a(CreateLineRegion(&first));
    const Region b(CreateLineRegion(&second));
    CombineRgn(expected.Handle, a.Handle, b.Handle, RGN_OR);
    EXPECT_TRUE(region.Equals(expected));
    // Rules out a region that stops after the first segment.
    EXPECT_FALSE(region.Equals(a));
}

// The division rounds down: 40 / 6 gives 6 and 5 / 6 gives 0. Across a side of length 1 the
// ellipse shrinks to 0, while along the side of 40 it keeps the 6.
TEST(RoundRectRegion, CornerEllipseIsOneSixthOfTheLargerSide)
{
    struct Case {
        int width, height, corner, ellipseWidth, ellipseHeight;
    };
    const Case cases[] = {
        {60, 30, 10, 10, 10}, {30, 60, 10, 10, 10}, {1, 40, 6, 0, 6},
        {40, 1, 6, 6, 0},     {5, 5, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const TRoundRect shape(0, 0, c.width, c.height, 1);
        EXPECT_EQ(RoundRectCorner(&shape), c.corner) << c.width << " x " << c.height;
        const SIZE ellipse = RoundRectRegionEllipse(&shape);
        EXPECT_EQ(ellipse.cx, c.ellipseWidth) << c.width << " x " << c.height;
        EXPECT_EQ(ellipse.cy, c.ellipseHeight) << c.width << " x " << c.height;
    }
}

// The larger side is 60, so the corner ellipse is 10 by 10 with radii of 5, centred near (5, 5).
// The point (0, 0) lies about 7 from there and is cut off; (3, 3) lies about 3 away and stays in.
TEST(RoundRectRegion, RoundsTheCornersOfTheBounds)
{
    const TRoundRect shape(0, 0, 60, 30, 1);
    const Region region(CreateRoundRectRegion(&shape));
    EXPECT_FALSE(region.Contains(0, 0));
    EXPECT_FALSE(region.Contains(58, 28));
    EXPECT_TRUE(region.Contains(30, 0));
    EXPECT_TRUE(region.Contains(0, 15));
    EXPECT_TRUE(region.Contains(3, 3));
}

TEST(EllipseRegion, BoundsWidenedByThePen)
{
    TEllipse ellipse(0, 0, 100, 50, 0);
    GivePen(ellipse, 6);
    // Margin 4: the region spans (-4, -4)-(104, 54).
    const Region region(CreateEllipseRegion(&ellipse));
    EXPECT_TRUE(region.Contains(-3, 25));
    // The point (2, 2) is inside the widened bounds but outside the ellipse. From the centre (50,
    // 25) with radii 54 and 29, (48 / 54)^2 + (23 / 29)^2 is about 1.42, above 1.
    EXPECT_FALSE(region.Contains(2, 2));
    EXPECT_TRUE(ellipse.ContainsPoint(TMMIPoint(-3, 25)));
    EXPECT_FALSE(ellipse.ContainsPoint(TMMIPoint(2, 2)));
}

TEST(GroupRegion, UnionOfTheMembersRegions)
{
    TMMIRegion group(1);
    group.Add(new TLine(0, 50, 100, 50, 1));
    group.Add(new TRectangle(200, 0, 240, 40, 1));
    group.Add(new TEllipse(300, 0, 340, 40, 1));

    const Region region(CreateGroupRegion(&group));
    for (const auto& [x, y] : {std::pair{50, 51}, {220, 20}, {320, 20}})
        EXPECT_TRUE(region.Contains(x, y)) << x << ", " << y;
    // The point (150, 20) lies between the members but within the box around the whole group, and
    // (301, 1) lies within the bounds of the ellipse but off its curve. Both would be hit if boxes
    // were used.
    for (const auto& [x, y] : {std::pair{50, 60}, {150, 20}, {301, 1}})
        EXPECT_FALSE(region.Contains(x, y)) << x << ", " << y;

    const TMMIPoint onLine(50, 51);
    const TMMIPoint between(150, 20);
    EXPECT_EQ(GroupContainsPoint(&group, &onLine), 1);
    EXPECT_EQ(GroupContainsPoint(&group, &between), 0);
}

// An empty group gives a valid region without area, while a null shape gives a null handle. The
// hit test answers 0 for either kind of missing argument.
TEST(GroupRegion, EmptyGroupAndNullArguments)
{
    const TMMIRegion empty(1);
    const Region region(CreateGroupRegion(&empty));
    EXPECT_TRUE(region.IsEmpty());
    const TMMIPoint origin(0, 0);
    EXPECT_EQ(GroupContainsPoint(&empty, &origin), 0);
    EXPECT_EQ(GroupContainsPoint(nullptr, &origin), 0);
    EXPECT_EQ(GroupContainsPoint(&empty, nullptr), 0);
    EXPECT_EQ(CreateGroupRegion(nullptr), nullptr);
    EXPECT_EQ(CreateLineRegion(nullptr), nullptr);
    EXPECT_EQ(CreatePolylineRegion(nullptr), nullptr);
    EXPECT_EQ(CreatePolygonRegion(nullptr), nullptr);
    EXPECT_EQ(CreateBoundsRegion(nullptr), nullptr);
    EXPECT_EQ(CreateEllipseRegion(nullptr), nullptr);
    EXPECT_EQ(CreateRoundRectRegion(nullptr), nullptr);
}

// The five points are joined in star order, so the edges wind twice around the middle and once
// around each tip. Alternate fill counts crossings: (50, 50) has an even number and is out, (50,
// 10) an odd number and is in.
TEST(PolygonRegion, AlternateFillLeavesTheStarsCentreOut)
{
    TPolygon star(1);
    for (const auto& [x, y] : {std::pair{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}})
        star.AddVertex(new TMMIPoint(x, y));
    const Region region(CreatePolygonRegion(&star));
    EXPECT_FALSE(region.Contains(50, 50));
    EXPECT_TRUE(region.Contains(50, 10));
    EXPECT_FALSE(star.ContainsPoint(TMMIPoint(50, 50)));
    EXPECT_TRUE(star.ContainsPoint(TMMIPoint(50, 10)));
}

TEST(LineHitTest, ThinLinesAreHitNextToThem)
{
    const TLine horizontal(10, 20, 110, 20, 1);
    EXPECT_TRUE(horizontal.ContainsPoint(TMMIPoint(60, 21)));
    EXPECT_FALSE(horizontal.ContainsPoint(TMMIPoint(60, 24)));

    const TLine diagonal(10, 120, 110, 20, 1);
    // The point is inside the line's bounding box but far from the line, whose points satisfy x +
    // y = 130. The next point, 60 + 70, lies right on it.
    EXPECT_FALSE(diagonal.ContainsPoint(TMMIPoint(100, 110)));
    EXPECT_TRUE(diagonal.ContainsPoint(TMMIPoint(60, 70)));
}

} // namespace
