#include "shapes/PictureLimits.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Reads fixed-width fields of a byte block; every read is bounds-checked, and
// a read past the end answers 0 and marks the reader as short.
class TByteReader {
  public:
    TByteReader(const void* bytes, std::size_t size)
        : Bytes(static_cast<const unsigned char*>(bytes)), Size(size)
    {}

    bool Has(std::size_t at, std::size_t count) const { return at <= Size && count <= Size - at; }
    bool Matches(std::size_t at, const char* text) const
    {
        const std::size_t length = std::strlen(text);
        return Has(at, length) && std::memcmp(Bytes + at, text, length) == 0;
    }
    unsigned Byte(std::size_t at) const { return Has(at, 1) ? Bytes[at] : 0; }
    std::uint32_t BigEndian16(std::size_t at) const { return Byte(at) << 8 | Byte(at + 1); }
    std::uint32_t BigEndian32(std::size_t at) const
    {
        return BigEndian16(at) << 16 | BigEndian16(at + 2);
    }
    std::uint32_t LittleEndian16(std::size_t at) const { return Byte(at) | Byte(at + 1) << 8; }
    std::uint32_t LittleEndian32(std::size_t at) const
    {
        return LittleEndian16(at) | LittleEndian16(at + 2) << 16;
    }
    std::size_t Length() const { return Size; }

  private:
    const unsigned char* Bytes;
    std::size_t Size;
};

// What a picture file's header declares: its size, and whether each of its
// frames is one a decoder can be given.
struct TDeclaredPicture {
    std::uint64_t Width = 0;
    std::uint64_t Height = 0;
    bool FramesDrawable = true;
};

// Signature, then the IHDR chunk first: its width and height.
bool ReadPngSize(const TByteReader& r, TDeclaredPicture& size)
{
    if (!r.Matches(0, "\x89PNG\r\n\x1a\n") || !r.Matches(12, "IHDR") || !r.Has(16, 8))
        return false;
    size = {r.BigEndian32(16), r.BigEndian32(20)};
    return true;
}

// Markers up to the first frame header (SOF0 to SOF15 but DHT, JPG and DAC),
// which holds the height and then the width; none before the scan begins or
// the data ends: no size.
bool ReadJpegSize(const TByteReader& r, TDeclaredPicture& size)
{
    if (r.Byte(0) != 0xFF || r.Byte(1) != 0xD8)
        return false;
    std::size_t at = 2;
    while (r.Has(at, 2)) {
        if (r.Byte(at) != 0xFF)
            return false;
        const unsigned marker = r.Byte(at + 1);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        at += 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))
            continue; // markers without a segment
        if (marker == 0xD9 || marker == 0xDA)
            return false;
        const std::uint32_t length = r.BigEndian16(at);
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (!r.Has(at, 7))
                return false;
            size = {r.BigEndian16(at + 5), r.BigEndian16(at + 3)};
            return true;
        }
        if (length < 2)
            return false;
        at += length;
    }
    return false;
}

// Skips data sub-blocks (a length byte, that many bytes, until a length of
// 0); the position after them, or past the end when the data ends first.
std::size_t SkipGifSubBlocks(const TByteReader& r, std::size_t at)
{
    while (r.Has(at, 1)) {
        const unsigned length = r.Byte(at);
        at += 1 + length;
        if (length == 0)
            return at;
    }
    return r.Length() + 1;
}

// The logical screen, enlarged to the largest frame: a decoder makes a
// picture of each frame's own size. A frame is not drawable when it has no
// colour table, neither its own nor the global one (the system's decoder
// faults on such a frame), or when it begins right of or below the screen
// and so shows none of itself.
bool ReadGifSize(const TByteReader& r, TDeclaredPicture& size)
{
    if (!(r.Matches(0, "GIF87a") || r.Matches(0, "GIF89a")) || !r.Has(6, 7))
        return false;
    const std::uint32_t screenWidth = r.LittleEndian16(6);
    const std::uint32_t screenHeight = r.LittleEndian16(8);
    size = {screenWidth, screenHeight};
    constexpr unsigned HasColourTable = 0x80;
    const auto colourTable = [](unsigned flags) -> std::size_t {
        return (flags & HasColourTable) != 0 ? 3u << ((flags & 7) + 1) : 0;
    };
    const bool globalTable = (r.Byte(10) & HasColourTable) != 0;
    std::size_t at = 13 + colourTable(r.Byte(10));
    while (r.Has(at, 1)) {
        const unsigned block = r.Byte(at);
        if (block == 0x21) {
            at = SkipGifSubBlocks(r, at + 2);
        } else if (block == 0x2C && r.Has(at, 10)) {
            const unsigned flags = r.Byte(at + 9);
            if ((!globalTable && (flags & HasColourTable) == 0)
                || r.LittleEndian16(at + 1) >= screenWidth
                || r.LittleEndian16(at + 3) >= screenHeight)
                size.FramesDrawable = false;
            size.Width = std::max<std::uint64_t>(size.Width, r.LittleEndian16(at + 5));
            size.Height = std::max<std::uint64_t>(size.Height, r.LittleEndian16(at + 7));
            at += 10 + colourTable(flags);
            at = SkipGifSubBlocks(r, at + 1); // past the LZW code size
        } else {
            break; // the trailer, or data that is no block
        }
    }
    return true;
}

// The file header, then a core header (16-bit sizes) or an info header of
// 40 bytes or more (32-bit sizes; a negative height is a top-down picture).
bool ReadBmpSize(const TByteReader& r, TDeclaredPicture& size)
{
    if (!r.Matches(0, "BM") || !r.Has(14, 4))
        return false;
    const std::uint32_t headerSize = r.LittleEndian32(14);
    if (headerSize == 12 && r.Has(18, 4)) {
        size = {r.LittleEndian16(18), r.LittleEndian16(20)};
        return true;
    }
    if (headerSize < 40 || !r.Has(18, 8))
        return false;
    const auto magnitude = [](std::uint32_t word) -> std::uint64_t {
        return static_cast<std::uint64_t>(std::llabs(static_cast<std::int32_t>(word)));
    };
    size = {magnitude(r.LittleEndian32(18)), magnitude(r.LittleEndian32(22))};
    return true;
}

bool ReadDeclaredPicture(const void* bytes, std::size_t size, TDeclaredPicture& declared)
{
    if (bytes == nullptr)
        return false;
    const TByteReader r(bytes, size);
    return ReadPngSize(r, declared) || ReadJpegSize(r, declared) || ReadGifSize(r, declared)
        || ReadBmpSize(r, declared);
}

} // namespace

bool ReadDeclaredPictureSize(const void* bytes, std::size_t size, std::uint64_t& width,
                             std::uint64_t& height)
{
    TDeclaredPicture declared;
    if (!ReadDeclaredPicture(bytes, size, declared))
        return false;
    width = declared.Width;
    height = declared.Height;
    return true;
}

bool IsPictureHeaderAcceptable(const void* bytes, std::size_t size)
{
    TDeclaredPicture declared;
    return ReadDeclaredPicture(bytes, size, declared) && declared.FramesDrawable
        && IsPictureSizeAcceptable(declared.Width, declared.Height);
}
