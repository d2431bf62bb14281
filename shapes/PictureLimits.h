#pragma once
// The one bound on the pixels of a picture that is decoded. A picture file
// declares its size in a few header bytes, and a decoder allocates for that
// size before it reads any pixel: a file of a kilobyte or two can declare
// tens of thousands of pixels square and exhaust memory. Every decoder (GDI+,
// the OLE picture loader, LodePNG, the BMP reader) asks this before it is
// given the bytes. The same reading of the header finds the GIF frames that
// a decoder faults on or shows nothing of.

#include <cstddef>
#include <cstdint>

// 64 Mi pixels: 8192 x 8192, or 256 MB decoded at 32 bits per pixel.
inline constexpr std::uint64_t MaxPicturePixels = std::uint64_t{1} << 26;

// Whether a picture of the declared size may be decoded: its pixels do not
// exceed the bound (an empty size has none).
inline bool IsPictureSizeAcceptable(std::uint64_t width, std::uint64_t height)
{
    return width == 0 || height == 0 || width <= MaxPicturePixels / height;
}

// The size a picture file declares in its header, read from its bytes
// without decoding them: PNG (IHDR), JPEG (the first frame header), GIF (the
// logical screen, and the largest frame when one is larger) and BMP. False
// for bytes of another kind, or too short to declare a size.
bool ReadDeclaredPictureSize(const void* bytes, std::size_t size, std::uint64_t& width,
                             std::uint64_t& height);
// Whether the bytes may go to a decoder: they declare a size, and it is
// acceptable. Bytes of a kind whose size cannot be read are refused, since
// nothing bounds what a decoder would make of them; so is a GIF with a frame
// that has no colour table (neither its own nor the global one) or begins
// right of or below the logical screen.
bool IsPictureHeaderAcceptable(const void* bytes, std::size_t size);
