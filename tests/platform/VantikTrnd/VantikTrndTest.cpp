/*
 * Checks a DLL that turns times into pixel positions and steps or aligns them, calling its
 * operations through pointers fetched by ordinal. Times are handled as 64-bit counts of 100 ns
 * units and split into a FILETIME for the calls, so expected values are plain arithmetic on one
 * start time. GetModuleHandleA finds the DLL without loading it, so the lookups depend on the test
 * program's own import.
 */
#include "platform/VantikTrnd/VantikTrnd.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

HMODULE TrndLibrary() { return GetModuleHandleA("VantikTrnd.dll"); }

// An operation of the library as the program reaches it: by ordinal.
template <class Function>
Function TrndOrdinal(int ordinal)
{
    // The casts below check nothing: Function has to match the export in parameters, result and
    // calling convention.
    const FARPROC address = GetProcAddress(TrndLibrary(), MAKEINTRESOURCEA(ordinal));
    EXPECT_NE(nullptr, address) << ordinal;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(address));
}

using TimeToX = int32_t (*)(FILETIME, FILETIME, uint32_t, int32_t);
using TimeStep = void (*)(FILETIME*, uint32_t);

FILETIME TrndTime(std::uint64_t count)
{
    return {static_cast<DWORD>(count), static_cast<DWORD>(count >> 32)};
}

std::uint64_t TrndCount(const FILETIME& time)
{
    // The high half is widened before the shift; shifting a 32-bit DWORD by 32 would be undefined.
    return (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

// 2021-01-01 15:59:58 local, as SystemTimeToFileTime gives it.
constexpr std::uint64_t TrndStart = 132539903980000000ull;

TEST(VantikTrnd, ExportsOrdinalsOnly)
{
    // The import of the library by the test itself loads it.
    FILETIME probe = TrndTime(0);
    VtrAddMilliseconds(&probe, 1);
    // Stops here on null, since failed lookups in a missing module would prove nothing.
    ASSERT_NE(nullptr, TrndLibrary());
    for (const char* name :
         {"VtrTimeToX", "VtrAddMilliseconds", "VtrSubtractMilliseconds", "VtrAlignToDivision"})
        EXPECT_EQ(nullptr, reinterpret_cast<void*>(GetProcAddress(TrndLibrary(), name))) << name;
    EXPECT_EQ(nullptr,
              reinterpret_cast<void*>(GetProcAddress(TrndLibrary(), MAKEINTRESOURCEA(101))));

    char path[MAX_PATH];
    ASSERT_GT(GetModuleFileNameA(TrndLibrary(), path, MAX_PATH), 0u);
    DWORD handle = 0;
    EXPECT_GT(GetFileVersionInfoSizeA(path, &handle), 0u);
}

// Moving a time later and earlier by milliseconds, in place, and back.
TEST(VantikTrnd, StepsInMilliseconds)
{
    const auto add = TrndOrdinal<TimeStep>(102);
    const auto subtract = TrndOrdinal<TimeStep>(103);
    for (const uint32_t ms : {0u, 1u, 1500u, 86400000u, 0xFFFFFFFFu}) {
        FILETIME time = TrndTime(TrndStart);
        subtract(&time, ms);
        // The ull factor makes the product 64-bit: 0xFFFFFFFF ms is 42949672950000 units.
        EXPECT_EQ(TrndCount(time), TrndStart - ms * 10000ull) << ms;
        add(&time, ms);
        EXPECT_EQ(TrndCount(time), TrndStart) << ms;
    }
}

TEST(VantikTrnd, TimeToPosition)
{
    const auto toX = TrndOrdinal<TimeToX>(100);
    const FILETIME start = TrndTime(TrndStart);
    // X is offset * Width / span, rounded down: 30000 ms of 60000 across 600 pixels gives 300, and
    // -1 unit gives -1. With a span of 0, times up to the start give 0 and later ones give Width.
    // The negative far offset is 2^56 because 2^60 would take the count below zero.
    const struct {
        std::int64_t OffsetUnits;
        uint32_t SpanMs;
        int32_t Width;
        int32_t X;
    } cases[] = {
        {0, 60000, 600, 0},
        {60000 * 10000ll, 60000, 600, 600},
        {30000 * 10000ll, 60000, 600, 300},
        {120000 * 10000ll, 60000, 600, 1200},
        // Before the start, even by one unit, lies left of pixel 0.
        {-1, 60000, 600, -1},
        {-60000 * 10000ll, 60000, 600, -600},
        // A far time saturates instead of wrapping.
        {std::int64_t{1} << 60, 1, 1000, std::numeric_limits<int32_t>::max()},
        {-(std::int64_t{1} << 56), 1, 1000, std::numeric_limits<int32_t>::min()},
        // A span of 0 divides by nothing.
        {0, 0, 600, 0},
        {-5, 0, 600, 0},
        {1, 0, 600, 600},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toX(TrndTime(TrndStart + std::uint64_t(c.OffsetUnits)), start, c.SpanMs, c.Width),
                  c.X)
            << c.OffsetUnits << " " << c.SpanMs;
}

TEST(VantikTrnd, AlignsDownOntoADivision)
{
    const auto align = TrndOrdinal<TimeStep>(104);
    // 15:59:58 plus 7 minutes is 16:06:58; 5-minute divisions cut it to 16:05:00, which is 302 s
    // after the start. A division of 0 leaves the time as it is.
    const struct {
        std::uint64_t Count;
        uint32_t DivisionMs;
        std::uint64_t Aligned;
    } cases[] = {
        {TrndStart + 12345, 1000, TrndStart},
        {TrndStart, 1000, TrndStart},
        {TrndStart + 7 * 60 * 10000000ull + 5, 5 * 60 * 1000, TrndStart + 302 * 10000000ull},
        {TrndStart + 77, 0, TrndStart + 77},
    };
    for (const auto& c : cases) {
        FILETIME time = TrndTime(c.Count);
        align(&time, c.DivisionMs);
        EXPECT_EQ(TrndCount(time), c.Aligned) << c.DivisionMs;
        EXPECT_LE(c.Count - TrndCount(time), c.DivisionMs * 10000ull);
    }
}

} // namespace
