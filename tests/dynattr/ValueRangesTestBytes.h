#pragma once
// Stream pieces the colour and the visibility attributes share: the cutoffs
// with their texts, the deadband and the 64-bit cutoffs, in the current form
// or as older files hold them.

#include "dynattr/AttrTestBytes.h"

#include "support/StreamBytes.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace value_ranges_test {

using testing_support::Bytes;
using testing_support::Concat;
using testing_support::FloatBytes;
using testing_support::Int64Bytes;
using testing_support::NewRecord;
using testing_support::Word32;

// A text in a buffer of capacity bytes, behind its pointer tag; files older
// than "A8.6a" count the buffer in one byte.
inline Bytes TextPointer(const std::string& text, std::uint32_t capacity = 16,
                         bool byteCount = false)
{
    return NewRecord("TVantikString", testing_support::TextRecordData(text, capacity, byteCount));
}

struct Cutoffs {
    std::array<float, 4> Limits;
    std::array<std::string, 4> Texts;
};

// Four times the float cutoff and its text.
inline Bytes CutoffBytes(const Cutoffs& cutoffs, bool byteCounts = false)
{
    Bytes bytes;
    for (int i = 0; i < 4; ++i)
        bytes = Concat(
            {bytes, FloatBytes(cutoffs.Limits[i]), TextPointer(cutoffs.Texts[i], 16, byteCounts)});
    return bytes;
}

// The deadband text and number, then the 64-bit cutoffs (low half first)
// unless the file predates them.
inline Bytes DeadbandBytes(const std::string& text, float deadband,
                           const std::array<std::int64_t, 4>* int64Limits)
{
    Bytes bytes = Concat({TextPointer(text, 16, int64Limits == nullptr), FloatBytes(deadband)});
    if (int64Limits != nullptr)
        for (const std::int64_t limit : *int64Limits)
            bytes = Concat({bytes, Int64Bytes(limit)});
    return bytes;
}

} // namespace value_ranges_test
