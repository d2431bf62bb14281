#pragma once
// 64-bit integer arithmetic of the attributes and the run-time sweeps,
// through the 64-bit integer library (signed two's complement values).

#include "foundation/text/Int64Value.h"

#include <cstdint>
#include <string>

// -1, 0 or 1 as a is below, equal to or above b.
int CompareInt64(const TInt64Value& a, const TInt64Value& b);
// Each wraps around on overflow; a division by zero gives 0.
TInt64Value AddInt64(const TInt64Value& a, const TInt64Value& b);
TInt64Value SubtractInt64(const TInt64Value& a, const TInt64Value& b);
TInt64Value MultiplyInt64(const TInt64Value& a, const TInt64Value& b);
TInt64Value DivideInt64(const TInt64Value& a, const TInt64Value& b);
TInt64Value AbsInt64(const TInt64Value& a);
// The value of an int, sign-extended.
TInt64Value Int64FromInt(int value);

// The library's text forms, cut to its 255-byte buffer (254 characters):
// signed decimal ("-12"), hexadecimal of the bit pattern ("0x FF"), binary
// of the bit pattern in groups of four ("1 0000"), exponent form
// ("1.500000e+03").
std::string Int64ToDecimalText(const TInt64Value& value);
std::string Int64ToHexText(const TInt64Value& value);
std::string Int64ToBinaryText(const TInt64Value& value);
std::string Int64ToExponentText(const TInt64Value& value);
// A 64-bit element of a table (two words, the low first) in a display
// format: 1 hexadecimal, 2 binary, any other decimal.
std::string Int64FormatText(std::uint32_t low, std::uint32_t high, int format);

// y0 + (x - x0) * (y1 - y0) / (x1 - x0) into result, the differences of the
// 64-bit values taken exactly; false, result unchanged, when x0 equals x1.
bool InterpolateInt64(const TInt64Value& x, const TInt64Value& x0, const TInt64Value& x1, float y0,
                      float y1, float& result);
