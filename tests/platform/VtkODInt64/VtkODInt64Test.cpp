/*
 * Tests a DLL of signed 64-bit operations whose callers pass each value as two unsigned 32-bit
 * halves, low half first. Low and High split a value for a call and Joined puts the answer
 * together again, so the tables can hold ordinary 64-bit numbers. One group of tests reaches the
 * operations by ordinal and checks that each number leads to the right one; the rest call the
 * functions directly and cover the edge cases. Output halves are often filled with a marker first,
 * so that an operation which writes nothing is noticed.
 */
#include "platform/VtkODInt64/VtkODInt64.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

// Min and Max need the min and max macros of windows.h kept out, as NOMINMAX does.
constexpr std::int64_t Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
// The smallest positive value with a non-zero high half. Values around it show whether a carry, a
// borrow or a comparison passes correctly between the halves.
constexpr std::int64_t TwoTo32 = std::int64_t{1} << 32;

// The conversion keeps the value modulo 2^32, so Low(-4) is 0xFFFFFFFC.
std::uint32_t Low(std::int64_t value) { return static_cast<std::uint32_t>(value); }
// Goes through the unsigned type so that the shift brings in zeros for negative values too:
// High(-4) is 0xFFFFFFFF and High(Min) is 0x80000000.
std::uint32_t High(std::int64_t value)
{
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(value) >> 32);
}
// The inverse of Low and High: halves 5 and 1 give 4294967301, and 0xFFFFFFFC with 0xFFFFFFFF
// gives -4. The high half is widened before the shift, which a 32-bit type could not take.
std::int64_t Joined(std::uint32_t low, std::uint32_t high)
{
    return static_cast<std::int64_t>((std::uint64_t{high} << 32) | low);
}

using Parser = int (*)(const char*, int, uint32_t*, uint32_t*);
using Formatter = int (*)(uint32_t, uint32_t, char*, int);
using Operation = int (*)(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t*, uint32_t*);
using TextComparison = int (*)(const char*, const char*);

// Size is the length handed to the parser and may differ from the real length of Text, which may
// be null. Value is expected in the output halves even when Status reports a failure.
struct ParseCase {
    const char* Text;
    int Size;
    int Status;
    std::int64_t Value;
};

void ExpectParses(Parser parse, const ParseCase& c)
{
    // The marker proves that failures write their result as well: a parser that left the halves
    // alone on "12a" would not give the expected 0.
    std::uint32_t low = 0xDEADBEEF, high = 0xDEADBEEF;
    EXPECT_EQ(c.Status, parse(c.Text, c.Size, &low, &high)) << c.Text;
    EXPECT_EQ(c.Value, Joined(low, high)) << c.Text;
}

// Does not load the DLL or take a reference to it; the direct calls in the other tests make the
// program import it.
HMODULE Library() { return GetModuleHandleA("VtkODInt64.dll"); }

// An operation of the library as the maker's callers reach it: by ordinal.
template <class Function>
Function ByOrdinal(int ordinal)
{
    // MAKEINTRESOURCEA packs the number into the name argument, which GetProcAddress then reads as
    // an ordinal.
    const FARPROC address = GetProcAddress(Library(), MAKEINTRESOURCEA(ordinal));
    EXPECT_NE(nullptr, address) << ordinal;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(address));
}

TEST(VtkODInt64Test, ExportsNoNames)
{
    const char* const names[] = {
        "VtkInt64ToDecimal",    "VtkInt64ToBinary",     "VtkInt64ToHex",
        "VtkInt64ToExponent",   "VtkInt64FromDecimal",  "VtkInt64FromHex",
        "VtkInt64Add",          "VtkInt64Subtract",     "VtkInt64Multiply",
        "VtkInt64TextAboveMax", "VtkInt64TextBelowMin", "VtkInt64TextNotBelow",
        "VtkInt64TextNotAbove", "VtkInt64Divide",       "VtkInt64Abs",
        "VtkInt64Compare",      "VtkInt64Interpolate",  "VtkInt64TextsNotAscending",
        "VtkInt64Equal"};
    // Has to hold before the loop, because a null result for a name means something only if the
    // module is there.
    ASSERT_NE(nullptr, Library());
    for (const char* name : names)
        EXPECT_EQ(nullptr, reinterpret_cast<void*>(GetProcAddress(Library(), name))) << name;
}

// Uses inputs whose results mostly differ from operation to operation, so that two swapped
// ordinals show up. The edge cases of the operations are left to the tests below.
TEST(VtkODInt64Test, EachOrdinalIsItsOperation)
{
    struct FormatCase {
        int Ordinal;
        const char* Text;
    };
    for (const FormatCase& c : {FormatCase{100, "255"}, FormatCase{101, "1111 1111"},
                                FormatCase{102, "0x FF"}, FormatCase{103, "2.550000e+02"}}) {
        // Starts empty, so an operation that writes nothing fails the comparison.
        char text[64] = "";
        ByOrdinal<Formatter>(c.Ordinal)(255, 0, text, sizeof text);
        EXPECT_STREQ(c.Text, text) << c.Ordinal;
    }

    struct ParseOrdinalCase {
        int Ordinal;
        const char* Text;
        std::uint32_t Low;
    };
    for (const ParseOrdinalCase& c :
         {ParseOrdinalCase{104, "12", 12}, ParseOrdinalCase{105, "1F", 31}}) {
        // The high half starts at 1 and has to come back as 0, which shows that both halves are
        // written. Both texts are two characters long, hence the fixed size of 2 in the call.
        std::uint32_t low = 0, high = 1;
        ByOrdinal<Parser>(c.Ordinal)(c.Text, 2, &low, &high);
        EXPECT_EQ(c.Low, low) << c.Ordinal;
        EXPECT_EQ(0u, high) << c.Ordinal;
    }

    struct OperationCase {
        int Ordinal;
        std::uint32_t Result;
    };
    // 7 and 2 give a different answer for each operation: sum 9, difference 5, product 14 and
    // quotient 3.
    for (const OperationCase& c : {OperationCase{106, 9}, OperationCase{107, 5},
                                   OperationCase{108, 14}, OperationCase{113, 3}}) {
        std::uint32_t low = 0, high = 1;
        ByOrdinal<Operation>(c.Ordinal)(7, 0, 2, 0, &low, &high);
        EXPECT_EQ(c.Result, low) << c.Ordinal;
    }

    using RangeCheck = int (*)(const char*, int);
    // The two texts lie one above Max and one below Min. Ordinal 109 answers 1 just for the first
    // and 110 just for the second, which tells the two checks apart.
    EXPECT_EQ(1, ByOrdinal<RangeCheck>(109)("9223372036854775808", 19));
    EXPECT_EQ(0, ByOrdinal<RangeCheck>(109)("-9223372036854775809", 20));
    EXPECT_EQ(0, ByOrdinal<RangeCheck>(110)("9223372036854775808", 19));
    EXPECT_EQ(1, ByOrdinal<RangeCheck>(110)("-9223372036854775809", 20));

    struct TextOrderCase {
        int Ordinal;
        int TwoOne, OneTwo;
    };
    // Asking in both orders gives the direction of each comparison. 111 and 117 answer alike here,
    // and 112 the other way round.
    for (const TextOrderCase& c :
         {TextOrderCase{111, 1, 0}, TextOrderCase{112, 0, 1}, TextOrderCase{117, 1, 0}}) {
        EXPECT_EQ(c.TwoOne, ByOrdinal<TextComparison>(c.Ordinal)("2", "1")) << c.Ordinal;
        EXPECT_EQ(c.OneTwo, ByOrdinal<TextComparison>(c.Ordinal)("1", "2")) << c.Ordinal;
    }

    using Unary = int (*)(uint32_t, uint32_t, uint32_t*, uint32_t*);
    std::uint32_t low = 0, high = 0;
    ByOrdinal<Unary>(114)(Low(-4), High(-4), &low, &high);
    EXPECT_EQ(4, Joined(low, high));

    using Comparison = int (*)(uint32_t, uint32_t, uint32_t, uint32_t);
    // 115 answers an order and 120 an equality. The pair 7 and 7 shows that 120 does not simply
    // answer 0.
    EXPECT_EQ(1, ByOrdinal<Comparison>(115)(7, 0, 2, 0));
    EXPECT_EQ(0, ByOrdinal<Comparison>(120)(7, 0, 2, 0));
    EXPECT_EQ(1, ByOrdinal<Comparison>(120)(7, 0, 7, 0));

    using Interpolation =
        int (*)(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, float, float, float*);
    float y = 0.0f;
    // 5 lies halfway between 0 and 10, so y is halfway between 0 and 100. 50 is exact as a float,
    // so plain equality will do.
    ByOrdinal<Interpolation>(116)(5, 0, 0, 0, 10, 0, 0.0f, 100.0f, &y);
    EXPECT_EQ(50.0f, y);
}

TEST(VtkODInt64Test, ParsesDecimalTexts)
{
    // Reading stops at Size or at the terminator, whichever comes first: "12345" with size 3 gives
    // 123 and with size 40 gives 12345. Spaces may surround the number but not follow the sign or
    // split the digits. Leading zeros do not count towards an overflow. A value out of range is
    // clamped to Max or Min, and a text that is no number gives 0.
    const ParseCase cases[] = {
        {"0", 1, VtkInt64Ok, 0},
        {"123", 3, VtkInt64Ok, 123},
        {"-123", 4, VtkInt64Ok, -123},
        {"+42", 3, VtkInt64Ok, 42},
        {"  77  ", 6, VtkInt64Ok, 77},
        {"4294967301", 10, VtkInt64Ok, TwoTo32 + 5},
        {"-1", 2, VtkInt64Ok, -1},
        {"000000000000000000000000001", 27, VtkInt64Ok, 1},
        {"9223372036854775807", 19, VtkInt64Ok, Max},
        {"-9223372036854775808", 20, VtkInt64Ok, Min},
        {"9223372036854775808", 19, VtkInt64Overflow, Max},
        {"-9223372036854775809", 20, VtkInt64Overflow, Min},
        {"99999999999999999999999", 23, VtkInt64Overflow, Max},
        {"12345", 3, VtkInt64Ok, 123},
        {"12345", 40, VtkInt64Ok, 12345},
        {"12345", 0, VtkInt64NotANumber, 0},
        {"", 0, VtkInt64NotANumber, 0},
        {"   ", 3, VtkInt64NotANumber, 0},
        {"-", 1, VtkInt64NotANumber, 0},
        {"12a", 3, VtkInt64NotANumber, 0},
        {"1 2", 3, VtkInt64NotANumber, 0},
        {"- 5", 3, VtkInt64NotANumber, 0},
        {"0x10", 4, VtkInt64NotANumber, 0},
        {nullptr, 5, VtkInt64NotANumber, 0},
    };
    for (const ParseCase& c : cases)
        ExpectParses(VtkInt64FromDecimal, c);
}

TEST(VtkODInt64Test, ParsesHexTextsAsBitPatterns)
{
    // The digits fill the 64 bits directly, so sixteen F digits give -1 and no sign is accepted.
    // The prefix is optional, but digits have to follow it at once. A seventeenth significant
    // digit overflows and gives 0, unlike the decimal parser, which clamps. "0xFF" with size 3 is
    // read as "0xF", so 15.
    const ParseCase cases[] = {
        {"0xFF", 4, VtkInt64Ok, 255},
        {"0XfF", 4, VtkInt64Ok, 255},
        {"ff", 2, VtkInt64Ok, 255},
        {" 0x1F ", 6, VtkInt64Ok, 31},
        {"0x100000005", 11, VtkInt64Ok, TwoTo32 + 5},
        {"0xFFFFFFFFFFFFFFFF", 18, VtkInt64Ok, -1},
        {"0x8000000000000000", 18, VtkInt64Ok, Min},
        {"0x00000000000000000001", 22, VtkInt64Ok, 1},
        {"0x10000000000000000", 19, VtkInt64Overflow, 0},
        {"0x", 2, VtkInt64NotANumber, 0},
        {"0xG", 3, VtkInt64NotANumber, 0},
        {"0x 1F", 5, VtkInt64NotANumber, 0},
        {"-0x1", 4, VtkInt64NotANumber, 0},
        {"0xFF", 3, VtkInt64Ok, 15},
    };
    for (const ParseCase& c : cases)
        ExpectParses(VtkInt64FromHex, c);
}

TEST(VtkODInt64Test, RangeChecksAnswerZeroForValidTexts)
{
    struct Case {
        const char* Text;
        int Size;
        int AboveMax, BelowMin;
    };
    // The 20-digit text is cut by its size of 19 to exactly Max and so is in range. A text that is
    // no number, or is empty, counts as above the maximum but not as below the minimum.
    const Case cases[] = {
        {"0", 1, 0, 0},
        {"9223372036854775807", 19, 0, 0},
        {"9223372036854775808", 19, 1, 0},
        {"-9223372036854775808", 20, 0, 0},
        {"-9223372036854775809", 20, 0, 1},
        {"92233720368547758070", 19, 0, 0},
        {"abc", 3, 1, 0},
        {"", 0, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.AboveMax, VtkInt64TextAboveMax(c.Text, c.Size)) << c.Text;
        EXPECT_EQ(c.BelowMin, VtkInt64TextBelowMin(c.Text, c.Size)) << c.Text;
    }
}

TEST(VtkODInt64Test, ComparesDecimalTexts)
{
    struct Case {
        const char* First;
        const char* Second;
        int NotBelow, NotAbove;
    };
    // The answers agree with comparing the parsed values: the twenty nines clamp to Max and so
    // equal it, and "abc" counts as 0. 4294967296 against 4294967295 has the smaller low half, so
    // comparing low halves alone would get it wrong.
    const Case cases[] = {
        {"1", "2", 0, 1},
        {"2", "1", 1, 0},
        {"5", "5", 1, 1},
        {"9000000000", "1", 1, 0},
        {"-9223372036854775808", "9223372036854775807", 0, 1},
        {"4294967296", "4294967295", 1, 0},
        {"99999999999999999999", "9223372036854775807", 1, 1},
        {"abc", "0", 1, 1},
    };
    // Both functions have to give the same answers, so they share one expected column.
    const TextComparison notBelow[] = {VtkInt64TextNotBelow, VtkInt64TextsNotAscending};
    for (const Case& c : cases) {
        for (TextComparison compare : notBelow)
            EXPECT_EQ(c.NotBelow, compare(c.First, c.Second)) << c.First << " " << c.Second;
        EXPECT_EQ(c.NotAbove, VtkInt64TextNotAbove(c.First, c.Second))
            << c.First << " " << c.Second;
    }
}

std::string Formatted(Formatter format, std::int64_t value)
{
    // The longest text is the binary form of a 64-digit value, 64 digits and 15 spaces, so nothing
    // is cut here and the returned length has to equal the text's length without its terminator.
    char text[256];
    const int length = format(Low(value), High(value), text, sizeof text);
    EXPECT_EQ(std::string(text).size(), static_cast<std::size_t>(length));
    return text;
}

TEST(VtkODInt64Test, FormatsDecimalHexBinaryAndExponent)
{
    struct Case {
        std::int64_t Value;
        const char* Decimal;
        const char* Hex;
        const char* Binary;
        const char* Exponent;
    };
    // Decimal and exponent forms show the signed value, hex and binary its bit pattern, so -1
    // becomes sixteen F digits. Binary digits are grouped in fours from the right without leading
    // zeros: 16 is "1 0000". The exponent form keeps six decimals, so 4294967301 becomes
    // 4.294967e+09.
    const Case cases[] = {
        {0, "0", "0x 0", "0", "0.000000e+00"},
        {5, "5", "0x 5", "101", "5.000000e+00"},
        {15, "15", "0x F", "1111", "1.500000e+01"},
        {16, "16", "0x 10", "1 0000", "1.600000e+01"},
        {255, "255", "0x FF", "1111 1111", "2.550000e+02"},
        {TwoTo32 + 5, "4294967301", "0x 100000005", "1 0000 0000 0000 0000 0000 0000 0000 0101",
         "4.294967e+09"},
        {-1, "-1", "0x FFFFFFFFFFFFFFFF",
         "1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111",
         "-1.000000e+00"},
        {Max, "9223372036854775807", "0x 7FFFFFFFFFFFFFFF",
         "111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111",
         "9.223372e+18"},
        {Min, "-9223372036854775808", "0x 8000000000000000",
         "1000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000",
         "-9.223372e+18"},
    };
    for (const Case& c : cases) {
        // Formatted returns a std::string, so the characters are compared and not the pointers.
        EXPECT_EQ(c.Decimal, Formatted(VtkInt64ToDecimal, c.Value));
        EXPECT_EQ(c.Hex, Formatted(VtkInt64ToHex, c.Value));
        EXPECT_EQ(c.Binary, Formatted(VtkInt64ToBinary, c.Value));
        EXPECT_EQ(c.Exponent, Formatted(VtkInt64ToExponent, c.Value));
    }
}

TEST(VtkODInt64Test, FormattingCutsTheTextToTheBufferAndAnswersItsWholeLength)
{
    struct Case {
        int Size;
        const char* Written;
    };
    // The text of Min has 20 characters and needs 21 bytes with its terminator. A size of 20 loses
    // the last digit, 5 leaves "-922" and 1 leaves just the terminator. With a size of 0 or less
    // the buffer is not written at all.
    const Case cases[] = {{21, "-9223372036854775808"},
                          {20, "-922337203685477580"},
                          {5, "-922"},
                          {1, ""},
                          {0, "untouched"},
                          {-3, "untouched"}};
    for (const Case& c : cases) {
        char text[32] = "untouched";
        // The answer stays 20 whatever the size, so a caller can detect a cut text by an answer
        // not below its buffer size.
        EXPECT_EQ(20, VtkInt64ToDecimal(Low(Min), High(Min), text, c.Size)) << c.Size;
        EXPECT_STREQ(c.Written, text) << c.Size;
    }
}

TEST(VtkODInt64Test, ArithmeticReportsOverflowAndDivisionByZero)
{
    struct Case {
        const char* Name;
        Operation Apply;
        std::int64_t A, B;
        int Status;
        std::int64_t Result;
    };
    // An overflowing result is reported but still stored, wrapped to 64 bits: Max + 1 gives Min,
    // and Max * 2 gives -2. Quotients are cut towards zero, so -7 / 2 is -3. Min / -1 would be
    // 2^63, one more than Max, and counts as an overflow. Division by zero stores 0. 0xFFFFFFFF +
    // 1 and 2^32 - 1 test the carry and the borrow between the halves.
    const Case cases[] = {
        {"add", VtkInt64Add, 1, 2, VtkInt64Ok, 3},
        {"add", VtkInt64Add, 0xFFFFFFFF, 1, VtkInt64Ok, TwoTo32},
        {"add", VtkInt64Add, -5, 5, VtkInt64Ok, 0},
        {"add", VtkInt64Add, Max, 1, VtkInt64Overflow, Min},
        {"add", VtkInt64Add, Min, -1, VtkInt64Overflow, Max},
        {"subtract", VtkInt64Subtract, 0, 1, VtkInt64Ok, -1},
        {"subtract", VtkInt64Subtract, TwoTo32, 1, VtkInt64Ok, 0xFFFFFFFF},
        {"subtract", VtkInt64Subtract, Min, 1, VtkInt64Overflow, Max},
        {"subtract", VtkInt64Subtract, Max, -1, VtkInt64Overflow, Min},
        {"multiply", VtkInt64Multiply, 3, -4, VtkInt64Ok, -12},
        {"multiply", VtkInt64Multiply, -TwoTo32, TwoTo32 / 2, VtkInt64Ok, Min},
        {"multiply", VtkInt64Multiply, TwoTo32, TwoTo32 / 2, VtkInt64Overflow, Min},
        {"multiply", VtkInt64Multiply, Max, 2, VtkInt64Overflow, -2},
        {"divide", VtkInt64Divide, 7, 2, VtkInt64Ok, 3},
        {"divide", VtkInt64Divide, -7, 2, VtkInt64Ok, -3},
        {"divide", VtkInt64Divide, TwoTo32 * 256, 256, VtkInt64Ok, TwoTo32},
        {"divide", VtkInt64Divide, Min, -1, VtkInt64Overflow, Min},
        {"divide", VtkInt64Divide, 42, 0, VtkInt64DivideByZero, 0},
    };
    for (const Case& c : cases) {
        std::uint32_t low = 0xDEADBEEF, high = 0xDEADBEEF;
        EXPECT_EQ(c.Status, c.Apply(Low(c.A), High(c.A), Low(c.B), High(c.B), &low, &high))
            << c.Name << " " << c.A << " " << c.B;
        EXPECT_EQ(c.Result, Joined(low, high)) << c.Name << " " << c.A << " " << c.B;
    }
}

TEST(VtkODInt64Test, AbsoluteValue)
{
    struct Case {
        std::int64_t Value;
        int Status;
        std::int64_t Result;
    };
    // Min has no positive counterpart in 64 bits, so it comes back unchanged with the overflow
    // status, whereas -Max still fits.
    const Case cases[] = {{-5, VtkInt64Ok, 5},
                          {5, VtkInt64Ok, 5},
                          {Max, VtkInt64Ok, Max},
                          {-Max, VtkInt64Ok, Max},
                          {Min, VtkInt64Overflow, Min}};
    for (const Case& c : cases) {
        std::uint32_t low = 0, high = 0;
        EXPECT_EQ(c.Status, VtkInt64Abs(Low(c.Value), High(c.Value), &low, &high)) << c.Value;
        EXPECT_EQ(c.Result, Joined(low, high)) << c.Value;
    }
}

TEST(VtkODInt64Test, ComparesSignedValuesAcrossBothHalves)
{
    struct Case {
        std::int64_t A, B;
        int Order, Equal;
    };
    // clang-format off
    const Case cases[] = {
        {1, 2, -1, 0},
        {2, 1, 1, 0},
        {7, 7, 0, 1},
        {TwoTo32, 0xFFFFFFFF, 1, 0},
        {-1, 0, -1, 0},
        {Min, Max, -1, 0},
        {TwoTo32 + 1, 1, 1, 0},
        {Min, Min, 0, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(c.Order, VtkInt64Compare(Low(c.A), High(c.A), Low(c.B), High(c.B)))
            << c.A << " " << c.B;
        EXPECT_EQ(c.Equal, VtkInt64Equal(Low(c.A), High(c.A), Low(c.B), High(c.B)))
            << c.A << " " << c.B;
    }
}

TEST(VtkODInt64Test, InterpolatesLinearlyBetweenTwoValues)
{
    struct Case {
        std::int64_t X, X0, X1;
        float Y0, Y1;
        float Result;
    };
    // The result is Y0 + (X - X0) * (Y1 - Y0) / (X1 - X0). X is not limited to the ends: 150 on 0
    // to 100 gives 90 - 1.5 * 180 = -180. From Min to Max the distance is 2^64 - 1, which a signed
    // 64-bit difference cannot hold.
    const Case cases[] = {
        {5, 0, 10, 0.0f, 100.0f, 50.0f},
        // Rotation from +90 degrees at 0 to -90 degrees at 100.
        {50, 0, 100, 90.0f, -90.0f, 0.0f},
        {0, 0, 100, 90.0f, -90.0f, 90.0f},
        {100, 0, 100, 90.0f, -90.0f, -90.0f},
        {150, 0, 100, 90.0f, -90.0f, -180.0f},
        {0, Min, Max, 0.0f, 1.0f, 0.5f},
        {TwoTo32 * 3, TwoTo32 * 2, TwoTo32 * 4, 10.0f, 20.0f, 15.0f},
    };
    for (const Case& c : cases) {
        // -1 is no expected result, so an untouched output is noticed.
        float result = -1.0f;
        EXPECT_EQ(VtkInt64Ok,
                  VtkInt64Interpolate(Low(c.X), High(c.X), Low(c.X0), High(c.X0), Low(c.X1),
                                      High(c.X1), c.Y0, c.Y1, &result));
        // Allows a few units in the last place for rounding.
        EXPECT_FLOAT_EQ(c.Result, result) << c.X;
    }
}

TEST(VtkODInt64Test, InterpolationBetweenEqualEndsGivesNoResult)
{
    float result = 7.0f;
    // Both ends are 2^32 + 3, so the divisor would be 0. Unlike the integer division, which stores
    // 0, this leaves the output as it was.
    EXPECT_EQ(VtkInt64DivideByZero, VtkInt64Interpolate(5, 0, 3, 1, 3, 1, 0.0f, 1.0f, &result));
    EXPECT_EQ(7.0f, result);
}

} // namespace
