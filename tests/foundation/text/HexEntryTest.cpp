// Hexadecimal entries: only "0x" or "0X" and hex digits, nothing else, and
// a 32-bit entry's digits taken as a signed pattern.

#include "foundation/text/HexEntry.h"

#include <gtest/gtest.h>

#include <optional>

TEST(HexEntry, ReadsOnlyWholeEntriesOfAtMostEightDigits)
{
    struct Case {
        const char* Text;
        std::optional<std::int32_t> Value;
    };
    const Case cases[] = {
        {"0x10", 16},
        {"0X1f", 31},
        {"0xFFFFFFFF", -1},
        {"0x80000000", INT32_MIN},
        {"0x7fffffff", INT32_MAX},
        {"0x000000001", 1},
        {"0x0", 0},
        {"0x", std::nullopt},
        {"0x1G", std::nullopt},
        {"10x5", std::nullopt},
        {" 0x5", std::nullopt},
        {"0x5 ", std::nullopt},
        {"-0x5", std::nullopt},
        {"0x100000000", std::nullopt},
        {"16", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(HexEntryToInt32(c.Text), c.Value);
    }
    EXPECT_TRUE(IsHexEntry("0x0123456789abcdef", 16));
    EXPECT_FALSE(IsHexEntry("0x10000000000000000", 16));
}
