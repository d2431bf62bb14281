#pragma once
// Picture files made in memory from pixels the caller gives: JPEG through the
// GDI+ encoder (GDI+ started by the program's start-up), PNG through
// LodePNG's. The tests import and decode them; the benches time them.

#include <windows.h>

#include <objidl.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <lodepng.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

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

// A JPEG of the size whose pixel (x, y) has the colour colourAt gives, at 96
// dots per inch.
inline std::string EncodedJpeg(int width, int height,
                               const std::function<COLORREF(int x, int y)>& colourAt)
{
    using namespace Gdiplus;
    const int stride = (width * 3 + 3) & ~3;
    std::vector<BYTE> pixels(static_cast<std::size_t>(stride) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF colour = colourAt(x, y);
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

// A JPEG of the size in one colour, at 96 dots per inch.
inline std::string EncodedJpeg(int width, int height, COLORREF colour)
{
    return EncodedJpeg(width, height, [colour](int, int) { return colour; });
}

struct Rgba {
    std::uint8_t R, G, B, A;
};

// A PNG of the size whose pixel (x, y) has the colour and alpha rgbaAt gives.
inline std::string EncodedPng(unsigned width, unsigned height,
                              const std::function<Rgba(unsigned x, unsigned y)>& rgbaAt)
{
    std::vector<unsigned char> pixels;
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x) {
            const Rgba colour = rgbaAt(x, y);
            pixels.insert(pixels.end(), {colour.R, colour.G, colour.B, colour.A});
        }
    std::vector<unsigned char> png;
    EXPECT_EQ(lodepng::encode(png, pixels, width, height), 0u);
    return std::string(png.begin(), png.end());
}

// A PNG of the size in one colour with alpha.
inline std::string EncodedPng(unsigned width, unsigned height, Rgba colour)
{
    return EncodedPng(width, height, [colour](unsigned, unsigned) { return colour; });
}

} // namespace testing_support
