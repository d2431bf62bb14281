#pragma once
// 32-bit signed arithmetic of coordinates, and of the percents and offsets
// that attributes compute for them, that wraps around as the processor does.
// Coordinates and ranges come from files; a value at the edge of the range
// must give a wrong result, never undefined behaviour.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// Whether a value taken in 64 bits fits an int.
constexpr bool FitsInt(std::int64_t value)
{
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

inline int WrapAdd(int a, int b)
{
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

inline int WrapSub(int a, int b)
{
    return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

inline int WrapMul(int a, int b)
{
    return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

inline int WrapAbs(int a) { return a < 0 ? WrapSub(0, a) : a; }

// Integer division truncating toward zero; the one quotient that does not fit
// (the smallest value divided by -1) wraps like the others.
inline int WrapDiv(int a, int b) { return b == -1 ? WrapSub(0, a) : a / b; }

// A value held in tenths, rounded to a whole number with halves away from
// zero: add 5 (subtract 5 when negative), then divide by 10.
inline int RoundTenths(int tenths)
{
    return (tenths < 0 ? WrapSub(tenths, 5) : WrapAdd(tenths, 5)) / 10;
}

// A floating-point result truncated toward zero, as a conversion would;
// values beyond the int range (only hostile coordinates and ranges reach
// them) stop at its ends, and NaN gives 0.
inline int TruncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::trunc(value), lowest, highest));
}
