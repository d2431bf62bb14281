// The chart layouts' arithmetic: runs of grid lines on one pixel, found
// with a number of positions that follows the runs and not the lines, and
// the 64-bit rectangles with their fit at the ends of the int range.

#include "trends/ChartGeometry.h"
#include "trends/ChartGrid.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

namespace {

using Run = std::array<std::int64_t, 3>;

std::vector<Run> RunsOf(const std::vector<std::int64_t>& positions)
{
    std::vector<Run> runs;
    ForEachPixelRun(
        static_cast<std::int64_t>(positions.size()),
        [&](std::int64_t index) { return positions[static_cast<std::size_t>(index)]; },
        [&](std::int64_t first, std::int64_t last, std::int64_t pixel) {
            runs.push_back({first, last, pixel});
        });
    return runs;
}

struct PixelRunCase {
    const char* Name;
    std::vector<std::int64_t> Positions;
    std::vector<Run> Runs;
};

TEST(ChartGrid, RunsOfLinesOnOnePixel)
{
    const PixelRunCase cases[] = {
        {"none", {}, {}},
        {"one", {7}, {{0, 0, 7}}},
        {"every line its own pixel", {3, 5, 6, 9}, {{0, 0, 3}, {1, 1, 5}, {2, 2, 6}, {3, 3, 9}}},
        {"shared pixels", {3, 3, 3, 4, 6, 6}, {{0, 2, 3}, {3, 3, 4}, {4, 5, 6}}},
        {"falling", {9, 9, 8, 2, 2, 2, 2, 2, 1}, {{0, 1, 9}, {2, 2, 8}, {3, 7, 2}, {8, 8, 1}}},
        {"all on one", std::vector<std::int64_t>(37, 5), {{0, 36, 5}}},
    };
    for (const PixelRunCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(RunsOf(c.Positions), c.Runs);
    }
}

// 2^40 lines over 100 pixels: a run per pixel, each found with a number of
// positions that follows the logarithm of its length.
TEST(ChartGrid, ThePositionsAskedFollowThePixelsNotTheLines)
{
    const std::int64_t count = std::int64_t{1} << 40;
    std::int64_t asked = 0;
    std::int64_t runs = 0;
    std::int64_t covered = 0;
    ForEachPixelRun(
        count,
        [&](std::int64_t index) {
            ++asked;
            return index * 100 / count;
        },
        [&](std::int64_t first, std::int64_t last, std::int64_t pixel) {
            EXPECT_EQ(pixel, runs);
            EXPECT_EQ(first, covered);
            covered = last + 1;
            ++runs;
        });
    EXPECT_EQ(runs, 100);
    EXPECT_EQ(covered, count);
    EXPECT_LT(asked, 100 * 2 * 42);
}

TEST(ChartGrid, AnAxisHoldsEachDivisionsLinesThenTheClosingOne)
{
    const TAxisLines lines(3, 4);
    ASSERT_EQ(lines.Count(), 13);
    EXPECT_EQ(lines.Division(5), 1);
    EXPECT_EQ(lines.MinorLine(5), 1);
    EXPECT_EQ(lines.MinorLine(8), 0);
    EXPECT_FALSE(lines.IsClosing(11));
    EXPECT_TRUE(lines.IsClosing(12));
    const TAxisLines widest(INT_MAX, INT_MAX);
    EXPECT_EQ(widest.Count(), std::int64_t{INT_MAX} * INT_MAX + 1);
    EXPECT_TRUE(widest.IsClosing(widest.Count() - 1));
}

struct FrameFitCase {
    const char* Name;
    int X1, Y1, X2, Y2;
    bool Fits;
};

// A frame one unit inside the corners, and bounds one unit outside the
// frame: corners at the ends of the range, or further apart than an int
// reaches, leave no room for them.
TEST(ChartGeometry, AFrameFitsOnlyWithARoomOfOneUnit)
{
    const FrameFitCase cases[] = {
        {"ordinary", 10, 20, 310, 220, true},
        {"turned round", 310, 220, 10, 20, true},
        {"first corner at INT_MAX", INT_MAX, 0, 200, 100, false},
        {"second corner at INT_MIN", 0, 0, 200, INT_MIN, false},
        {"one unit inside the ends", INT_MIN + 1, 0, INT_MAX - 1, 100, false},
        {"as wide as an int reaches", -1000, 0, INT_MAX - 1000, 100, true},
        {"wider", -1001, 0, INT_MAX - 1000, 100, false},
        {"both at one point near the end", INT_MAX - 1, 0, INT_MAX - 1, 0, false},
    };
    for (const FrameFitCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ChartFrameFits(TMathRect(c.X1, c.Y1, c.X2, c.Y2)), c.Fits);
    }
}

TEST(ChartGeometry, InsetsTakeTheCornersAsTheyLie)
{
    const TWideCorners corners = TWideCorners::Of(TMathRect(300, 200, 0, 0));
    const TWideCorners moved = corners.Inset(INT_MAX, 5, -3, 7);
    EXPECT_EQ(moved.X1, std::int64_t{300} + INT_MAX);
    EXPECT_EQ(moved.Y1, 205);
    EXPECT_EQ(moved.X2, 3);
    EXPECT_EQ(moved.Y2, -7);
    EXPECT_FALSE(moved.Fit());
    const TWideCorners edges = TWideCorners::EdgesOf(TMathRect(300, 200, 0, 0));
    EXPECT_EQ(edges.X1, 0);
    EXPECT_EQ(edges.Y2, 200);
    EXPECT_TRUE(edges.Inset(400, 0, 400, 0).Fit());
    EXPECT_EQ(edges.Inset(400, 0, 400, 0).Edges().X1, -100);
}

} // namespace
