#pragma once
// Equality of a persistent object by what it stores: the record its own
// streamer writes (owl/StoredBytes.h). The items of the project's lists, and
// the lists, compare so: no field the file keeps can be left out of the
// comparison, and nothing the object only holds while running takes part.

#include "foundation/Object.h"
#include "owl/StoredBytes.h"

// Whether other is an object that writes the same record as self.
inline bool StoresSameAs(const owl::TStreamableBase& self, const Object& other)
{
    const auto* stored = dynamic_cast<const owl::TStreamableBase*>(&other);
    return stored != nullptr && owl::SameStoredBytes(self, *stored);
}
