#pragma once
// VtkODInt64: stand-in for the maker's 64-bit integer library, a DLL that the
// program imports by ordinal only (it exports no names; see VtkODInt64.def).
//
// Values are signed 64-bit integers in two's complement. A value crosses the
// interface as two 32-bit halves, the low half first, then the high half;
// every operation that yields a value writes it through the same two out
// pointers, low then high. Texts are 8-bit and NUL-terminated. Every
// operation answers a 32-bit integer.
//
// Ordinal  Operation
//   100    VtkInt64ToDecimal      value as signed decimal text
//   101    VtkInt64ToBinary       value's bit pattern in binary
//   102    VtkInt64ToHex          value's bit pattern in hexadecimal
//   103    VtkInt64ToExponent     value in exponent form
//   104    VtkInt64FromDecimal    decimal text into the two halves
//   105    VtkInt64FromHex        hexadecimal text into the two halves
//   106    VtkInt64Add            a + b
//   107    VtkInt64Subtract       a - b
//   108    VtkInt64Multiply       a * b
//   109    VtkInt64TextAboveMax   decimal text check: above the largest value
//   110    VtkInt64TextBelowMin   decimal text check: below the smallest value
//   111    VtkInt64TextNotBelow   first decimal text >= second
//   112    VtkInt64TextNotAbove   first decimal text <= second
//   113    VtkInt64Divide         a / b, truncated toward zero
//   114    VtkInt64Abs            |a|
//   115    VtkInt64Compare        -1, 0 or 1 as a is below, equal to or above b
//   116    VtkInt64Interpolate    linear interpolation at a 64-bit abscissa
//   117    VtkInt64TextsNotAscending  first decimal text >= second (cut-off order)
//   120    VtkInt64Equal          a == b

#include <stdint.h>

#ifdef VTKODINT64_BUILD
#define VTKODINT64_API extern "C"
#else
#define VTKODINT64_API extern "C" __declspec(dllimport)
#endif

// Status answered by the conversions and the arithmetic.
enum : int {
    VtkInt64Ok = 0,
    // The result did not fit: arithmetic wraps around, a decimal text gives
    // the nearest end of the range, a hexadecimal text gives 0.
    VtkInt64Overflow = 1,
    VtkInt64DivideByZero = 2,
    // The text is not a number of the expected form; the value is 0.
    VtkInt64NotANumber = 3,
};

// Formatting (100-103): writes at most size - 1 characters and a NUL (nothing
// when size < 1) and answers the length of the whole text, so an answer of
// size or more means the text was cut.
// Decimal: "-9223372036854775808". Hexadecimal: "0x " and upper-case digits
// of the unsigned pattern ("0x FF"). Binary: the unsigned pattern without
// leading zeros ("0" for 0), a blank between groups of four digits counted
// from the right ("1 0000"). Exponent: six decimals and a signed two-digit
// exponent ("1.500000e+03").
VTKODINT64_API int VtkInt64ToDecimal(uint32_t low, uint32_t high, char* out, int size);
VTKODINT64_API int VtkInt64ToBinary(uint32_t low, uint32_t high, char* out, int size);
VTKODINT64_API int VtkInt64ToHex(uint32_t low, uint32_t high, char* out, int size);
VTKODINT64_API int VtkInt64ToExponent(uint32_t low, uint32_t high, char* out, int size);

// Parsing (104, 105) reads at most size characters of the text (fewer when
// it ends first). Blanks may stand before and after the number.
// Decimal: an optional '+' or '-' and one or more digits.
// Hexadecimal: an optional "0x" or "0X" and one to sixteen significant digits
// of either case, taken as the 64-bit pattern (sixteen F digits give -1).
VTKODINT64_API int VtkInt64FromDecimal(const char* text, int size, uint32_t* low, uint32_t* high);
VTKODINT64_API int VtkInt64FromHex(const char* text, int size, uint32_t* low, uint32_t* high);

// Range checks of a decimal text (109, 110), read as VtkInt64FromDecimal
// reads it; both answer 0 for a valid text. 109 answers 1 for a number above
// the largest value and for a text that is no number; 110 answers 1 for a
// number below the smallest value.
VTKODINT64_API int VtkInt64TextAboveMax(const char* text, int size);
VTKODINT64_API int VtkInt64TextBelowMin(const char* text, int size);

// Comparisons of two decimal texts (111, 112, 117), each read as
// VtkInt64FromDecimal reads it to its end: a number beyond the range counts
// as the nearest end, a text that is no number as 0. Answer 1 or 0.
VTKODINT64_API int VtkInt64TextNotBelow(const char* first, const char* second);
VTKODINT64_API int VtkInt64TextNotAbove(const char* first, const char* second);
VTKODINT64_API int VtkInt64TextsNotAscending(const char* first, const char* second);

// Arithmetic (106-108, 113, 114): the result through low and high; the
// answer is a status. Division by zero gives 0; the smallest value divided by
// -1 and the absolute value of the smallest value overflow to itself.
VTKODINT64_API int VtkInt64Add(uint32_t aLow, uint32_t aHigh, uint32_t bLow, uint32_t bHigh,
                               uint32_t* low, uint32_t* high);
VTKODINT64_API int VtkInt64Subtract(uint32_t aLow, uint32_t aHigh, uint32_t bLow, uint32_t bHigh,
                                    uint32_t* low, uint32_t* high);
VTKODINT64_API int VtkInt64Multiply(uint32_t aLow, uint32_t aHigh, uint32_t bLow, uint32_t bHigh,
                                    uint32_t* low, uint32_t* high);
VTKODINT64_API int VtkInt64Divide(uint32_t aLow, uint32_t aHigh, uint32_t bLow, uint32_t bHigh,
                                  uint32_t* low, uint32_t* high);
VTKODINT64_API int VtkInt64Abs(uint32_t aLow, uint32_t aHigh, uint32_t* low, uint32_t* high);

VTKODINT64_API int VtkInt64Compare(uint32_t aLow, uint32_t aHigh, uint32_t bLow, uint32_t bHigh);
VTKODINT64_API int VtkInt64Equal(uint32_t aLow, uint32_t aHigh, uint32_t bLow, uint32_t bHigh);

// 116: y0 + (x - x0) * (y1 - y0) / (x1 - x0) into *result, the differences
// of the 64-bit values taken exactly; VtkInt64DivideByZero and no result when
// x0 equals x1. The rotate attribute passes its value at maximum clockwise
// rotation as x0 with that angle as y0, and its value at maximum
// counter-clockwise rotation as x1 with minus that angle as y1.
VTKODINT64_API int VtkInt64Interpolate(uint32_t xLow, uint32_t xHigh, uint32_t x0Low,
                                       uint32_t x0High, uint32_t x1Low, uint32_t x1High, float y0,
                                       float y1, float* result);
