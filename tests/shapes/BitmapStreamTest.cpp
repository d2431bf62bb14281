// The bitmap picture's stream record: golden bytes of a picture with a clip
// rectangle, its pixel rows and header block; the colour word taken from
// the bit count; a short header block read into a larger one; pictures
// without pixels; stored sizes that do not hold, which fail the stream; and
// a picture size that disagrees with the header, which keeps every row.

#include "BmpFixtures.h"
#include "PolyshapeFixtures.h"

#include "shapes/BmpDib.h"
#include "shapes/MMIBitmap.h"

#include "graphics/color/MMIColor.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/model/MMIPen.h"

#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>

using namespace testing_support;
using polyshape_test::GraphicPart;

namespace {

Bytes RectPointer(int x1, int y1, int x2, int y2)
{
    return NewRecord("TMathRect",
                     Concat({Word32(x1), Word32(y1), Word32(x2), Word32(y2), Word32(0), Word32(x1),
                             Word32(y1), Word32(x2), Word32(y2)}));
}

// A space of no standard unit: unit 0, scale 1, empty extent and window,
// independent axes, zoom 100, no grid.
Bytes UnitlessSpacePointer()
{
    return NewRecord("TGraphSpace",
                     Concat({Word32(0), Word32(1), RectPointer(0, 0, 0, 0), RectPointer(0, 0, 0, 0),
                             Word32(1), PointPointer(100, 100), PointPointer(0, 0)}));
}

// What a stored picture holds after its graphic part and tools.
struct TStored {
    int PixelWidth = 2;
    int PixelHeight = 2;
    int ColorWord = 1;
    std::uint16_t BitCount = 24;
    Bytes Rows;
    Bytes Header;
    // The counts in front of the rows and the header; their sizes unless
    // set.
    std::optional<std::uint32_t> RowCount;
    std::optional<std::uint32_t> HeaderCount;
};

// The 2 x 2 24-bit picture of the golden record.
const bmp_test::TBmpImage Image = bmp_test::Patterned(2, 2, 24);

TStored GoldenPicture()
{
    return {2, 2, 1, 24, BytesOf(Image.Rows), BytesOf(Image.HeaderBlock()), {}, {}};
}

// The golden picture with a change.
TStored GoldenPictureWith(const std::function<void(TStored&)>& change)
{
    TStored stored = GoldenPicture();
    change(stored);
    return stored;
}

struct StoredCase {
    const char* name;
    TStored stored;
};

// The record's data: the TLogBitmap base part (version, graphic part at
// (1, 2)-(3, 4) with id 9, shared tools, pixel size, clip rectangle, colour
// word, space), then bit count, rows and header block.
Bytes BitmapData(const TStored& stored)
{
    return Concat({Word32(1),
                   GraphicPart({1, 2, 3, 4}, 9),
                   NullPointer,
                   NullPointer,
                   Word32(stored.PixelWidth),
                   Word32(stored.PixelHeight),
                   RectPointer(1, 2, 2, 4),
                   Word32(stored.ColorWord),
                   UnitlessSpacePointer(),
                   {static_cast<std::uint8_t>(stored.BitCount), 0},
                   Word32(stored.RowCount.value_or(stored.Rows.size())),
                   stored.Rows,
                   Word32(stored.HeaderCount.value_or(stored.Header.size())),
                   stored.Header});
}

// A picture read by pointer, null when the stream failed; a sentinel byte
// behind a good record shows that it was read to its end and no further.
std::unique_ptr<TMMIBitmap> ReadPicture(const Bytes& data, bool* good = nullptr)
{
    ReadingStream in(Concat({Prefix, NewRecord("TMMIBitmap", data), {0x99}}));
    TGraphic* read = nullptr;
    in.Stream() >> read;
    if (good != nullptr)
        *good = in.Stream().Good();
    if (in.Stream().Good()) {
        EXPECT_EQ(in.Stream().ReadByte(), 0x99);
    }
    return std::unique_ptr<TMMIBitmap>(dynamic_cast<TMMIBitmap*>(read));
}

Bytes WrittenPicture(const TMMIBitmap& bitmap)
{
    return Written([&](owl::opstream& os) { os << bitmap; });
}

// The picture read back through an object pointer; null when the stream
// failed.
std::unique_ptr<TGraphic> ReadBack(const TMMIBitmap& bitmap)
{
    ReadingStream in(Written([&](owl::opstream& os) { os << &bitmap; }));
    TGraphic* read = nullptr;
    in.Stream() >> read;
    EXPECT_TRUE(in.Stream().Good());
    return std::unique_ptr<TGraphic>(read);
}

// The first size bytes of the picture's rows; fewer when its block holds
// fewer.
std::string RowsOf(const TMMIBitmap& bitmap, std::size_t size)
{
    const TBlockLock rows(bitmap.GetBits());
    return std::string(reinterpret_cast<const char*>(rows.Data()),
                       rows.Data() != nullptr ? std::min(size, rows.Size()) : 0);
}

using BitmapStream = CurrentFileVersionFixture;

TEST_F(BitmapStream, GoldenRecordOfAPictureWithAClipRectangle)
{
    TMMIBitmap bitmap(1, 2, 1, 2, 1);
    const TempFile source(Image.File());
    ASSERT_TRUE(bitmap.ReadBmpFile(source.Name().c_str(), nullptr));
    bitmap.SetObjectId(9);
    const TMathRect clip(1, 2, 2, 4);
    bitmap.SetClipRect(&clip);
    const TGraphSpace unitless(guNone, 1);
    bitmap.SetGraphSpace(&unitless);

    const Bytes record = Concat({Prefix, Record("TMMIBitmap", BitmapData(GoldenPicture()))});
    EXPECT_EQ(Hex(WrittenPicture(bitmap)), Hex(record));

    const std::unique_ptr<TMMIBitmap> read = ReadPicture(BitmapData(GoldenPicture()));
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(read->NameOf(), "TBitmap");
    EXPECT_EQ(read->GetKeepBits(), 1);
    EXPECT_EQ(read->GetDeviceBitmap(), nullptr);
    ASSERT_NE(read->GetClipRect(), nullptr);
    EXPECT_EQ(read->GetClipRect()->Right(), 2);
    EXPECT_EQ(read->GetPen(), gDefaultPen);
    EXPECT_EQ(read->GetBrush(), gDefaultBrush);
    EXPECT_EQ(Hex(WrittenPicture(*read)), Hex(record));
}

TEST_F(BitmapStream, FortyByteHeaderBlockIsReadIntoFortyFourBytes)
{
    const std::unique_ptr<TMMIBitmap> read = ReadPicture(BitmapData(GoldenPicture()));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetDibHeaderSize(), 40);
    const auto* block = reinterpret_cast<const BYTE*>(read->GetDibHeader());
    for (int i = 40; i < 44; ++i)
        EXPECT_EQ(block[i], 0) << i;
}

TEST_F(BitmapStream, ColourWordFollowsTheBitCount)
{
    struct Case {
        int colorWord;
        std::uint16_t bitCount;
        int read;
    };
    for (const Case& c : {Case{0, 24, 1}, Case{1, 1, 0}, Case{0, 2, 1}}) {
        SCOPED_TRACE(c.bitCount);
        const std::unique_ptr<TMMIBitmap> read =
            ReadPicture(BitmapData({2, 2, c.colorWord, c.bitCount, {}, {}, {}, {}}));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetColorMode(), c.read);
        EXPECT_EQ(read->GetBitCount(), c.bitCount);
    }
}

TEST_F(BitmapStream, PictureWithoutPixelsStoresNoRowsAndReadsBackWithout)
{
    // At run time the GDI bitmap stays and the rows go.
    TMMIBitmap bitmap(1, 2, 1, 2, 1);
    const TempFile source(Image.File());
    ASSERT_TRUE(bitmap.ReadBmpFile(source.Name().c_str(), nullptr));
    bitmap.SetKeepBits(0);
    HDC screen = GetDC(nullptr);
    EXPECT_NE(bitmap.GetBitmapHandle(screen), nullptr);
    ReleaseDC(nullptr, screen);
    ASSERT_EQ(bitmap.GetBits(), nullptr);

    const Bytes written = WrittenPicture(bitmap);
    const Bytes tail =
        Concat({{24, 0}, Word32(0), Word32(40), BytesOf(Image.HeaderBlock()), {owl::RecordEnd}});
    ASSERT_GT(written.size(), tail.size());
    EXPECT_EQ(Hex(Bytes(written.end() - static_cast<std::ptrdiff_t>(tail.size()), written.end())),
              Hex(tail));

    const std::unique_ptr<TGraphic> owned = ReadBack(bitmap);
    ASSERT_NE(owned, nullptr);
    const auto& picture = dynamic_cast<const TMMIBitmap&>(*owned);
    EXPECT_EQ(picture.GetBits(), nullptr);
    EXPECT_FALSE(picture.HasImage());
}

TEST_F(BitmapStream, PrivateToolsAreStoredAndReadBack)
{
    TMMIBitmap bitmap(0, 0, 10, 10, 1);
    const TMMIColor red(255, 0, 0);
    TMMIPen pen(&red);
    bitmap.SetPen(&pen);
    const std::unique_ptr<TGraphic> owned = ReadBack(bitmap);
    ASSERT_NE(owned, nullptr);
    ASSERT_NE(owned->GetPen(), gDefaultPen);
    EXPECT_EQ(ColorValue(owned->GetPen()->GetColor()), RGB(255, 0, 0));
    EXPECT_EQ(owned->GetBrush(), gDefaultBrush);
}

TEST_F(BitmapStream, StoredSizesThatDoNotHoldFailTheStream)
{
    const auto withHeader = [](const std::function<void(BITMAPINFOHEADER&)>& change) {
        BITMAPINFOHEADER header = Image.Header();
        change(header);
        TStored stored = GoldenPicture();
        stored.Header = BytesOf(Image.HeaderBlock(header));
        return stored;
    };
    const auto with = GoldenPictureWith;
    const StoredCase cases[] = {
        {"header block of 12 bytes", with([](TStored& s) { s.Header.resize(12); })},
        {"header block of 39 bytes", with([](TStored& s) { s.Header.resize(39); })},
        {"header size field of 12", withHeader([](auto& h) { h.biSize = 12; })},
        {"colour count beyond the block", withHeader([](auto& h) { h.biClrUsed = 5; })},
        {"implied colour table beyond the block", withHeader([](auto& h) { h.biBitCount = 1; })},
        {"header wider than the rows", withHeader([](auto& h) { h.biWidth = 3; })},
        {"header taller than the rows", withHeader([](auto& h) { h.biHeight = -3; })},
        {"picture wider than the rows", with([](TStored& s) { s.PixelWidth = 3; })},
        {"picture taller than the rows", with([](TStored& s) { s.PixelHeight = 3; })},
        {"row count beyond the data", with([](TStored& s) { s.RowCount = 0xFFFFFFF0; })},
        {"header count beyond the data", with([](TStored& s) { s.HeaderCount = 0x7FFFFFF0; })},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool good = true;
        EXPECT_EQ(ReadPicture(BitmapData(c.stored), &good), nullptr);
        EXPECT_FALSE(good);
    }
}

TEST_F(BitmapStream, PictureSizeThatDisagreesWithTheHeaderKeepsTheRowsTheHeaderNeeds)
{
    // Each picture keeps the golden header block and rows; the taller one
    // stores a spare row behind them. Read, written and read again, cloned,
    // or written to a BMP file and loaded, it still holds the golden rows.
    const auto with = GoldenPictureWith;
    const StoredCase cases[] = {
        {"picture shorter than its header", with([](TStored& s) { s.PixelHeight = 1; })},
        {"picture of no height", with([](TStored& s) { s.PixelHeight = 0; })},
        {"picture narrower than its header", with([](TStored& s) { s.PixelWidth = 1; })},
        {"bit count below the header's", with([](TStored& s) { s.BitCount = 8; })},
        {"picture taller than its header", with([](TStored& s) {
             s.PixelHeight = 3;
             s.Rows.resize(s.Rows.size() * 3 / 2, 0x5A);
         })},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<TMMIBitmap> read = ReadPicture(BitmapData(c.stored));
        ASSERT_NE(read, nullptr);
        ASSERT_TRUE(read->HasImage());

        const std::unique_ptr<TGraphic> again = ReadBack(*read);
        ASSERT_NE(again, nullptr);
        const auto& reread = dynamic_cast<const TMMIBitmap&>(*again);
        EXPECT_EQ(RowsOf(reread, Image.Rows.size()), Image.Rows);
        EXPECT_EQ(Hex(WrittenPicture(reread)), Hex(WrittenPicture(*read)));

        const std::unique_ptr<TGraphic> clone(read->Clone());
        EXPECT_EQ(RowsOf(dynamic_cast<const TMMIBitmap&>(*clone), Image.Rows.size()), Image.Rows);

        const TempFile file;
        ASSERT_TRUE(read->WriteBmpFile(file.Name().c_str()));
        TMMIBitmap loaded(0, 0, 0, 0, 1);
        ASSERT_TRUE(loaded.ReadBmpFile(file.Name().c_str(), nullptr));
        EXPECT_EQ(RowsOf(loaded, Image.Rows.size()), Image.Rows);
    }
}

} // namespace
