#pragma once
// Pieces of the permission-list record for tests: an entry by kind and
// name, and a set of ids with its count.

#include "support/StreamBytes.h"

#include <cstdint>
#include <initializer_list>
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

} // namespace testing_support
