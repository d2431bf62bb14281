#pragma once
// BMP files and header blocks built byte by byte for the bitmap picture
// tests: a picture's header fields, colour table and rows, and the file of
// them as the program writes one.

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace bmp_test {

// The bytes of a row of the width, padded to 4.
inline int RowBytes(int bitCount, int width) { return (bitCount * width + 31) / 32 * 4; }

struct TBmpImage {
    int Width = 0;
    int Height = 0;
    int BitCount = 0;
    std::vector<RGBQUAD> Colors;
    // Bottom row first, each padded.
    std::string Rows;

    BITMAPINFOHEADER Header() const
    {
        BITMAPINFOHEADER header{};
        header.biSize = sizeof header;
        header.biWidth = Width;
        header.biHeight = Height;
        header.biPlanes = 1;
        header.biBitCount = static_cast<WORD>(BitCount);
        header.biSizeImage = static_cast<DWORD>(Rows.size());
        return header;
    }

    // The header block: a header, with changes the caller makes to it,
    // then the colour table.
    std::string HeaderBlock(const BITMAPINFOHEADER& header) const
    {
        std::string block(reinterpret_cast<const char*>(&header), sizeof header);
        block.append(reinterpret_cast<const char*>(Colors.data()), Colors.size() * sizeof(RGBQUAD));
        return block;
    }
    std::string HeaderBlock() const { return HeaderBlock(Header()); }

    // The file of a header block and rows: "BM", the file size, two
    // reserved words, the offset of the rows.
    static std::string File(const std::string& headerBlock, const std::string& rows)
    {
        BITMAPFILEHEADER file{};
        file.bfType = 0x4D42;
        file.bfOffBits = static_cast<DWORD>(14 + headerBlock.size());
        file.bfSize = static_cast<DWORD>(file.bfOffBits + rows.size());
        return std::string(reinterpret_cast<const char*>(&file), 14) + headerBlock + rows;
    }
    std::string File() const { return File(HeaderBlock(), Rows); }
};

inline RGBQUAD Entry(COLORREF color)
{
    return {GetBValue(color), GetGValue(color), GetRValue(color), 0};
}

inline COLORREF ColorOf(const RGBQUAD& entry)
{
    return RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
}

// A picture of the size and bit count whose row bytes count up from the
// seed, so that rows out of place or order show; 2^bitCount grey entries
// for up to 8 bits per pixel.
inline TBmpImage Patterned(int width, int height, int bitCount, int seed = 1)
{
    TBmpImage image{width, height, bitCount, {}, {}};
    if (bitCount <= 8)
        for (int i = 0; i < (1 << bitCount); ++i)
            image.Colors.push_back(Entry(RGB(i, i, i)));
    const int size = RowBytes(bitCount, width) * height;
    for (int i = 0; i < size; ++i)
        image.Rows.push_back(static_cast<char>(seed + i));
    return image;
}

// A 16 x 8 monochrome picture whose left half is of 0-bits and right half
// of 1-bits, black and white in its colour table.
inline TBmpImage HalfSetMonochrome()
{
    TBmpImage image{16, 8, 1, {Entry(RGB(0, 0, 0)), Entry(RGB(255, 255, 255))}, {}};
    for (int row = 0; row < 8; ++row)
        image.Rows += std::string("\x00\xFF\x00\x00", 4);
    return image;
}

// The colour-table entries of a header block.
inline const RGBQUAD* ColorTable(const BITMAPINFO* header)
{
    return reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(header)
                                            + header->bmiHeader.biSize);
}

} // namespace bmp_test
