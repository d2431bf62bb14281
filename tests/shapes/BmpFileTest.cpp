// BMP files in and out of the bitmap picture: what a read takes from the
// file, the file written back byte for byte, files that cannot be used
// refused without a change to the picture, and writes that fail.

#include "BmpFixtures.h"

#include "shapes/MMIBitmap.h"

#include "graphics/model/GraphSpace.h"

#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <set>
#include <string>

using namespace bmp_test;
using testing_support::ReadWholeFile;
using testing_support::TempFile;
using testing_support::TempFolder;

namespace {

std::uint32_t Word32At(const std::string& bytes, std::size_t offset)
{
    // The fields read lie at offsets 2, 6 and 10, which are not multiples of 4, so the bytes are
    // copied rather than read through a cast pointer. The caller makes sure that four bytes follow
    // the offset.
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

// A picture read from the file's bytes; whether the read succeeded.
bool ReadFrom(TMMIBitmap& bitmap, const std::string& file)
{
    // The temporary file lasts only for this call, so what the tests check later has to be held by
    // the picture itself.
    const TempFile source(file);
    return bitmap.ReadBmpFile(source.Name().c_str(), nullptr);
}

TEST(BmpFile, EightBitPictureIsWrittenBackAfterItsColourTableWithPaddedRows)
{
    const TBmpImage image = Patterned(10, 10, 8);
    // 40 bytes of header and 256 * 4 = 1024 of colour table.
    ASSERT_EQ(image.HeaderBlock().size(), 1064u);
    TMMIBitmap bitmap(5, 6, 5, 6, 1);
    ASSERT_TRUE(ReadFrom(bitmap, image.File()));
    EXPECT_EQ(bitmap.GetPixelWidth(), 10);
    EXPECT_EQ(bitmap.GetPixelHeight(), 10);
    EXPECT_EQ(bitmap.GetBitCount(), 8);
    EXPECT_EQ(bitmap.GetColorMode(), 1);
    // Ten 8-bit pixels pad to 12 bytes a row, and ten rows make 120.
    EXPECT_EQ(bitmap.GetImageSize(), 120);
    EXPECT_EQ(bitmap.GetDibHeaderSize(), 1064);
    // Placed at its first corner, one logical unit per pixel.
    EXPECT_EQ(bitmap.Left(), 5);
    EXPECT_EQ(bitmap.Top(), 6);
    EXPECT_EQ(bitmap.Width(), 10);
    EXPECT_EQ(bitmap.Height(), 10);

    const TempFolder folder("BmpWrite");
    const std::string path = folder.In("out.bmp");
    ASSERT_TRUE(bitmap.WriteBmpFile(path.c_str()));
    const std::string written = ReadWholeFile(path);
    // The size is checked before the fields, so the offsets used below lie inside the string. 14 +
    // 1064 + 120 = 1198, which the file header repeats at offset 2.
    ASSERT_EQ(written.size(), 14u + 1064u + 120u);
    EXPECT_EQ(written.substr(0, 2), "BM");
    EXPECT_EQ(Word32At(written, 2), 1198u);
    // The two reserved 16-bit words, read as one value.
    EXPECT_EQ(Word32At(written, 6), 0u);
    // The rows start after the file header and the header block: 14 + 1064 = 1078.
    EXPECT_EQ(Word32At(written, 10), 1078u);
    EXPECT_EQ(written.substr(14, 1064), image.HeaderBlock());
    EXPECT_EQ(written.substr(1078), image.Rows);
    // Written in place: nothing else is left in the folder.
    EXPECT_EQ(folder.Entries(), std::set<std::string>{"out.bmp"});
}

TEST(BmpFile, EveryBitCountComesBackByteForByte)
{
    for (const int bitCount : {1, 4, 8, 16, 24, 32}) {
        SCOPED_TRACE(bitCount);
        // Seven pixels leave padding at every bit count but 32; at 24 bits, 21 bytes become 24.
        // The pattern runs through the padding too, so the comparison also catches padding bytes
        // that were cleared or dropped.
        const TBmpImage image = Patterned(7, 3, bitCount, bitCount);
        TMMIBitmap bitmap(0, 0, 0, 0, 1);
        ASSERT_TRUE(ReadFrom(bitmap, image.File()));
        EXPECT_EQ(bitmap.GetBitCount(), bitCount);
        // Only a 1-bit picture gets colour mode 0, although each one is constructed with the same
        // arguments.
        EXPECT_EQ(bitmap.GetColorMode(), bitCount > 1 ? 1 : 0);
        EXPECT_EQ(bitmap.GetImageSize(), RowBytes(bitCount, 7) * 3);

        const TempFile target;
        ASSERT_TRUE(bitmap.WriteBmpFile(target.Name().c_str()));
        EXPECT_EQ(target.Read(), image.File());
    }
}

TEST(BmpFile, PictureIsPlacedThroughTheSpaceGivenAndKeepsACopyOfIt)
{
    // Not one unit per pixel.
    const TGraphSpace space(guMillimetres, 10);
    TMMIPoint logical;
    space.DeviceToLogicalSize(TMMIPoint(10, 4), logical);
    // If this space gave 10 units for 10 pixels, the width check below could not tell it from the
    // default placing.
    ASSERT_NE(logical.X, 10);

    TMMIBitmap bitmap(3, 4, 3, 4, 1);
    const TempFile source(Patterned(10, 4, 24).File());
    ASSERT_TRUE(bitmap.ReadBmpFile(source.Name().c_str(), &space));
    EXPECT_EQ(bitmap.Width(), logical.X);
    EXPECT_EQ(bitmap.Height(), logical.Y);
    EXPECT_EQ(bitmap.Left(), 3);
    // The picture must hold its own space with the same unit and scale, so that the caller's may
    // go out of scope.
    ASSERT_NE(bitmap.GetGraphSpace(), &space);
    EXPECT_EQ(bitmap.GetGraphSpace()->GetUnit(), guMillimetres);
    EXPECT_EQ(bitmap.GetGraphSpace()->GetScale(), 10);
}

// Each file is refused, and the picture read before stays as it was.
TEST(BmpFile, FilesThatCannotBeUsedAreRefusedAndChangeNothing)
{
    const TBmpImage eight = Patterned(4, 2, 8);
    const TBmpImage rgb = Patterned(4, 2, 24);
    using THeaderChange = std::function<void(BITMAPINFOHEADER&)>;
    // Only header fields change; the colour table and the rows stay those of the sound image, so a
    // refusal can be traced to the changed field.
    const auto changedHeader = [](const TBmpImage& image, const THeaderChange& change) {
        BITMAPINFOHEADER header = image.Header();
        change(header);
        return image.HeaderBlock(header);
    };
    const auto changed = [&](const TBmpImage& image, const THeaderChange& change) {
        return TBmpImage::File(changedHeader(image, change), image.Rows);
    };
    std::string offsetPastEnd = rgb.File();
    // The 24-bit file is 14 + 40 + 24 = 78 bytes long, so the offset of the rows, stored at byte
    // 10, becomes 79.
    const DWORD pastEnd = static_cast<DWORD>(offsetPastEnd.size() + 1);
    std::memcpy(offsetPastEnd.data() + 10, &pastEnd, 4);
    // The older 12-byte header, with 16-bit width and height. It describes the rows correctly and
    // is refused for its kind alone.
    const BITMAPCOREHEADER core{sizeof(BITMAPCOREHEADER), 4, 2, 1, 24};

    struct Case {
        const char* name;
        std::string file;
    };
    // The limits are narrow where they can be: 257 colours against a table of 256, three rows of
    // 12 bytes against 24 bytes present. The wrapping colour count would give 40 + 4 * 0xFFFFFFFF
    // = 36 in 32 bits, a block that seems to fit.
    const Case cases[] = {
        {"empty file", ""},
        {"text file", "This is not a picture at all, only some text."},
        {"shorter than a file header", "BM\x10\x00"},
        {"header block cut short", rgb.File().substr(0, 40)},
        {"core header",
         TBmpImage::File(std::string(reinterpret_cast<const char*>(&core), sizeof core), rgb.Rows)},
        {"rows behind the end of the file", offsetPastEnd},
        {"header size below 40", changed(rgb, [](auto& h) { h.biSize = 12; })},
        {"header size beyond the block", changed(rgb, [](auto& h) { h.biSize = 200; })},
        {"colour count beyond the block", changed(eight, [](auto& h) { h.biClrUsed = 257; })},
        {"colour table cut short",
         TBmpImage::File(eight.HeaderBlock().substr(0, 40 + 128 * 4), eight.Rows)},
        {"colour count that wraps", changed(eight, [](auto& h) { h.biClrUsed = 0xFFFFFFFF; })},
        {"rows cut short", TBmpImage::File(rgb.HeaderBlock(), rgb.Rows.substr(0, 20))},
        {"taller than the rows", changed(rgb, [](auto& h) { h.biHeight = 3; })},
        {"wider than the rows", changed(rgb, [](auto& h) { h.biWidth = INT_MAX; })},
        {"top-down rows", changed(rgb, [](auto& h) { h.biHeight = -2; })},
        {"no width", changed(rgb, [](auto& h) { h.biWidth = 0; })},
        {"compressed size beyond the rows",
         changed(eight,
                 [](auto& h) {
                     h.biCompression = BI_RLE8;
                     // Width and height do not give the length of compressed rows, so the declared
                     // size has to be held against the 8 bytes that are there.
                     h.biSizeImage = 0x7FFFFFF0;
                 })},
        // 65540 bytes a row times 65536 rows wraps to 262144 bytes in 32 bits.
        {"rows whose size wraps",
         TBmpImage::File(changedHeader(eight,
                                       [](auto& h) {
                                           // The file carries exactly the 262144 bytes of the
                                           // wrapped product, so a check done in 32 bits would let
                                           // it through. The real size is 4295229440 bytes.
                                           h.biWidth = 65537;
                                           h.biHeight = 65536;
                                       }),
                         std::string(262144, '\0'))},
        {"compressed picture of more pixels than the bound",
         changed(eight,
                 [](auto& h) {
                     h.biCompression = BI_RLE8;
                     // 64250 * 64250 is 4128062500, which still fits in 32 unsigned bits, so this
                     // case tests a bound on pixels and not a wrap. The declared 8 bytes match the
                     // rows, which leaves the pixel count as the ground for refusal.
                     h.biWidth = 64250;
                     h.biHeight = 64250;
                     h.biSizeImage = 8;
                 })},
        // Encodings GDI does not draw, with rows enough for them.
        {"2 bits a pixel", changed(eight, [](auto& h) { h.biBitCount = 2; })},
        {"12 bits a pixel", changed(rgb, [](auto& h) { h.biBitCount = 12; })},
        {"JPEG inside", changed(rgb, [](auto& h) { h.biCompression = BI_JPEG; })},
        {"PNG inside", changed(rgb, [](auto& h) { h.biCompression = BI_PNG; })},
        {"alpha bit fields", changed(rgb, [](auto& h) { h.biCompression = 6; })},
        {"top-down run-length rows",
         changed(eight,
                 [](auto& h) {
                     h.biCompression = BI_RLE8;
                     // Run-length rows can only go bottom-up, so a negative height is wrong here
                     // even with a valid compression.
                     h.biHeight = -2;
                 })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMMIBitmap bitmap(0, 0, 0, 0, 1);
        // The first picture is 3 x 5 while the refused ones are built from 4 x 2, so a header or a
        // size taken over too early would show.
        ASSERT_TRUE(ReadFrom(bitmap, Patterned(3, 5, 8).File()));
        EXPECT_FALSE(ReadFrom(bitmap, c.file));
        ASSERT_NE(bitmap.GetDibHeader(), nullptr);
        EXPECT_EQ(bitmap.GetDibHeader()->bmiHeader.biWidth, 3);
        EXPECT_EQ(bitmap.GetPixelHeight(), 5);
        // The placed rectangle is checked as well as the header, since a read also sets the
        // picture's extent.
        EXPECT_EQ(bitmap.Width(), 3);
        EXPECT_TRUE(bitmap.HasImage());
    }
}

// Run-length rows go bottom-up; GDI decodes them when it draws.
TEST(BmpFile, BottomUpRunLengthRowsAreRead)
{
    const struct {
        DWORD Compression;
        int BitCount;
    } cases[] = {{BI_RLE8, 8}, {BI_RLE4, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.BitCount);
        // Both cases have 8 bytes of rows: four pixels take 4 bytes at 8 bits, and 2 padded to 4
        // at 4 bits. They are plain pattern bytes, enough for a read that stores rows without
        // decoding them.
        const TBmpImage image = Patterned(4, 2, c.BitCount);
        BITMAPINFOHEADER header = image.Header();
        header.biCompression = c.Compression;
        TMMIBitmap bitmap(0, 0, 0, 0, 1);
        ASSERT_TRUE(ReadFrom(bitmap, TBmpImage::File(image.HeaderBlock(header), image.Rows)));
        EXPECT_EQ(bitmap.GetPixelHeight(), 2);
        EXPECT_EQ(bitmap.GetImageSize(), static_cast<int>(image.Rows.size()));
    }
}

TEST(BmpFile, MissingFileIsRefusedAndNoPathReadsNothing)
{
    TMMIBitmap bitmap(0, 0, 0, 0, 1);
    const TempFolder folder("BmpMissing");
    EXPECT_FALSE(bitmap.ReadBmpFile(folder.In("none.bmp").c_str(), nullptr));
    // A null path counts as success with nothing read, unlike a path to a file that is not there.
    // Callers cannot take true to mean that there is an image, so HasImage is asked separately.
    EXPECT_TRUE(bitmap.ReadBmpFile(nullptr, nullptr));
    EXPECT_FALSE(bitmap.HasImage());
}

TEST(BmpFile, WriteWithoutPixelsOrPlaceFailsAndMakesNoFile)
{
    const TempFolder folder("BmpNoWrite");
    // The picture has a 10 x 10 rectangle but no pixels: an extent alone is not enough to write.
    TMMIBitmap empty(0, 0, 10, 10, 1);
    EXPECT_FALSE(empty.WriteBmpFile(folder.In("empty.bmp").c_str()));

    TMMIBitmap bitmap(0, 0, 0, 0, 1);
    ASSERT_TRUE(ReadFrom(bitmap, Patterned(3, 3, 24).File()));
    // Writing treats a null path as a failure, where reading accepts it.
    EXPECT_FALSE(bitmap.WriteBmpFile(nullptr));
    // The writer does not create folders, so a path through one that does not exist fails.
    EXPECT_FALSE(bitmap.WriteBmpFile(folder.In("no such folder\\out.bmp").c_str()));
    EXPECT_TRUE(folder.Entries().empty());
}

TEST(BmpFile, WriteReplacesAnOlderFile)
{
    // The old content is 13 bytes of text and the new file 14 + 40 + 16 = 70, so an equal read
    // shows that the picture replaced the text and was not added to it.
    const TempFile target("an older file");
    TMMIBitmap bitmap(0, 0, 0, 0, 1);
    const TBmpImage image = Patterned(2, 2, 24);
    ASSERT_TRUE(ReadFrom(bitmap, image.File()));
    ASSERT_TRUE(bitmap.WriteBmpFile(target.Name().c_str()));
    EXPECT_EQ(target.Read(), image.File());
}

} // namespace
