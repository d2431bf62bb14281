#pragma once
// What the JPEG and PNG picture tests share: picture files made in the test
// (JPEG through the GDI+ encoder, PNG through LodePNG's), and the draw
// window of the picture tests.

#include "PictureTestWindow.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <objidl.h>
#include <gdiplus.h>

#include <lodepng.h>

#include <cstdint>
#include <string>
#include <vector>

namespace picture_test {

// Every byte a stream holds.
inline std::string StreamBytes(IStream* stream)
{
    STATSTG stat{};
    stream->Stat(&stat, STATFLAG_NONAME);
    std::string bytes(static_cast<std::size_t>(stat.cbSize.QuadPart), '\0');
    const LARGE_INTEGER start{};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    ULONG got = 0;
    stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &got);
    bytes.resize(got);
    return bytes;
}

// A JPEG of the size in one colour, at 96 dots per inch.
inline std::string EncodedJpeg(int width, int height, COLORREF colour)
{
    using namespace Gdiplus;
    const int stride = (width * 3 + 3) & ~3;
    std::vector<BYTE> pixels(static_cast<std::size_t>(stride) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            BYTE* p = &pixels[static_cast<std::size_t>(y) * stride + x * 3];
            p[0] = GetBValue(colour);
            p[1] = GetGValue(colour);
            p[2] = GetRValue(colour);
        }
    GpBitmap* bitmap = nullptr;
    EXPECT_EQ(DllExports::GdipCreateBitmapFromScan0(width, height, stride, PixelFormat24bppRGB,
                                                    pixels.data(), &bitmap),
              Ok);
    DllExports::GdipBitmapSetResolution(bitmap, 96.0f, 96.0f);

    UINT count = 0;
    UINT size = 0;
    DllExports::GdipGetImageEncodersSize(&count, &size);
    std::vector<BYTE> table(size);
    auto* encoders = reinterpret_cast<ImageCodecInfo*>(table.data());
    DllExports::GdipGetImageEncoders(count, size, encoders);
    const ImageCodecInfo* jpeg = nullptr;
    for (UINT i = 0; i < count; ++i)
        if (std::wstring(encoders[i].MimeType) == L"image/jpeg")
            jpeg = &encoders[i];
    EXPECT_NE(jpeg, nullptr);

    IStream* stream = nullptr;
    CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    std::string bytes;
    if (jpeg != nullptr
        && DllExports::GdipSaveImageToStream(bitmap, stream, &jpeg->Clsid, nullptr) == Ok)
        bytes = StreamBytes(stream);
    stream->Release();
    DllExports::GdipDisposeImage(bitmap);
    EXPECT_FALSE(bytes.empty());
    return bytes;
}

struct Rgba {
    std::uint8_t R, G, B, A;
};

// A PNG of the size in one colour with alpha.
inline std::string EncodedPng(unsigned width, unsigned height, Rgba colour)
{
    std::vector<unsigned char> pixels;
    for (unsigned i = 0; i < width * height; ++i)
        pixels.insert(pixels.end(), {colour.R, colour.G, colour.B, colour.A});
    std::vector<unsigned char> png;
    EXPECT_EQ(lodepng::encode(png, pixels, width, height), 0u);
    return std::string(png.begin(), png.end());
}

// The picture with its declared size replaced: the PNG header's (its
// checksum made to match), or the JPEG's first frame header's.
inline std::string WithDeclaredSize(std::string picture, std::uint32_t width, std::uint32_t height)
{
    const auto put16 = [&](std::size_t at, std::uint32_t value) {
        picture[at] = static_cast<char>(value >> 8);
        picture[at + 1] = static_cast<char>(value);
    };
    if (picture.compare(1, 3, "PNG") == 0) {
        put16(16, width >> 16);
        put16(18, width);
        put16(20, height >> 16);
        put16(22, height);
        lodepng_chunk_generate_crc(reinterpret_cast<unsigned char*>(picture.data()) + 8);
        return picture;
    }
    for (std::size_t at = 2; at + 9 < picture.size();) {
        const auto marker = static_cast<unsigned char>(picture[at + 1]);
        if (marker >= 0xC0 && marker <= 0xC3) {
            put16(at + 5, height);
            put16(at + 7, width);
            return picture;
        }
        at += 2
            + (static_cast<unsigned char>(picture[at + 2]) << 8
               | static_cast<unsigned char>(picture[at + 3]));
    }
    ADD_FAILURE() << "no size found to replace";
    return picture;
}

} // namespace picture_test
