// FILETIME arithmetic in plain 64-bit counts (ordinals 100 and 102-104).

#include "platform/VantikTrnd/VantikTrnd.h"

#include <cstdint>
#include <limits>

namespace {

// Turns FILETIME halves into one 64-bit count, does the arithmetic there and splits the result
// back for the in-place operations. The position calculation widens to 128 bits, so differences
// keep their sign and products don't overflow.
constexpr std::uint64_t UnitsPerMillisecond = 10000;

std::uint64_t Count(const FILETIME& time)
{
    // Widened before the shift, because shifting a 32-bit value by 32 is undefined.
    return (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

void Store(FILETIME* time, std::uint64_t count)
{
    time->dwLowDateTime = static_cast<DWORD>(count);
    time->dwHighDateTime = static_cast<DWORD>(count >> 32);
}

// Rounds toward minus infinity, so that any time before the start lies left
// of pixel 0.
__int128 FloorDivide(__int128 a, __int128 b)
{
    const __int128 q = a / b;
    // Division truncates toward zero, so an inexact negative quotient is lowered by one: -5 / 2
    // gives -2, then -3.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int32_t Saturated(__int128 x)
{
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    return x < lowest ? lowest : x > highest ? highest : static_cast<std::int32_t>(x);
}

} // namespace

int32_t VtrTimeToX(FILETIME time, FILETIME viewStart, uint32_t spanMilliseconds, int32_t width)
{
    const __int128 offset = static_cast<__int128>(Count(time)) - Count(viewStart);
    if (spanMilliseconds == 0)
        return offset <= 0 ? 0 : width;
    // With a span of 1000 ms and width 200, an offset of 5,000,000 units gives 100, and an offset
    // of -1 gives -1.
    return Saturated(FloorDivide(offset * width, __int128{spanMilliseconds} * UnitsPerMillisecond));
}

void VtrAddMilliseconds(FILETIME* time, uint32_t milliseconds)
{
    if (time != nullptr)
        Store(time, Count(*time) + milliseconds * UnitsPerMillisecond);
}

void VtrSubtractMilliseconds(FILETIME* time, uint32_t milliseconds)
{
    if (time != nullptr)
        Store(time, Count(*time) - milliseconds * UnitsPerMillisecond);
}

void VtrAlignToDivision(FILETIME* time, uint32_t divisionMilliseconds)
{
    if (time == nullptr || divisionMilliseconds == 0)
        return;
    const std::uint64_t count = Count(*time);
    // Multiples count from FILETIME zero: 12,345,678 with a division of 1000 ms becomes
    // 10,000,000.
    Store(time, count - count % (divisionMilliseconds * UnitsPerMillisecond));
}
