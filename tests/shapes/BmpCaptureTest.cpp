// Pixels into the bitmap picture from GDI bitmaps, from drawing into it and
// from the program's bitmap resources, and its colour table: coloured by
// pen and brush, mapped to the interface colours, collected.

#include "BmpFixtures.h"
#include "CanvasPort.h"

#include "shapes/MMIBitmap.h"

#include "foundation/system/MainFrame.h"
#include "foundation/text/NSCollection.h"
#include "graphics/color/MMIColor.h"
#include "resources/graphics/PatternNames.h"

#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace bmp_test;
using namespace shapes_test;
using testing_support::TempFile;

namespace {

// An 8-bit DIB section of the size whose pixels are all entry 1 (red) of
// its colour table.
class RedEightBitSection {
  public:
    RedEightBitSection(int width, int height)
    {
        // BITMAPINFO declares room for one colour only, so the block is sized for the 40-byte
        // header and all 256 entries, which GDI reads for 8 bits when biClrUsed is 0. The vector
        // starts zeroed, so the entries not set here are black.
        std::vector<BYTE> block(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
        auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
        info->bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
        reinterpret_cast<RGBQUAD*>(block.data() + sizeof(BITMAPINFOHEADER))[1] = Entry(Red);
        void* bits = nullptr;
        Handle = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
        // The pixel pointer stays null when the section could not be made. For 10 x 6 pixels this
        // fills 12 * 6 = 72 bytes, padding included.
        if (bits != nullptr)
            std::memset(bits, 1, static_cast<std::size_t>(RowBytes(8, width) * height));
    }
    ~RedEightBitSection() { DeleteObject(Handle); }
    // The destructor deletes the GDI handle, so a copy would delete the same one twice.
    RedEightBitSection(const RedEightBitSection&) = delete;
    RedEightBitSection& operator=(const RedEightBitSection&) = delete;

    HBITMAP Handle = nullptr;
};

using BitmapCapture = CanvasTest;

TEST_F(BitmapCapture, EightBitBitmapGivesAHeaderBlockOfItsColourTableAndFortyFiveBytes)
{
    RedEightBitSection section(10, 6);
    ASSERT_NE(section.Handle, nullptr);
    // The rectangle starts empty at (4, 5), so the right and bottom edges checked below come from
    // the bitmap's size alone: 4 + 10 = 14 and 5 + 6 = 11.
    TMMIBitmap bitmap(4, 5, 4, 5, 1);
    bitmap.SetFromBitmapHandle(section.Handle, nullptr);

    EXPECT_EQ(bitmap.GetBitCount(), 8);
    // 256 entries of 4 bytes make 1024. A captured block is 5 bytes longer than the 40 + 1024 =
    // 1064 of an 8-bit picture read from a file, so the two sizes must not be mixed up.
    EXPECT_EQ(bitmap.GetDibHeaderSize(), 1024 + 45);
    ASSERT_NE(bitmap.GetDibHeader(), nullptr);
    const BITMAPINFOHEADER& header = bitmap.GetDibHeader()->bmiHeader;
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biWidth, 10);
    EXPECT_EQ(header.biHeight, 6);
    EXPECT_EQ(header.biPlanes, 1);
    EXPECT_EQ(header.biCompression, 0u);
    EXPECT_EQ(bitmap.GetImageSize(), 12 * 6);
    EXPECT_NE(bitmap.GetBits(), nullptr);
    EXPECT_EQ(ColorOf(ColorTable(bitmap.GetDibHeader())[1]), Red);
    // Placed at its first corner; the caller keeps the GDI bitmap.
    EXPECT_EQ(bitmap.Left(), 4);
    EXPECT_EQ(bitmap.Right(), 14);
    EXPECT_EQ(bitmap.Bottom(), 11);
    EXPECT_EQ(bitmap.GetDeviceBitmap(), nullptr);
    BITMAP info{};
    // GetObjectA returns 0 for a deleted handle, so a non-zero result shows the capture left the
    // caller's bitmap alive.
    EXPECT_NE(GetObjectA(section.Handle, sizeof info, &info), 0);

    // The picture covers x from 4 to 13 and y from 5 to 10: (8, 8) lies inside it, (15, 8) to the
    // right of it.
    bitmap.Draw(&Port);
    EXPECT_EQ(Pixel(8, 8), Red);
    EXPECT_EQ(Pixel(15, 8), White);

    // A null handle is no request to clear: the block of the earlier capture stays, 1024 + 45 =
    // 1069 bytes.
    bitmap.SetFromBitmapHandle(nullptr, nullptr);
    EXPECT_EQ(bitmap.GetDibHeaderSize(), 1069);
}

TEST_F(BitmapCapture, MonochromeBitmapTakesThePictureOwnToolColours)
{
    // Rows of two bytes: the left of 0-bits, the right of 1-bits.
    const std::vector<WORD> rows(8, 0xFF00);
    // Each WORD is stored low byte first, so 0xFF00 lies in memory as 00 FF, and the first eight
    // pixels of a row are the 0-bits.
    const HBITMAP monochrome = CreateBitmap(16, 8, 1, 1, rows.data());
    ASSERT_NE(monochrome, nullptr);
    TMMIBitmap bitmap(0, 0, 0, 0, 0);
    const TMMIColor blue(0, 0, 255);
    TMMIPen pen(&blue);
    // The pen is set before the capture, so that the colour table examined straight after it can
    // already hold blue for the 0-bits.
    bitmap.SetPen(&pen);
    bitmap.SetFromBitmapHandle(monochrome, nullptr);
    // The source goes before the picture is drawn, so the drawing below has to work from the
    // picture's own pixels.
    DeleteObject(monochrome);

    EXPECT_EQ(bitmap.GetColorMode(), 0);
    EXPECT_EQ(bitmap.GetBitCount(), 1);
    EXPECT_EQ(bitmap.GetDibHeaderSize(), 8 + 45);
    ASSERT_NE(bitmap.GetDibHeader(), nullptr);
    const RGBQUAD* table = ColorTable(bitmap.GetDibHeader());
    EXPECT_EQ(ColorOf(table[0]), Blue);
    // The private default brush is white.
    EXPECT_EQ(ColorOf(table[1]), White);

    bitmap.Draw(&Port);
    EXPECT_EQ(Pixel(3, 3), Blue);
    EXPECT_EQ(Pixel(12, 3), White);
}

TEST_F(BitmapCapture, DrawingIntoAMonochromePictureKeepsAOneBitDib)
{
    TMMIBitmap bitmap(0, 0, 16, 8, 0);
    // Colour mode 0 is chosen before the drawing begins; the pixels then come back as a 1-bit DIB
    // with two table entries.
    bitmap.SetColorMode(0);
    const HDC dc = bitmap.BeginBitmapDrawing();
    ASSERT_NE(dc, nullptr);
    // Blackness clears the left eight columns to 0-bits. The right half is not touched and still
    // shows the white brush at the end, so a new monochrome surface starts as 1-bits.
    PatBlt(dc, 0, 0, 8, 8, BLACKNESS);
    bitmap.EndBitmapDrawing(dc);
    EXPECT_EQ(bitmap.GetBitCount(), 1);
    // Ending the drawing turns the surface into a DIB, and no device bitmap stays with the
    // picture.
    EXPECT_EQ(bitmap.GetDeviceBitmap(), nullptr);
    EXPECT_EQ(bitmap.GetDibHeaderSize(), 8 + 45);

    const TMMIColor red(255, 0, 0);
    TMMIPen pen(&red);
    // The pen changes after the pixels were drawn, and the 0-bits still come out red: a monochrome
    // picture stores no fixed colours.
    bitmap.SetPen(&pen);
    bitmap.Draw(&Port);
    EXPECT_EQ(Pixel(3, 3), Red);
    EXPECT_EQ(Pixel(12, 3), White);
}

TEST(BitmapColours, InterfaceColoursOfOneFourAndEightBitPicturesFollowTheSystem)
{
    // Each colour here pairs with the one at the same index in the next list. RGB(1, 2, 3) is no
    // interface colour and has to come through unchanged.
    const std::vector<COLORREF> drawn = {RGB(192, 192, 192), RGB(0, 0, 0),     RGB(128, 128, 128),
                                         RGB(255, 255, 255), RGB(255, 0, 255), RGB(1, 2, 3)};
    const std::vector<COLORREF> mapped = {
        GetSysColor(COLOR_BTNFACE),     GetSysColor(COLOR_BTNTEXT),
        GetSysColor(COLOR_BTNSHADOW),   GetSysColor(COLOR_BTNHIGHLIGHT),
        GetSysColor(COLOR_WINDOWFRAME), RGB(1, 2, 3)};
    struct Case {
        int bitCount;
        std::vector<int> entries; // indexes into drawn
    };
    // The 8-bit case lists the colours in reverse, which shows that an entry is mapped by its
    // colour and not by its place in the table.
    for (const Case& c :
         {Case{1, {0, 4}}, Case{4, {0, 1, 2, 3, 4, 5}}, Case{8, {5, 4, 3, 2, 1, 0}}}) {
        SCOPED_TRACE(c.bitCount);
        TBmpImage image = Patterned(4, 2, c.bitCount);
        for (std::size_t i = 0; i < c.entries.size(); ++i)
            image.Colors[i] = Entry(drawn[c.entries[i]]);
        const TempFile file(image.File());
        TMMIBitmap bitmap(0, 0, 0, 0, 1);
        ASSERT_TRUE(bitmap.ReadBmpFile(file.Name().c_str(), nullptr));
        bitmap.MapUIColors();
        const RGBQUAD* table = ColorTable(bitmap.GetDibHeader());
        for (std::size_t i = 0; i < c.entries.size(); ++i)
            EXPECT_EQ(ColorOf(table[i]), mapped[c.entries[i]]) << i;
        // Entries past the mapped ones keep their grey.
        if (image.Colors.size() > c.entries.size()) {
            // With 4 and 8 bits this is entry 6, the grey RGB(6, 6, 6). A 1-bit table has just its
            // two mapped entries, so the condition keeps the index in range.
            EXPECT_EQ(ColorOf(table[c.entries.size()]), ColorOf(image.Colors[c.entries.size()]));
        }
    }
}

// A 24-bit picture may carry a colour table; it is not an interface table.
TEST(BitmapColours, PicturesOfOtherBitCountsKeepTheirHeaderBlock)
{
    for (const int bitCount : {16, 24, 32}) {
        SCOPED_TRACE(bitCount);
        TBmpImage image = Patterned(4, 2, bitCount);
        image.Colors = {Entry(RGB(192, 192, 192)), Entry(RGB(0, 0, 0)), Entry(RGB(255, 0, 255))};
        BITMAPINFOHEADER header = image.Header();
        // Above 8 bits a count of 0 means no table, so the three entries must be declared to
        // belong to the block: 40 + 3 * 4 = 52 bytes.
        header.biClrUsed = 3;
        const std::string block = image.HeaderBlock(header);
        const TempFile file(TBmpImage::File(block, image.Rows));
        TMMIBitmap bitmap(0, 0, 0, 0, 1);
        ASSERT_TRUE(bitmap.ReadBmpFile(file.Name().c_str(), nullptr));
        bitmap.MapUIColors();
        ASSERT_EQ(bitmap.GetDibHeaderSize(), static_cast<int>(block.size()));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(bitmap.GetDibHeader()), block.size()),
                  block);
    }
}

TEST(BitmapColours, ColoursAreCollectedInTableOrder)
{
    const TempFile file(HalfSetMonochrome().File());
    TMMIBitmap bitmap(0, 0, 0, 0, 1);
    ASSERT_TRUE(bitmap.ReadBmpFile(file.Name().c_str(), nullptr));
    TNSCollection colors;
    // The loop below deletes each colour itself, so the collection must not own them, or they
    // would be deleted twice.
    colors.SetOwnsItems(false);
    bitmap.CollectColors(&colors);
    ASSERT_EQ(colors.GetCount(), 2);
    std::vector<COLORREF> collected;
    for (int i = 0; i < colors.GetCount(); ++i) {
        auto* color = static_cast<TMMIColor*>(colors.At(i));
        collected.push_back(color->GetValue());
        delete color;
    }
    EXPECT_EQ(collected, (std::vector<COLORREF>{RGB(0, 0, 0), RGB(255, 255, 255)}));
}

// The patterns are 8 x 8 monochrome bitmap resources of the program.
TEST(BitmapResource, PatternResourceLoadsWithItsHeaderAndRows)
{
    TMMIBitmap bitmap(7, 9, 7, 9, 1);
    ASSERT_TRUE(bitmap.LoadResourceByName(PATTERN_FIFTY, nullptr));
    EXPECT_EQ(bitmap.GetPixelWidth(), 8);
    EXPECT_EQ(bitmap.GetPixelHeight(), 8);
    EXPECT_EQ(bitmap.GetBitCount(), 1);
    EXPECT_EQ(bitmap.GetColorMode(), 0);
    // A resource block is the plain header and two entries, without the extra bytes of a captured
    // one.
    EXPECT_EQ(bitmap.GetDibHeaderSize(), 40 + 8);
    EXPECT_EQ(bitmap.GetImageSize(), 32);
    EXPECT_EQ(bitmap.Left(), 7);
    EXPECT_EQ(bitmap.Right(), 15);
    EXPECT_EQ(bitmap.Bottom(), 17);
    // The bits are a global memory handle, not a pointer: they are locked to be read and unlocked
    // afterwards.
    const BYTE* rows = static_cast<const BYTE*>(GlobalLock(bitmap.GetBits()));
    ASSERT_NE(rows, nullptr);
    // Bottom row first: 0x55, then 0xAA.
    EXPECT_EQ(rows[0], 0x55);
    // Eight 1-bit pixels fill one byte, padded to 4, so the second row starts at index 4 and all
    // eight rows take 32 bytes.
    EXPECT_EQ(rows[4], 0xAA);
    GlobalUnlock(bitmap.GetBits());

    TMMIBitmap splash(0, 0, 0, 0, 1);
    ASSERT_TRUE(splash.LoadResourceByName("consplash", nullptr));
    EXPECT_EQ(splash.GetBitCount(), 4);
    EXPECT_EQ(splash.GetColorMode(), 1);
    EXPECT_EQ(splash.GetDibHeaderSize(), 40 + 16 * 4);
}

TEST(BitmapResource, MissingResourceChangesNothing)
{
    TMMIBitmap bitmap(0, 0, 0, 0, 1);
    // A good picture is loaded first, so that a failed load, by name or by number, has something
    // it could spoil.
    ASSERT_TRUE(bitmap.LoadResourceByName(PATTERN_FIFTY, nullptr));
    EXPECT_FALSE(bitmap.LoadResourceByName("NO SUCH BITMAP", nullptr));
    EXPECT_FALSE(bitmap.LoadResourceById(0xFEDC, nullptr));
    EXPECT_EQ(bitmap.GetPixelWidth(), 8);
    EXPECT_TRUE(bitmap.HasImage());
}

// Resources come from the module of the main frame's window.
TEST(BitmapResource, ResourcesComeFromTheMainFramesModule)
{
    // With no main frame set, the module is that of the running program. This relies on earlier
    // tests leaving no frame handle behind.
    EXPECT_EQ(MainFrameModule(), GetModuleHandleA(nullptr));
    const HINSTANCE user32 = GetModuleHandleA("user32.dll");
    ASSERT_NE(user32, nullptr);
    // The window is created with user32 as its instance, which makes its module differ from the
    // program that holds the patterns.
    const HWND frame =
        CreateWindowExA(0, "STATIC", "", 0, 0, 0, 1, 1, nullptr, nullptr, user32, nullptr);
    ASSERT_NE(frame, nullptr);
    SetMainFrameHandle(frame);
    EXPECT_EQ(MainFrameModule(), user32);
    TMMIBitmap bitmap(0, 0, 0, 0, 1);
    EXPECT_FALSE(bitmap.LoadResourceByName(PATTERN_FIFTY, nullptr));
    // The handle is cleared before the window is destroyed, so nothing can ask a dead window for
    // its module. The load then finds the pattern in the program again.
    SetMainFrameHandle(nullptr);
    DestroyWindow(frame);
    EXPECT_TRUE(bitmap.LoadResourceByName(PATTERN_FIFTY, nullptr));
}

} // namespace
