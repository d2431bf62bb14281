#pragma once
// The int32 count in front of the entries of a stored list.

#include "owl/ObjStream.h"

#include <cstdint>

// The count, or -1 with the stream failed when it is negative or more
// entries of at least entrySize bytes than the data still holds: a damaged
// count never makes a reader loop or allocate beyond the data.
inline int ReadStoredCount(owl::ipstream& is, std::uint64_t entrySize)
{
    const auto count = static_cast<std::int32_t>(is.ReadWord32());
    if (!is.Good())
        return -1;
    if (count < 0) {
        is.SetState(owl::pstream::failbit);
        return -1;
    }
    return is.Holds(static_cast<std::uint64_t>(count), entrySize) ? count : -1;
}
