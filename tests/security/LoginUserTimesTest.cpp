// The runtime user's times: schedule texts on the 12-hour clock, the turn to
// and from the 24-hour clock, times of day as stored, the password-change due
// date and the inactivity time-out in seconds.

#include "foundation/text/TimeDate.h"
#include "security/LoginUserTimes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

// Expected dates go through TTimeDate's own day numbering, so the tables can compare plain day
// counts. The braces fill the date in the order month, day, year, not in the order of the
// parameters.
std::uint32_t JulianDayOf(int year, int month, int day)
{
    TTimeDate date;
    date.GetDate() = {static_cast<unsigned char>(month), static_cast<unsigned char>(day), year};
    return static_cast<std::uint32_t>(date.GetJulianDay());
}

// An accepted text has an hour from 1 to 12 and, after an optional single colon, minutes from 0 to
// 59. Without a colon the minutes are 0, so "7" is 7:00, but "7:" is refused because a colon must
// be followed by minutes. Null and empty texts give no time.
TEST(LoginUserTimes, ParseTimeTextReadsTwelveHourTexts)
{
    struct Case {
        const char* Text;
        std::optional<TLoginClockTime> Expected;
    };
    const Case cases[] = {
        {"7", TLoginClockTime{7, 0}},
        {"12", TLoginClockTime{12, 0}},
        {"12:30", TLoginClockTime{12, 30}},
        {"1:05", TLoginClockTime{1, 5}},
        {"07:05", TLoginClockTime{7, 5}},
        {"11:59", TLoginClockTime{11, 59}},
        {"0:30", std::nullopt},
        {":30", std::nullopt},
        {"25:99", std::nullopt},
        {"12:60", std::nullopt},
        {"13:00", std::nullopt},
        {"13", std::nullopt},
        {"0", std::nullopt},
        {"7:", std::nullopt},
        {"1:2:3", std::nullopt},
        {"123", std::nullopt},
        {"", std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseTimeText(c.Text), c.Expected) << (c.Text != nullptr ? c.Text : "(null)");
}

TEST(LoginUserTimes, TwelveHourClockTurnsIntoTwentyFourHours)
{
    struct Case {
        // The flag beside the time is true for the afternoon half: 12:30 with false is 0:30, with
        // true 12:30, and 1:05 with true is 13:05.
        TLoginTwelveHourTime Twelve;
        TLoginClockTime TwentyFour;
    };
    const Case cases[] = {
        {{{12, 30}, false}, {0, 30}}, {{{12, 30}, true}, {12, 30}}, {{{1, 5}, true}, {13, 5}},
        {{{1, 5}, false}, {1, 5}},    {{{11, 59}, true}, {23, 59}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TwentyFourHourTime(c.Twelve), c.TwentyFour) << c.TwentyFour.Hour;
        EXPECT_EQ(TwelveHourTime(c.TwentyFour), c.Twelve) << c.TwentyFour.Hour;
    }
    // Every hour must survive the turn there and back. Hours 0 and 12 both show as 12, so only the
    // flag keeps them apart.
    for (int hour = 0; hour < 24; ++hour) {
        const TLoginTwelveHourTime twelve = TwelveHourTime({hour, 7});
        EXPECT_GE(twelve.Time.Hour, 1);
        EXPECT_LE(twelve.Time.Hour, 12);
        EXPECT_EQ(TwentyFourHourTime(twelve), (TLoginClockTime{hour, 7}));
    }
}

// The hour is padded to two digits, so the parser has to take a leading zero: {9, 0} becomes
// "09:00" and reads back as {9, 0}.
TEST(LoginUserTimes, TimesShowWithTwoDigitsAndReadBack)
{
    EXPECT_EQ(FormatTimeText(TwelveHourTime({0, 30}).Time), "12:30");
    EXPECT_EQ(FormatTimeText({1, 5}), "01:05");
    EXPECT_EQ(ParseTimeText(FormatTimeText({9, 0}).c_str()), (TLoginClockTime{9, 0}));
}

// A stored time is today's local hour and minute: it reads back as typed,
// lies within a day of now and has no seconds.
TEST(LoginUserTimes, TimeOfDayIsTodaysLocalTime)
{
    for (const TLoginClockTime time :
         {TLoginClockTime{0, 0}, TLoginClockTime{0, 30}, TLoginClockTime{12, 30},
          TLoginClockTime{13, 5}, TLoginClockTime{23, 59}}) {
        const std::uint32_t stored = LoginTimeOfDay(time);
        EXPECT_EQ(LoginClockTimeOf(stored), time) << time.Hour << ":" << time.Minute;
        EXPECT_EQ(stored % 60, 0U);
        // The unsigned time is widened to a signed type first, so one earlier than now gives a
        // negative difference for llabs. The two-day bound leaves room for a run that crosses
        // midnight.
        EXPECT_LT(std::llabs(static_cast<long long>(stored) - LoginClockNow()), 2 * 86400);
    }
}

TEST(LoginUserTimes, PasswordChangeFallsDueFromToday)
{
    struct Case {
        std::uint32_t Today;
        TLoginTimeout Interval;
        std::optional<std::uint32_t> Due;
    };
    const std::uint32_t jan31 = JulianDayOf(2026, 1, 31);
    // Months move the month and keep the day number; days past the month's end run on into the
    // next. January 31 plus one month is "February 31", which is March 3 in 2026 but March 2 in
    // the leap year 2028. Values below 1 and units shorter than a day give no due date.
    const Case cases[] = {
        {jan31, {1, LoginTimeoutUnit::Months}, JulianDayOf(2026, 3, 3)},
        {JulianDayOf(2028, 1, 31), {1, LoginTimeoutUnit::Months}, JulianDayOf(2028, 3, 2)},
        {JulianDayOf(2026, 11, 15), {3, LoginTimeoutUnit::Months}, JulianDayOf(2027, 2, 15)},
        {JulianDayOf(2026, 12, 31), {12, LoginTimeoutUnit::Months}, JulianDayOf(2027, 12, 31)},
        {JulianDayOf(2026, 3, 31), {1, LoginTimeoutUnit::Months}, JulianDayOf(2026, 5, 1)},
        {jan31, {10, LoginTimeoutUnit::Days}, JulianDayOf(2026, 2, 10)},
        {jan31, {2, LoginTimeoutUnit::Weeks}, JulianDayOf(2026, 2, 14)},
        {jan31, {13, LoginTimeoutUnit::Weeks}, jan31 + 91},
        {jan31, {0, LoginTimeoutUnit::Months}, std::nullopt},
        {jan31, {-1, LoginTimeoutUnit::Days}, std::nullopt},
        {jan31, {1, LoginTimeoutUnit::Hours}, std::nullopt},
        {jan31, {1, LoginTimeoutUnit::None}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PasswordChangeDueDate(c.Today, c.Interval), c.Due)
            << c.Interval.Value << " of unit " << c.Interval.Unit;
}

TEST(LoginUserTimes, InactivityTimeoutInSeconds)
{
    struct Case {
        TLoginTimeout Timeout;
        std::optional<std::int32_t> Seconds;
    };
    // Unlike the password interval, a value of 0 is valid here and gives 0 seconds, while months
    // give no result. 999 weeks are 999 * 604800 = 604195200 seconds; 99999 weeks would exceed 32
    // signed bits and are held at 2147483647.
    const Case cases[] = {
        {{5, LoginTimeoutUnit::Minutes}, 300},
        {{0, LoginTimeoutUnit::Hours}, 0},
        {{2, LoginTimeoutUnit::Hours}, 7200},
        {{2, LoginTimeoutUnit::Days}, 172800},
        {{999, LoginTimeoutUnit::Weeks}, 604195200},
        {{99999, LoginTimeoutUnit::Weeks}, 2147483647},
        {{1, LoginTimeoutUnit::Months}, std::nullopt},
        {{1, LoginTimeoutUnit::None}, std::nullopt},
        {{1, -1}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InactivityTimeoutSeconds(c.Timeout), c.Seconds)
            << c.Timeout.Value << " of unit " << c.Timeout.Unit;
}

} // namespace
