/*
 * Lets a living log intercept array deletes: its constructor sets ActiveLog, and operator delete[]
 * then asks it to count the block before anything is freed. The sized form forwards to the plain
 * one, so both take the same path.
 */
#include "ArrayDeletions.h"

#include <cstddef>
#include <new>

namespace {

ArrayDeletionLog* ActiveLog = nullptr;

} // namespace

// Replaces the library's operator delete[] for this test program; blocks no
// log watches go the library's way, to operator delete.
void operator delete[](void* block) noexcept
{
    if (ActiveLog != nullptr && ActiveLog->Count(block))
        return;
    ::operator delete(block);
}

void operator delete[](void* block, std::size_t) noexcept { operator delete[](block); }

ArrayDeletionLog::ArrayDeletionLog(std::initializer_list<const void*> blocks)
{
    for (const void* block : blocks)
        Counts.emplace(block, 0);
    ActiveLog = this;
}

ArrayDeletionLog::~ArrayDeletionLog()
{
    // Cleared first, or the deletes below would only be counted by this log and the watched blocks
    // would leak.
    ActiveLog = nullptr;
    for (const auto& watched : Counts)
        ::operator delete[](const_cast<void*>(watched.first));
}

int ArrayDeletionLog::Deletions(const void* block) const
{
    const auto found = Counts.find(block);
    return found != Counts.end() ? found->second : 0;
}

bool ArrayDeletionLog::Count(const void* block)
{
    const auto found = Counts.find(block);
    if (found == Counts.end())
        return false;
    ++found->second;
    return true;
}
