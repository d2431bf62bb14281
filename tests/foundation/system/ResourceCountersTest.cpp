#include "foundation/system/ResourceCounters.h"

#include "support/ResourceLimits.h"

#include <gtest/gtest.h>

namespace {

// A test's counts stand in for the system's while its guard lives; then the
// system answers again, with real free memory.
TEST(ResourceCounters, InjectedCountsLastAsLongAsTheirGuard)
{
    const ULONGLONG systemMemory = AvailablePhysicalMemoryMiB();
    EXPECT_GT(systemMemory, 0u);
    {
        testing_support::ScopedResourceCounts counts;
        counts.GdiObjects = 9001;
        counts.FreeMemoryMiB = 499;
        EXPECT_EQ(ProcessGdiObjects(), 9001u);
        EXPECT_EQ(AvailablePhysicalMemoryMiB(), 499u);
    }
    EXPECT_NE(ProcessGdiObjects(), 9001u);
    EXPECT_NE(AvailablePhysicalMemoryMiB(), 499u);
}

} // namespace
