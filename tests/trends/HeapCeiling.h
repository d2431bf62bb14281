#pragma once
// A ceiling on what operator new hands out on one thread: a test that reads
// hostile input within it sees a read that would grow the heap without
// bound fail at the ceiling, as a full heap would fail it, instead of
// taking the machine's memory, and learns the most the read held at once.
// This test program's operator new and delete count for the ceiling of
// their thread, when there is one.

#include <cstddef>

namespace testing_support {

class ScopedHeapCeiling {
  public:
    // Past bytes more in use than when the guard began, operator new throws
    // std::bad_alloc on this thread.
    explicit ScopedHeapCeiling(std::size_t bytes);
    ~ScopedHeapCeiling();
    ScopedHeapCeiling(const ScopedHeapCeiling&) = delete;
    ScopedHeapCeiling& operator=(const ScopedHeapCeiling&) = delete;

    // The most bytes in use at once beyond those at the start.
    long long Peak() const { return Highest; }
    // Whether an allocation was refused at the ceiling.
    bool Reached() const { return Refused; }

    // An allocation of the bytes counted; false, counting nothing, when it
    // would pass the ceiling.
    bool Take(std::size_t bytes);
    // A block of the bytes freed.
    void Give(std::size_t bytes) { InUse -= static_cast<long long>(bytes); }

  private:
    long long Limit;
    long long InUse = 0;
    long long Highest = 0;
    bool Refused = false;
    ScopedHeapCeiling* Outer;
};

} // namespace testing_support
