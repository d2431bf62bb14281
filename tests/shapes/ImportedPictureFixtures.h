#pragma once
// What the JPEG and PNG picture tests share: picture files made in the test
// (support/EncodedPictures.h), pictures imported from them, and the draw
// window of the picture tests.

#include "PictureTestWindow.h"
#include "support/EncodedPictures.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <lodepng.h>

#include <cstdint>
#include <memory>
#include <string>

namespace picture_test {

using testing_support::EncodedJpeg;
using testing_support::EncodedPng;
using testing_support::Rgba;

// The picture of type T imported from a file of the bytes into the window.
template <class T>
std::unique_ptr<T> Imported(TDrawWindowRef* window, const std::string& file)
{
    const testing_support::TempFile source(file);
    return std::make_unique<T>(window, source.Name().c_str());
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
