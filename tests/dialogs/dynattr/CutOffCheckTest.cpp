// The order rule of the cut-offs: floats while they tell the ints apart,
// ints beyond, and the form a 64-bit cut-off must have.

#include "dialogs/dynattr/CutOffCheck.h"

#include <gtest/gtest.h>

namespace {

struct OrderCase {
    float LeftFloat;
    int LeftInt;
    float RightFloat;
    int RightInt;
    bool NotAscending;
};

TEST(CutOffOrder, FloatsDecideOnlyWhileBothIntsAreExactFloats)
{
    const OrderCase cases[] = {
        {10.0F, 10, 10.0F, 10, true},
        {10.0F, 10, 20.0F, 20, false},
        {1.5F, 1, 1.25F, 1, true},
        {1.25F, 1, 1.5F, 1, false},
        {-1.5F, -1, -1.25F, -1, false},
        // Consecutive ints above the exact range share floats.
        {16777217.0F, 16777217, 16777218.0F, 16777218, false},
        {20000000.0F, 20000000, 20000001.0F, 20000001, false},
        {20000001.0F, 20000001, 20000000.0F, 20000000, true},
        // Below the exact range on the negative side as well: their floats
        // are equal, the ints rise.
        {-20000000.0F, -20000000, -19999999.0F, -19999999, false},
        {-19999999.0F, -19999999, -20000000.0F, -20000000, true},
        // One end beyond the range: the ints decide.
        {16777215.0F, 16777215, 16777216.0F, 16777216, false},
        {-16777216.0F, -16777216, -16777215.0F, -16777215, false},
    };
    for (const OrderCase& c : cases)
        EXPECT_EQ(CutOffsNotAscending(c.LeftFloat, c.LeftInt, c.RightFloat, c.RightInt),
                  c.NotAscending)
            << c.LeftInt << " then " << c.RightInt;
}

TEST(CutOffOrder, Int64TextMustBeADecimalInteger)
{
    const std::pair<const char*, bool> cases[] = {
        {"0", true},       {"-5", true},   {" 12 ", true}, {"9223372036854775808", true},
        {"", false},       {"   ", false}, {"-", false},   {"abc", false},
        {"1e39", false},   {"1.5", false}, {"--1", false}, {"12a", false},
        {"0x10", false},   {"+3", false},
    };
    for (const auto& [text, integer] : cases)
        EXPECT_EQ(IsInt64IntegerText(text), integer) << '"' << text << '"';
}

} // namespace
