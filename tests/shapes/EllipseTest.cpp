// The ellipse's hit test over its pen-widened bounds and its anchor mark.

#include "shapes/Ellipse.h"

#include "graphics/model/MMIPen.h"
#include "shapes/Polymark.h"

#include <gtest/gtest.h>

namespace {

TEST(EllipseHitTest, TheEllipseOfThePenWidenedBounds)
{
    TEllipse ellipse(0, 0, 100, 50, 1);
    TMMIPen pen(nullptr);
    pen.SetWidth(6);
    ellipse.SetPen(&pen);
    struct Case {
        int x, y;
        bool hit;
    };
    const Case cases[] = {
        // Beyond the corners' rectangle, inside the margin of 4.
        {-3, 25, true},
        {50, 52, true},
        // Inside the bounds, outside the ellipse.
        {2, 2, false},
        {98, 48, false},
        {50, 25, true},
        {-5, 25, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ellipse.ContainsPoint(TMMIPoint(c.x, c.y)), c.hit) << c.x << "," << c.y;
}

TEST(EllipseHandles, TheAnchorSitsInTheMiddleOfTheTopEdge)
{
    // Anchor marks 2 units wide and high.
    TPolymark::InitHandlePrototypes(12, 12);
    TPolymark marks(1);
    const TEllipse ellipse(101, 40, 0, 0, 1);
    ellipse.AddAnchorHandle(&marks);
    ASSERT_EQ(marks.GetCount(), 1);
    TMMIPoint centre;
    marks.At(0)->GetCenter(centre);
    EXPECT_EQ(centre.X, 50);
    EXPECT_EQ(centre.Y, 0);
}

} // namespace
