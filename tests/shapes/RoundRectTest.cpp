// The round rectangle's corners: one sixth of the larger side when drawn
// and in the hit region.

#include "CanvasPort.h"

#include "shapes/RoundRect.h"

#include <gtest/gtest.h>

using namespace shapes_test;

namespace {

TEST(RoundRectHitTest, CornersOneSixthOfTheLargerSide)
{
    // 60 x 30: 10-unit corner ellipses.
    const TRoundRect shape(10, 10, 70, 40, 1);
    struct Case {
        int x, y;
        bool hit;
    };
    const Case cases[] = {
        {11, 11, false}, {13, 13, true}, {10, 20, true},
        {40, 10, true},  {66, 36, true}, {68, 38, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shape.ContainsPoint(TMMIPoint(c.x, c.y)), c.hit) << c.x << "," << c.y;
}

using RoundRectDrawing = CanvasTest;

TEST_F(RoundRectDrawing, CornersOneSixthOfTheLargerSide)
{
    TRoundRect shape(10, 10, 70, 40, 0);
    Paint(shape, RGB(255, 0, 0));
    shape.Draw(&Port);
    // The corner pixel and one diagonal step in stay white; the 10-unit
    // corner ellipse reaches the third step.
    EXPECT_EQ(Pixel(10, 10), White);
    EXPECT_EQ(Pixel(11, 11), White);
    EXPECT_NE(Pixel(13, 13), White);
    EXPECT_NE(Pixel(40, 10), White);
    EXPECT_EQ(Pixel(40, 25), RGB(255, 0, 0));
}

} // namespace
