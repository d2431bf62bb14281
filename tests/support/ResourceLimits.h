#pragma once
// GDI-object and free-memory counts that a test sets, answered in place of
// the system's for the life of the guard (Wine counts no GDI objects).

#include "foundation/system/ResourceCounters.h"

#include <windows.h>

namespace testing_support {

class ScopedResourceCounts {
  public:
    ScopedResourceCounts()
    {
        SetGdiObjectCounter([this] { return GdiObjects; });
        SetFreeMemoryCounter([this] { return FreeMemoryMiB; });
    }
    ~ScopedResourceCounts()
    {
        SetGdiObjectCounter({});
        SetFreeMemoryCounter({});
    }
    ScopedResourceCounts(const ScopedResourceCounts&) = delete;
    ScopedResourceCounts& operator=(const ScopedResourceCounts&) = delete;

    DWORD GdiObjects = 100;
    ULONGLONG FreeMemoryMiB = 4096;
};

} // namespace testing_support
