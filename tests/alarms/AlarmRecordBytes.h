#pragma once
// Byte builders the alarm-side record tests share: int32 words, the 8-bit
// string records of the version being read, and a log-file record.

#include "foundation/streams/FileVersion.h"

#include "support/StreamBytes.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace testing_support {

inline Bytes Ints(std::initializer_list<std::int32_t> values)
{
    Bytes bytes;
    for (const std::int32_t value : values) {
        const Bytes word = Word32(static_cast<std::uint32_t>(value));
        bytes.insert(bytes.end(), word.begin(), word.end());
    }
    return bytes;
}

// A string embedded as an object record, of the capacity a new empty
// string has.
inline Bytes TextRecord(const std::string& text, std::uint32_t capacity = 16)
{
    const Bytes pointer = VantikStringPointer(text, capacity);
    return Bytes(pointer.begin() + 1, pointer.end());
}

// A log-file record in the form of the version being read, with its name,
// path, tag and texts left to the new log (null pointers); maxFiles tells
// it apart.
inline Bytes LogFilePointer(std::int32_t maxFiles)
{
    const auto has = [](const char* version) { return CompareFileVersion(version) != fvOlder; };
    Bytes data = Concat({NullPointer, NullPointer}); // name, path
    data = Concat({data,
                   Ints({1, 20, 0, maxFiles}), // interval, lines buffered, keep open, max files
                   {','},                      // delimiter
                   Ints({0})});                // enabled
    if (has("2.4.0"))
        data = Concat({data,
                       Ints({0, 0, 1, 0, 1, 0}), // quote, CR, CR every, blank, project dir, source
                       NullPointer, NullPointer, NullPointer, NullPointer}); // tag, three names
    if (has("A8.0i"))
        data = Concat({data, Ints({0})}); // rollover week day
    if (has("A8.2b"))
        data = Concat({data, Ints({1})}); // hundredths
    if (has("A8.3n"))
        data = Concat({data, NullPointer}); // rollover trigger's interface
    if (has("A8.6a"))
        data = Concat({data, Ints({0}), TextRecord("")}); // subfolder flag and name
    else if (has("A8.5o"))
        data = Concat({data, Ints({0}), NullPointer});
    return NewRecord("TFileAccess", data);
}

} // namespace testing_support
