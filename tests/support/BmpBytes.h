#pragma once
// The bytes of a small BMP file, for tests that give the program a picture
// file to read.

#include <windows.h>

#include <string>

namespace testing_support {

// A 24-bit picture of the size, every byte of its rows the fill.
inline std::string BmpFileBytes(int width, int height, char fill)
{
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    const int stride = (width * 3 + 3) & ~3;
    file.bfType = 0x4d42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + DWORD(stride * height);
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
    bytes.append(std::size_t(stride) * std::size_t(height), fill);
    return bytes;
}

} // namespace testing_support
