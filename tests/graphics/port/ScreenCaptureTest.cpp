/*
 * Tests the path from a bitmap or window to a packed DIB: a header, a colour table and pixel rows
 * in one global memory block. The header and colour table rules are checked first on their own,
 * since the offsets of the later pixel checks depend on them. Captures then run on a real window
 * and the real screen, so some expectations hold only above 8 bits per pixel. The rest covers
 * centring, splash pictures and loading a bitmap file.
 */
#include "graphics/port/ScreenCapture.h"

#include "graphics/model/MathRect.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using testing_support::TempFile;

namespace {

// A locked packed DIB, freed with the object.
class LockedDib {
  public:
    // Takes over the block. A null handle locks to a null Header, so the tests assert on Header
    // before reading anything.
    explicit LockedDib(HGLOBAL dib) : Dib(dib), Header(static_cast<BITMAPINFOHEADER*>(GlobalLock(dib))) {}
    ~LockedDib()
    {
        if (Dib != nullptr) {
            // The lock taken in the constructor is given back before the block is freed.
            GlobalUnlock(Dib);
            GlobalFree(Dib);
        }
    }
    LockedDib(const LockedDib&) = delete;
    LockedDib& operator=(const LockedDib&) = delete;

    HGLOBAL Dib;
    BITMAPINFOHEADER* Header;
};

bool ScreenHasMoreThan8Bits()
{
    HDC screen = GetDC(nullptr);
    // The colour depth is bits per pixel times planes, as a display may spread its bits over
    // several planes.
    const int bits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
    ReleaseDC(nullptr, screen);
    return bits > 8;
}

// A top-level window of this test at a known place.
class OwnWindow {
  public:
    OwnWindow()
    {
        // STATIC is a system class, so none has to be registered. A popup has no frame or caption,
        // which keeps the window rectangle at exactly 120 by 80.
        Handle = CreateWindowExA(0, "STATIC", "ScreenCaptureTest", WS_POPUP | WS_VISIBLE, 10, 20,
                                 120, 80, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    }
    ~OwnWindow() { DestroyWindow(Handle); }
    OwnWindow(const OwnWindow&) = delete;
    OwnWindow& operator=(const OwnWindow&) = delete;

    HWND Handle;
};

} // namespace

// Up to 1 bit gives 1, 2 to 4 give 4, 5 to 8 give 8, more give 24; rows are
// padded to 4 bytes.
TEST(ScreenCapture, BitmapInfoHeaderRules)
{
    struct Case {
        int Bits, BitCount;
    };
    for (const Case c : {Case{1, 1}, {2, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 24}, {16, 24}, {24, 24}, {32, 24}}) {
        BITMAPINFOHEADER header;
        // Fills the header with junk, so a field that InitBitmapInfoHeader leaves unset shows up
        // below instead of passing as 0.
        std::memset(&header, 0xAB, sizeof(header));
        InitBitmapInfoHeader(&header, 10, 3, c.Bits);
        EXPECT_EQ(header.biSize, 40u);
        EXPECT_EQ(header.biWidth, 10);
        EXPECT_EQ(header.biHeight, 3);
        EXPECT_EQ(header.biPlanes, 1);
        EXPECT_EQ(header.biBitCount, c.BitCount) << c.Bits;
        EXPECT_EQ(header.biCompression, DWORD(BI_RGB));
        // Bits per row are rounded up to whole 32-bit words. Ten pixels of 4 bits are 40 bits, (40
        // + 31) / 32 = 2 words or 8 bytes, and 3 rows make 24. At 24 bits a row is 8 words, and
        // the image is 96 bytes.
        EXPECT_EQ(header.biSizeImage, DWORD((10 * c.BitCount + 31) / 32 * 4 * 3)) << c.Bits;
        EXPECT_EQ(header.biXPelsPerMeter, 0);
        EXPECT_EQ(header.biYPelsPerMeter, 0);
        EXPECT_EQ(header.biClrUsed, 0u);
        EXPECT_EQ(header.biClrImportant, 0u);
    }
}

TEST(ScreenCapture, ColourTablesOfInfoAndCoreHeaders)
{
    BITMAPINFOHEADER info;
    struct Case {
        int Bits;
        DWORD Used;
        int Count;
    };
    // With biClrUsed 0 the count is 2 to the power of the bit count up to 8 bits, and 0 above. A
    // count that is given wins, even at 24 bits.
    for (const Case c : {Case{1, 0, 2}, {4, 0, 16}, {8, 0, 256}, {24, 0, 0}, {32, 0, 0}, {8, 20, 20}, {24, 3, 3}}) {
        InitBitmapInfoHeader(&info, 4, 4, c.Bits);
        // Set again by hand, because InitBitmapInfoHeader turns 32 into 24.
        info.biBitCount = static_cast<WORD>(c.Bits);
        info.biClrUsed = c.Used;
        EXPECT_EQ(DibColourCount(&info), c.Count) << c.Bits;
        EXPECT_EQ(DibColourTableSize(&info), c.Count * 4) << c.Bits;
        // Only the distance is checked. No table or pixels follow this lone header, so the pointer
        // must not be read through.
        EXPECT_EQ(static_cast<const BYTE*>(DibBits(&info)) - reinterpret_cast<const BYTE*>(&info),
                  40 + c.Count * 4);
    }
    const BITMAPCOREHEADER core = {sizeof(BITMAPCOREHEADER), 4, 4, 1, 4};
    EXPECT_EQ(DibColourCount(&core), 16);
    // The core header's table has 3-byte entries instead of 4, so 16 colours take 48 bytes after a
    // 12-byte header.
    EXPECT_EQ(DibColourTableSize(&core), 48);
    EXPECT_EQ(static_cast<const BYTE*>(DibBits(&core)) - reinterpret_cast<const BYTE*>(&core), 12 + 48);
}

// A 32-bit bitmap becomes a 24-bit DIB without colour table; the pixel rows
// keep the colours, bottom row first.
TEST(ScreenCapture, ThirtyTwoBitBitmapGivesTwentyFourBitsAndNoColourTable)
{
    BITMAPINFO format = {};
    InitBitmapInfoHeader(&format.bmiHeader, 3, 2, 32);
    // InitBitmapInfoHeader has chosen 24 bits, so the depth is put back to 32 for the source
    // bitmap.
    format.bmiHeader.biBitCount = 32;
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &pixels, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    auto* rows = static_cast<DWORD*>(pixels);
    rows[0] = 0x00FF0000; // bottom-left: red
    // A positive height stores the bottom row first. With 3 pixels a row, index 5 is the last
    // pixel of the second row, which is the top one.
    rows[5] = 0x000000FF; // top-right: blue

    LockedDib dib(BitmapToDib(bitmap, nullptr));
    // The source goes before the DIB is read, so the DIB must hold its own pixels. The pixel
    // pointer is dead from here on.
    DeleteObject(bitmap);
    ASSERT_NE(dib.Header, nullptr);
    EXPECT_EQ(dib.Header->biBitCount, 24);
    // Three pixels of 3 bytes are 9, padded to 12 a row, for 2 rows.
    EXPECT_EQ(dib.Header->biSizeImage, 24u);
    EXPECT_EQ(DibColourTableSize(dib.Header), 0);
    EXPECT_GE(GlobalSize(dib.Dib), SIZE_T(40 + 24));
    const auto* bits = static_cast<const BYTE*>(DibBits(dib.Header));
    // Bytes are stored blue, green, red, so the red pixel is 00 00 FF.
    EXPECT_EQ(bits[0], 0x00);
    EXPECT_EQ(bits[1], 0x00);
    EXPECT_EQ(bits[2], 0xFF);
    // The top row starts at byte 12 and its third pixel at 6 more. Blue is that pixel's first byte
    // and red its third.
    EXPECT_EQ(bits[12 + 6], 0xFF);
    EXPECT_EQ(bits[12 + 8], 0x00);
}

TEST(ScreenCapture, OneBitBitmapGivesTwoColoursAndPaddedRows)
{
    // CreateBitmap takes rows padded to 2 bytes: FF C0 sets all ten pixels of the first row, and
    // the second row is clear. The DIB pads to 4 bytes, so its image is 8 bytes, not 4.
    const BYTE rows[] = {0xFF, 0xC0, 0x00, 0x00};
    HBITMAP bitmap = CreateBitmap(10, 2, 1, 1, rows);
    ASSERT_NE(bitmap, nullptr);
    LockedDib dib(BitmapToDib(bitmap, nullptr));
    DeleteObject(bitmap);
    ASSERT_NE(dib.Header, nullptr);
    EXPECT_EQ(dib.Header->biBitCount, 1);
    EXPECT_EQ(DibColourTableSize(dib.Header), 8);
    EXPECT_EQ(dib.Header->biSizeImage, 8u);
    EXPECT_GE(GlobalSize(dib.Dib), SIZE_T(40 + 8 + 8));
}

TEST(ScreenCapture, NoBitmapGivesNoDib) { EXPECT_EQ(BitmapToDib(nullptr, nullptr), nullptr); }

TEST(ScreenCapture, CapturesTheWindowsAreaOrTheDesktopWhenMaximized)
{
    OwnWindow window;
    ASSERT_NE(window.Handle, nullptr);
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    RECT own;
    GetWindowRect(window.Handle, &own);

    TMathRect screen;
    TMathRect area;
    {
        // The inner block frees the first capture before the window is maximized and captured
        // again. The two rectangles are outputs and are filled anew by the second call.
        LockedDib dib(CaptureWindowDib(window.Handle, &screen, &area));
        ASSERT_NE(dib.Header, nullptr);
        EXPECT_EQ(screen.Left(), desktop.left);
        EXPECT_EQ(screen.Width(), desktop.right - desktop.left);
        EXPECT_EQ(area.Left(), own.left);
        EXPECT_EQ(area.Top(), own.top);
        EXPECT_EQ(area.Width(), 120);
        EXPECT_EQ(dib.Header->biWidth, 120);
        EXPECT_EQ(dib.Header->biHeight, 80);
        if (ScreenHasMoreThan8Bits()) {
            EXPECT_EQ(dib.Header->biBitCount, 24);
            EXPECT_EQ(DibColourTableSize(dib.Header), 0);
        }
    }
    ShowWindow(window.Handle, SW_MAXIMIZE);
    // Without this check a window that failed to maximize would blur which of the two cases is
    // being tested.
    ASSERT_TRUE(IsZoomed(window.Handle));
    LockedDib dib(CaptureWindowDib(window.Handle, &screen, &area));
    ASSERT_NE(dib.Header, nullptr);
    EXPECT_EQ(area.Width(), desktop.right - desktop.left);
    EXPECT_EQ(area.Height(), desktop.bottom - desktop.top);
    EXPECT_EQ(dib.Header->biWidth, desktop.right - desktop.left);
}

TEST(ScreenCapture, ATrueColourScreenHasNoPalette)
{
    if (!ScreenHasMoreThan8Bits())
        GTEST_SKIP() << "the screen has a palette";
    EXPECT_EQ(CreateSystemPalette(), nullptr);
}

TEST(ScreenCapture, PicturesStandCentredOnTheScreen)
{
    struct Case {
        int ScreenWidth, ScreenHeight, Width, Height;
        RECT Expected;
    };
    // The left edge is (screen - picture) / 2: (1024 - 320) / 2 = 352, and the right is 352 + 320
    // = 672. A picture wider than the screen is not clipped: (100 - 300) / 2 = -100, so it
    // overhangs by 100 on both sides.
    for (const Case& c : {Case{1024, 768, 320, 200, {352, 284, 672, 484}},
                          Case{1025, 769, 321, 201, {352, 284, 673, 485}},
                          Case{100, 100, 300, 10, {-100, 45, 200, 55}}}) {
        const RECT place = CentredOnScreen(c.ScreenWidth, c.ScreenHeight, c.Width, c.Height);
        EXPECT_EQ(place.left, c.Expected.left) << c.Width;
        EXPECT_EQ(place.top, c.Expected.top) << c.Width;
        EXPECT_EQ(place.right, c.Expected.right) << c.Width;
        EXPECT_EQ(place.bottom, c.Expected.bottom) << c.Width;
    }
}

// A missing resource or file shows nothing and returns before the time it
// was to be shown has passed, however busy the machine.
TEST(ScreenCapture, SplashOfAMissingBitmapReturnsAtOnce)
{
    constexpr DWORD ShowFor = 20000;
    DWORD start = GetTickCount();
    ShowSplashBitmap(GetModuleHandleA(nullptr), "NoSuchSplash", ShowFor);
    // Unsigned subtraction gives the right elapsed milliseconds even if the tick count wraps to 0
    // in between.
    EXPECT_LT(GetTickCount() - start, ShowFor);
    start = GetTickCount();
    EXPECT_EQ(ShowSplashFile("Z:\\no\\such\\splash.bmp", ShowFor), 0);
    EXPECT_LT(GetTickCount() - start, ShowFor);
}

TEST(ScreenCapture, TheSplashBitmapIsAResource)
{
    HBITMAP splash = LoadBitmapA(GetModuleHandleA(nullptr), "consplash");
    ASSERT_NE(splash, nullptr);
    BITMAP info = {};
    GetObjectA(splash, sizeof(info), &info);
    EXPECT_EQ(info.bmWidth, 320);
    EXPECT_EQ(info.bmHeight, 200);
    DeleteObject(splash);
}

TEST(ScreenCapture, LoadsBitmapFilesOnly)
{
    HGLOBAL dib = nullptr;
    // The text is longer than the 14-byte bitmap file header but starts with PK, where a bitmap
    // file starts with BM.
    const TempFile notABitmap("PK not a bitmap at all, though long enough");
    EXPECT_EQ(LoadDibFile(notABitmap.Name().c_str(), &dib), 0);
    EXPECT_EQ(dib, nullptr);

    // The path is joined by the compiler, so DASKEL_FIXTURES must be a string literal.
    const std::string splash = DASKEL_FIXTURES "/../../resources/app/ConSplash.bmp";
    ASSERT_EQ(LoadDibFile(splash.c_str(), &dib), 1);
    ASSERT_NE(dib, nullptr);
    // From here the wrapper owns the block. The plain handle stays usable below because the
    // wrapper lives to the end of the test.
    const LockedDib loaded(dib);
    EXPECT_EQ(loaded.Header->biSize, 40u);
    EXPECT_EQ(loaded.Header->biWidth, 320);
    EXPECT_EQ(loaded.Header->biBitCount, 4);
    EXPECT_EQ(DibColourCount(loaded.Header), 16);
    // A row of 320 pixels at 4 bits is 160 bytes, and 200 rows make 32000, after the header and 16
    // table entries of 4 bytes.
    EXPECT_GE(GlobalSize(dib), SIZE_T(40 + 16 * 4 + 32000));
}
