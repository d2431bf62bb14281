// The pie: its points follow moves and scaling so that the radials keep
// their directions, and any point of its bounding rectangle hits it.

#include "shapes/Pie.h"

#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIPen.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

// Corners, then start and end point.
using PieState = std::array<int, 8>;

PieState StateOf(const TPie& pie)
{
    return {pie.FirstCorner().X,  pie.FirstCorner().Y,    pie.SecondCorner().X,
            pie.SecondCorner().Y, pie.GetStartPoint()->X, pie.GetStartPoint()->Y,
            pie.GetEndPoint()->X, pie.GetEndPoint()->Y};
}

TEST(PieGeometry, PointsFollowMovesScalingAndFlips)
{
    struct Case {
        const char* name;
        void (*apply)(TPie&);
        PieState after;
    };
    // The upper half of the ellipse over (100, 100)-(200, 200): the radials
    // aim right and left through the centre.
    const Case cases[] = {
        {"move",
         [](TPie& p) { p.MoveBy(TMMIPoint(5, -5)); },
         {105, 95, 205, 195, 205, 145, 105, 145}},
        // The points stay at the middles of the left and right edges.
        {"scale", [](TPie& p) { p.ScaleBy(50, 50); }, {100, 100, 150, 150, 150, 125, 100, 125}},
        {"scale unevenly",
         [](TPie& p) { p.ScaleBy(200, 50); },
         {100, 100, 300, 150, 300, 125, 100, 125}},
        {"flip",
         [](TPie& p) { p.FlipHorizontal(TMMIPoint(0, 0)); },
         {-200, 100, -100, 200, -100, 150, -200, 150}},
        // A quarter turn leaves the points where they are.
        {"quarter turn",
         [](TPie& p) { p.Rotate90Clockwise(TMMIPoint(150, 150)); },
         {100, 100, 200, 200, 200, 150, 100, 150}},
    };
    for (const Case& c : cases) {
        TPie pie(100, 100, 200, 200, 200, 150, 100, 150, 1);
        c.apply(pie);
        EXPECT_EQ(StateOf(pie), c.after) << c.name;
    }
}

TEST(PieHitTest, AnyPointOfTheBoundingRectangle)
{
    const TPie pie(0, 0, 100, 100, 100, 50, 0, 50, 1);
    // The wedge is the upper half; the lower half hits all the same.
    EXPECT_TRUE(pie.ContainsPoint(TMMIPoint(50, 25)));
    EXPECT_TRUE(pie.ContainsPoint(TMMIPoint(50, 90)));
    EXPECT_TRUE(pie.ContainsPoint(TMMIPoint(2, 2)));
    EXPECT_FALSE(pie.ContainsPoint(TMMIPoint(105, 50)));
}

TEST(PieCopy, AnArcCopyKeepsItsPointsAndHasNoBrush)
{
    const TEllipticalArc arc(0, 0, 100, 100, 100, 50, 0, 50, 0);
    const std::unique_ptr<TGraphic> copy(arc.Clone());
    const auto* copied = dynamic_cast<const TEllipticalArc*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(StateOf(*copied), StateOf(arc));
    EXPECT_NE(copied->GetPen(), gDefaultPen);
    EXPECT_EQ(copied->GetBrush(), gDefaultBrush);
}

} // namespace
