// The handle group: prototypes sized from the scroll-bar metrics, handles
// added as centred clones, bounds that cover the handles, and handles drawn
// at their nominal size whatever the zoom.

#include "CanvasPort.h"
#include "ShapeCorners.h"

#include "graphics/model/GraphSpace.h"
#include "graphics/model/MMIPen.h"
#include "shapes/Polymark.h"
#include "shapes/Rectangle.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

using namespace shapes_test;

// The prototypes as start-up makes them on a display whose horizontal
// scroll bar is 17 pixels high with arrows 17 pixels wide.
class Handles : public testing::Test {
  protected:
    Handles() { TPolymark::InitHandlePrototypes(17, 17); }
};

TEST_F(Handles, ScrollBarMetricsOfSeventeenGiveFiveAndThree)
{
    const TPolymark marks(1);
    EXPECT_EQ(CornersOf(*marks.GetPrototypeA()), (Corners{0, 0, 5, 5}));
    EXPECT_EQ(CornersOf(*marks.GetPrototypeB()), (Corners{0, 0, 3, 3}));
    EXPECT_EQ(marks.GetPrototypeB()->GetObjectId(), 8u);

    TPolymark around(1);
    const TMMIPoint a(10, 20), b(50, 40);
    around.AddHandleA(&a);
    around.AddHandleA(&b);
    TMathRect bounds;
    around.GetBounds(bounds);
    EXPECT_EQ(CornersOf(around), (Corners{8, 18, 53, 43}));
    EXPECT_EQ(CornersOf(bounds), (Corners{5, 15, 56, 46}));
}

TEST_F(Handles, NullCentreAddsNothing)
{
    TPolymark marks(1);
    marks.AddHandleA(nullptr);
    marks.AddHandleB(nullptr);
    EXPECT_EQ(marks.GetCount(), 0);
}

TEST_F(Handles, PrototypesAreCopiesAndBIsAlwaysTheAnchor)
{
    TPolymark marks(1);
    TRectangle big(0, 0, 9, 9, 1);
    big.SetObjectId(77);
    marks.SetPrototypeB(&big);
    EXPECT_NE(marks.GetPrototypeB(), &big);
    EXPECT_EQ(CornersOf(*marks.GetPrototypeB()), (Corners{0, 0, 9, 9}));
    EXPECT_EQ(marks.GetPrototypeB()->GetObjectId(), 8u);
    marks.SetPrototypeA(&big);
    EXPECT_EQ(CornersOf(*marks.GetPrototypeA()), (Corners{0, 0, 9, 9}));

    marks.SetPrototypeA(nullptr);
    marks.SetPrototypeB(nullptr);
    EXPECT_EQ(CornersOf(*marks.GetPrototypeA()), (Corners{0, 0, 5, 5}));
    EXPECT_EQ(CornersOf(*marks.GetPrototypeB()), (Corners{0, 0, 3, 3}));
    EXPECT_EQ(marks.GetPrototypeB()->GetObjectId(), 8u);
}

TEST_F(Handles, CloneHasItsOwnPrototypesAndHandles)
{
    TPolymark marks(0);
    TRectangle seven(0, 0, 7, 7, 1);
    marks.SetPrototypeA(&seven);
    const TMMIPoint centre(20, 20);
    marks.AddHandleA(&centre);
    const std::unique_ptr<TGraphic> copy(marks.Clone());
    const auto& copied = static_cast<const TPolymark&>(*copy);
    ASSERT_EQ(copied.GetCount(), 1);
    EXPECT_NE(copied.At(0), marks.At(0));
    EXPECT_NE(copied.GetPrototypeA(), marks.GetPrototypeA());
    EXPECT_NE(copied.GetPrototypeB(), marks.GetPrototypeB());
    EXPECT_EQ(CornersOf(*copied.GetPrototypeA()), (Corners{0, 0, 7, 7}));
    EXPECT_NE(copied.GetPen(), gDefaultPen);
    EXPECT_EQ(copied.GetPen()->GetRop(), 8);
}

// The handle half size a = (5 + w) / 2 + 1 shrinks to a * 100 / zoom on the
// screen; the rectangle grows by the difference, plus 1.
TEST_F(Handles, ZoomedBoundsFollowTheZoom)
{
    struct Case {
        int zoom;
        int penWidth; // 0: the shared default pen
        Corners expected;
    };
    const Case cases[] = {
        {100, 0, {9, 9, 51, 31}},   // a = 4, c = 4: grown by 1
        {200, 0, {11, 11, 49, 29}}, // c = 2: shrunk by 1
        {50, 0, {5, 5, 55, 35}},    // c = 8: grown by 5
        {100, 5, {9, 9, 51, 31}},   // a = 6, c = 6
        {50, 5, {3, 3, 57, 37}},    // c = 12: grown by 7
    };
    for (const Case& c : cases) {
        TPolymark marks(1);
        const TMMIPoint a(10, 10), b(50, 30);
        TRectangle none(0, 0, 0, 0, 1);
        marks.SetPrototypeA(&none);
        marks.AddHandleA(&a);
        marks.AddHandleA(&b);
        marks.SetPrototypeA(nullptr);
        if (c.penWidth != 0) {
            TMMIPen pen(nullptr);
            pen.SetWidth(c.penWidth);
            marks.SetPen(&pen);
        }
        TPort port;
        TGraphSpace space(guPixels, 1);
        space.SetZoom(c.zoom, c.zoom);
        port.SetGraphSpace(&space);
        TMathRect out(1, 2, 3, 4);
        marks.GetZoomedBounds(&port, &out);
        EXPECT_EQ(CornersOf(out), c.expected) << c.zoom << " " << c.penWidth;
        marks.GetZoomedBounds(nullptr, &out);
        EXPECT_EQ(CornersOf(out), c.expected);
    }
}

// Records which drawing path each call took.
class PathMarks : public TPolymark {
  public:
    PathMarks() : TPolymark(1) {}
    void DrawHandles(TPort*) override { ++HandleDraws; }
    int HandleDraws = 0;
};

TEST_F(Handles, HandlePathAtExactlyNominalZoomForDrawOnlyOtherwiseForPortTools)
{
    struct Case {
        int zoom;
        int drawTakesHandles;
        int portToolsTakesHandles;
    };
    for (const Case c : {Case{100, 1, 0}, Case{200, 0, 1}, Case{99, 0, 1}}) {
        TPort port;
        TGraphSpace space(guPixels, 1);
        space.SetZoom(c.zoom, c.zoom);
        port.SetGraphSpace(&space);
        PathMarks marks;
        marks.Draw(&port);
        EXPECT_EQ(marks.HandleDraws, c.drawTakesHandles) << c.zoom;
        marks.DrawWithPortTools(&port);
        EXPECT_EQ(marks.HandleDraws, c.drawTakesHandles + c.portToolsTakesHandles) << c.zoom;
        marks.Draw(nullptr);
        marks.DrawWithPortTools(nullptr);
        EXPECT_EQ(marks.HandleDraws, c.drawTakesHandles + c.portToolsTakesHandles) << c.zoom;
    }
}

class HandleDrawing : public CanvasTest {
  protected:
    HandleDrawing() { TPolymark::InitHandlePrototypes(17, 17); }
};

// At 200 percent a handle centred on (20, 20) sits at (40, 40) on the
// screen, but only 5 pixels wide, not 10.
TEST_F(HandleDrawing, HandlesKeepTheirScreenSizeAtAnyZoom)
{
    TGraphSpace space(guPixels, 1);
    space.SetZoom(200, 200);
    Port.SetGraphSpace(&space);
    TPolymark marks(1);
    const TMMIPoint centre(20, 20);
    marks.AddHandleA(&centre);

    marks.DrawHandles(&Port);
    EXPECT_EQ(Pixel(40, 40), Black);
    EXPECT_EQ(CountNotWhite(RECT{0, 0, 120, 100}), CountNotWhite(RECT{37, 37, 44, 44}));
    EXPECT_LE(CountNotWhite(RECT{37, 37, 44, 44}), 36);
    // The port's zoom and the handle's place are back.
    EXPECT_EQ(Port.GetGraphSpace()->GetZoom().X, 200);
    EXPECT_EQ(CornersOf(*marks.At(0)), (Corners{18, 18, 23, 23}));
}

} // namespace
