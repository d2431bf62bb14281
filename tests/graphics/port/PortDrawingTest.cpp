// The port's drawing operations: opaque drawing probed pixel by pixel in a
// 32-bit memory DIB, translucent drawing by the numbers handed to GDI+ and
// by what reaches the canvas at all, hosted controls by their windows.

#include "PortTestSupport.h"

#include "controls/ButtonGraphic.h"
#include "controls/DACombo.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/color/MMIColor.h"
#include "graphics/model/MMIPen.h"
#include "graphics/port/PortGeometry.h"
#include "graphics/port/Regions.h"
#include "owl/Except.h"
#include "shapes/Ellipse.h"
#include "shapes/Line.h"
#include "shapes/MMIBitmap.h"
#include "shapes/MMIIcon.h"
#include "shapes/MMIRegion.h"
#include "shapes/Metafile.h"
#include "shapes/Pie.h"
#include "shapes/Polyshape.h"
#include "shapes/Rectangle.h"
#include "shapes/RoundRect.h"

#include "support/PlainColors.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using port_test::CanvasPrinter;
using port_test::CanvasWindow;
using port_test::MemoryCanvas;
using port_test::PaintedWindow;

namespace {

using testing_support::Black;
using testing_support::Blue;
using testing_support::Green;
using testing_support::Red;
using testing_support::White;

// A port drawing into a white 200 x 200 canvas with a black pen and a red
// solid brush.
class PortDrawing : public testing::Test {
  protected:
    // The tools are set first, so attaching realises them. The check is an EXPECT because gtest's
    // fatal checks cannot be used in a constructor.
    PortDrawing() : Canvas(200, 200), Window(Canvas.Context())
    {
        UsePen(Black);
        UseBrush(Red, bsSolid);
        EXPECT_EQ(Port.AttachWindow(&Window), 1);
    }

    void UsePen(COLORREF color, int style = psSolid, int rop = PenRopCopy)
    {
        // Colour and pen may be locals because the port keeps its own copy of what SetPen
        // receives.
        TMMIColor value(GetRValue(color), GetGValue(color), GetBValue(color));
        TMMIPen pen(&value);
        pen.SetStyle(style);
        pen.SetRop(rop);
        Port.SetPen(&pen);
    }

    // Changing the brush while the port is attached takes effect at once, so tests may call this
    // between two drawings.
    void UseBrush(COLORREF color, int style)
    {
        TMMIColor value(GetRValue(color), GetGValue(color), GetBValue(color));
        TMMIBrush brush(&value);
        brush.SetStyle(style);
        Port.SetBrush(&brush);
    }

    COLORREF Pixel(int x, int y) const { return Canvas.Pixel(x, y); }
    // Counts over the whole canvas, so a result of 0 right after a fill means that the drawing
    // touched no pixel at all.
    int CountNot(COLORREF color) const
    {
        return Canvas.Count({0, 0, 200, 200}, [color](COLORREF pixel) { return pixel != color; });
    }

    // Declared in the order they depend on each other: the window borrows the canvas's context,
    // and the port is destroyed before both.
    MemoryCanvas Canvas;
    CanvasWindow Window;
    port_test::RepaintingPort Port;
};

//
// Lines
//

struct LineEndCase {
    TMMIPoint From;
    TMMIPoint To;
    TMMIPoint End;
};

// The end moves one unit per axis in the direction of travel, not along the exact slope: (0, 0) to
// (4, 2) ends at (5, 3). An axis without travel stays put, as in (5, 0) to (5, 8), which ends at
// (5, 9). A line of no length counts as going up, so (7, 7) ends at (7, 6).
TEST(PortGeometry, LinesEndOneUnitBeyondTheirSecondCorner)
{
    const LineEndCase cases[] = {
        {{0, 0}, {10, 0}, {11, 0}}, {{10, 10}, {0, 0}, {-1, -1}}, {{5, 0}, {5, 8}, {5, 9}},
        {{5, 8}, {5, 0}, {5, -1}},  {{10, 3}, {0, 3}, {-1, 3}},   {{0, 0}, {4, 2}, {5, 3}},
        {{4, 0}, {0, 2}, {-1, 3}},  {{7, 7}, {7, 7}, {7, 6}},
    };
    for (const LineEndCase& c : cases) {
        const TMMIPoint end = LineEndPoint(c.From, c.To);
        EXPECT_EQ(end.X, c.End.X) << c.From.X << "," << c.From.Y << " to " << c.To.X << ","
                                  << c.To.Y;
        EXPECT_EQ(end.Y, c.End.Y) << c.From.X << "," << c.From.Y << " to " << c.To.X << ","
                                  << c.To.Y;
    }
}

// GDI leaves out a line's last pixel: the extension draws the second
// corner itself and nothing beyond.
TEST_F(PortDrawing, OpaqueLinesReachTheirSecondCorner)
{
    struct Case {
        TMMIPoint From;
        TMMIPoint To;
        TMMIPoint Beyond;
    };
    const Case cases[] = {
        {{10, 10}, {20, 10}, {21, 10}},
        {{30, 30}, {20, 20}, {19, 19}},
        {{15, 40}, {15, 48}, {15, 49}},
    };
    for (const Case& c : cases) {
        // A fresh canvas for each case, so the pixel beyond the end cannot have been set by an
        // earlier line.
        Canvas.Fill(White);
        const TLine line(c.From.X, c.From.Y, c.To.X, c.To.Y, 1);
        Port.DrawLine(&line);
        EXPECT_EQ(Pixel(c.From.X, c.From.Y), Black) << c.To.X << "," << c.To.Y;
        EXPECT_EQ(Pixel(c.To.X, c.To.Y), Black) << c.To.X << "," << c.To.Y;
        EXPECT_EQ(Pixel(c.Beyond.X, c.Beyond.Y), White) << c.To.X << "," << c.To.Y;
    }
}

// A translucent line draws with the port's pen at the line's opacity: an
// invisible port pen draws nothing, as it does opaque.
TEST_F(PortDrawing, TranslucentLinesTakeThePortPen)
{
    TLine line(10, 10, 150, 10, 1);
    // An opacity of 128 takes the translucent path and 255 the opaque one; the invisible pen has
    // to silence both.
    line.SetOpacity(128);
    UsePen(Black, psInvisible);
    Port.DrawLine(&line);
    EXPECT_EQ(CountNot(White), 0);
    line.SetOpacity(255);
    Port.DrawLine(&line);
    EXPECT_EQ(CountNot(White), 0);

    line.SetOpacity(128);
    UsePen(Black);
    Port.DrawLine(&line);
    EXPECT_GT(CountNot(White), 0);
    // Half transparent black over white gives a grey, so a black pixel in the middle of the line
    // would mean that the opacity was ignored.
    EXPECT_NE(Pixel(80, 10), Black);
}

//
// Shapes
//

TEST_F(PortDrawing, OpaqueShapesFillWithThePortBrushAndOutlineWithItsPen)
{
    struct Case {
        const char* name;
        std::function<void(TPort&)> draw;
        POINT inside;
        POINT outline;
        POINT outside;
    };
    // A right angle at (20, 20) whose long side runs along x + y = 120. The inner probe (40, 40)
    // adds up to 80, the outer one (90, 90) to 180.
    TPolygon triangle(1);
    triangle.AddVertex(new TMMIPoint(20, 20));
    triangle.AddVertex(new TMMIPoint(100, 20));
    triangle.AddVertex(new TMMIPoint(20, 100));
    // The same three corners as the triangle, but left open and without a fill.
    TPolyline open(1);
    open.AddVertex(new TMMIPoint(20, 20));
    open.AddVertex(new TMMIPoint(100, 20));
    open.AddVertex(new TMMIPoint(20, 100));
    const TRectangle rectangle(20, 20, 100, 80, 1);
    const TEllipse ellipse(20, 20, 100, 80, 1);
    const TRoundRect roundRect(20, 20, 110, 80, 1);
    // The circle has its centre at (60, 60) and a radius of 40, and the two radials point right
    // and left along its middle.
    const TPie pie(20, 20, 100, 100, 100, 60, 20, 60, 1);
    const TEllipticalArc arc(20, 20, 100, 100, 100, 60, 20, 60, 1);
    const Case cases[] = {
        {"rectangle",
         [&](TPort& p) { p.DrawRectangle(&rectangle); },
         {60, 50},
         {20, 50},
         {110, 50}},
        {"ellipse", [&](TPort& p) { p.DrawEllipse(&ellipse); }, {60, 50}, {20, 50}, {22, 22}},
        // Corners of 90 / 6 = 15 units: the corner pixel is outside.
        {"round rect",
         [&](TPort& p) { p.DrawRoundRect(&roundRect); },
         {60, 50},
         {20, 50},
         {20, 20}},
        {"polygon", [&](TPort& p) { p.DrawPolygon(&triangle); }, {40, 40}, {60, 20}, {90, 90}},
        // The upper half of the circle, from the right radial anticlockwise.
        {"pie", [&](TPort& p) { p.DrawPie(&pie); }, {60, 40}, {60, 20}, {60, 80}},
    };
    for (const Case& c : cases) {
        Canvas.Fill(White);
        c.draw(Port);
        EXPECT_EQ(Pixel(c.inside.x, c.inside.y), Red) << c.name;
        EXPECT_EQ(Pixel(c.outline.x, c.outline.y), Black) << c.name;
        EXPECT_EQ(Pixel(c.outside.x, c.outside.y), White) << c.name;
    }

    Canvas.Fill(White);
    // The point (60, 60) lies on the long side, and (40, 40) stays white because a polyline does
    // not use the brush.
    Port.DrawPolyline(&open);
    EXPECT_EQ(Pixel(60, 20), Black);
    EXPECT_EQ(Pixel(40, 40), White);
    EXPECT_EQ(Pixel(60, 60), Black);

    Canvas.Fill(White);
    Port.DrawArc(&arc);
    EXPECT_EQ(Pixel(60, 20), Black);
    EXPECT_EQ(Pixel(60, 40), White);
    // GDI leaves out the bottom edge of a bounding box, so row 99 is where the lower half of the
    // circle would show if it were drawn.
    EXPECT_EQ(Pixel(60, 99), White);
}

TEST(PortGeometry, TranslucentBoxOutlinesOneUnitOut)
{
    const TRectangle box(10, 20, 40, 60, 1);
    // The outline starts one unit up and left of the box and is one unit larger each way: 40 - 10
    // + 1 = 31 by 60 - 20 + 1 = 41, so it still ends at (40, 60). The fill keeps the box's own 30
    // x 40.
    const TTranslucentBox geometry = TranslucentBox(box);
    EXPECT_EQ(geometry.Outline.X, 9);
    EXPECT_EQ(geometry.Outline.Y, 19);
    EXPECT_EQ(geometry.Outline.Width, 31);
    EXPECT_EQ(geometry.Outline.Height, 41);
    EXPECT_EQ(geometry.Fill.X, 10);
    EXPECT_EQ(geometry.Fill.Y, 20);
    EXPECT_EQ(geometry.Fill.Width, 30);
    EXPECT_EQ(geometry.Fill.Height, 40);
}

// 60 x 30: corners of 60 / 6 = 10, arcs of radius 5, clockwise from the
// top edge.
TEST(PortGeometry, TranslucentRoundRectPath)
{
    const TRoundRect box(0, 0, 60, 30, 1);
    EXPECT_EQ(RoundRectCorner(&box), 10);
    // Start is meaningful for arcs alone and is 0 for the lines.
    struct Piece {
        TPathPiece::TKind kind;
        int a, b, c, d;
        float start;
    };
    // Lines: from (a, b) to (c, d); arcs: box at (a, b), c x d.
    const Piece expected[] = {
        {TPathPiece::Line, 5, 0, 50, 0, 0.0f},   {TPathPiece::Arc, 50, 0, 10, 10, 270.0f},
        {TPathPiece::Arc, 50, 20, 10, 10, 0.0f}, {TPathPiece::Line, 50, 30, 5, 30, 0.0f},
        {TPathPiece::Arc, 0, 20, 10, 10, 90.0f}, {TPathPiece::Arc, 0, 0, 10, 10, 180.0f},
    };
    // The sides have no pieces of their own, because GDI+ joins each piece to the end of the one
    // before by a straight line. The first arc runs from (55, 0) to (60, 5) and the next starts at
    // (60, 25), which gives the right side.
    const TRoundRectPath path = RoundRectPath(box);
    for (std::size_t i = 0; i < path.size(); ++i) {
        const TPathPiece& piece = path[i];
        const Piece& want = expected[i];
        // The kind decides which members hold the numbers, so a mismatch ends the test before the
        // wrong ones are read.
        ASSERT_EQ(piece.Kind, want.kind) << i;
        if (want.kind == TPathPiece::Line) {
            EXPECT_EQ(piece.From.X, want.a) << i;
            EXPECT_EQ(piece.From.Y, want.b) << i;
            EXPECT_EQ(piece.To.X, want.c) << i;
            EXPECT_EQ(piece.To.Y, want.d) << i;
        } else {
            EXPECT_EQ(piece.Box.X, want.a) << i;
            EXPECT_EQ(piece.Box.Y, want.b) << i;
            EXPECT_EQ(piece.Box.Width, want.c) << i;
            EXPECT_EQ(piece.Box.Height, want.d) << i;
            EXPECT_EQ(piece.Start, want.start) << i;
            EXPECT_EQ(piece.Sweep, 90.0f) << i;
        }
    }
}

// A translucent graphic draws with its own tools at its opacity: an
// invisible brush leaves the inside alone, a pattern style beyond the
// hatches fills solid.
TEST_F(PortDrawing, TranslucentRectanglesFillWithTheirOwnBrush)
{
    const TMMIColor black(scBlack);
    const TMMIColor red(scRed);
    TMMIPen pen(&black);
    pen.SetWidth(1);
    struct Case {
        int style;
        bool filled;
    };
    // The port's own brush is solid red. An inside that stays white in the invisible case
    // therefore shows that the graphic's brush was used and not the port's.
    for (const Case c : {Case{bsInvisible, false}, Case{24, true}}) {
        Canvas.Fill(White);
        TRectangle box(20, 20, 100, 100, 0);
        TMMIBrush brush(&red);
        brush.SetStyle(c.style);
        box.SetPen(&pen);
        box.SetBrush(&brush);
        box.SetOpacity(128);
        Port.DrawRectangle(&box);
        const COLORREF inside = Pixel(60, 60);
        if (c.filled) {
            // Red at 128 / 255 over white keeps the red channel at 255 and leaves 255 - 128 = 127
            // in the other two. The margin of 3 allows for rounding.
            EXPECT_EQ(GetRValue(inside), 255) << c.style;
            EXPECT_NEAR(GetGValue(inside), 127, 3) << c.style;
            EXPECT_NEAR(GetBValue(inside), 127, 3) << c.style;
        } else {
            EXPECT_EQ(inside, White) << c.style;
        }
        // The outline lies one unit outside the box, at x = 19, as TranslucentBox gives it. Being
        // translucent, it is neither white nor full black.
        EXPECT_NE(Pixel(19, 60), White) << c.style;
        EXPECT_NE(Pixel(19, 60), Black) << c.style;
        EXPECT_EQ(Pixel(10, 60), White) << c.style;
    }
}

//
// Grid, inversion, frames
//

class PortGrid : public PortDrawing {
  protected:
    // Replaces the port's space and clears the canvas on every call, but leaves a repaint area set
    // before it in force.
    void DotGrid(int step)
    {
        TGraphSpace space(guPixels, 1);
        const TMathRect extent(1, 1, 10, 10);
        space.SetExtentRect(&extent);
        const TMMIPoint grid(step, step);
        space.SetGrid(&grid);
        Port.SetGraphSpace(&space);
        Canvas.Fill(White);
        Port.DrawGridDots();
    }
};

TEST_F(PortGrid, GridsOfTwoOrLessAreNotDotted)
{
    // A step of 2 is the largest that draws nothing; the next test shows that 3 is dotted.
    DotGrid(2);
    EXPECT_EQ(CountNot(White), 0);
}

// The extent (1, 1)-(10, 10) snaps to (0, 0)-(9, 9): dots every 3 units,
// both ends included.
TEST_F(PortGrid, DotsEveryGridStepFromTheSnappedCorners)
{
    DotGrid(3);
    // Both corners snap down to multiples of 3, 1 to 0 and 10 to 9, which leaves 0, 3, 6 and 9 on
    // each axis: 4 x 4 = 16 dots.
    EXPECT_EQ(CountNot(White), 16);
    for (const int y : {0, 3, 6, 9})
        for (const int x : {0, 3, 6, 9})
            EXPECT_EQ(Pixel(x, y), Black) << x << "," << y;
    // The extent's own corner carries no dot, since the dots follow the grid and not the extent.
    EXPECT_EQ(Pixel(1, 1), White);
    EXPECT_EQ(Pixel(12, 12), White);
}

// During a repaint only the part of the extent being repainted is dotted:
// (4, 4)-(10, 10) snaps to (3, 3)-(9, 9).
TEST_F(PortGrid, ARepaintDotsItsOverlapWithTheExtent)
{
    const TMathRect overlapping(4, 4, 20, 20);
    Port.SetRepaintArea(&overlapping);
    DotGrid(3);
    // The snapped overlap holds 3, 6 and 9 on each axis: 3 x 3 = 9 dots.
    EXPECT_EQ(CountNot(White), 9);
    EXPECT_EQ(Pixel(3, 3), Black);
    EXPECT_EQ(Pixel(9, 9), Black);
    EXPECT_EQ(Pixel(0, 0), White);

    // Does not touch the extent, so there is no overlap and nothing is dotted.
    const TMathRect apart(50, 50, 60, 60);
    Port.SetRepaintArea(&apart);
    DotGrid(3);
    EXPECT_EQ(CountNot(White), 0);
}

TEST_F(PortDrawing, InvertingTwiceRestores)
{
    const RECT left = {0, 0, 100, 200};
    HBRUSH blue = CreateSolidBrush(Blue);
    Canvas.Fill(Red);
    FillRect(Canvas.Context(), &left, blue);
    DeleteObject(blue);

    // Straddles the border between the colours at x = 100, so one call shows both results: blue
    // turns yellow and red turns cyan.
    const TMathRect area(90, 10, 110, 30);
    Port.InvertArea(&area);
    EXPECT_EQ(Pixel(95, 15), RGB(255, 255, 0));
    EXPECT_EQ(Pixel(105, 15), RGB(0, 255, 255));
    // The right and bottom edges do not belong to the area, so its far corner keeps its colour.
    EXPECT_EQ(Pixel(110, 30), Red);
    Port.InvertArea(&area);
    // Inverting is its own reverse. Counting both halves in full also finds single pixels left
    // inverted along the edges of the area.
    EXPECT_EQ(Canvas.Count({0, 0, 100, 200}, Blue), 100 * 200);
    EXPECT_EQ(Canvas.Count({100, 0, 200, 200}, Red), 100 * 200);

    TMMIRegion group(1);
    group.Add(new TRectangle(50, 50, 150, 60, 1));
    Port.InvertRegionGroup(&group);
    // Lies in the red half, which the second inversion of the group has to bring back.
    EXPECT_EQ(Pixel(120, 55), RGB(0, 255, 255));
    Port.InvertRegionGroup(&group);
    EXPECT_EQ(Canvas.Count({0, 0, 100, 200}, Blue), 100 * 200);
    EXPECT_EQ(Canvas.Count({100, 0, 200, 200}, Red), 100 * 200);
}

// The frame is two device pixels wide, in the realised brush.
TEST_F(PortDrawing, FrameRegionGroupIsTwoPixelsWide)
{
    UseBrush(Blue, bsSolid);
    TMMIRegion group(1);
    group.Add(new TRectangle(40, 40, 100, 100, 1));
    // The expected edges are taken from the region itself, so the test does not depend on how a
    // rectangle's corners turn into a region.
    const HRGN region = CreateGroupRegion(&group);
    RECT box = {};
    GetRgnBox(region, &box);
    DeleteObject(region);

    Port.FrameRegionGroup(&group);
    EXPECT_EQ(Pixel(box.left, 70), Blue);
    EXPECT_EQ(Pixel(box.left + 1, 70), Blue);
    // The third column is white again: the frame lies inside the region's edge and the middle is
    // not filled.
    EXPECT_EQ(Pixel(box.left + 2, 70), White);
    // The box's bottom is exclusive, so the frame takes the rows bottom - 1 and bottom - 2, and
    // bottom - 3 is the first one free.
    EXPECT_EQ(Pixel(70, box.bottom - 1), Blue);
    EXPECT_EQ(Pixel(70, box.bottom - 3), White);
    EXPECT_EQ(Pixel(box.left - 1, 70), White);
}

//
// Pictures
//

// A 2 x 2 picture whose left column is black and right column white.
std::unique_ptr<TMMIBitmap> HalfBlackBitmap(int colorMode)
{
    // The right column is never written and relies on a new picture starting out white. In these
    // tests colour mode 0 is monochrome and 1 is colour.
    auto bitmap = std::make_unique<TMMIBitmap>(0, 0, 2, 2, 1);
    bitmap->SetColorMode(colorMode);
    const HDC dc = bitmap->BeginBitmapDrawing();
    EXPECT_NE(dc, nullptr);
    SetPixel(dc, 0, 0, Black);
    SetPixel(dc, 0, 1, Black);
    // Each BeginBitmapDrawing needs this call with the same device context, after which the pixels
    // belong to the picture again.
    bitmap->EndBitmapDrawing(dc);
    return bitmap;
}

// Source black (0) or white (1) over destination black or white: the four
// pixels of a half black picture drawn over a canvas whose row 10 is black
// and row 11 white.
TEST_F(PortDrawing, BitmapsUseTheRasterOperationOfThePortPen)
{
    const auto bitmap = HalfBlackBitmap(1);
    // Two units each way for two pixels, so the picture is drawn one to one and every source pixel
    // meets exactly one canvas pixel.
    bitmap->SetCorners(10, 10, 12, 12);
    // Result of each raster-operation index for (S, D) = (0, 0), (1, 0),
    // (0, 1), (1, 1).
    struct Case {
        int rop;
        int result[4];
    };
    // Operation 4, for example, gives 0, 1, 1, 0: white where source and destination differ.
    // Operations 0 and 1 both simply copy the source.
    const Case cases[] = {
        {0, {0, 1, 0, 1}}, {1, {0, 1, 0, 1}}, {2, {0, 0, 0, 1}},
        {3, {0, 1, 1, 1}}, {4, {0, 1, 1, 0}}, {5, {1, 1, 0, 0}},
        {6, {1, 1, 1, 0}}, {7, {1, 0, 0, 0}}, {8, {1, 0, 0, 1}},
    };
    const RECT blackRow = {0, 10, 200, 11};
    for (const Case& c : cases) {
        Canvas.Fill(White);
        FillRect(Canvas.Context(), &blackRow, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        UsePen(Black, psSolid, c.rop);
        Port.DrawBitmap(bitmap.get());
        // Read in the order of the result columns: row 10 is the black destination, row 11 the
        // white one, and in each row the black source pixel comes first.
        const COLORREF got[4] = {Pixel(10, 10), Pixel(11, 10), Pixel(10, 11), Pixel(11, 11)};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(got[i], c.result[i] != 0 ? White : Black)
                << "rop " << c.rop << " pixel " << i;
        EXPECT_EQ(Pixel(12, 11), White) << c.rop;
    }
    EXPECT_EQ(bitmap->GetDeviceBitmap(), nullptr);
}

// A monochrome picture is stretched in the port pen's colour (its 0 bits)
// and the port brush's fill colour (its 1 bits): the device context's text
// and background colours.
TEST_F(PortDrawing, BitmapsGiveMonochromePicturesThePortColours)
{
    const auto bitmap = HalfBlackBitmap(0);
    bitmap->SetCorners(10, 10, 12, 12);
    UsePen(Red);
    UseBrush(Blue, bsSolid);
    Port.DrawBitmap(bitmap.get());
    // What is checked is the context's state after the drawing, not the pixels: DrawBitmap leaves
    // both colours set.
    EXPECT_EQ(GetTextColor(Canvas.Context()), Red);
    EXPECT_EQ(GetBkColor(Canvas.Context()), Blue);
}

// Opaque or translucent, a picture that keeps its rows gives up the GDI
// bitmap made for the drawing; one prepared for the run time keeps it.
TEST_F(PortDrawing, BitmapsKeepTheirGdiBitmapOnlyWhenTheyDoNotKeepTheirRows)
{
    // The two opacities take different drawing paths, and both have to follow the same rule about
    // the GDI bitmap.
    for (const int opacity : {255, 128}) {
        for (const int keepBits : {1, 0}) {
            SCOPED_TRACE(testing::Message() << "opacity " << opacity << ", keep " << keepBits);
            const auto bitmap = HalfBlackBitmap(1);
            bitmap->SetCorners(10, 10, 12, 12);
            bitmap->SetOpacity(opacity);
            bitmap->SetKeepBits(keepBits);
            Canvas.Fill(White);
            Port.DrawBitmap(bitmap.get());
            // Makes sure that the picture was really drawn; otherwise a missing GDI bitmap could
            // simply mean that none was ever made.
            EXPECT_NE(Pixel(10, 10), White);
            EXPECT_EQ(bitmap->GetDeviceBitmap() != nullptr, keepBits == 0);
        }
    }
}

TEST(PortGeometry, TranslucentBitmapsScaleTheirAlpha)
{
    const Gdiplus::ColorMatrix matrix = TranslucentImageMatrix(128);
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column) {
            // An identity matrix except for the alpha entry in row 3, which is 128 / 255, about
            // 0.5. The colours pass unchanged and the transparency alone is scaled.
            const float expected = row != column ? 0.0f : row == 3 ? 128.0f / 255.0f : 1.0f;
            EXPECT_FLOAT_EQ(matrix.m[row][column], expected) << row << "," << column;
        }
}

TEST(PortGeometry, BitmapRasterOperations)
{
    const DWORD expected[] = {SRCCOPY,   SRCCOPY,  SRCAND,      SRCPAINT, SRCINVERT,
                              DSTINVERT, 0x7700E6, NOTSRCERASE, 0x990066};
    for (int rop = 0; rop < 9; ++rop)
        EXPECT_EQ(BitmapRasterOp(rop), expected[rop]) << rop;
    // Indexes on either side of the table, 9 being the first one past it, fall back to a plain
    // copy.
    EXPECT_EQ(BitmapRasterOp(9), SRCCOPY);
    EXPECT_EQ(BitmapRasterOp(-1), SRCCOPY);
}

TEST_F(PortDrawing, CopyAreaToBitmapTakesTheAreaOfTheDeviceContext)
{
    Canvas.Fill(White);
    // Red and blue mark the first and the last pixel inside the area. The two green ones lie just
    // outside its corners and must not be copied.
    SetPixelV(Canvas.Context(), 100, 50, Red);
    SetPixelV(Canvas.Context(), 139, 69, Blue);
    SetPixelV(Canvas.Context(), 99, 49, Green);
    SetPixelV(Canvas.Context(), 140, 70, Green);
    // Starts small, away from the origin and monochrome, so that position, size and colour mode
    // all have to be changed by the copy.
    TMMIBitmap bitmap(5, 5, 7, 7, 1);
    bitmap.SetColorMode(0);
    const TMathRect area(100, 50, 140, 70);
    Port.CopyAreaToBitmap(&area, &bitmap);
    EXPECT_TRUE(bitmap.IsEqual(TMathRect(0, 0, 40, 20)));
    EXPECT_EQ(bitmap.GetColorMode(), 1);
    EXPECT_EQ(bitmap.GetPixelWidth(), 40);
    EXPECT_EQ(bitmap.GetPixelHeight(), 20);

    const HDC copy = bitmap.BeginBitmapDrawing();
    ASSERT_NE(copy, nullptr);
    // The pixels are moved to a canvas that can be probed. This has to happen before
    // EndBitmapDrawing, while the picture's context is still valid.
    MemoryCanvas check(40, 20);
    BitBlt(check.Context(), 0, 0, 40, 20, copy, 0, 0, SRCCOPY);
    bitmap.EndBitmapDrawing(copy);
    EXPECT_EQ(check.Pixel(0, 0), Red);
    EXPECT_EQ(check.Pixel(39, 19), Blue);
    // Everything but the two marks is white, so neither of the green pixels slipped in.
    EXPECT_EQ(check.Count({0, 0, 40, 20}, White), 40 * 20 - 2);
}

// A picture of a black square filling its frame.
std::unique_ptr<TMetafile> BlackSquare()
{
    const HDC recorder = CreateMetaFileA(nullptr);
    // The drawing fills a logical window of 100 x 100, so when played it stretches to whatever
    // frame the graphic has.
    SetWindowOrgEx(recorder, 0, 0, nullptr);
    SetWindowExtEx(recorder, 100, 100, nullptr);
    SelectObject(recorder, GetStockObject(BLACK_BRUSH));
    SelectObject(recorder, GetStockObject(BLACK_PEN));
    Rectangle(recorder, 0, 0, 100, 100);
    METAFILEPICT picture = {MM_ANISOTROPIC, 1000, 1000, CloseMetaFile(recorder)};
    std::unique_ptr<TMetafile> metafile;
    // A failure to build the picture is reported as a failed check and null is returned, which is
    // why the caller tests the result first.
    try {
        metafile = std::make_unique<TMetafile>(nullptr, &picture);
    } catch (const owl::TXBase& error) {
        ADD_FAILURE() << error.what();
    }
    // The recorded handle is deleted here, and the graphic can still be played afterwards, so it
    // does not depend on this handle.
    DeleteMetaFile(picture.hMF);
    if (metafile)
        metafile->SetCorners(20, 20, 80, 80);
    return metafile;
}

TEST_F(PortDrawing, MetafilesAreNeverPlayedOnPrinters)
{
    const auto metafile = BlackSquare();
    ASSERT_NE(metafile, nullptr);
    ASSERT_NE(metafile->GetHandle(), nullptr);
    Port.DrawMetafile(metafile.get());
    EXPECT_EQ(Pixel(50, 50), Black);
    EXPECT_EQ(Pixel(90, 90), White);

    Canvas.Fill(White);
    // The printer hands out the same canvas the window used, so the kind of attachment is the one
    // thing that differs from the drawing that worked.
    CanvasPrinter printer(Canvas.Context());
    ASSERT_EQ(Port.AttachPrinter(&printer), 1);
    Port.DrawMetafile(metafile.get());
    EXPECT_EQ(CountNot(White), 0);
    // The printer is local to this test while the port belongs to the fixture and outlives it, so
    // the port must let go of it here.
    Port.Detach();
}

TEST_F(PortDrawing, IconsFromTheProgramOrTheSystem)
{
    // A name that is not found draws nothing and raises no error.
    const TMMIIcon missing(10, 10, "NO SUCH ICON");
    Port.DrawIconGraphic(&missing);
    EXPECT_EQ(CountNot(White), 0);

    const TMMIIcon application(10, 10, IDI_APPLICATION);
    Port.DrawIconGraphic(&application);
    // An icon may have transparent parts, so some changed pixels within its 32 x 32 square are
    // enough.
    EXPECT_GT(Canvas.Count({10, 10, 42, 42}, [](COLORREF pixel) { return pixel != White; }), 0);
    EXPECT_EQ(Canvas.Count({0, 0, 10, 200}, White), 10 * 200);
}

//
// Hosted controls
//

BYTE LayeredAlpha(HWND window)
{
    // Stays 0 when the call fails, as it does for a window that is not layered, so such a window
    // cannot match the opacities expected below.
    BYTE alpha = 0;
    DWORD flags = 0;
    GetLayeredWindowAttributes(window, nullptr, &alpha, &flags);
    return alpha;
}

// The button's window is made on first show with the caption, layered at
// the graphic's opacity, and follows the blink phase.
TEST_F(PortDrawing, ButtonsAreShownLayeredInTheirBlinkPhase)
{
    // Declared before the button, so the owner outlives the graphic that refers to it.
    PaintedWindow owner;
    TButtonGraphic button(&owner, 10, 10, 90, 40, 1);
    button.SetText(L"Start");
    button.SetOpacity(200);
    Port.ShowButtonControl(&button);
    const HWND control = button.GetControlHandle();
    ASSERT_NE(control, nullptr);
    wchar_t caption[16] = {};
    GetWindowTextW(control, caption, 16);
    EXPECT_STREQ(caption, L"Start");
    EXPECT_NE(GetWindowLongPtrA(control, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    EXPECT_EQ(LayeredAlpha(control), 200);
    EXPECT_TRUE(IsWindowVisible(control));

    button.ClearFlags(TGraphic::BlinkPhaseFlag);
    Port.ShowButtonControl(&button);
    // Outside its phase the control is hidden and not destroyed: the second call keeps the window
    // made by the first.
    EXPECT_EQ(button.GetControlHandle(), control);
    EXPECT_FALSE(IsWindowVisible(control));
}

TEST_F(PortDrawing, CombosDrawnIntoBitmapsAreNotShown)
{
    PaintedWindow owner;
    TDACombo combo(&owner, 10, 10, 90, 40, 1);
    combo.SetOpacity(150);
    TMMIBitmap picture(0, 0, 20, 20, 1);
    // A second port, because the fixture's is attached to a window. It is declared after the
    // picture, so it is destroyed before it.
    TPort bitmapPort;
    ASSERT_EQ(bitmapPort.AttachBitmap(&picture), 1);
    bitmapPort.ShowComboControl(&combo);
    const HWND control = combo.GetControlHandle();
    // The control's window is created even for a bitmap; it is merely not shown.
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(IsWindowVisible(control));

    // The same combo drawn through a port on a window does appear, at the graphic's opacity.
    Port.ShowComboControl(&combo);
    ASSERT_NE(combo.GetControlHandle(), nullptr);
    EXPECT_TRUE(IsWindowVisible(combo.GetControlHandle()));
    EXPECT_EQ(LayeredAlpha(combo.GetControlHandle()), 150);
}

} // namespace
