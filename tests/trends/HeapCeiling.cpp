// Replaces the library's operator new and delete for this test program:
// over the C library's heap, counted for the heap ceiling of their thread.

#include "HeapCeiling.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace {

// The innermost ceiling on this thread, or null when nothing is counted. Guards chain through
// Outer, so they must end in reverse order on the thread that made them.
thread_local testing_support::ScopedHeapCeiling* ThreadCeiling = nullptr;

void* AllocateCounted(std::size_t size)
{
    // malloc(0) may return null, which the check below would take for a full heap, so an empty
    // request asks for one byte.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr)
        throw std::bad_alloc();
    // Counted by the size the heap reports for the block, the same number ReleaseCounted gives
    // back, so a block's take and give cancel exactly.
    if (ThreadCeiling != nullptr && !ThreadCeiling->Take(_msize(block))) {
        std::free(block);
        throw std::bad_alloc();
    }
    return block;
}

void* AllocateCountedOrNull(std::size_t size) noexcept
{
    try {
        return AllocateCounted(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void ReleaseCounted(void* block) noexcept
{
    if (block == nullptr)
        return;
    if (ThreadCeiling != nullptr)
        ThreadCeiling->Give(_msize(block));
    std::free(block);
}

} // namespace

namespace testing_support {

ScopedHeapCeiling::ScopedHeapCeiling(std::size_t bytes)
    : Limit(static_cast<long long>(bytes)), Outer(ThreadCeiling)
{
    ThreadCeiling = this;
}

// While a nested guard is current, the outer one sees neither takes nor gives.
ScopedHeapCeiling::~ScopedHeapCeiling() { ThreadCeiling = Outer; }

bool ScopedHeapCeiling::Take(std::size_t bytes)
{
    // InUse drops below zero when blocks from before the guard are freed within it, so the sum is
    // signed: at -100 with a limit of 50, a block of 150 still fits.
    if (InUse + static_cast<long long>(bytes) > Limit) {
        Refused = true;
        return false;
    }
    InUse += static_cast<long long>(bytes);
    if (InUse > Highest)
        Highest = InUse;
    return true;
}

} // namespace testing_support

void* operator new(std::size_t size) { return AllocateCounted(size); }
void* operator new[](std::size_t size) { return AllocateCounted(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return AllocateCountedOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return AllocateCountedOrNull(size);
}
void operator delete(void* block) noexcept { ReleaseCounted(block); }
void operator delete[](void* block) noexcept { ReleaseCounted(block); }
void operator delete(void* block, std::size_t) noexcept { ReleaseCounted(block); }
void operator delete[](void* block, std::size_t) noexcept { ReleaseCounted(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { ReleaseCounted(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { ReleaseCounted(block); }
