// Number texts and deadband rules the attributes share.

#include "dynattr/LinearAttr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

std::int64_t AsInt64(const TInt64Value& value)
{
    // High is widened before the shift, because shifting a 32-bit value by 32 is undefined.
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(value.High) << 32) | value.Low);
}

TEST(LinearAttr, TheWholeDeadbandDropsTheFractionAndStopsAtTheRangesEnds)
{
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    // 4294967296 is 2^32, so its whole part needs the high half (High 1, Low 0). 1e30 lies beyond
    // 2^63, about 9.2e18, and stops at the limit as infinity does, while NaN counts as no
    // deadband.
    const struct {
        float Deadband;
        std::int64_t Whole;
    } cases[] = {
        {0.0F, 0},
        {2.9F, 2},
        {-2.9F, -2},
        {4294967296.0F, 4294967296LL},
        {1e30F, std::numeric_limits<std::int64_t>::max()},
        {-1e30F, std::numeric_limits<std::int64_t>::min()},
        {Infinity, std::numeric_limits<std::int64_t>::max()},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AsInt64(WholeDeadband(c.Deadband)), c.Whole) << c.Deadband;
}

TEST(LinearAttr, FixedPointTextHasSixDecimalsAlsoForTheLargestFloat)
{
    EXPECT_EQ(FixedPointText(2.5F), "2.500000");
    EXPECT_EQ(FixedPointText(-0.125F), "-0.125000");
    const std::string largest = FixedPointText(-std::numeric_limits<float>::max());
    // A sign, 39 digits, the point and six decimals make 47 characters.
    EXPECT_EQ(largest.size(), 47u);
    EXPECT_EQ(largest.substr(largest.size() - 7), ".000000");
    EXPECT_EQ(DeadbandReportText(0.5F), L"0.500000");
}

} // namespace
