// The next clock synchronisation counted from a clock the test sets: the
// calendar's month lengths, leap years, the turn of the year and the day of
// the week reached.

#include "project/SynchTime.h"

#include "support/SynchTestClock.h"

#include <gtest/gtest.h>

using testing_support::SynchTestClock;

TEST(SynchTime, CountsFromNowByTheCalendar)
{
    struct Case {
        WORD Year, Month, Day, WeekDay;
        std::uint32_t Days;
        WORD NextYear, NextMonth, NextDay, NextWeekDay;
    };
    // Week days: 0 Sunday to 6 Saturday. "Now" carries a wrong week day,
    // which the result must not keep.
    const Case cases[] = {
        {2026, 12, 30, 1, 5, 2027, 1, 4, 1}, // Wednesday + 5: Monday
        {2023, 1, 31, 0, 30, 2023, 3, 2, 4}, // February of 28 days; Thursday
        {2024, 1, 31, 0, 30, 2024, 3, 1, 5}, // February of 29 days; Friday
        {2024, 2, 28, 0, 1, 2024, 2, 29, 4}, // Thursday
        {2100, 2, 28, 0, 1, 2100, 3, 1, 1},  // no leap year; Monday
        {2000, 2, 28, 0, 1, 2000, 2, 29, 2}, // a leap year; Tuesday
        {2026, 6, 1, 0, 99, 2026, 9, 8, 2},  // Tuesday
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.Year << "-" << c.Month << "-" << c.Day << " + " << c.Days);
        const SynchTestClock clock({c.Year, c.Month, c.WeekDay, c.Day, 23, 59, 41, 512});
        const SYSTEMTIME next = ComputeNextSynchTime(c.Days, 17, 5);
        EXPECT_EQ(next.wYear, c.NextYear);
        EXPECT_EQ(next.wMonth, c.NextMonth);
        EXPECT_EQ(next.wDay, c.NextDay);
        EXPECT_EQ(next.wDayOfWeek, c.NextWeekDay);
        EXPECT_EQ(next.wHour, 17);
        EXPECT_EQ(next.wMinute, 5);
        EXPECT_EQ(next.wSecond, 41);
        EXPECT_EQ(next.wMilliseconds, 512);
    }
}

// Without a clock of the test's, the count starts from the system's local
// time today.
TEST(SynchTime, CountsFromTheLocalTimeWithoutATestClock)
{
    SYSTEMTIME before = {};
    GetLocalTime(&before);
    const SYSTEMTIME next = ComputeNextSynchTime(0, 3, 4);
    SYSTEMTIME after = {};
    GetLocalTime(&after);
    EXPECT_TRUE(next.wDay == before.wDay || next.wDay == after.wDay);
    EXPECT_EQ(next.wHour, 3);
    EXPECT_EQ(next.wMinute, 4);
}
