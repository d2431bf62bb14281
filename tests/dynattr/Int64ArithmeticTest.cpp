/*
 * Checks the 64-bit helpers with tables of values: each row is built with Big, passed through the
 * functions under test and compared with a literal. The text tests put one value through the
 * decimal, hex, binary and exponent forms. The interpolation tests read two answers, the return
 * value that says whether there is a result and the float written through the last argument.
 */
#include "dynattr/Int64Arithmetic.h"

#include "dynattr/AttrTestBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using testing_support::Big;

namespace {

TEST(Int64Texts, EachFormOfTheLibrary)
{
    // Sixteen groups of four ones. It has to outlive the table below, whose row for -1 keeps only
    // its c_str().
    const std::string minusOneBinary = [] {
        std::string text = "1111";
        for (int group = 1; group < 16; ++group)
            text += " 1111";
        return text;
    }();
    const struct {
        std::int64_t Value;
        const char* Decimal;
        const char* Hex;
        // Null skips the binary check for that row.
        const char* Binary;
        const char* Exponent;
    } cases[] = {
        {0, "0", "0x 0", "0", "0.000000e+00"},
        {5, "5", "0x 5", "101", "5.000000e+00"},
        {16, "16", "0x 10", "1 0000", "1.600000e+01"},
        {255, "255", "0x FF", "1111 1111", "2.550000e+02"},
        {1500, "1500", "0x 5DC", "101 1101 1100", "1.500000e+03"},
        {-1, "-1", "0x FFFFFFFFFFFFFFFF", minusOneBinary.c_str(), "-1.000000e+00"},
        {INT64_MIN, "-9223372036854775808", "0x 8000000000000000", nullptr, "-9.223372e+18"},
    };
    for (const auto& c : cases) {
        const TInt64Value value = Big(c.Value);
        EXPECT_EQ(Int64ToDecimalText(value), c.Decimal) << c.Value;
        EXPECT_EQ(Int64ToHexText(value), c.Hex) << c.Value;
        if (c.Binary != nullptr) {
            EXPECT_EQ(Int64ToBinaryText(value), c.Binary) << c.Value;
        }
        EXPECT_EQ(Int64ToExponentText(value), c.Exponent) << c.Value;
    }
    // The longest text (64 binary digits and 15 blanks) fits the buffer.
    EXPECT_EQ(Int64ToBinaryText(Big(INT64_MIN)).size(), 79u);
}

TEST(Int64Interpolation, AlongTheLineThroughBothPoints)
{
    // Rotate from 90 degrees at 100 to -90 at 0, and a span spanStart beyond the
    // float's precision.
    const TInt64Value spanStart = Big(std::int64_t{1} << 40);
    // X = 50 lies halfway from 100 to 0, so 90 + 0.5 * -180 = 0. X = -10 lies at 1.1 of the way
    // and gives 90 - 198 = -108: the line goes on past its ends and is not clamped. In the last
    // row a float cannot tell the three abscissas apart, so the differences must be taken in 64
    // bits.
    const struct {
        TInt64Value X;
        TInt64Value X0;
        TInt64Value X1;
        float Y0;
        float Y1;
        float Result;
    } cases[] = {
        {Big(50), Big(100), Big(0), 90.0F, -90.0F, 0.0F},
        {Big(100), Big(100), Big(0), 90.0F, -90.0F, 90.0F},
        {Big(0), Big(100), Big(0), 90.0F, -90.0F, -90.0F},
        {Big(-10), Big(100), Big(0), 90.0F, -90.0F, -108.0F},
        {AddInt64(spanStart, Big(1)), spanStart, AddInt64(spanStart, Big(2)), 0.0F, 10.0F, 5.0F},
    };
    for (const auto& c : cases) {
        // No row expects -1, so a result that was never written fails.
        float result = -1.0F;
        EXPECT_TRUE(InterpolateInt64(c.X, c.X0, c.X1, c.Y0, c.Y1, result));
        EXPECT_FLOAT_EQ(result, c.Result) << c.Y0 << " to " << c.Y1;
    }
}

TEST(Int64Interpolation, EqualAbscissasGiveNoResult)
{
    // With X0 equal to X1 the slope would divide by zero. The marker 7 shows that the output stays
    // untouched.
    float result = 7.0F;
    EXPECT_FALSE(InterpolateInt64(Big(3), Big(5), Big(5), 0.0F, 1.0F, result));
    EXPECT_EQ(result, 7.0F);
}

} // namespace
