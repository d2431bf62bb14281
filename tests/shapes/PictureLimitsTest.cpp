// The pixel bound and the sizes picture files declare, read from their
// headers before any decoder sees them; and the GDI+ image, which refuses
// bytes whose size cannot be read or is beyond the bound.

#include "ImportedPictureFixtures.h"

#include "shapes/GdiplusImage.h"
#include "shapes/PictureLimits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

using namespace picture_test;

namespace {

// The defaulted comparison is what lets EXPECT_EQ compare two optional sizes, including one that
// is empty.
struct Size {
    std::uint64_t Width, Height;
    bool operator==(const Size&) const = default;
};

// Folds the reader's success flag and its two output values into one result, so a refusal compares
// equal to nullopt and the outputs of a failed read are never looked at.
std::optional<Size> Declared(const std::string& bytes)
{
    Size size{};
    if (!ReadDeclaredPictureSize(bytes.data(), bytes.size(), size.Width, size.Height))
        return std::nullopt;
    return size;
}

// Low byte first, as GIF and BMP store their numbers: 40000 is 0x9C40 and becomes 40 9C. The value
// must fit in 16 bits, since the bytes above are lost.
std::string Le16(unsigned value) { return {char(value & 0xFF), char(value >> 8)}; }
std::string Le32(std::uint32_t value) { return Le16(value & 0xFFFF) + Le16(value >> 16); }

// A GIF of the screen size, with a global colour table of two entries, a
// graphic control extension, and one frame of the size given.
std::string Gif(unsigned screenWidth, unsigned screenHeight, unsigned frameWidth,
                unsigned frameHeight)
{
    return "GIF89a" + Le16(screenWidth) + Le16(screenHeight) + std::string("\x80\0\0", 3)
        + std::string(6, '\xFF') + std::string("\x21\xF9\x04\0\0\0\0\0", 8) + "\x2C" + Le16(0)
        + Le16(0) + Le16(frameWidth) + Le16(frameHeight) + std::string("\0\x02\x02\x4C\x01\0;", 7);
}

// A 14-byte file header followed by an info header of 40 bytes: its own size, width, height and 28
// zero bytes. The casts keep the bit pattern of a negative height, so -7 is stored as FFFFFFF9.
std::string BmpInfo(std::int32_t width, std::int32_t height)
{
    return "BM" + std::string(12, '\0') + Le32(40) + Le32(static_cast<std::uint32_t>(width))
        + Le32(static_cast<std::uint32_t>(height)) + std::string(28, '\0');
}

// 64250 x 64250 is 4,128,062,500, which still fits in 32 unsigned bits but lies far beyond the
// bound. A side of 0 makes 0 pixels and is accepted however long the other side is, so a check
// that divides by a side has to treat 0 apart.
TEST(PictureLimits, BoundIsOnThePixelsWithoutOverflow)
{
    struct Case {
        std::uint64_t Width, Height;
        bool Acceptable;
    };
    const Case cases[] = {
        {8192, 8192, true},
        {8193, 8192, false},
        {MaxPicturePixels, 1, true},
        {MaxPicturePixels + 1, 1, false},
        {64250, 64250, false},
        {std::uint64_t{1} << 32, std::uint64_t{1} << 32, false}, // wraps to 0 in 64 bits
        {0, std::uint64_t{1} << 40, true},
        {std::uint64_t{1} << 40, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPictureSizeAcceptable(c.Width, c.Height), c.Acceptable)
            << c.Width << " x " << c.Height;
}

// In the hand-made progressive header the height comes before the width, as JPEG stores them: 01
// 2C is 300 and 02 58 is 600, hence 600 x 300.
TEST(PictureLimits, SizeDeclaredByEachKindOfFile)
{
    const std::string jpeg = EncodedJpeg(96, 48, RGB(1, 2, 3));
    // A frame header behind a fill byte and an application segment.
    const std::string progressive =
        std::string("\xFF\xD8\xFF\xFF\xE1\x00\x04xy\xFF\xC2\x00\x0B\x08", 14)
        + std::string("\x01\x2C\x02\x58\x01\x01\x11\x00", 8);
    struct Case {
        const char* Name;
        std::string Bytes;
        std::optional<Size> Expected;
    };
    // A GIF answers the larger of screen and frame for each side separately: a 30 x 20 screen with
    // a 40000 x 5 frame gives 40000 x 20. Cut to 13 bytes it has just its screen size left, which
    // is enough. The PNG cut to 20 bytes ends after its width and has no height. The most negative
    // BMP height has no positive 32-bit signed counterpart, so it must come out as 0x80000000
    // unsigned.
    const Case cases[] = {
        {"PNG", EncodedPng(60, 40, {0, 0, 0, 255}), Size{60, 40}},
        {"PNG declaring 64,250 square",
         WithDeclaredSize(EncodedPng(6, 4, {0, 0, 0, 255}), 64250, 64250), Size{64250, 64250}},
        {"PNG cut in its header", EncodedPng(60, 40, {0, 0, 0, 255}).substr(0, 20), std::nullopt},
        {"JPEG", jpeg, Size{96, 48}},
        {"JPEG declaring 64,250 square", WithDeclaredSize(jpeg, 64250, 64250), Size{64250, 64250}},
        {"progressive JPEG", progressive, Size{600, 300}},
        {"JPEG without a frame header", std::string("\xFF\xD8\xFF\xDA\x00\x02", 6), std::nullopt},
        {"JPEG segment running past the end", std::string("\xFF\xD8\xFF\xE0\xFF\xFF", 6),
         std::nullopt},
        {"GIF", Gif(30, 20, 10, 10), Size{30, 20}},
        {"GIF frame larger than its screen", Gif(30, 20, 40000, 5), Size{40000, 20}},
        {"GIF cut after its screen", Gif(30, 20, 10, 10).substr(0, 13), Size{30, 20}},
        {"BMP", BmpInfo(5, 7), Size{5, 7}},
        {"top-down BMP", BmpInfo(5, -7), Size{5, 7}},
        {"BMP of the most negative height", BmpInfo(5, INT32_MIN), Size{5, 0x80000000u}},
        {"BMP core header", "BM" + std::string(12, '\0') + Le32(12) + Le16(9) + Le16(3),
         Size{9, 3}},
        {"BMP header below 40 bytes",
         "BM" + std::string(12, '\0') + Le32(20) + std::string(16, '\0'), std::nullopt},
        {"text", "not a picture", std::nullopt},
        {"nothing", "", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Declared(c.Bytes), c.Expected) << c.Name;
}

TEST(GdiplusImage, DecodesOnlyBytesOfAnAcceptableDeclaredSize)
{
    const std::string png = EncodedPng(6, 4, {0, 0, 255, 255});
    const TGdiplusImage image(png.data(), png.size());
    ASSERT_TRUE(image);
    EXPECT_EQ(image.Width(), 6u);
    EXPECT_EQ(image.Height(), 4u);

    // A refusal throws nothing: the object is simply empty, tests false and has width 0. The first
    // two are real pictures whose headers were changed to declare too large a size, the last two
    // have no size to read.
    for (const std::string& refused :
         {WithDeclaredSize(png, 64250, 64250), WithDeclaredSize(EncodedJpeg(8, 8, 0), 64250, 64250),
          std::string("not a picture"), std::string()}) {
        const TGdiplusImage none(refused.data(), refused.size());
        EXPECT_FALSE(none);
        EXPECT_EQ(none.Width(), 0u);
    }

    // Move assignment into an empty image has to hand over the decoded picture with its size; the
    // source is not looked at afterwards.
    TGdiplusImage moved = TGdiplusImage(png.data(), png.size());
    EXPECT_TRUE(moved);
    TGdiplusImage target;
    target = std::move(moved);
    EXPECT_TRUE(target);
    EXPECT_EQ(target.Height(), 4u);
}

} // namespace
