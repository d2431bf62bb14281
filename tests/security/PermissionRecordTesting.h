#pragma once
// Pieces of the permission-list record for tests: an entry by kind and
// name, a set of ids with its count, and a record read into a new list.

#include "security/PermissionList.h"

#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

namespace testing_support {

inline Bytes PermissionEntry(std::uint8_t kind, const std::string& name)
{
    return Concat({{kind}, StringBytes(name)});
}

inline Bytes PermissionIds(std::initializer_list<std::uint32_t> ids)
{
    Bytes bytes = Word32(static_cast<std::uint32_t>(ids.size()));
    for (std::uint32_t id : ids)
        bytes = Concat({bytes, Word32(id)});
    return bytes;
}

// The record, after the stream's prefix, read into a list fresh from
// construction; the stream is expected to end good or not.
inline std::unique_ptr<TPermissionList> ReadPermissionRecord(const Bytes& prefix,
                                                             const Bytes& record, bool good)
{
    ReadingStream stream(Concat({prefix, record}));
    auto list = std::make_unique<TPermissionList>();
    stream.Stream() >> *list;
    EXPECT_EQ(stream.Stream().Good(), good);
    return list;
}

} // namespace testing_support
