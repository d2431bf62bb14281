/*
 * Exercises the shapes in memory: their pens and brushes, type ids and labels, clones, corners and
 * bounds. Each test builds its own shapes and drives them through their public methods, so the
 * tests can run in any order. The state they share is the pair gDefaultPen and gDefaultBrush,
 * which are compared by address to tell a shared tool from an equal private copy. A trailing
 * constructor argument of 1 gives a shape the shared tools, and 0 gives it private ones where the
 * class has them. Positions are checked in two forms: corners as the shape stores them, and
 * bounds, which are ordered and widened for the pen.
 */
#include "ShapeCorners.h"

#include "shapes/Ellipse.h"
#include "shapes/Line.h"
#include "shapes/Pie.h"
#include "shapes/Polyshape.h"
#include "shapes/Rectangle.h"
#include "shapes/RoundRect.h"

#include "foundation/text/IndexBitSet.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/color/MMIColor.h"
#include "graphics/model/MMIPen.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using shapes_test::Corners;
using shapes_test::CornersOf;

Corners ShapeBoundsOf(const TGraphic& graphic)
{
    TMathRect bounds;
    graphic.GetBounds(bounds);
    return {bounds.Left(), bounds.Top(), bounds.Right(), bounds.Bottom()};
}

// The caller owns the pen. Several tests pass a temporary straight to SetPen, where it dies at the
// end of the statement; that works only because the shape keeps its own copy.
std::unique_ptr<TMMIPen> PenOfWidth(int width)
{
    auto pen = std::make_unique<TMMIPen>(nullptr);
    pen->SetWidth(width);
    return pen;
}

TEST(ShapeTools, PenMarginWidensTheBounds)
{
    struct Case {
        int width, margin;
    };
    // The expected margin is 0 up to width 1 and width / 2 + 1 in integer division above that: 3
    // gives 2, 4 gives 3, 10 gives 6. With width 10 the corners (10, 20)-(110, 70) therefore give
    // the bounds (4, 14)-(116, 76).
    for (const Case c : {Case{0, 0}, {1, 0}, {2, 2}, {3, 2}, {4, 3}, {10, 6}}) {
        TRectangle shape(10, 20, 110, 70, 1);
        shape.SetPen(PenOfWidth(c.width).get());
        EXPECT_EQ(shape.PenMargin(), c.margin) << "width " << c.width;
        EXPECT_EQ(ShapeBoundsOf(shape),
                  (Corners{10 - c.margin, 20 - c.margin, 110 + c.margin, 70 + c.margin}))
            << "width " << c.width;
    }
    // The corners are passed in reverse, so this also checks that bounds come out ordered left,
    // top, right, bottom. The shared default pen adds no margin.
    const TRectangle shared(110, 70, 10, 20, 1);
    EXPECT_EQ(ShapeBoundsOf(shared), (Corners{10, 20, 110, 70}));
}

TEST(ShapeTools, SharedToolsOrPrivateDefaults)
{
    const TRectangle shared(0, 0, 1, 1, 1);
    EXPECT_EQ(shared.GetPen(), gDefaultPen);
    EXPECT_EQ(shared.GetBrush(), gDefaultBrush);

    // Private defaults differ from the shared ones by address but are equal in value, so changing
    // them cannot reach other shapes.
    const TRectangle own(0, 0, 1, 1, 0);
    ASSERT_NE(own.GetPen(), gDefaultPen);
    ASSERT_NE(own.GetBrush(), gDefaultBrush);
    EXPECT_TRUE(own.GetPen()->IsEqual(*gDefaultPen));
    EXPECT_TRUE(own.GetBrush()->IsEqual(*gDefaultBrush));
}

TEST(ShapeTools, SetPenKeepsACopyAndDeletesTheOldPrivatePen)
{
    TEllipse shape(0, 0, 10, 10, 0);
    const auto wide = PenOfWidth(5);
    shape.SetPen(wide.get());
    ASSERT_NE(shape.GetPen(), wide.get());
    EXPECT_TRUE(shape.GetPen()->IsEqual(*wide));

    // Its own current pen: an equal private copy.
    TMMIPen* current = shape.GetPen();
    // The argument is the very pen being replaced, so a setter that deleted the old pen before
    // copying would read freed memory. The old address may be dangling afterwards, which is why
    // the width is checked and not the pointer.
    shape.SetPen(current);
    EXPECT_NE(shape.GetPen(), gDefaultPen);
    EXPECT_EQ(shape.GetPen()->GetWidth(), 5);

    shape.SetPen(nullptr);
    EXPECT_EQ(shape.GetPen(), gDefaultPen);
    // Puts a private pen back first; otherwise the shape would already hold the shared pen and the
    // next check would prove nothing. Passing gDefaultPen itself selects the shared pen, not a
    // copy of it.
    shape.SetPen(wide.get());
    shape.SetPen(gDefaultPen);
    EXPECT_EQ(shape.GetPen(), gDefaultPen);
}

TEST(ShapeTools, SetBrushKeepsACopy)
{
    // Starts from the shared brush, so the setter has to switch to a private copy and leave the
    // shared brush alone.
    TRoundRect shape(0, 0, 10, 10, 1);
    const TMMIColor red(scRed);
    TMMIBrush brush(&red);
    shape.SetBrush(&brush);
    ASSERT_NE(shape.GetBrush(), &brush);
    EXPECT_TRUE(shape.GetBrush()->IsEqual(brush));
    shape.SetBrush(nullptr);
    EXPECT_EQ(shape.GetBrush(), gDefaultBrush);
}

TEST(ShapeTools, LinesArcsAndPolylinesHaveAPenOnly)
{
    const TMMIColor red(scRed);
    TMMIBrush brush(&red);
    // All three are built with 0, which gives them a private pen, yet their brush stays the shared
    // default even after SetBrush.
    std::unique_ptr<TGraphic> penOnly[] = {
        std::make_unique<TLine>(0, 0, 10, 10, 0),
        std::make_unique<TEllipticalArc>(0, 0, 10, 10, 10, 5, 0, 5, 0),
        std::make_unique<TPolyline>(0),
    };
    for (const auto& shape : penOnly) {
        EXPECT_NE(shape->GetPen(), gDefaultPen) << shape->NameOf();
        EXPECT_EQ(shape->GetBrush(), gDefaultBrush) << shape->NameOf();
        shape->SetBrush(&brush);
        EXPECT_EQ(shape->GetBrush(), gDefaultBrush) << shape->NameOf();
    }
    // Lines and polylines ignore the fill commands as well.
    for (std::size_t i : {0u, 2u}) {
        // Indexes 0 and 2 are the line and the polyline; the arc at index 1 is left out, so
        // nothing is claimed here about its fill commands.
        TGraphic& shape = *penOnly[i];
        shape.SetFillColor(&red);
        shape.SetBrushColor(&red);
        shape.SetBrushStyle(bsInvisible);
        EXPECT_EQ(shape.GetBrush(), gDefaultBrush) << shape.NameOf();
    }
}

TEST(ShapeIdentity, TypeIdsNamesAndLabels)
{
    struct Case {
        std::function<TGraphic*()> make;
        int typeId;
        const char* name;
        const char* label;
    };
    const Case cases[] = {
        {[] { return new TShape(0, 0, 1, 1, 1); }, 10011, "TShape", "UNDEFINED"},
        {[] { return new TRectangle(0, 0, 1, 1, 1); }, 10013, "TRectangle", "Rectangle"},
        {[] { return new TRoundRect(0, 0, 1, 1, 1); }, 10020, "TRoundRect", "Round Rectangle"},
        {[] { return new TEllipse(0, 0, 1, 1, 1); }, 10014, "TEllipse", "Ellipse"},
        {[] { return new TLine(0, 0, 1, 1, 1); }, 10012, "TLine", "Line"},
        {[] { return new TPie(0, 0, 1, 1, 0, 0, 0, 0, 1); }, 10016, "TPie", "UNDEFINED"},
        {[] { return new TEllipticalArc(0, 0, 1, 1, 0, 0, 0, 0, 1); }, 10015, "TEllipticalArc",
         "UNDEFINED"},
        {[] { return new TPolygon(1); }, 10018, "TPolygon", "Polygon"},
        {[] { return new TPolyline(1); }, 10019, "TPolyline", "Polyline"},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<TGraphic> shape(c.make());
        EXPECT_EQ(shape->IsA(), c.typeId) << c.name;
        EXPECT_STREQ(shape->NameOf(), c.name);
        EXPECT_STREQ(shape->GetTypeLabel(), c.label) << c.name;
    }
}

TEST(ShapeCopy, ClonesKeepClassCornersAndTools)
{
    const TMMIColor blue(scBlue);
    TMMIBrush brush(&blue);
    const auto pen = PenOfWidth(3);
    // The line runs from (30, 40) to (1, 2), so a clone that sorted its corners would fail here.
    const std::function<TShape*()> makers[] = {
        [] { return new TRectangle(1, 2, 30, 40, 0); },
        [] { return new TRoundRect(1, 2, 30, 40, 0); },
        [] { return new TEllipse(1, 2, 30, 40, 0); },
        [] { return new TLine(30, 40, 1, 2, 0); },
        [] { return new TPie(1, 2, 30, 40, 30, 20, 1, 20, 0); },
        [] { return new TEllipticalArc(1, 2, 30, 40, 30, 20, 1, 20, 0); },
    };
    for (const auto& make : makers) {
        const std::unique_ptr<TShape> shape(make());
        shape->SetPen(pen.get());
        shape->SetBrush(&brush);
        const std::unique_ptr<TGraphic> copy(shape->Clone());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->IsA(), shape->IsA());
        EXPECT_EQ(CornersOf(*copy), CornersOf(*shape)) << shape->NameOf();
        EXPECT_NE(copy->GetPen(), shape->GetPen()) << shape->NameOf();
        EXPECT_TRUE(copy->GetPen()->IsEqual(*shape->GetPen())) << shape->NameOf();
        // Brushes are compared by value only: the line and the arc ignored SetBrush, so shape and
        // clone may both point at the shared default.
        EXPECT_TRUE(copy->GetBrush()->IsEqual(*shape->GetBrush())) << shape->NameOf();
    }
}

TEST(Line, CornersStayAsDrawn)
{
    const TLine line(30, 40, 1, 2, 1);
    EXPECT_EQ(CornersOf(line), (Corners{30, 40, 1, 2}));
    EXPECT_EQ(ShapeBoundsOf(line), (Corners{1, 2, 30, 40}));
}

TEST(Pie, PointsMoveAndCopyWithThePie)
{
    TPie pie(0, 0, 100, 50, 100, 25, 0, 25, 1);
    // The start point (100, 25) moves to (105, 20) and the end point (0, 25) to (5, 20), in step
    // with the corners.
    pie.MoveBy(TMMIPoint(5, -5));
    EXPECT_EQ(CornersOf(pie), (Corners{5, -5, 105, 45}));
    EXPECT_EQ(pie.GetStartPoint()->X, 105);
    EXPECT_EQ(pie.GetStartPoint()->Y, 20);
    EXPECT_EQ(pie.GetEndPoint()->X, 5);
    EXPECT_EQ(pie.GetEndPoint()->Y, 20);

    const TMMIPoint start(7, 8);
    pie.SetStartPoint(&start);
    // Null does not clear the end point; the one at x = 5 stays.
    pie.SetEndPoint(nullptr);
    EXPECT_NE(pie.GetStartPoint(), &start);
    EXPECT_EQ(pie.GetStartPoint()->X, 7);
    EXPECT_EQ(pie.GetEndPoint()->X, 5);

    const std::unique_ptr<TGraphic> copy(pie.Clone());
    const auto* copied = static_cast<const TPie*>(copy.get());
    EXPECT_TRUE(copied->GetStartPoint()->IsEqual(*pie.GetStartPoint()));
    EXPECT_TRUE(copied->GetEndPoint()->IsEqual(*pie.GetEndPoint()));
}

TEST(Polyshape, CornersFollowTheVerticesAsTheyAreAdded)
{
    TPolygon polygon(0);
    // Width 1 has margin 0, so the corners are exactly the extent of the vertices.
    polygon.SetPen(PenOfWidth(1).get());
    for (const auto& [x, y] : {std::pair{10, 10}, {50, 10}, {30, 40}})
        polygon.AddVertex(new TMMIPoint(x, y));
    EXPECT_EQ(CornersOf(polygon), (Corners{10, 10, 50, 40}));
    ASSERT_EQ(polygon.GetPointCount(), 3);
    const POINT* points = polygon.GetPointArray();
    EXPECT_EQ(points[2].x, 30);
    EXPECT_EQ(points[2].y, 40);
    EXPECT_EQ(polygon.FirstVertex()->X, 10);
    EXPECT_EQ(polygon.LastVertex()->Y, 40);
}

// With margin 3 the corners depend on the order of additions. Left and top end two margins outside
// the smallest vertex coordinates, 10 - 6 = 4; the right edge lies one margin beyond 50, at 53;
// the bottom is the last vertex's own 40. Fitting recomputes them from the vertices alone.
TEST(Polyshape, WidePenGrowsTheCornersUntilTheyAreFitted)
{
    TPolygon polygon(0);
    polygon.SetPen(PenOfWidth(4).get());
    for (const auto& [x, y] : {std::pair{10, 10}, {50, 10}, {30, 40}})
        polygon.AddVertex(new TMMIPoint(x, y));
    // Margin 3 at every addition after the first two vertices.
    EXPECT_EQ(CornersOf(polygon), (Corners{4, 4, 53, 40}));
    polygon.FitBoundsToVertices();
    EXPECT_EQ(CornersOf(polygon), (Corners{10, 10, 50, 40}));
}

TEST(Polyshape, MovesCopiesAndEmpties)
{
    TPolyline polyline(1);
    polyline.AddVertex(new TMMIPoint(0, 0));
    polyline.AddVertex(new TMMIPoint(20, 10));
    polyline.MoveBy(TMMIPoint(3, 4));
    EXPECT_EQ(CornersOf(polyline), (Corners{3, 4, 23, 14}));
    // The point array must follow the move too: the second vertex goes from (20, 10) to (23, 14).
    EXPECT_EQ(polyline.GetPointArray()[1].x, 23);

    const std::unique_ptr<TGraphic> copy(polyline.Clone());
    const auto* copied = static_cast<const TPolyline*>(copy.get());
    ASSERT_EQ(copied->GetPointCount(), 2);
    // The clone has vertices of its own, so moving one polyline leaves the other in place.
    EXPECT_NE(copied->FirstVertex(), polyline.FirstVertex());
    EXPECT_EQ(copied->GetPointArray()[1].y, 14);

    const TPolygon empty(1);
    EXPECT_EQ(empty.GetPointCount(), 0);
    EXPECT_EQ(empty.FirstVertex(), nullptr);
    EXPECT_EQ(empty.LastVertex(), nullptr);
}

// The centre stays fixed and the point's distance from it, taken without sign, becomes half the
// new size. For (35, 18) the distances are 5 and 2, giving (25, 18)-(35, 22). A point on the
// centre shrinks the shape to zero size, and a null point changes nothing.
TEST(ShapeGeometry, ResizeAboutCenterPutsThePointOnACorner)
{
    struct Case {
        const char* name;
        TMMIPoint point;
        Corners after;
    };
    // About the centre (30, 20) of (10, 10)-(50, 30).
    const Case cases[] = {
        {"outside", TMMIPoint(60, 40), {0, 0, 60, 40}},
        {"above left", TMMIPoint(0, 0), {0, 0, 60, 40}},
        {"inside", TMMIPoint(35, 18), {25, 18, 35, 22}},
        {"the centre", TMMIPoint(30, 20), {30, 20, 30, 20}},
    };
    for (const Case& c : cases) {
        TRectangle shape(10, 10, 50, 30, 0);
        shape.ResizeAboutCenter(&c.point);
        EXPECT_EQ(CornersOf(shape), c.after) << c.name;
    }
    TEllipse unchanged(10, 10, 50, 30, 1);
    unchanged.ResizeAboutCenter(nullptr);
    EXPECT_EQ(CornersOf(unchanged), (Corners{10, 10, 50, 30}));
}

// Lists the set indexes below count in ascending order, so a failed comparison prints the kinds
// themselves. The count must match the size the set was built with.
std::vector<int> Marked(const TIndexBitSet& kinds, int count)
{
    std::vector<int> marked;
    for (int kind = 0; kind < count; ++kind)
        if (kinds.IsSet(kind))
            marked.push_back(kind);
    return marked;
}

TEST(ShapeIdentity, AttributeKindsOffered)
{
    // Filled shapes leave out engine kinds 2, 9, 10 and 11 of the 14, and operator kind 6 of the
    // 12.
    const std::vector<int> filledEngine = {0, 1, 3, 4, 5, 6, 7, 8, 12, 13};
    const std::vector<int> filledOperator = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11};
    struct Case {
        std::function<TGraphic*()> make;
        std::vector<int> engine;
        std::vector<int> operators;
    };
    const Case cases[] = {
        {[] { return new TRectangle(0, 0, 1, 1, 1); }, filledEngine, filledOperator},
        {[] { return new TRoundRect(0, 0, 1, 1, 1); }, filledEngine, filledOperator},
        {[] { return new TEllipse(0, 0, 1, 1, 1); }, filledEngine, filledOperator},
        {[] { return new TShape(0, 0, 1, 1, 1); }, {}, {}},
        {[] { return new TPie(0, 0, 1, 1, 0, 0, 0, 0, 1); }, {}, {}},
        {[] { return new TEllipticalArc(0, 0, 1, 1, 0, 0, 0, 0, 1); }, {}, {}},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<TGraphic> shape(c.make());
        // Fresh sets for each case keep one shape's marks out of the next; the empty lists then
        // show that a shape marked nothing.
        TIndexBitSet engine(14);
        TIndexBitSet operators(12);
        shape->GetEngineAttributeKinds(engine);
        shape->GetOperatorAttributeKinds(operators);
        EXPECT_EQ(Marked(engine, 14), c.engine) << shape->NameOf();
        EXPECT_EQ(Marked(operators, 12), c.operators) << shape->NameOf();
    }
}

} // namespace
