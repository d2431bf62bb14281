/*
 * Draws shapes through a port onto an in-memory canvas and reads single pixels, pixel counts or
 * the box of painted pixels back. Shapes that are painted in a test colour are built with 0 as
 * their last argument, so that they have tools of their own. Draw is expected to use those tools,
 * DrawWithPortTools the ones in the port, with groups as a special case. Tests that loop over
 * several shapes share one canvas and have to fill it white before each drawing, or the pixels of
 * the previous shape would be counted.
 */
#include "CanvasPort.h"

#include "shapes/Ellipse.h"
#include "shapes/Line.h"
#include "shapes/MMIRegion.h"
#include "shapes/Picture.h"
#include "shapes/Pie.h"
#include "shapes/Polyshape.h"
#include "shapes/Rectangle.h"
#include "shapes/RoundRect.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

using namespace shapes_test;

namespace {

// A rectangle whose next drawing is to be skipped.
class SkippingRectangle : public TRectangle {
  public:
    using TRectangle::TRectangle;
    // Lasts for a single drawing: the Draw that is skipped also switches drawing on again, as the
    // test below expects.
    void SkipNextDrawing() { DrawEnabled = 0; }
};

// Builds a shape with tools of its own from a braced list of points. Each vertex is allocated here
// and handed over to the shape.
template <typename Shape>
std::unique_ptr<Shape> WithVertices(std::initializer_list<std::pair<int, int>> points)
{
    auto shape = std::make_unique<Shape>(0);
    for (const auto& [x, y] : points)
        shape->AddVertex(new TMMIPoint(x, y));
    return shape;
}

using ShapeDrawing = CanvasTest;

TEST_F(ShapeDrawing, DrawsWithItsOwnToolsAndGivesThePortsBack)
{
    TRectangle shape(10, 10, 40, 30, 0);
    Paint(shape, Red, Blue);
    shape.Draw(&Port);
    EXPECT_EQ(Pixel(20, 20), Red);
    // x = 10 is the left edge, so this pixel shows the blue pen, while (20,20) shows the red
    // brush.
    EXPECT_EQ(Pixel(10, 20), Blue);
    EXPECT_EQ(Pixel(5, 5), White);
    EXPECT_EQ(Pixel(45, 20), White);
    // The port must be back on stock tools after drawing. GDI cannot delete a pen or brush that is
    // still selected into a device context, and the shape's tools go away with the shape.
    EXPECT_EQ(Port.IsPenStock(), 1);
    EXPECT_EQ(Port.IsBrushStock(), 1);
}

TEST_F(ShapeDrawing, WithPortToolsTheShapesOwnAreNotUsed)
{
    TRectangle shape(10, 10, 40, 30, 0);
    Paint(shape, Red);
    const TMMIColor green(0, 255, 0);
    TMMIBrush brush(&green);
    // The port's brush and the shape's differ in colour, so the pixel tells which of the two was
    // used.
    Port.SetBrush(&brush);
    shape.DrawWithPortTools(&Port);
    EXPECT_EQ(Pixel(20, 20), Green);
}

TEST_F(ShapeDrawing, ClearedDrawEnabledSkipsOneDrawing)
{
    SkippingRectangle shape(10, 10, 40, 30, 0);
    Paint(shape, Red);
    shape.SkipNextDrawing();
    shape.Draw(&Port);
    EXPECT_EQ(Pixel(20, 20), White);
    shape.Draw(&Port);
    EXPECT_EQ(Pixel(20, 20), Red);
}

TEST_F(ShapeDrawing, RepaintLeavesOutShapesOutsideItOrInTheirOffPhase)
{
    Port.SetRepaintArea(TMathRect(0, 0, 50, 50));
    TRectangle outside(60, 60, 90, 90, 0);
    Paint(outside, Red);
    outside.Draw(&Port);
    EXPECT_EQ(CountNotWhite({0, 0, 120, 100}), 0);

    // Lies wholly inside the repaint area, so only the cleared blink phase can keep it from being
    // drawn.
    TRectangle blinking(10, 10, 40, 30, 0);
    Paint(blinking, Red);
    blinking.ClearFlags(TGraphic::BlinkPhaseFlag);
    blinking.Draw(&Port);
    EXPECT_EQ(Pixel(20, 20), White);
    blinking.SetFlags(TGraphic::BlinkPhaseFlag);
    blinking.Draw(&Port);
    EXPECT_EQ(Pixel(20, 20), Red);
}

TEST_F(ShapeDrawing, EachPrimitiveDrawsItsOutline)
{
    struct Case {
        std::string name;
        std::function<std::unique_ptr<TShape>()> make;
        // A pixel that must show the given colour: the red fill for closed figures, the black pen
        // for the line, polyline and arc, which have no interior and ignore the brush.
        POINT painted;
        COLORREF colour;
        // A pixel that must stay white although it is close to the figure. For the polygon,
        // (12,38) is inside the bounding box but left of the slanting side, which is at about x =
        // 29 there.
        POINT blank;
    };
    const Case cases[] = {
        {"ellipse",
         [] { return std::make_unique<TEllipse>(10, 10, 50, 40, 0); },
         {30, 25},
         Red,
         {11, 11}},
        {"round rectangle",
         [] { return std::make_unique<TRoundRect>(10, 10, 70, 40, 0); },
         {40, 25},
         Red,
         {10, 10}},
        {"polygon",
         [] {
             return WithVertices<TPolygon>({{10, 10}, {50, 10}, {30, 40}});
         },
         {30, 20},
         Red,
         {12, 38}},
        {"pie",
         [] { return std::make_unique<TPie>(10, 10, 50, 50, 50, 30, 10, 30, 0); },
         {30, 20},
         Red,
         {30, 40}},
        {"line",
         [] { return std::make_unique<TLine>(10, 10, 50, 10, 0); },
         {30, 10},
         Black,
         {30, 12}},
        {"polyline",
         [] {
             return WithVertices<TPolyline>({{10, 10}, {50, 10}, {50, 40}});
         },
         {50, 25},
         Black,
         {30, 25}},
        {"arc",
         [] { return std::make_unique<TEllipticalArc>(10, 10, 50, 50, 50, 30, 10, 30, 0); },
         {30, 10},
         Black,
         {30, 20}},
    };
    for (const Case& c : cases) {
        Canvas.Fill(White);
        const auto shape = c.make();
        Paint(*shape, Red);
        shape->Draw(&Port);
        EXPECT_EQ(Pixel(c.painted.x, c.painted.y), c.colour) << c.name;
        EXPECT_EQ(Pixel(c.blank.x, c.blank.y), White) << c.name;
    }
}

// A turned rectangle or ellipse draws through the world transform, which
// is taken off the device context again afterwards.
TEST_F(ShapeDrawing, TurnedShapesDrawThroughTheWorldTransform)
{
    const std::function<std::unique_ptr<TShape>()> makers[] = {
        [] { return std::make_unique<TRectangle>(10, 40, 50, 50, 0); },
        [] { return std::make_unique<TEllipse>(10, 40, 50, 50, 0); },
        [] { return std::make_unique<TRoundRect>(10, 40, 50, 50, 0); },
    };
    for (const auto& make : makers) {
        Canvas.Fill(White);
        const auto shape = make();
        Paint(*shape, Red);
        // A null origin turns the shape about its own centre. The 40 x 10 box then covers x from
        // 25 to 35 and y from 25 to 65.
        shape->Rotate(90, nullptr);
        shape->Draw(&Port);
        // Upright about the centre (30, 45): 10 wide and 40 high.
        EXPECT_EQ(Pixel(30, 32), Red) << shape->NameOf();
        EXPECT_EQ(Pixel(30, 58), Red) << shape->NameOf();
        // This point and the next lie inside the unturned shape, and the two red ones above lie
        // outside it, so drawing without the turn would fail all four checks.
        EXPECT_EQ(Pixel(15, 45), White) << shape->NameOf();
        EXPECT_EQ(Pixel(45, 45), White) << shape->NameOf();
        XFORM after = {};
        GetWorldTransform(Canvas.Context(), &after);
        // 1 and 0 are the identity's values; a quarter turn left in place would give 0 in eM11 and
        // 1 or -1 in eM12.
        EXPECT_EQ(after.eM11, 1.0F) << shape->NameOf();
        EXPECT_EQ(after.eM12, 0.0F) << shape->NameOf();
        // A world transform needs the advanced graphics mode. Windows goes back to the compatible
        // mode only once the transform is the identity again, so the drawing code has to reset the
        // two in that order.
        EXPECT_EQ(GetGraphicsMode(Canvas.Context()), GM_COMPATIBLE) << shape->NameOf();
    }
}

// The box of the pixels that are not white; empty when there are none.
RECT Drawn(const testing_support::MemoryCanvas& canvas, int width, int height)
{
    // Starts inside out, so that the first painted pixel sets all four sides. If nothing is
    // painted, left stays greater than right.
    RECT box = {width, height, -1, -1};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (canvas.Pixel(x, y) != White) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                // The right and bottom sides are the last painted column and row themselves, not
                // one past them as in GDI rectangles.
                box.right = std::max<LONG>(box.right, x);
                box.bottom = std::max<LONG>(box.bottom, y);
            }
    return box;
}

// A 60 x 40 shape drawn as the drawing tool draws it, dragged from (90, 70)
// up to (30, 30): the drag leaves the frame of the prototype behind, so
// only the corners hold the shape. Turned about its centre (60, 50) it
// keeps that centre; its bounds are the turned 60 x 40 box (at 45 degrees
// (30 + 20) x cos 45 = 35.4 each way), and what is drawn reaches as far,
// except at 45 degrees, where the ellipse reaches sqrt((30^2 + 20^2) / 2)
// = 25.5 and the round rectangle, its corners 5 round, (25 + 15) x cos 45
// + 5 = 33.3. Bounds and pixels are truncated, to within a unit.
TEST_F(ShapeDrawing, ShapesTurnAboutTheirCentreByTheAngle)
{
    const struct {
        const char* Name;
        std::function<std::unique_ptr<TShape>()> Make;
        // How far the painted pixels reach from the centre at 45 degrees, cut to whole units; not
        // used for the other angles.
        int DiagonalReach;
    } shapes[] = {
        {"rectangle", [] { return std::make_unique<TRectangle>(0, 0, 0, 0, 0); }, 35},
        {"round rectangle", [] { return std::make_unique<TRoundRect>(0, 0, 0, 0, 0); }, 33},
        {"ellipse", [] { return std::make_unique<TEllipse>(0, 0, 0, 0, 0); }, 25},
    };
    const struct {
        int Angle;
        // Half the size of the turned bounding box, the same for all three shapes, because bounds
        // are taken from the turned box and not from the curve inside it.
        int HalfWidth;
        int HalfHeight;
    } turns[] = {{0, 30, 20}, {45, 35, 35}, {90, 20, 30}, {180, 30, 20}, {270, 20, 30}};
    const int cx = 60;
    const int cy = 50;
    for (const auto& shape : shapes) {
        for (const auto& turn : turns) {
            SCOPED_TRACE(std::string(shape.Name) + " turned by " + std::to_string(turn.Angle));
            Canvas.Fill(White);
            const auto graphic = shape.Make();
            // The lower right corner comes first, so the corners are in reverse order until
            // Normalize sorts them. The later steps then start from a box of (30,30) to (90,70).
            const TMMIPoint press(90, 70);
            const TMMIPoint release(30, 30);
            graphic->SetFirstCorner(&press);
            graphic->SetSecondCorner(&release);
            graphic->Normalize();
            Paint(*graphic, Red);
            graphic->Rotate(turn.Angle, nullptr);
            graphic->Draw(&Port);

            TMathRect bounds;
            graphic->GetBounds(bounds);
            // At 90 degrees, for example, the bounds must run from 60 - 20 = 40 to 80 across and
            // from 50 - 30 = 20 to 80 down.
            EXPECT_NEAR(bounds.Left(), cx - turn.HalfWidth, 1);
            EXPECT_NEAR(bounds.Right(), cx + turn.HalfWidth, 1);
            EXPECT_NEAR(bounds.Top(), cy - turn.HalfHeight, 1);
            EXPECT_NEAR(bounds.Bottom(), cy + turn.HalfHeight, 1);
            TMMIPoint centre;
            graphic->GetCenter(centre);
            EXPECT_NEAR(centre.X, cx, 1);
            EXPECT_NEAR(centre.Y, cy, 1);

            // At multiples of 90 degrees each shape touches its bounding box. At 45 degrees the
            // ellipse reaches only 25 of the 35 units, so pixels and bounds need separate
            // expectations.
            const int reachX = turn.Angle == 45 ? shape.DiagonalReach : turn.HalfWidth;
            const int reachY = turn.Angle == 45 ? shape.DiagonalReach : turn.HalfHeight;
            // The widest case, 35 units each way from (60,50), covers x from 25 to 95 and y from
            // 15 to 85, so no shape is cut off by the 120 x 100 area.
            const RECT drawn = Drawn(Canvas, 120, 100);
            EXPECT_NEAR(drawn.left, cx - reachX, 1);
            EXPECT_NEAR(drawn.right, cx + reachX, 1);
            EXPECT_NEAR(drawn.top, cy - reachY, 1);
            EXPECT_NEAR(drawn.bottom, cy + reachY, 1);
        }
    }
}

TEST_F(ShapeDrawing, ArcIsTheUpperHalfOfTheEllipseOnly)
{
    TEllipticalArc arc(10, 10, 50, 50, 50, 30, 10, 30, 0);
    Paint(arc, Red);
    arc.Draw(&Port);
    // The arc ends at y = 30 on both sides. The rows next to that height belong to neither box, so
    // the line's end pixels cannot disturb the counts.
    EXPECT_GT(CountOf({10, 10, 51, 28}, Black), 0);
    EXPECT_EQ(CountNotWhite({10, 32, 51, 51}), 0);
    // The shape was painted red, yet an arc encloses nothing, so the brush must leave no trace.
    EXPECT_EQ(CountOf({0, 0, 120, 100}, Red), 0);
}

TEST_F(ShapeDrawing, GroupMembersDrawWithTheirOwnOrTheGroupsTools)
{
    TPicture group(0);
    Paint(group, Green);
    auto* first = new TRectangle(10, 10, 30, 30, 0);
    auto* second = new TRectangle(50, 10, 70, 30, 0);
    Paint(*first, Red);
    Paint(*second, Blue);
    group.Add(first);
    group.Add(second);

    group.Draw(&Port);
    EXPECT_EQ(Pixel(20, 20), Red);
    EXPECT_EQ(Pixel(60, 20), Blue);
    // The group itself draws nothing between its members.
    EXPECT_EQ(Pixel(40, 20), White);

    // No brush is put into the port here, so the green can only come from the group: it draws its
    // members with its own tools in place of theirs. The canvas is not cleared, as the green
    // covers the earlier red and blue.
    group.DrawWithPortTools(&Port);
    EXPECT_EQ(Pixel(20, 20), Green);
    EXPECT_EQ(Pixel(60, 20), Green);
    EXPECT_EQ(Pixel(40, 20), White);
}

TEST_F(ShapeDrawing, RegionGroupFramesItsRegion)
{
    TMMIRegion region(0);
    region.Add(new TRectangle(10, 10, 50, 40, 1));
    region.Draw(&Port);
    const COLORREF grey = RGB(96, 96, 96);
    // The frame is two pixels thick, at x = 10 and 11. The middle stays white, so the region is
    // outlined and neither filled nor drawn as its member rectangle.
    EXPECT_EQ(Pixel(10, 25), grey);
    EXPECT_EQ(Pixel(11, 25), grey);
    EXPECT_EQ(Pixel(30, 25), White);
    EXPECT_EQ(Pixel(5, 25), White);
}

} // namespace
