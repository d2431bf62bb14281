// Timer units: counts in milliseconds, the 49-day limits, and the checked,
// unchecked and by-name setters.

#include "tags/TimerUnit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(TimerUnit, CountsInMilliseconds)
{
    struct TCase {
        int Unit;
        std::uint32_t Count;
        std::uint32_t Milliseconds;
    };
    // 4233600000 is 49 days of 86400000 ms, the longest whole number of days that 32 bits can
    // hold. 1194 hours make 4298400000 ms, which loses 2^32 and leaves 3432704. Days, weeks and
    // months give 0xFFFFFFFF instead of wrapping: 50 days would be 4320000000 ms. A month counts
    // as 28 days, so two of them (56 days) already pass the range.
    const TCase cases[] = {
        {TimerUnit::Milliseconds, 1234, 1234},
        {TimerUnit::Seconds, 2, 2000},
        {TimerUnit::Minutes, 70560, 4233600000u},
        {TimerUnit::Hours, 1176, 4233600000u},
        // The short units wrap as 32-bit products.
        {TimerUnit::Hours, 1194, 3432704},
        {TimerUnit::Days, 49, 4233600000u},
        {TimerUnit::Days, 50, 0xFFFFFFFFu},
        {TimerUnit::Weeks, 7, 4233600000u},
        {TimerUnit::Weeks, 8, 0xFFFFFFFFu},
        {TimerUnit::Months, 1, 2419200000u},
        {TimerUnit::Months, 2, 0xFFFFFFFFu},
        {TimerUnit::Months, 0, 0},
        {TimerUnit::None, 5, 0},
        {TimerUnit::Invalid, 5, 0},
    };
    for (const TCase& test : cases)
        EXPECT_EQ(TimerUnit(test.Unit).ToMilliseconds(test.Count), test.Milliseconds)
            << test.Unit << "/" << test.Count;
}

TEST(TimerUnit, LimitsAreFortyNineDaysWorth)
{
    struct TCase {
        int Unit;
        std::uint32_t Largest;
    };
    // Each limit is the same 49 days divided by the unit, for example 49 * 24 = 1176 hours. The
    // limit itself is still accepted.
    const TCase limited[] = {
        {TimerUnit::Milliseconds, 4233600000u}, {TimerUnit::Seconds, 4233600},
        {TimerUnit::Minutes, 70560},            {TimerUnit::Hours, 1176},
        {TimerUnit::Days, 49},                  {TimerUnit::Weeks, 7},
    };
    for (const TCase& test : limited) {
        const TimerUnit unit(test.Unit);
        EXPECT_TRUE(unit.IsWithinLimit(test.Largest)) << test.Unit;
        // Even for milliseconds, Largest + 1 is 4233600001 and fits 32 bits, so the sum cannot
        // wrap to a small accepted count.
        EXPECT_FALSE(unit.IsWithinLimit(test.Largest + 1)) << test.Unit;
        EXPECT_TRUE(unit.IsWithinLimit(0)) << test.Unit;
    }
    // These units have no limit, although two months already saturate in ToMilliseconds.
    for (int unbounded : {TimerUnit::Months, TimerUnit::None, TimerUnit::Invalid})
        EXPECT_TRUE(TimerUnit(unbounded).IsWithinLimit(0xFFFFFFFFu)) << unbounded;
}

TEST(TimerUnit, SettersAndTheirRefusals)
{
    TimerUnit unit(TimerUnit::Hours);
    // A refused value leaves the earlier unit in place, so Hours must survive both 9 and -1.
    EXPECT_FALSE(unit.SetChecked(9));
    EXPECT_EQ(unit.Get(), TimerUnit::Hours);
    EXPECT_FALSE(unit.SetChecked(-1));
    EXPECT_EQ(unit.Get(), TimerUnit::Hours);
    EXPECT_TRUE(unit.SetChecked(TimerUnit::None));
    EXPECT_EQ(unit.Get(), TimerUnit::None);

    unit.Set(TimerUnit::Days);
    EXPECT_EQ(unit.Get(), TimerUnit::Days);
    // Unlike SetChecked, Set does not keep the old unit: an out-of-range number replaces Days with
    // Invalid. The constructor treats 8, the first number past the last unit, the same way.
    unit.Set(9);
    EXPECT_EQ(unit.Get(), TimerUnit::Invalid);
    EXPECT_EQ(TimerUnit(8).Get(), TimerUnit::Invalid);
}

TEST(TimerUnit, SetByNameMatchesTheNamesExactly)
{
    struct TCase {
        const char* Name;
        bool Found;
        int Unit;
    };
    const TCase cases[] = {
        {"Milliseconds", true, TimerUnit::Milliseconds},
        {"Hours", true, TimerUnit::Hours},
        {"Months", true, TimerUnit::Months},
        {"None", true, TimerUnit::None},
        {"hours", false, TimerUnit::Weeks},
        {"Hour", false, TimerUnit::Weeks},
        {"", false, TimerUnit::Weeks},
        {nullptr, false, TimerUnit::Weeks},
    };
    for (const TCase& test : cases) {
        // Each case starts from Weeks, which no matching row names, so a failed lookup shows as an
        // unchanged unit.
        TimerUnit unit(TimerUnit::Weeks);
        EXPECT_EQ(unit.SetByName(test.Name), test.Found) << (test.Name ? test.Name : "null");
        EXPECT_EQ(unit.Get(), test.Unit) << (test.Name ? test.Name : "null");
    }
}

TEST(TimerUnit, TheEnumeration)
{
    EXPECT_EQ(TimerUnit::First(), 0);
    EXPECT_EQ(TimerUnit::Last(), 7);
    EXPECT_EQ(TimerUnit::Count(), 8);
    // Name ids run in step with the units, 5300 + unit, and a number outside 0 to 7 gives -1.
    EXPECT_EQ(TimerUnit::NameId(0), 5300);
    EXPECT_EQ(TimerUnit::NameId(7), 5307);
    EXPECT_EQ(TimerUnit::NameId(8), -1);
    EXPECT_EQ(TimerUnit::NameId(-1), -1);
    std::vector<int> visited;
    // The lambda captures nothing, so the vector reaches it through the user pointer.
    TimerUnit::ForEach([](int unit, void* user) { static_cast<std::vector<int>*>(user)->push_back(unit); },
                       &visited);
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

} // namespace
