#pragma once
// The bytes in use on the process's heaps: the benches' memory measure, and
// the tests' check that repeating an operation leaves nothing behind.

#include <windows.h>

#include <functional>
#include <vector>

// The bytes of every block in use on the process's heaps.
inline SIZE_T PrivateBytes()
{
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
    heaps.resize(GetProcessHeaps(DWORD(heaps.size()), heaps.data()));
    SIZE_T used = 0;
    for (HANDLE heap : heaps) {
        PROCESS_HEAP_ENTRY entry = {};
        HeapLock(heap);
        while (HeapWalk(heap, &entry))
            if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0)
                used += entry.cbData;
        HeapUnlock(heap);
    }
    return used;
}

inline double Megabytes(SIZE_T bytes) { return double(bytes) / (1024.0 * 1024.0); }

// The bytes that the action, run times over, leaves in use on the heaps; a
// first run before them fills whatever caches it fills.
inline long long HeapGrowthOver(int times, const std::function<void()>& action)
{
    action();
    const auto before = static_cast<long long>(PrivateBytes());
    for (int i = 0; i < times; ++i)
        action();
    return static_cast<long long>(PrivateBytes()) - before;
}
