// The bitmap picture as a graphic: the clip rectangle in bounds, hit tests,
// moves and scaling; drawing cut to the clip rectangle; a monochrome
// picture coloured by its own tools or the port's; drawing at run time;
// rendering into another picture; the attribute kinds it offers.

#include "BmpFixtures.h"
#include "CanvasPort.h"
#include "ShapeCorners.h"
#include "support/PlayWindow.h"

#include "shapes/MMIBitmap.h"
#include "shapes/MMIRegion.h"
#include "shapes/Rectangle.h"

#include "foundation/text/IndexBitSet.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/model/RuntimeWindow.h"

#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

using namespace shapes_test;
using testing_support::PlayWindow;
using testing_support::TempFile;

namespace {

using TCorners = std::array<int, 4>;

// These bounds are already cut to the clip rectangle, while CornersOf gives the picture's own
// corners. The scaling test uses the latter to see the whole picture.
TCorners BoundsOf(const TGraphic& graphic)
{
    TMathRect bounds;
    graphic.GetBounds(bounds);
    return CornersOf(bounds);
}

// The rectangle is gone when this returns, which works because SetClipRect keeps a copy of the
// corners and not the address.
void SetClip(TLogBitmap& bitmap, int x1, int y1, int x2, int y2)
{
    const TMathRect clip(x1, y1, x2, y2);
    bitmap.SetClipRect(&clip);
}

// A colour picture of the size at (0, 0), filled with the colour through
// its memory device context.
std::unique_ptr<TMMIBitmap> FilledPicture(int width, int height, COLORREF colour)
{
    auto bitmap = std::make_unique<TMMIBitmap>(0, 0, width, height, 1);
    HDC dc = bitmap->BeginBitmapDrawing();
    // An EXPECT and not an ASSERT, because gtest's fatal checks compile only in functions that
    // return void.
    EXPECT_NE(dc, nullptr);
    const RECT all{0, 0, width, height};
    HBRUSH brush = CreateSolidBrush(colour);
    // FillRect leaves out the right and bottom edges, so (0, 0, width, height) covers exactly the
    // picture. It gets the brush as an argument and does not leave it selected, so the brush can
    // be deleted at once.
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    bitmap->EndBitmapDrawing(dc);
    return bitmap;
}

TMMIPen PenOf(COLORREF colour)
{
    const TMMIColor color(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return TMMIPen(&color);
}

TMMIBrush BrushOf(COLORREF colour)
{
    const TMMIColor color(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return TMMIBrush(&color);
}

// (40, 20) lies in the picture (10, 10)-(50, 30) and is hit until the clip ends at x = 30. The
// outline has to follow the same cut, as one rectangle with the clipped corners.
TEST(LogBitmap, ClipRectangleCutsTheBoundsAndTheHitArea)
{
    TMMIBitmap bitmap(10, 10, 50, 30, 1);
    EXPECT_TRUE(bitmap.ContainsPoint(TMMIPoint(40, 20)));
    SetClip(bitmap, 10, 10, 30, 30);
    EXPECT_EQ(BoundsOf(bitmap), (TCorners{10, 10, 30, 30}));
    struct Case {
        int x, y;
        bool hit;
    };
    for (const Case& c : {Case{20, 20, true}, Case{29, 29, true}, Case{40, 20, false},
                          Case{5, 20, false}, Case{20, 31, false}}) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(bitmap.ContainsPoint(TMMIPoint(c.x, c.y)), c.hit);
    }
    TMMIRegion region(1);
    bitmap.AddOutlineToRegion(&region);
    ASSERT_EQ(region.GetCount(), 1);
    EXPECT_EQ(CornersOf(*region.At(0)), (TCorners{10, 10, 30, 30}));

    // A clip reaching beyond the picture cuts only where it overlaps.
    SetClip(bitmap, 0, 0, 20, 100);
    // The overlap runs in x from max(10, 0) to min(50, 20) and in y from max(10, 0) to min(30,
    // 100).
    EXPECT_EQ(BoundsOf(bitmap), (TCorners{10, 10, 20, 30}));
    bitmap.SetClipRect(nullptr);
    EXPECT_EQ(BoundsOf(bitmap), (TCorners{10, 10, 50, 30}));
}

// A TRectangle passed in is stored as a plain TMathRect with its corners, so the picture does not
// depend on the shape. A move must shift clip and picture alike, or another part would show: 10 +
// 5 and 10 + 7 give the new first corner (15, 17).
TEST(LogBitmap, ClipRectangleIsACopyOfTheCornersAndMovesWithThePicture)
{
    TMMIBitmap bitmap(10, 10, 50, 30, 1);
    const TRectangle shape(10, 10, 30, 30, 1);
    bitmap.SetClipRect(&shape);
    ASSERT_NE(bitmap.GetClipRect(), nullptr);
    EXPECT_NE(bitmap.GetClipRect(), &shape);
    EXPECT_EQ(bitmap.GetClipRect()->IsA(), TypeId::TMathRect);

    bitmap.MoveBy(TMMIPoint(5, 7));
    EXPECT_EQ(CornersOf(*bitmap.GetClipRect()), (TCorners{15, 17, 35, 37}));
    EXPECT_EQ(BoundsOf(bitmap), (TCorners{15, 17, 35, 37}));

    const std::unique_ptr<TGraphic> copy(bitmap.Clone());
    const auto& copied = static_cast<const TMMIBitmap&>(*copy);
    ASSERT_NE(copied.GetClipRect(), nullptr);
    EXPECT_NE(copied.GetClipRect(), bitmap.GetClipRect());
    EXPECT_EQ(CornersOf(*copied.GetClipRect()), (TCorners{15, 17, 35, 37}));
}

// The picture (10, 10)-(50, 30) keeps its first corner; its clip rectangle
// keeps showing the same part of it.
TEST(LogBitmap, ScalingKeepsTheFirstCornerAndTheCroppedPart)
{
    struct Case {
        int x, y;
        TCorners clip;
        TCorners corners;
        TCorners scaledClip;
    };
    // Clip corners scale by their distance from the picture's first corner, not from the clip's
    // own. In the last row x = 30 becomes 10 + (30 - 10) * 200 / 100 = 50 and x = 50 becomes 90,
    // so the right half stays the right half.
    const Case cases[] = {
        {200, 200, {10, 10, 30, 30}, {10, 10, 90, 50}, {10, 10, 50, 50}},
        {50, 50, {10, 10, 30, 30}, {10, 10, 30, 20}, {10, 10, 20, 20}},
        {100, 300, {10, 10, 30, 30}, {10, 10, 50, 70}, {10, 10, 30, 70}},
        {200, 200, {30, 10, 50, 30}, {10, 10, 90, 50}, {50, 10, 90, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " x " << c.y << " clip at " << c.clip[0]);
        TMMIBitmap bitmap(10, 10, 50, 30, 1);
        SetClip(bitmap, c.clip[0], c.clip[1], c.clip[2], c.clip[3]);
        bitmap.ScaleBy(c.x, c.y);
        EXPECT_EQ(CornersOf(bitmap), c.corners);
        EXPECT_EQ(CornersOf(*bitmap.GetClipRect()), c.scaledClip);
    }
    TMMIBitmap plain(10, 10, 50, 30, 1);
    plain.ScaleBy(50, 200);
    EXPECT_EQ(CornersOf(plain), (TCorners{10, 10, 30, 50}));
}

TEST(LogBitmap, SpaceIsACopyAndPixelSizeFollowsTheLogicalSize)
{
    TMMIBitmap bitmap(10, 10, 50, 30, 1);
    bitmap.UpdatePixelSize();
    EXPECT_EQ(bitmap.GetPixelWidth(), 40);
    EXPECT_EQ(bitmap.GetPixelHeight(), 20);
    const TGraphSpace space(guMillimetres, 10);
    bitmap.SetGraphSpace(&space);
    ASSERT_NE(bitmap.GetGraphSpace(), &space);
    // Passing null keeps the space set before: the unit is still millimetres afterwards.
    bitmap.SetGraphSpace(nullptr);
    ASSERT_NE(bitmap.GetGraphSpace(), nullptr);
    EXPECT_EQ(bitmap.GetGraphSpace()->GetUnit(), guMillimetres);
    TMMIPoint pixels;
    // The space converts the same 40 x 20 units itself, so UpdatePixelSize is held to its result
    // and not to fixed numbers.
    space.LogicalToDeviceSize(TMMIPoint(40, 20), pixels);
    bitmap.UpdatePixelSize();
    EXPECT_EQ(bitmap.GetPixelWidth(), pixels.X);
    EXPECT_EQ(bitmap.GetPixelHeight(), pixels.Y);
    // Starts at (5, 5) so that the zeros have to be written by the call.
    TMMIPoint origin(5, 5);
    bitmap.GetPixelOrigin(origin);
    EXPECT_EQ(origin.X, 0);
    EXPECT_EQ(origin.Y, 0);
}

TEST(Bitmap, OffersTheGeometryKindsAndEveryOperatorKindButAlarmAcknowledgement)
{
    const TMMIBitmap bitmap(0, 0, 1, 1, 1);
    for (const bool contactStatus : {false, true}) {
        SCOPED_TRACE(contactStatus);
        // Every other kind set beforehand, and the contact status kind.
        TIndexBitSet engine(14);
        // Presetting the even kinds tests both directions: 0, 2, 10 and 12 must be cleared, while
        // 3, 5 and 7 must be set. A method that only added or only removed bits would fail. Kind
        // 13 comes out as it went in, set or not.
        for (int kind = 0; kind < 13; kind += 2)
            engine.Set(kind);
        if (contactStatus)
            engine.Set(13);
        bitmap.GetEngineAttributeKinds(engine);
        for (int kind = 0; kind < 14; ++kind)
            EXPECT_EQ(engine.IsSet(kind), (kind >= 3 && kind <= 8) || (kind == 13 && contactStatus))
                << kind;
    }
    TIndexBitSet operators(13);
    bitmap.GetOperatorAttributeKinds(operators);
    for (int kind = 0; kind < 13; ++kind)
        EXPECT_EQ(operators.IsSet(kind), kind != 6) << kind;
}

using BitmapDrawing = CanvasTest;

TEST_F(BitmapDrawing, ClippedPictureShowsOnlyItsClipRectangleAndLeavesTheClipAsItWas)
{
    for (const bool portTools : {false, true}) {
        SCOPED_TRACE(portTools);
        Canvas.Fill(White);
        const std::unique_ptr<TMMIBitmap> bitmap = FilledPicture(40, 20, Red);
        bitmap->MoveBy(TMMIPoint(10, 10));
        SetClip(*bitmap, 10, 10, 30, 30);
        if (portTools)
            bitmap->DrawWithPortTools(&Port);
        else
            bitmap->Draw(&Port);
        EXPECT_EQ(Pixel(15, 15), Red);
        EXPECT_EQ(Pixel(28, 28), Red);
        EXPECT_EQ(Pixel(35, 15), White);
        EXPECT_EQ(Pixel(45, 25), White);

        // A clip rectangle beside the picture shows nothing of it.
        Canvas.Fill(White);
        SetClip(*bitmap, 60, 10, 80, 30);
        bitmap->Draw(&Port);
        EXPECT_EQ(CountNotWhite({0, 0, 120, 100}), 0);

        // Drawn last to show that the port's clip is back: a clip left at (10, 10)-(30, 30), or at
        // the empty overlap, would hide (75, 25).
        TRectangle after(60, 10, 90, 40, 0);
        Paint(after, Blue);
        after.Draw(&Port);
        EXPECT_EQ(Pixel(75, 25), Blue);
    }
}

// A 16 x 8 picture: 0-bits on the left, 1-bits on the right.
TEST_F(BitmapDrawing, MonochromePictureIsColouredByItsOwnToolsOrElseThePorts)
{
    const TempFile file(bmp_test::HalfSetMonochrome().File());
    struct Case {
        const char* name;
        std::optional<COLORREF> pen;
        std::optional<COLORREF> brush;
        COLORREF zeroBits;
        COLORREF oneBits;
    };
    const Case cases[] = {
        {"own pen and brush", Red, White, Red, White},
        {"shared tools", std::nullopt, std::nullopt, Green, Blue},
        {"own pen, shared brush", Red, std::nullopt, Red, Blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The background differs from each expected colour, so a pixel that was never drawn cannot
        // pass for a right one.
        Canvas.Fill(RGB(10, 20, 30));
        TMMIBitmap bitmap(0, 0, 0, 0, 1);
        ASSERT_TRUE(bitmap.ReadBmpFile(file.Name().c_str(), nullptr));
        ASSERT_EQ(bitmap.GetColorMode(), 0);
        // Pen and brush are chosen separately: 0-bits take the pen, 1-bits the brush, and a tool
        // that is still the shared default gives way to the port's. In the third case the
        // picture's red pen and the port's blue brush meet in one drawing.
        if (c.pen) {
            TMMIPen pen = PenOf(*c.pen);
            bitmap.SetPen(&pen);
        }
        if (c.brush) {
            TMMIBrush brush = BrushOf(*c.brush);
            bitmap.SetBrush(&brush);
        }
        TMMIPen portPen = PenOf(Green);
        TMMIBrush portBrush = BrushOf(Blue);
        Port.SetPen(&portPen);
        Port.SetBrush(&portBrush);

        bitmap.Draw(&Port);
        EXPECT_EQ(Pixel(3, 4), c.zeroBits);
        EXPECT_EQ(Pixel(12, 4), c.oneBits);
        // The picture's own tools are as they were.
        EXPECT_EQ(bitmap.GetPen() == gDefaultPen, !c.pen);
        EXPECT_EQ(bitmap.GetBrush() == gDefaultBrush, !c.brush);
    }
}

// At run time the first drawing keeps the GDI bitmap and frees the rows;
// later drawings use the kept bitmap, a monochrome picture with the port's
// tools included.
TEST_F(BitmapDrawing, RunTimeDrawingKeepsTheBitmapForLaterDrawings)
{
    const TempFile file(bmp_test::HalfSetMonochrome().File());
    TMMIBitmap monochrome(0, 0, 0, 0, 1);
    ASSERT_TRUE(monochrome.ReadBmpFile(file.Name().c_str(), nullptr));
    const std::unique_ptr<TMMIBitmap> colour = FilledPicture(16, 8, Red);
    TMMIPen portPen = PenOf(Red);
    Port.SetPen(&portPen);
    PlayWindow window;
    // Red is right at (3, 4) for both pictures: the colour one is filled with it, and the
    // monochrome one has 0-bits there, which take the port's red pen. The second drawing has no
    // rows left, so its red must come from the kept bitmap; filling the canvas white in between
    // rules out a leftover.
    for (TMMIBitmap* bitmap : {colour.get(), &monochrome}) {
        SCOPED_TRACE(bitmap->GetBitCount());
        bitmap->PrepareRuntime(&window);
        EXPECT_EQ(bitmap->GetKeepBits(), 0);
        for (int drawing = 1; drawing <= 2; ++drawing) {
            SCOPED_TRACE(drawing);
            Canvas.Fill(White);
            bitmap->Draw(&Port);
            EXPECT_EQ(bitmap->GetBits(), nullptr);
            EXPECT_NE(bitmap->GetDeviceBitmap(), nullptr);
            EXPECT_EQ(Pixel(3, 4), Red);
        }
    }
}

// The source is a colour picture, so mode 1 gives the same bit count and header size with a pixel
// block of the target's own. Mode 0 turns an equally built target into a 1-bit picture. Without a
// target the call returns false.
TEST_F(BitmapDrawing, RenderingInTheSameModeCopiesAndInAnotherDraws)
{
    const std::unique_ptr<TMMIBitmap> source = FilledPicture(16, 8, Red);

    TMMIBitmap same(0, 0, 0, 0, 1);
    EXPECT_TRUE(source->RenderToBitmap(&Port, 1, &same));
    EXPECT_EQ(same.GetBitCount(), source->GetBitCount());
    ASSERT_NE(same.GetDibHeader(), nullptr);
    EXPECT_NE(same.GetBits(), source->GetBits());
    EXPECT_EQ(same.GetDibHeaderSize(), source->GetDibHeaderSize());

    TMMIBitmap other(0, 0, 0, 0, 1);
    EXPECT_TRUE(source->RenderToBitmap(&Port, 0, &other));
    EXPECT_EQ(other.GetColorMode(), 0);
    EXPECT_EQ(other.GetBitCount(), 1);
    EXPECT_FALSE(source->RenderToBitmap(&Port, 1, nullptr));
}

} // namespace
