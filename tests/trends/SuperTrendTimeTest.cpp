/*
 * Pins down the calendar arithmetic of TSuperTrendTime: what a SYSTEMTIME becomes as seconds, day
 * of year and leap flag, and how added or subtracted seconds carry into the date. The longer tests
 * run through tables of stamps made by StampAt and compare results as text through StampText.
 * Seconds count the current day as a full one, so the first midnight of 2002 is 86,400 and not 0.
 */
#include "trends/SuperTrendTime.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

SYSTEMTIME StampAt(int year, int month, int day, int hour, int minute, int second, int ms)
{
    // The braces zero wDayOfWeek too, and it stays 0, so no expected value rests on a real
    // weekday.
    SYSTEMTIME t{};
    t.wYear = WORD(year);
    t.wMonth = WORD(month);
    t.wDay = WORD(day);
    t.wHour = WORD(hour);
    t.wMinute = WORD(minute);
    t.wSecond = WORD(second);
    t.wMilliseconds = WORD(ms);
    return t;
}

std::string StampText(const TSuperTrendTime& time)
{
    std::ostringstream out;
    out << time;
    return out.str();
}

TEST(SuperTrendTime, RecomputeCountsFromTheEpochYear)
{
    // The 2004 row works out as 730 days for 2002 and 2003 plus day 61 (31 + 29 + 1): 791 * 86,400
    // = 68,342,400.
    const struct {
        SYSTEMTIME Time;
        double Seconds;
        int DayOfYear;
        bool Leap;
    } cases[] = {
        {StampAt(2002, 1, 1, 0, 0, 0, 0), 86400, 1, false},
        {StampAt(2004, 3, 1, 0, 0, 0, 0), 68342400, 61, true},
        // Years before the epoch add no whole-year seconds.
        {StampAt(1999, 1, 2, 1, 2, 3, 500), 2 * 86400 + 3723.5, 2, false},
        {StampAt(2000, 12, 31, 0, 0, 0, 0), 366 * 86400, 366, true},
        {StampAt(2100, 3, 1, 0, 0, 0, 0), -1, 60, false},
    };
    for (const auto& c : cases) {
        const TSuperTrendTime time(c.Time);
        // A negative Seconds marks a row whose total isn't compared. The 2100 row is there for its
        // day, 31 + 28 + 1 = 60, and its leap flag.
        if (c.Seconds >= 0) {
            EXPECT_DOUBLE_EQ(time.GetSeconds(), c.Seconds) << StampText(time);
        }
        EXPECT_EQ(time.GetDayOfYear(), c.DayOfYear) << StampText(time);
        EXPECT_EQ(time.GetLeapFlag(), c.Leap) << StampText(time);
    }
    EXPECT_EQ(TSuperTrendTime(StampAt(2003, 1, 1, 0, 0, 0, 0)).GetWholeYearSeconds(), 31536000u);
    EXPECT_EQ(TSuperTrendTime(StampAt(2005, 1, 1, 0, 0, 0, 0)).GetWholeYearSeconds(),
              2 * 31536000u + 31622400u);
}

TEST(SuperTrendTime, LeapYearRule)
{
    // 2000 is a leap year as a multiple of 400, while 1900 is a multiple of 100 only. The list
    // takes its element type from the first entry, which alone names std::pair.
    for (const auto& [year, leap] :
         {std::pair{2004, true}, {2000, true}, {1900, false}, {2003, false}})
        EXPECT_EQ(TSuperTrendTime::IsLeapYear(std::uint16_t(year)), leap) << year;
}

// Moves across day, month and year ends, and the text form of the result.
TEST(SuperTrendTime, AddAndSubtract)
{
    const struct {
        SYSTEMTIME From;
        double Move;
        const char* Expected;
    } cases[] = {
        {StampAt(2003, 12, 31, 23, 59, 59, 750), 0.5, "2004 1 1 0:0:0.250"},
        // The day step's test is strict: the hours step takes 86,400 whole.
        {StampAt(2004, 2, 28, 10, 0, 0, 0), 86400, "2004 2 29 10:0:0.0"},
        {StampAt(2004, 2, 28, 10, 0, 0, 0), 3 * 86400 + 61, "2004 3 2 10:1:1.0"},
        {StampAt(2004, 3, 1, 0, 0, 0, 0), -1, "2004 2 29 23:59:59.0"},
        {StampAt(2003, 1, 1, 0, 0, 0, 0), -1, "2002 12 31 23:59:59.0"},
        {StampAt(2003, 3, 1, 0, 0, 0, 0), -86401, "2003 2 27 23:59:59.0"},
    };
    for (const auto& c : cases) {
        TSuperTrendTime time(c.From);
        const double before = time.GetSeconds();
        time.AddSeconds(c.Move);
        EXPECT_EQ(StampText(time), c.Expected);
        EXPECT_DOUBLE_EQ(time.GetSeconds() - before, c.Move) << c.Expected;
        // A negative move must give the same date as SubtractSeconds with the positive amount.
        if (c.Move < 0) {
            TSuperTrendTime direct(c.From);
            direct.SubtractSeconds(-c.Move);
            EXPECT_EQ(StampText(direct), c.Expected);
        }
    }
    // The start lies in 2003, so the flag is true only if the carry into 2004 updates it.
    TSuperTrendTime crossed(StampAt(2003, 12, 31, 23, 59, 59, 750));
    crossed.AddSeconds(0.5);
    EXPECT_TRUE(crossed.GetLeapFlag());
}

// Normalize carries into the day of year, which wraps by the year's length.
TEST(SuperTrendTime, NormalizeKeepsTheDayOfYear)
{
    TSuperTrendTime time(StampAt(2004, 12, 30, 23, 0, 0, 0));
    EXPECT_EQ(time.GetDayOfYear(), 365);
    time.AddSeconds(3600);
    EXPECT_EQ(StampText(time), "2004 12 31 0:0:0.0");
    EXPECT_EQ(time.GetDayOfYear(), 366);
    time.AddSeconds(86400);
    EXPECT_EQ(StampText(time), "2005 1 1 0:0:0.0");
    EXPECT_EQ(time.GetDayOfYear(), 1);
}

TEST(SuperTrendTime, ComparesOnSeconds)
{
    const TSuperTrendTime a(StampAt(2004, 3, 7, 9, 5, 3, 12));
    const TSuperTrendTime b(StampAt(2004, 3, 7, 9, 5, 3, 12));
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.SecondsSince(b), 0);
    TSuperTrendTime later = a;
    later.AddSeconds(2.5);
    EXPECT_TRUE(a < later);
    EXPECT_TRUE(a <= b);
    EXPECT_TRUE(later > a);
    EXPECT_FALSE(later == a);
    EXPECT_DOUBLE_EQ(later.SecondsSince(a), 2.5);
    EXPECT_DOUBLE_EQ(a.SecondsUntil(later), 2.5);
    // The parts are printed without padding: 12 milliseconds give ".12", which can't be read as a
    // decimal fraction.
    EXPECT_EQ(StampText(a), "2004 3 7 9:5:3.12");
}

TEST(SuperTrendTime, DefaultIsNow)
{
    SYSTEMTIME before;
    ::GetLocalTime(&before);
    const TSuperTrendTime now;
    EXPECT_GE(now.GetSeconds(), TSuperTrendTime(before).GetSeconds());
}

} // namespace
