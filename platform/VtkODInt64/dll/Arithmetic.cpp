// Arithmetic and comparisons of 64-bit values given as halves (ordinals
// 106-108, 113-116 and 120).

#include "platform/VtkODInt64/VtkODInt64.h"
#include "platform/VtkODInt64/dll/Halves.h"

#include <limits>

namespace {

using vtkint64::Join;
using vtkint64::Result;

constexpr std::int64_t Smallest = std::numeric_limits<std::int64_t>::min();

// The value goes out even on overflow. The builtins store the result wrapped to 64 bits, so
// Largest + 1 is delivered as Smallest together with VtkInt64Overflow, and the caller must look at
// the status first.
Result Checked(bool overflow, std::int64_t value)
{
    return {overflow ? VtkInt64Overflow : VtkInt64Ok, value};
}

Result Sum(std::int64_t a, std::int64_t b)
{
    std::int64_t value = 0;
    const bool overflow = __builtin_add_overflow(a, b, &value);
    return Checked(overflow, value);
}

Result Difference(std::int64_t a, std::int64_t b)
{
    std::int64_t value = 0;
    const bool overflow = __builtin_sub_overflow(a, b, &value);
    return Checked(overflow, value);
}

Result Product(std::int64_t a, std::int64_t b)
{
    std::int64_t value = 0;
    const bool overflow = __builtin_mul_overflow(a, b, &value);
    return Checked(overflow, value);
}

Result Quotient(std::int64_t a, std::int64_t b)
{
    // Both refused cases have to come before the division, since either one is undefined behaviour
    // in C++. Otherwise the quotient is cut toward zero: -7 / 2 gives -3.
    if (b == 0)
        return {VtkInt64DivideByZero, 0};
    if (a == Smallest && b == -1)
        return {VtkInt64Overflow, Smallest};
    return {VtkInt64Ok, a / b};
}

Result Magnitude(std::int64_t a)
{
    // The negative range reaches one further than the positive, so -Smallest has no 64-bit value
    // and must not be computed.
    if (a == Smallest)
        return {VtkInt64Overflow, Smallest};
    return {VtkInt64Ok, a < 0 ? -a : a};
}

// Exact difference of two 64-bit values, which may need 65 bits.
__int128 Span(std::int64_t from, std::int64_t to) { return static_cast<__int128>(to) - from; }

} // namespace

int VtkInt64Add(uint32_t aLow, uint32_t aHigh, uint32_t bLow, uint32_t bHigh, uint32_t* low,
                uint32_t* high)
{
    return vtkint64::Deliver(Sum(Join(aLow, aHigh), Join(bLow, bHigh)), low, high);
}

int VtkInt64Subtract(uint32_t aLow, uint32_t aHigh, uint32_t bLow, uint32_t bHigh, uint32_t* low,
                     uint32_t* high)
{
    return vtkint64::Deliver(Difference(Join(aLow, aHigh), Join(bLow, bHigh)), low, high);
}

int VtkInt64Multiply(uint32_t aLow, uint32_t aHigh, uint32_t bLow, uint32_t bHigh, uint32_t* low,
                     uint32_t* high)
{
    return vtkint64::Deliver(Product(Join(aLow, aHigh), Join(bLow, bHigh)), low, high);
}

int VtkInt64Divide(uint32_t aLow, uint32_t aHigh, uint32_t bLow, uint32_t bHigh, uint32_t* low,
                   uint32_t* high)
{
    return vtkint64::Deliver(Quotient(Join(aLow, aHigh), Join(bLow, bHigh)), low, high);
}

int VtkInt64Abs(uint32_t aLow, uint32_t aHigh, uint32_t* low, uint32_t* high)
{
    return vtkint64::Deliver(Magnitude(Join(aLow, aHigh)), low, high);
}

int VtkInt64Compare(uint32_t aLow, uint32_t aHigh, uint32_t bLow, uint32_t bHigh)
{
    const std::int64_t a = Join(aLow, aHigh);
    const std::int64_t b = Join(bLow, bHigh);
    // Gives 1, 0 or -1. Subtracting b from a instead could overflow for values far apart.
    return (a > b) - (a < b);
}

int VtkInt64Equal(uint32_t aLow, uint32_t aHigh, uint32_t bLow, uint32_t bHigh)
{
    // Two values are equal exactly when both halves are, so no joining is needed.
    return aLow == bLow && aHigh == bHigh ? 1 : 0;
}

int VtkInt64Interpolate(uint32_t xLow, uint32_t xHigh, uint32_t x0Low, uint32_t x0High,
                        uint32_t x1Low, uint32_t x1High, float y0, float y1, float* result)
{
    const std::int64_t x0 = Join(x0Low, x0High);
    // Smallest to Largest spans 2^64 - 1, which only the 128-bit type holds.
    const __int128 span = Span(x0, Join(x1Low, x1High));
    // Leaves *result untouched when x0 and x1 coincide.
    if (span == 0)
        return VtkInt64DivideByZero;
    const double offset = static_cast<double>(Span(x0, Join(xLow, xHigh)));
    // With x0 = 10, x1 = 20, x = 15, y0 = 1 and y1 = 3 the offset is 5 and the span 10, so the
    // result is 1 + 5 * 2 / 10 = 2. An x outside x0..x1 is not refused: the line is simply
    // extended.
    if (result != nullptr)
        *result = static_cast<float>(y0 + offset * (double{y1} - y0) / static_cast<double>(span));
    return VtkInt64Ok;
}
