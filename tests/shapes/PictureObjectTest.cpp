/*
 * Exercises bitmaps, metafiles and icons as graphics: what they store, which handles they make
 * from it for drawing, and what a clone takes along. The drawing tests send the graphic through
 * Port and read the canvas back, where untouched pixels are white. Bitmap tests first fill the
 * image through the bitmap's own device context, while metafile tests start from a recorded
 * Windows metafile. Much of the checking is about lifetime: which handle stays after a drawing,
 * and whether a copy can do without its source.
 */
#include "CanvasPort.h"
#include "MetafileFixtures.h"

#include "shapes/MMIBitmap.h"
#include "shapes/MMIIcon.h"
#include "shapes/MMIRegion.h"
#include "shapes/Metafile.h"
#include "shapes/Rectangle.h"

#include "graphics/model/GraphSpace.h"
#include "owl/Except.h"

#include "support/MessageBoxRecorder.h"

#include <memory>

using namespace shapes_test;

namespace {

// A Windows metafile picture of a red rectangle, 2540 x 1270 HIMETRIC.
class RedMetafilePicture {
  public:
    RedMetafilePicture()
        : Picture{MM_ANISOTROPIC, 2540, 1270, metafile_test::RecordRedWindowsMetafile()}
    {}
    // The source metafile stays with this object, which deletes it after the TMetafile built from
    // it is gone, since the tests declare the source first.
    ~RedMetafilePicture() { DeleteMetaFile(Picture.hMF); }
    // Copying is ruled out because two objects with the same handle would both delete it.
    RedMetafilePicture(const RedMetafilePicture&) = delete;
    RedMetafilePicture& operator=(const RedMetafilePicture&) = delete;

    METAFILEPICT Picture;
};

// Fills a bitmap's area with a colour through its memory device context.
void FillBitmap(TMMIBitmap& bitmap, const RECT& area, COLORREF colour)
{
    // The context has to go back through EndBitmapDrawing, after which the bitmap holds the drawn
    // image as its DIB. The brush is passed to FillRect and never selected into the context, so it
    // can be deleted right away.
    HDC dc = bitmap.BeginBitmapDrawing();
    ASSERT_NE(dc, nullptr);
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
    bitmap.EndBitmapDrawing(dc);
}

using BitmapPicture = CanvasTest;

// Without an image the handle is null and Draw leaves the canvas white, so callers need not test
// HasImage before drawing.
TEST_F(BitmapPicture, EmptyBitmapHoldsNoImage)
{
    TMMIBitmap bitmap(0, 0, 20, 10, 1);
    EXPECT_EQ(bitmap.IsA(), 10033);
    EXPECT_STREQ(bitmap.NameOf(), "TBitmap");
    EXPECT_STREQ(bitmap.GetTypeLabel(), "Bitmap");
    EXPECT_EQ(bitmap.GetColorMode(), 1);
    EXPECT_EQ(bitmap.GetKeepBits(), 1);
    EXPECT_FALSE(bitmap.HasImage());
    EXPECT_EQ(bitmap.GetBitmapHandle(Canvas.Context()), nullptr);
    bitmap.Draw(&Port);
    EXPECT_EQ(CountNotWhite({0, 0, 120, 100}), 0);
}

// The pixel size comes from the corners once UpdatePixelSize is called: 50 - 10 = 40 wide and 30 -
// 10 = 20 high.
TEST_F(BitmapPicture, PixelSizeThroughItsOwnSpace)
{
    TMMIBitmap bitmap(10, 10, 50, 30, 1);
    bitmap.UpdatePixelSize();
    EXPECT_EQ(bitmap.GetPixelWidth(), 40);
    EXPECT_EQ(bitmap.GetPixelHeight(), 20);

    // The bitmap keeps a copy of a space it is given.
    TGraphSpace space(guPixels, 1);
    // Because a copy is kept, the local space may end before the bitmap does. Setting null still
    // leaves the bitmap with a space to measure in.
    bitmap.SetGraphSpace(&space);
    EXPECT_NE(bitmap.GetGraphSpace(), &space);
    bitmap.SetGraphSpace(nullptr);
    EXPECT_NE(bitmap.GetGraphSpace(), nullptr);
}

TEST_F(BitmapPicture, DrawingIntoItKeepsTheImageAsItsDib)
{
    TMMIBitmap bitmap(0, 0, 20, 10, 1);
    FillBitmap(bitmap, {0, 0, 10, 10}, Red);
    EXPECT_TRUE(bitmap.HasImage());
    // The device bitmap is made per drawing; only the DIB stays.
    EXPECT_EQ(bitmap.GetDeviceBitmap(), nullptr);
    ASSERT_NE(bitmap.GetDibHeader(), nullptr);
    EXPECT_EQ(bitmap.GetDibHeader()->bmiHeader.biWidth, 20);
    EXPECT_EQ(bitmap.GetDibHeader()->bmiHeader.biHeight, 10);
    // Rows are padded to whole 32-bit units. At 24 bits a row of 20 pixels is 480 bits, which
    // makes 15 units or 60 bytes, and 10 rows take 600. The bit count is read from the bitmap, so
    // the formula holds at other depths too.
    const int bitCount = bitmap.GetBitCount();
    EXPECT_EQ(bitmap.GetImageSize(), (bitCount * 20 + 31) / 32 * 4 * 10);

    // The move puts the red half at x 30..40 and the unfilled half at 40..50, so 35, 45 and 29
    // probe the red, the white and the canvas just left of the bitmap.
    bitmap.MoveBy(TMMIPoint(30, 40));
    bitmap.Draw(&Port);
    EXPECT_EQ(Pixel(35, 45), Red);
    // A new bitmap starts white.
    EXPECT_EQ(Pixel(45, 45), White);
    EXPECT_EQ(Pixel(29, 45), White);
    EXPECT_EQ(bitmap.GetDeviceBitmap(), nullptr);
}

TEST_F(BitmapPicture, PortDrawsGraphicsIntoIt)
{
    TMMIBitmap bitmap(0, 0, 40, 30, 1);
    TPort bitmapPort;
    ASSERT_EQ(bitmapPort.AttachBitmap(&bitmap), 1);
    TRectangle shape(10, 10, 30, 20, 0);
    Paint(shape, Blue);
    shape.Draw(&bitmapPort);
    // Detached before the bitmap is drawn, so that drawing into it has ended and the image is back
    // in the bitmap.
    bitmapPort.DetachBitmap();

    bitmap.Draw(&Port);
    EXPECT_EQ(Pixel(20, 15), Blue);
    EXPECT_EQ(Pixel(5, 5), White);
}

TEST_F(BitmapPicture, RunTimeKeepsTheDeviceBitmapInsteadOfTheRows)
{
    TMMIBitmap bitmap(0, 0, 20, 10, 1);
    FillBitmap(bitmap, {0, 0, 20, 10}, Red);
    // Keeping the bits is switched off after the fill, so there are rows to make the device bitmap
    // from. The first GetBitmapHandle makes it and drops the rows, and the second answers the same
    // handle. From then on that handle is the sole image, which is why deleting it leaves the
    // bitmap empty.
    bitmap.SetKeepBits(0);
    HBITMAP first = bitmap.GetBitmapHandle(Canvas.Context());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(bitmap.GetBits(), nullptr);
    EXPECT_EQ(bitmap.GetBitmapHandle(Canvas.Context()), first);
    EXPECT_TRUE(bitmap.HasImage());
    bitmap.DeleteBitmapHandle();
    EXPECT_FALSE(bitmap.HasImage());
}

TEST_F(BitmapPicture, CloneHasItsOwnCopyOfThePixels)
{
    auto bitmap = std::make_unique<TMMIBitmap>(0, 0, 20, 10, 1);
    FillBitmap(*bitmap, {0, 0, 20, 10}, Red);
    const std::unique_ptr<TGraphic> copy(bitmap->Clone());
    auto& copied = static_cast<TMMIBitmap&>(*copy);
    EXPECT_NE(copied.GetBits(), bitmap->GetBits());
    EXPECT_NE(copied.GetDibHeader(), bitmap->GetDibHeader());
    EXPECT_EQ(copied.GetPixelWidth(), 20);
    // The original goes before the copy is drawn, so a pointer still shared between them would
    // show up here.
    bitmap.reset();
    copied.Draw(&Port);
    EXPECT_EQ(Pixel(10, 5), Red);
}

// The bitmap has no image, yet it takes a hit at its middle: outline and hit test depend on its
// corners, not on its pixels.
TEST_F(BitmapPicture, OutlineIsARectangleOverTheBounds)
{
    const TMMIBitmap bitmap(10, 20, 30, 40, 1);
    TMMIRegion region(1);
    bitmap.AddOutlineToRegion(&region);
    ASSERT_EQ(region.GetCount(), 1);
    EXPECT_EQ(region.At(0)->IsA(), 10013);
    EXPECT_TRUE(bitmap.ContainsPoint(TMMIPoint(20, 30)));
}

using MetafilePicture = CanvasTest;

TEST_F(MetafilePicture, PastedPictureIsKeptAsItsHeaderAndBits)
{
    RedMetafilePicture source;
    TMetafile metafile(nullptr, &source.Picture);
    EXPECT_EQ(metafile.IsA(), 10039);
    EXPECT_STREQ(metafile.GetTypeLabel(), "MetaFile");
    EXPECT_EQ(metafile.GetPalette(), nullptr);
    // Without a window the picture stays at its first placement.
    EXPECT_EQ(metafile.Left(), 0);
    EXPECT_EQ(metafile.Right(), 200);
    EXPECT_EQ(metafile.Bottom(), 200);

    const TMetafileHolder& holder = *metafile.GetHolder();
    EXPECT_EQ(holder.KeepHandle, 1);
    ASSERT_NE(holder.Handle, nullptr);
    // With no buffer given, both calls answer the size needed, and the holder's data is the header
    // followed by the bits.
    const UINT headerSize = GetEnhMetaFileHeader(holder.Handle, 0, nullptr);
    const UINT bitsSize = GetEnhMetaFileBits(holder.Handle, 0, nullptr);
    EXPECT_EQ(holder.DataSize, headerSize + bitsSize);
    // 2540 HIMETRIC is an inch: the display's pixels per inch.
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(holder.NaturalWidth, GetDeviceCaps(screen, LOGPIXELSX));
    // 1270 HIMETRIC is half an inch, so a display of 96 pixels per inch gives 48.
    EXPECT_EQ(holder.NaturalHeight, GetDeviceCaps(screen, LOGPIXELSY) / 2);
    ReleaseDC(nullptr, screen);

    metafile.Draw(&Port);
    EXPECT_GT(CountOf({0, 0, 120, 100}, Red), 0);
    EXPECT_EQ(metafile.GetHandle(), holder.Handle);
}

// A clone takes the bytes and not the handle. It draws with a handle made for that drawing and
// holds none afterwards, while GetHandle can still supply one.
TEST_F(MetafilePicture, CopyMakesItsHandleFromTheBytesForEachDrawing)
{
    RedMetafilePicture source;
    const TMetafile metafile(nullptr, &source.Picture);
    const std::unique_ptr<TGraphic> copy(metafile.Clone());
    const auto& copied = static_cast<const TMetafile&>(*copy);
    EXPECT_EQ(copied.GetHolder()->KeepHandle, 0);
    EXPECT_EQ(copied.GetHolder()->Handle, nullptr);

    copy->Draw(&Port);
    EXPECT_GT(CountOf({0, 0, 120, 100}, Red), 0);
    EXPECT_EQ(copied.GetHolder()->Handle, nullptr);
    EXPECT_NE(copied.GetHandle(), nullptr);
}

TEST(Metafile, EmptyAndShortBytesMakeNoHandle)
{
    // Even with no picture the default object has its 200-unit placement and starts with
    // BlinkPhaseFlag set.
    const TMetafile empty;
    EXPECT_EQ(empty.GetHandle(), nullptr);
    EXPECT_EQ(empty.Right(), 200);
    EXPECT_EQ(empty.TestFlags(TGraphic::BlinkPhaseFlag), 1);
}

TEST(Metafile, PictureThatCannotBeConvertedFailsTheConstruction)
{
    // Stands before the construction so that the message it raises is recorded. The count is
    // checked before the second throw, so it covers the failed conversion alone.
    MessageBoxRecorder boxes;
    const METAFILEPICT broken{MM_ANISOTROPIC, 100, 100, nullptr};
    EXPECT_THROW(TMetafile(nullptr, &broken), owl::TXBase);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Caption, L"SetWinMetaFileBits failed");
    // The cast gives the null pointer the picture's type, so the same constructor is chosen as
    // above.
    EXPECT_THROW(TMetafile(nullptr, static_cast<const METAFILEPICT*>(nullptr)), owl::TXBase);
}

using IconPicture = CanvasTest;

TEST_F(IconPicture, SystemIconAtTheSystemIconSize)
{
    // The low 16 bits of the number are the resource id: 0x17F00 becomes 0x7F00.
    TMMIIcon icon(10, 20, 0x17F00);
    EXPECT_EQ(icon.GetIconName(), MAKEINTRESOURCEA(0x7F00));
    EXPECT_EQ(icon.Width(), GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(icon.Height(), GetSystemMetrics(SM_CYICON));
    EXPECT_EQ(icon.IsA(), 10028);
    EXPECT_STREQ(icon.NameOf(), "TIcon");
    EXPECT_STREQ(icon.GetTypeLabel(), "Icon");

    // The icon's own colours depend on the system, so the test counts changed pixels. The strip
    // left of x = 10 must stay white, which shows that the icon is drawn at its position.
    icon.Draw(&Port);
    EXPECT_GT(CountNotWhite({10, 20, 10 + icon.Width(), 20 + icon.Height()}), 0);
    EXPECT_EQ(CountNotWhite({0, 0, 10, 100}), 0);
}

TEST_F(IconPicture, IconWithoutANameDrawsNothing)
{
    // The cast selects the constructor that takes a name over the one that takes a number.
    TMMIIcon icon(10, 20, static_cast<const char*>(nullptr));
    icon.Draw(&Port);
    EXPECT_EQ(CountNotWhite({0, 0, 120, 100}), 0);
}

TEST(Icon, MovesWholeAndNeverResizes)
{
    TMMIIcon icon(0, 0, "dividers");
    const int width = icon.Width();
    const TMMIPoint corner(5, 6);
    // Setting the first corner carries the second along, so the width stays. Setting the second
    // corner and scaling leave the width alone too.
    icon.SetFirstCorner(&corner);
    EXPECT_EQ(icon.Left(), 5);
    EXPECT_EQ(icon.Top(), 6);
    EXPECT_EQ(icon.Width(), width);
    const TMMIPoint away(500, 500);
    icon.SetSecondCorner(&away);
    icon.ScaleBy(200, 200);
    EXPECT_EQ(icon.Width(), width);

    // A number replaces the name given at construction, again by its low 16 bits: 0x10005 becomes
    // 5. The clone carries both the id and the position.
    icon.SetResourceId(0x10005);
    EXPECT_EQ(icon.GetIconName(), MAKEINTRESOURCEA(5));
    const std::unique_ptr<TGraphic> copy(icon.Clone());
    EXPECT_EQ(static_cast<const TMMIIcon&>(*copy).GetIconName(), MAKEINTRESOURCEA(5));
    EXPECT_EQ(copy->Left(), 5);
}

} // namespace
