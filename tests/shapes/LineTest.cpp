// The line: its hit band, flips and turns that keep the ends' order, the
// angle applied to the ends, its two end handles and the attribute kinds
// it offers.

#include "shapes/Line.h"

#include "foundation/text/IndexBitSet.h"
#include "graphics/model/MMIPen.h"
#include "shapes/Polymark.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Ends = std::array<int, 4>;

Ends EndsOf(const TLine& line)
{
    return {line.FirstCorner().X, line.FirstCorner().Y, line.SecondCorner().X,
            line.SecondCorner().Y};
}

TEST(LineHitTest, TheBandAroundTheSegment)
{
    struct Case {
        Ends line;
        int penWidth; // 0: the shared default pen
        int x, y;
        bool hit;
    };
    const Case cases[] = {
        // Bounds of no height are widened by one unit before the band test.
        {{10, 20, 110, 20}, 0, 60, 21, true},
        {{10, 20, 110, 20}, 0, 60, 19, true},
        {{10, 20, 110, 20}, 0, 60, 23, false},
        {{10, 20, 110, 20}, 0, 112, 20, false},
        {{60, 10, 60, 90}, 0, 61, 50, true},
        // Inside the bounding box, about 57 units off the segment.
        {{10, 120, 110, 20}, 0, 100, 110, false},
        {{10, 120, 110, 20}, 0, 60, 70, true},
        {{10, 120, 110, 20}, 0, 62, 70, true},
        // A wide pen widens both the bounds and the band.
        {{10, 20, 110, 20}, 10, 60, 26, true},
        {{10, 20, 110, 20}, 10, 60, 27, false},
    };
    for (const Case& c : cases) {
        TLine line(c.line[0], c.line[1], c.line[2], c.line[3], 1);
        if (c.penWidth != 0) {
            TMMIPen pen(nullptr);
            pen.SetWidth(c.penWidth);
            line.SetPen(&pen);
        }
        EXPECT_EQ(line.ContainsPoint(TMMIPoint(c.x, c.y)), c.hit)
            << "line " << c.line[0] << "," << c.line[1] << "-" << c.line[2] << "," << c.line[3]
            << " pen " << c.penWidth << " at " << c.x << "," << c.y;
    }
}

TEST(LineTransforms, FlipsAndQuarterTurnsKeepTheEndsUnnormalised)
{
    struct Case {
        const char* name;
        void (*apply)(TLine&, const TMMIPoint&);
        Ends before;
        TMMIPoint about;
        Ends after;
    };
    const Case cases[] = {
        {"flip horizontal",
         [](TLine& l, const TMMIPoint& p) { l.FlipHorizontal(p); },
         {0, 0, 10, 5},
         TMMIPoint(20, 0),
         {30, 5, 40, 0}},
        {"flip vertical",
         [](TLine& l, const TMMIPoint& p) { l.FlipVertical(p); },
         {0, 0, 10, 5},
         TMMIPoint(0, 20),
         {10, 35, 0, 40}},
        {"clockwise",
         [](TLine& l, const TMMIPoint& p) { l.Rotate90Clockwise(p); },
         {0, 0, 10, 0},
         TMMIPoint(0, 0),
         {0, 0, 0, 10}},
        {"counter-clockwise",
         [](TLine& l, const TMMIPoint& p) { l.Rotate90CounterClockwise(p); },
         {0, 0, 10, 0},
         TMMIPoint(0, 0),
         {0, 0, 0, -10}},
        {"clockwise about another centre",
         [](TLine& l, const TMMIPoint& p) { l.Rotate90Clockwise(p); },
         {10, 20, 30, 20},
         TMMIPoint(20, 20),
         {20, 10, 20, 30}},
    };
    for (const Case& c : cases) {
        TLine line(c.before[0], c.before[1], c.before[2], c.before[3], 1);
        // The rotation lock does not hold a line's quarter turns back.
        line.SetLocked(1);
        c.apply(line, c.about);
        EXPECT_EQ(EndsOf(line), c.after) << c.name;
    }
}

TEST(LineTransforms, AnAngleMovesTheEndsAtOnce)
{
    TLine line(0, 0, 10, 0, 1);
    line.Rotate(180, nullptr);
    // Turned about the middle: the ends swap places and stay in that order.
    EXPECT_EQ(EndsOf(line), (Ends{10, 0, 0, 0}));
    EXPECT_EQ(line.GetAngle(), 180);
}

TEST(LineHandles, OneHandleOnEachEnd)
{
    // Handles 4 units wide and high.
    TPolymark::InitHandlePrototypes(12, 12);
    TPolymark marks(1);
    const TMMIPoint elsewhere(70, 70);
    marks.AddHandleA(&elsewhere);
    const TLine line(30, 40, 10, 20, 1);
    line.AddSizingHandles(&marks);
    ASSERT_EQ(marks.GetCount(), 2);
    struct Expected {
        int x, y;
        std::uint32_t id;
    };
    const Expected expected[] = {{30, 40, 0}, {10, 20, 7}};
    for (int i = 0; i < 2; ++i) {
        TMMIPoint centre;
        marks.At(i)->GetCenter(centre);
        EXPECT_EQ(centre.X, expected[i].x) << i;
        EXPECT_EQ(centre.Y, expected[i].y) << i;
        EXPECT_EQ(marks.At(i)->GetObjectId(), expected[i].id) << i;
    }
}

TEST(LineKinds, EngineKindsOfALineAndNoOperatorKinds)
{
    const TLine line(0, 0, 1, 1, 1);
    TIndexBitSet engine(14);
    line.GetEngineAttributeKinds(engine);
    std::vector<int> offered;
    for (int kind = 0; kind < 14; ++kind)
        if (engine.IsSet(kind))
            offered.push_back(kind);
    EXPECT_EQ(offered, (std::vector<int>{0, 3, 4, 5, 6, 7, 8}));

    TIndexBitSet operatorKinds(12);
    line.GetOperatorAttributeKinds(operatorKinds);
    EXPECT_TRUE(operatorKinds.IsEmpty());
}

} // namespace
