/*
 * Adapts 64-bit values to a library that takes each number as two 32-bit words and returns results
 * through pointers. Arithmetic goes through Apply and text through Format. The library wants the
 * low word first while the TInt64Value constructor takes the high word first, so the order swaps
 * on the way back.
 */
#include "dynattr/Int64Arithmetic.h"

#include "platform/VtkODInt64/VtkODInt64.h"

namespace {

using TBinary = int (*)(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t*, uint32_t*);
using TFormat = int (*)(uint32_t, uint32_t, char*, int);

// The size of the library's text buffer.
constexpr int TextBufferSize = 255;

// The operation's return code is not passed on; the result words start at zero, so an operation
// that stores nothing yields 0.
TInt64Value Apply(TBinary operation, const TInt64Value& a, const TInt64Value& b)
{
    uint32_t low = 0;
    uint32_t high = 0;
    operation(a.Low, a.High, b.Low, b.High, &low, &high);
    return TInt64Value(high, low);
}

std::string Format(TFormat format, const TInt64Value& value)
{
    // Zero-filled, so the text is empty if the library writes nothing.
    char text[TextBufferSize] = {};
    format(value.Low, value.High, text, TextBufferSize);
    return text;
}

} // namespace

int CompareInt64(const TInt64Value& a, const TInt64Value& b)
{
    return VtkInt64Compare(a.Low, a.High, b.Low, b.High);
}

TInt64Value AddInt64(const TInt64Value& a, const TInt64Value& b)
{
    return Apply(VtkInt64Add, a, b);
}

TInt64Value SubtractInt64(const TInt64Value& a, const TInt64Value& b)
{
    return Apply(VtkInt64Subtract, a, b);
}

TInt64Value MultiplyInt64(const TInt64Value& a, const TInt64Value& b)
{
    return Apply(VtkInt64Multiply, a, b);
}

TInt64Value DivideInt64(const TInt64Value& a, const TInt64Value& b)
{
    return Apply(VtkInt64Divide, a, b);
}

TInt64Value AbsInt64(const TInt64Value& a)
{
    uint32_t low = 0;
    uint32_t high = 0;
    VtkInt64Abs(a.Low, a.High, &low, &high);
    return TInt64Value(high, low);
}

TInt64Value Int64FromInt(int value)
{
    // The high word repeats the sign: -2 becomes high 0xFFFFFFFF, low 0xFFFFFFFE, and 5 becomes
    // high 0, low 5.
    return TInt64Value(value < 0 ? 0xFFFFFFFFu : 0u, static_cast<std::uint32_t>(value));
}

std::string Int64ToDecimalText(const TInt64Value& value)
{
    return Format(VtkInt64ToDecimal, value);
}

std::string Int64ToHexText(const TInt64Value& value) { return Format(VtkInt64ToHex, value); }

std::string Int64ToBinaryText(const TInt64Value& value) { return Format(VtkInt64ToBinary, value); }

std::string Int64ToExponentText(const TInt64Value& value)
{
    return Format(VtkInt64ToExponent, value);
}

bool InterpolateInt64(const TInt64Value& x, const TInt64Value& x0, const TInt64Value& x1, float y0,
                      float y1, float& result)
{
    // A local takes the library's output, so the caller's result changes only on success. With x
    // 15 between 10 and 20, and y from 0 to 100, it is 50.
    float interpolated = 0.0F;
    if (VtkInt64Interpolate(x.Low, x.High, x0.Low, x0.High, x1.Low, x1.High, y0, y1, &interpolated)
        != VtkInt64Ok)
        return false;
    result = interpolated;
    return true;
}

std::string Int64FormatText(std::uint32_t low, std::uint32_t high, int format)
{
    const TInt64Value value(high, low);
    // For low 0xFF and high 0, format 1 gives "0x FF", 2 gives "1111 1111" and others give "255".
    switch (format) {
        case 1:
            return Int64ToHexText(value);
        case 2:
            return Int64ToBinaryText(value);
        default:
            return Int64ToDecimalText(value);
    }
}
