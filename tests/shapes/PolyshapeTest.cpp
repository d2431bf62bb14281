// What every polyshape shares: corners that follow the vertices, vertex
// edits, and moves, scaling, flips and turns that move the vertices
// themselves.

#include "PolyshapeFixtures.h"
#include "support/PlayWindow.h"

#include "dynattr/DynObjInterface.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/model/RuntimeWindow.h"
#include "shapes/Polymark.h"

#include <gtest/gtest.h>

#include <cctype>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace polyshape_test;
using testing_support::PlayWindow;

// Checks the fit of a shape with a pen of its own, here of width 0, so no pen margin is added and
// the corners equal the plain extent: x from 10 to 50, y from 10 to 40. The cleared modified flag
// shows that adding vertices also brings the POINT array up to date.
TEST(PolyshapeBounds, AddingTheTriangleLeavesItsExtentAsCorners)
{
    auto shape = ShapeOf(Triangle, 0);
    EXPECT_EQ(shape->GetPen()->GetWidth(), 0);
    EXPECT_EQ(CornersOf(*shape), (Corners{10, 10, 50, 40}));
    EXPECT_EQ(ArrayOf(*shape), Triangle);
    EXPECT_EQ(shape->GetVertices()->IsModified(), false);
}

// Each case edits the triangle and names the vertices and corners it
// leaves; the POINT array must always agree with the vertices.
struct TEditCase {
    // Doubles as the test's name once everything but letters and digits is dropped, so two names
    // must still differ after that.
    const char* Name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; each builds
    // its own points and origins.
    void (*Edit)(TPolyshape&);
    // The list after the edit, in order. The test compares the POINT array with this list too.
    Points Vertices;
    Corners Expected;
};

// Every case starts from a fresh triangle (10,10), (50,10), (30,40). SetBottom(70) doubles the
// height of 30, so 40 becomes 10 + 60 = 70 while the top edge stays. ScaleFromOrigin(0.5, 0.5)
// puts the first corner at (5,5) and then takes 51 per cent of the size: 40 gives 20.4, hence x =
// 25. The last case differs from RemoveAllVertices: null drops the vertices but leaves the corners
// at the old extent instead of collapsing them.
const TEditCase EditCases[] = {
    {"ScaleBy keeps the left-top corner", [](TPolyshape& s) { s.ScaleBy(200, 100); },
     {{10, 10}, {90, 10}, {50, 40}}, {10, 10, 90, 40}},
    {"ScaleBy rounds each vertex", [](TPolyshape& s) { s.ScaleBy(33, 33); },
     {{10, 10}, {23, 10}, {16, 20}}, {10, 10, 23, 20}},
    {"SetBottom stretches the bottom vertex onto the edge",
     [](TPolyshape& s) { s.SetBottom(70); }, {{10, 10}, {50, 10}, {30, 70}}, {10, 10, 50, 70}},
    {"SetRight stretches the right vertex onto the edge",
     [](TPolyshape& s) { s.SetRight(90); }, {{10, 10}, {90, 10}, {50, 40}}, {10, 10, 90, 40}},
    {"ScaleFromOrigin 0.5 moves to half and scales by 51 per cent",
     [](TPolyshape& s) { s.ScaleFromOrigin(0.5, 0.5); }, {{5, 5}, {25, 5}, {15, 20}},
     {5, 5, 25, 20}},
    {"FlipHorizontal mirrors about x", [](TPolyshape& s) { s.FlipHorizontal(TMMIPoint(0, 0)); },
     {{-10, 10}, {-50, 10}, {-30, 40}}, {-50, 10, -10, 40}},
    {"FlipVertical mirrors about y", [](TPolyshape& s) { s.FlipVertical(TMMIPoint(0, 25)); },
     {{10, 40}, {50, 40}, {30, 10}}, {10, 10, 50, 40}},
    {"Rotate90Clockwise", [](TPolyshape& s) { s.Rotate90Clockwise(TMMIPoint(30, 25)); },
     {{45, 5}, {45, 45}, {15, 25}}, {15, 5, 45, 45}},
    {"Rotate90CounterClockwise",
     [](TPolyshape& s) { s.Rotate90CounterClockwise(TMMIPoint(30, 25)); },
     {{15, 45}, {15, 5}, {45, 25}}, {15, 5, 45, 45}},
    // Truncated toward zero after the floating-point turn: a coordinate that
    // comes out a hair below a whole number loses one.
    {"Rotate turns clockwise on the screen",
     [](TPolyshape& s) {
         // The same centre as in the quarter-turn cases, so the results can be compared:
         // Rotate90Clockwise gives exactly (45,45) and (15,25), where this path gives (44,45) and
         // (15,24).
         const TMMIPoint origin(30, 25);
         s.Rotate(90, &origin);
     },
     {{45, 5}, {44, 45}, {15, 24}}, {15, 5, 45, 45}},
    {"MoveBy moves corners and vertices", [](TPolyshape& s) { s.MoveBy(TMMIPoint(3, -4)); },
     {{13, 6}, {53, 6}, {33, 36}}, {13, 6, 53, 36}},
    {"MoveVertex refits the corners",
     [](TPolyshape& s) {
         // Vertex 1 leaves (50,10), so the right edge follows to 70 and the top edge rises to 0,
         // while the other two vertices still hold the left and bottom edges.
         const TMMIPoint to(70, 0);
         s.MoveVertex(1, &to);
     },
     {{10, 10}, {70, 0}, {30, 40}}, {10, 0, 70, 40}},
    {"InsertVertex goes before the index",
     [](TPolyshape& s) { s.InsertVertex(1, new TMMIPoint(0, 60)); },
     {{10, 10}, {0, 60}, {50, 10}, {30, 40}}, {0, 10, 50, 60}},
    {"InsertVertex refuses an index outside the list",
     [](TPolyshape& s) {
         // With three vertices, -1 lies before the list and 4 lies beyond the position just after
         // the last one. Both calls must leave the triangle as it was.
         s.InsertVertex(-1, new TMMIPoint(0, 60));
         s.InsertVertex(4, new TMMIPoint(0, 60));
     },
     {{10, 10}, {50, 10}, {30, 40}}, {10, 10, 50, 40}},
    {"RemoveVertexAt refits the corners", [](TPolyshape& s) { s.RemoveVertexAt(2); },
     {{10, 10}, {50, 10}}, {10, 10, 50, 10}},
    {"DeleteVertexAt past the end removes nothing", [](TPolyshape& s) { s.DeleteVertexAt(3); },
     {{10, 10}, {50, 10}, {30, 40}}, {10, 10, 50, 40}},
    {"RemoveAllVertices collapses onto the first corner",
     [](TPolyshape& s) { s.RemoveAllVertices(); }, {}, {10, 10, 10, 10}},
    {"SetVertices copies the points",
     [](TPolyshape& s) {
         // This collection is gone when the lambda returns, before the test reads the vertices, so
         // the shape must hold points of its own. The second point lies left of the first, which
         // makes the corners come out sorted: x from -3 to 1.
         TPointCollection points;
         points.Add(new TMMIPoint(1, 2));
         points.Add(new TMMIPoint(-3, 9));
         s.SetVertices(&points);
     },
     {{1, 2}, {-3, 9}}, {-3, 2, 1, 9}},
    {"SetVertices with null empties the shape",
     [](TPolyshape& s) { s.SetVertices(nullptr); }, {}, {10, 10, 50, 40}},
};

class PolyshapeEdit : public testing::TestWithParam<TEditCase> {};

TEST_P(PolyshapeEdit, LeavesVerticesCornersAndArrayInStep)
{
    // A new shape is built for each case, so no edit sees the result of another. No SyncPointArray
    // call is made here: an edit that needs one must have done it itself, or the last comparison
    // fails.
    const TEditCase& edit = GetParam();
    auto shape = ShapeOf(Triangle);
    edit.Edit(*shape);
    EXPECT_EQ(VerticesOf(*shape), edit.Vertices);
    EXPECT_EQ(CornersOf(*shape), edit.Expected);
    EXPECT_EQ(ArrayOf(*shape), edit.Vertices);
}

INSTANTIATE_TEST_SUITE_P(Cases, PolyshapeEdit, testing::ValuesIn(EditCases),
                         [](const testing::TestParamInfo<TEditCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name and requires the names to be unique. "ScaleBy rounds
                             // each vertex" therefore becomes "ScaleByroundseachvertex".
                             std::string name;
                             for (const char* c = info.param.Name; *c != 0; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

TEST(PolyshapeEdges, ZeroExtentsMoveTheEdgeVerticesWithoutScaling)
{
    // A horizontal line has no height to stretch: its vertices, all on the
    // bottom edge, take the new bottom.
    auto flat = ShapeOf<TPolyline>({{10, 20}, {40, 20}});
    flat->SetBottom(50);
    EXPECT_EQ(VerticesOf(*flat), (Points{{10, 50}, {40, 50}}));

    // The same in the other direction: with a width of 0 there is no percentage to stretch by, so
    // both vertices simply take x = 30 and keep their y.
    auto upright = ShapeOf<TPolyline>({{10, 20}, {10, 60}});
    upright->SetRight(30);
    EXPECT_EQ(VerticesOf(*upright), (Points{{30, 20}, {30, 60}}));
}

TEST(PolyshapeEdges, ScaleFromOriginScalesOnePerCentMore)
{
    // Even a factor of 1 enlarges the shape: 101 per cent of the 200 x 100 extent is 202 x 101,
    // measured from the first vertex at (100,100). A larger shape than the triangle makes the
    // extra per cent visible in whole units.
    auto shape = ShapeOf({{100, 100}, {300, 200}});
    shape->ScaleFromOrigin(1, 1);
    EXPECT_EQ(VerticesOf(*shape), (Points{{100, 100}, {302, 201}}));

    auto halved = ShapeOf({{100, 100}, {300, 200}});
    // The first corner goes to (50,50) and the extent to 51 per cent of 200 x 100, which is 102 x
    // 51, so the far vertex lands on (152,101).
    halved->ScaleFromOrigin(0.5, 0.5);
    EXPECT_EQ(VerticesOf(*halved), (Points{{50, 50}, {152, 101}}));
    EXPECT_EQ(CornersOf(*halved), (Corners{50, 50, 152, 101}));
}

TEST(PolyshapeEdges, ABottomAboveTheTopTurnsTheShapeOver)
{
    auto shape = ShapeOf(Triangle);
    shape->SetBottom(-20);
    // Stretched by -100 per cent (turned over about the top edge), then the
    // vertices with the largest y put on the new bottom.
    EXPECT_EQ(VerticesOf(*shape), (Points{{10, -20}, {50, -20}, {30, 10}}));
}

TEST(PolyshapeEdges, MoveAndClampOfTheBottomVertices)
{
    auto shape = ShapeOf(Triangle);
    // Only the vertices with the largest y move, here the one at 40. The clamp that follows pulls
    // back whatever lies below 20 and leaves the two vertices at 10 alone.
    EXPECT_TRUE(shape->MoveBottomVerticesTo(35));
    EXPECT_EQ(VerticesOf(*shape), (Points{{10, 10}, {50, 10}, {30, 35}}));
    shape->ClampVerticesToBottom(20);
    EXPECT_EQ(VerticesOf(*shape), (Points{{10, 10}, {50, 10}, {30, 20}}));
    EXPECT_EQ(CornersOf(*shape), (Corners{10, 10, 50, 20}));
    // The vertex at x = 30 proves that nothing is stretched here: shrinking the width from 40 to
    // 35 as SetRight does would have pulled it to about 27.
    EXPECT_TRUE(shape->MoveRightVerticesTo(45));
    shape->ClampVerticesToRight(40);
    EXPECT_EQ(VerticesOf(*shape), (Points{{10, 10}, {40, 10}, {30, 20}}));

    // Only vertices at 0 or below it: the largest stays 0 and none is there.
    auto above = ShapeOf({{-5, -10}, {-1, -3}});
    EXPECT_FALSE(above->MoveBottomVerticesTo(8));
    EXPECT_EQ(VerticesOf(*above), (Points{{-5, -10}, {-1, -3}}));
}

TEST(PolyshapeVertices, MovingAVertexOntoItselfTouchesNothing)
{
    // The shape needs tools of its own, because the test gives it a wide pen.
    auto shape = ShapeOf(Triangle, 0);
    TMMIPen pen(nullptr);
    pen.SetWidth(6);
    shape->SetPen(&pen);
    // (20,20) lies within the triangle's extent, so any change of the corners comes from the pen
    // and not from the new vertex.
    shape->AddVertex(new TMMIPoint(20, 20));
    // The pen margin still stands out until the next fit.
    const Corners grown = CornersOf(*shape);
    // Without this difference the checks below would prove nothing: a refit and no refit would
    // give the same corners.
    ASSERT_NE(grown, (Corners{10, 10, 50, 40}));
    const TMMIPoint same(50, 10);
    shape->MoveVertex(1, &same);
    EXPECT_EQ(CornersOf(*shape), grown);
    // An index beyond the four vertices and a null point are both ignored, again without a refit.
    shape->MoveVertex(7, &same);
    shape->MoveVertex(0, nullptr);
    EXPECT_EQ(CornersOf(*shape), grown);
}

TEST(PolyshapeVertices, AppendVertexLeavesCornersAndArrayAlone)
{
    auto shape = ShapeOf(Triangle);
    // Unlike AddVertex, this neither refits the corners nor updates the POINT array; it only
    // leaves the list marked as modified. Code that appends this way has to call SyncPointArray
    // before it relies on the array.
    shape->AppendVertex(new TMMIPoint(90, 90));
    EXPECT_EQ(CornersOf(*shape), (Corners{10, 10, 50, 40}));
    EXPECT_TRUE(shape->GetVertices()->IsModified());
    EXPECT_EQ(shape->LastVertex()->X, 90);
    shape->SyncPointArray();
    EXPECT_FALSE(shape->GetVertices()->IsModified());
}

TEST(PolyshapeRotate, ALockedShapeKeepsItsVerticesButNotForQuarterTurns)
{
    auto shape = ShapeOf(Triangle);
    shape->SetLocked(1);
    const TMMIPoint origin(30, 25);
    // The lock makes Rotate do nothing at all: the angle must stay 0 too, or the shape would
    // report a turn its vertices never made. Rotate90Clockwise does not heed the lock and gives
    // the same vertices as in the table of edits.
    shape->Rotate(90, &origin);
    EXPECT_EQ(VerticesOf(*shape), Triangle);
    EXPECT_EQ(shape->GetAngle(), 0);
    shape->Rotate90Clockwise(origin);
    EXPECT_EQ(VerticesOf(*shape), (Points{{45, 5}, {45, 45}, {15, 25}}));
}

TEST(PolyshapeMap, MapsCornersAndVerticesToDeviceUnits)
{
    TGraphSpace space(1, 1);
    space.SetZoom(200, 200);
    auto shape = ShapeOf(Triangle);
    TMMIPoint device;
    // The expected point is worked out before MapToDevice, which overwrites the logical vertices
    // in place.
    space.LogicalToDevice(shape->GetVertices()->At(2), device);
    // Makes sure the mapping really moves the point; otherwise the comparisons below would pass
    // without any mapping.
    ASSERT_NE((std::pair{device.X, device.Y}), Triangle[2]);
    shape->MapToDevice(space);
    EXPECT_EQ(VerticesOf(*shape)[2], (std::pair{device.X, device.Y}));
    EXPECT_EQ(ArrayOf(*shape)[2], (std::pair{device.X, device.Y}));
    // Vertex 2 is the lowest one, so its mapped y is also the bottom edge.
    EXPECT_EQ(shape->SecondCorner().Y, device.Y);
}

TEST(PolyshapeHandles, ASizingHandleOnEachVertexAndTheAnchorOnTheFirst)
{
    auto shape = ShapeOf(Triangle);
    TPolymark marks(1);
    shape->AddSizingHandles(&marks);
    ASSERT_EQ(marks.GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        TMMIPoint centre;
        marks.At(i)->GetCenter(centre);
        EXPECT_EQ((std::pair{centre.X, centre.Y}), Triangle[static_cast<std::size_t>(i)]);
    }
    // The anchor is appended after the sizing handles, so it is mark 3 and shares its centre with
    // mark 0.
    shape->AddAnchorHandle(&marks);
    ASSERT_EQ(marks.GetCount(), 4);
    TMMIPoint anchor;
    marks.At(3)->GetCenter(anchor);
    EXPECT_EQ((std::pair{anchor.X, anchor.Y}), Triangle[0]);

    TPolymark none(1);
    TPolygon empty(1);
    // A polygon without vertices has no first vertex to mark, so nothing is added.
    empty.AddAnchorHandle(&none);
    EXPECT_EQ(none.GetCount(), 0);
}

TEST(PolyshapeRunMode, SizeChangesStartFromTheDesignedVertices)
{
    PlayWindow window;
    auto shape = ShapeOf(Triangle);
    // Must come before PrepareRuntime, which creates run-time data only for a graphic that has
    // attributes. The designed vertices are restored only when that data exists.
    shape->GetOrCreateInterface();
    shape->PrepareRuntime(&window);
    ASSERT_NE(shape->GetRuntimeData(), nullptr);

    // Half of the designed width of 40 is 20, so x = 50 becomes 30 and x = 30 becomes 20. The 200
    // per cent below gives 90; applied to the halved shape it would only give 50.
    shape->ApplyHorizontalSize(50, 0);
    EXPECT_EQ(VerticesOf(*shape), (Points{{10, 10}, {30, 10}, {20, 40}}));
    // From the designed vertices again, not from the halved ones.
    shape->ApplyHorizontalSize(200, 0);
    EXPECT_EQ(VerticesOf(*shape), (Points{{10, 10}, {90, 10}, {50, 40}}));

    // Moved meanwhile: the designed vertices move with the first corner.
    shape->MoveBy(TMMIPoint(5, 7));
    shape->RestoreReferenceWidth();
    EXPECT_EQ(VerticesOf(*shape), (Points{{15, 17}, {55, 17}, {35, 47}}));
    // Triples the height from 30 to 90, so there is something for RestoreReferenceHeight to undo;
    // the place reached by MoveBy must survive.
    shape->ScaleBy(100, 300);
    shape->RestoreReferenceHeight();
    EXPECT_EQ(VerticesOf(*shape), (Points{{15, 17}, {55, 17}, {35, 47}}));
    EXPECT_EQ(CornersOf(*shape), (Corners{15, 17, 55, 47}));
}

TEST(PolyshapeRunMode, WithoutRunTimeDataNothingIsRestored)
{
    PlayWindow window;
    auto shape = ShapeOf(Triangle);
    // No attributes: the graphic gets no run-time data.
    shape->PrepareRuntime(&window);
    ASSERT_EQ(shape->GetRuntimeData(), nullptr);
    // The doubled size must stay as it is, since there are no designed vertices to return to; the
    // two restore calls have to cope with that.
    shape->ScaleBy(200, 200);
    shape->RestoreReferenceWidth();
    shape->RestoreReferenceHeight();
    EXPECT_EQ(VerticesOf(*shape), (Points{{10, 10}, {90, 10}, {50, 70}}));
}

} // namespace
