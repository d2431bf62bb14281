// The run-time state of a graphic as it is made from the graphic, and its
// assignment from another state.

#include "graphics/model/RuntimeData.h"

#include "GeometryTest.h"
#include "GraphicRuntimeTest.h"

#include "graphics/model/Graphic.h"
#include "shapes/Subpicture.h"

#include <gtest/gtest.h>

namespace {

using geometry_test::Corners;
using geometry_test::CornersOf;

TEST(RuntimeDataMembers, StartsFromTheGraphicWithAnEmptySubpicture)
{
    const TGraphic graphic(-3, 0, 0, 5);
    const TRuntimeDataMembers data(graphic);
    EXPECT_EQ(data.Window, nullptr);
    EXPECT_EQ(CornersOf(data.ReferenceRect), (Corners{-3, 0, 0, 5}));
    // Each sum halved toward zero.
    EXPECT_EQ(data.Centre.X, -1);
    EXPECT_EQ(data.Centre.Y, 2);
    ASSERT_NE(data.Subpicture, nullptr);
    EXPECT_EQ(data.Subpicture->GetCount(), 0);
}

// The geometry and the window come over; the sub-picture refers to the
// other's members; visibility, angles and radii stay this state's own. A
// state without a window leaves this one's.
TEST(RuntimeDataMembers, AssignTakesTheGeometryAndTheMembersOfTheOther)
{
    TGraphic member(1, 1, 2, 2);
    TGraphic fromGraphic(10, 20, 50, 60);
    TGraphic toGraphic(0, 0, 4, 4);
    runtime_test::TestWindow window;
    TRuntimeDataMembers from(fromGraphic);
    from.Window = &window;
    from.UnturnedFrame.SetCorners(11, 21, 49, 59);
    from.Extent.SetCorners(8, 18, 52, 62);
    from.Accumulator.SetCorners(9, 19, 51, 61);
    from.Visibility = vsVisible;
    from.Angle1 = 45.0F;
    from.Radius2 = 3.0F;
    from.Subpicture->Append(&member);
    TRuntimeDataMembers to(toGraphic);

    to.Assign(from);
    EXPECT_EQ(to.Window, &window);
    EXPECT_EQ(CornersOf(to.ReferenceRect), (Corners{10, 20, 50, 60}));
    EXPECT_EQ(CornersOf(to.UnturnedFrame), (Corners{11, 21, 49, 59}));
    EXPECT_EQ(CornersOf(to.Extent), (Corners{8, 18, 52, 62}));
    EXPECT_EQ(CornersOf(to.Accumulator), (Corners{9, 19, 51, 61}));
    EXPECT_EQ(to.Centre.X, 30);
    EXPECT_EQ(to.Centre.Y, 40);
    ASSERT_NE(to.Subpicture.get(), from.Subpicture.get());
    ASSERT_EQ(to.Subpicture->GetCount(), 1);
    EXPECT_EQ(to.Subpicture->First(), &member);
    EXPECT_EQ(to.Visibility, vsNone);
    EXPECT_EQ(to.Angle1, 0.0F);
    EXPECT_EQ(to.Radius2, 0.0F);

    const TRuntimeDataMembers windowless(toGraphic);
    to.Assign(windowless);
    EXPECT_EQ(to.Window, &window);
    EXPECT_EQ(CornersOf(to.ReferenceRect), (Corners{0, 0, 4, 4}));
    EXPECT_EQ(to.Subpicture->GetCount(), 0);
}

} // namespace
