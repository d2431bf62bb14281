/*
 * Converts log-in times between typed text, twelve-hour and twenty-four-hour clocks and the UTC
 * seconds that schedule rows hold, and works out when a password change or an inactivity time-out
 * falls due. A typed time goes through ParseTimeText, TwentyFourHourTime and LoginTimeOfDay;
 * LoginClockTimeOf, TwelveHourTime and FormatTimeText lead back. The two interval functions stand
 * apart from that path and answer nothing for units they do not handle. No state is kept between
 * calls.
 */
#include "security/LoginUserTimes.h"

#include "foundation/text/TimeDate.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

// Seconds from 1 January 1601, where FILETIME counts from, to 1 January
// 1901, where schedule times count from.
constexpr std::int64_t LoginSecondsFrom1601To1901 = 9467020800LL;
// FILETIME counts in steps of 100 nanoseconds.
constexpr std::int64_t LoginFileTimeUnitsPerSecond = 10000000LL;

// A run of one or two digits read as a number, none for anything else.
std::optional<int> LoginClockField(const char* text, std::size_t length)
{
    // An empty field is refused here, and the limit of two digits keeps the value at 99 or less.
    if (length == 0 || length > 2)
        return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::int64_t LoginFileTimeSeconds(const FILETIME& time)
{
    ULARGE_INTEGER units;
    units.LowPart = time.dwLowDateTime;
    units.HighPart = time.dwHighDateTime;
    return static_cast<std::int64_t>(units.QuadPart / LoginFileTimeUnitsPerSecond);
}

FILETIME LoginFileTimeOf(std::int64_t seconds)
{
    ULARGE_INTEGER units;
    units.QuadPart = static_cast<ULONGLONG>(seconds) * LoginFileTimeUnitsPerSecond;
    return {units.LowPart, units.HighPart};
}

std::uint32_t LoginClampedDay(long long day)
{
    // A day below zero becomes 0 and one too large for 32 bits becomes the largest, where a bare
    // cast would wrap round.
    return static_cast<std::uint32_t>(
        std::clamp<long long>(day, 0, std::numeric_limits<std::uint32_t>::max()));
}

// The first of the month that lies the given number of months after the
// date's month, as a Julian day.
long long LoginFirstOfMonthAfter(const TTimeDate::DatePart& date, long long months)
{
    // Months are counted from zero so that the division carries whole years: November and 3 months
    // give 10 + 3 = 13, which is month 2 of the next year.
    const long long month = date.Month - 1 + months;
    TTimeDate first;
    first.GetDate() = {static_cast<unsigned char>(month % 12 + 1), 1,
                       static_cast<int>(date.Year + month / 12)};
    return first.GetJulianDay();
}

} // namespace

std::optional<TLoginClockTime> ParseTimeText(const char* text)
{
    if (text == nullptr)
        return std::nullopt;
    const std::size_t length = std::strlen(text);
    const char* colon = static_cast<const char*>(std::memchr(text, ':', length));
    const std::size_t hourLength = colon != nullptr ? std::size_t(colon - text) : length;
    const std::optional<int> hour = LoginClockField(text, hourLength);
    // An hour alone means the full hour, so "9" reads as 9:00, while "9:" is refused for its empty
    // minute field.
    const std::optional<int> minute =
        colon != nullptr ? LoginClockField(colon + 1, length - hourLength - 1) : 0;
    if (!hour || !minute || *hour < 1 || *hour > 12 || *minute > 59)
        return std::nullopt;
    return TLoginClockTime{*hour, *minute};
}

std::string FormatTimeText(const TLoginClockTime& time)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", time.Hour, time.Minute);
    return text;
}

TLoginClockTime TwentyFourHourTime(const TLoginTwelveHourTime& time)
{
    // Twelve counts as hour 0 of its half day: 12:30 AM becomes 0:30 and 12:30 PM becomes 12:30.
    const int hour = time.Time.Hour % 12;
    return {time.Pm ? hour + 12 : hour, time.Time.Minute};
}

TLoginTwelveHourTime TwelveHourTime(const TLoginClockTime& time)
{
    const int hour = time.Hour % 12;
    return {{hour == 0 ? 12 : hour, time.Minute}, time.Hour >= 12};
}

std::uint32_t LoginTimeOfDay(const TLoginClockTime& time)
{
    // The clock time is set into today's local date, so the shift to UTC is the one that applies
    // today.
    SYSTEMTIME local;
    GetLocalTime(&local);
    local.wHour = static_cast<WORD>(time.Hour);
    local.wMinute = static_cast<WORD>(time.Minute);
    local.wSecond = 0;
    local.wMilliseconds = 0;
    SYSTEMTIME utc;
    FILETIME stamp;
    // If the conversion fails, the local time is stamped as though it were UTC.
    if (!TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc))
        utc = local;
    SystemTimeToFileTime(&utc, &stamp);
    return static_cast<std::uint32_t>(LoginFileTimeSeconds(stamp) - LoginSecondsFrom1601To1901);
}

TLoginClockTime LoginClockTimeOf(std::uint32_t time)
{
    // The sum needs 64 bits, since the offset alone is larger than 32 bits can hold.
    const FILETIME stamp = LoginFileTimeOf(std::int64_t(time) + LoginSecondsFrom1601To1901);
    SYSTEMTIME utc;
    SYSTEMTIME local;
    FileTimeToSystemTime(&stamp, &utc);
    if (!SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local))
        local = utc;
    return {local.wHour, local.wMinute};
}

std::optional<std::uint32_t> PasswordChangeDueDate(std::uint32_t today,
                                                   const TLoginTimeout& interval)
{
    if (interval.Value <= 0)
        return std::nullopt;
    // Widened so that seven times a large number of weeks cannot overflow.
    const long long value = interval.Value;
    switch (interval.Unit) {
        case LoginTimeoutUnit::Days:
            return LoginClampedDay(today + value);
        case LoginTimeoutUnit::Weeks:
            return LoginClampedDay(today + 7 * value);
        case LoginTimeoutUnit::Months: {
            // Counting the day of the month from the first of the target month
            // carries the days a short month lacks into the next one.
            TTimeDate date;
            date.SetJulianDay(static_cast<int>(today));
            // 31 January and one month give 1 February plus 30 days, which is 3 March, or 2 March
            // in a leap year.
            return LoginClampedDay(LoginFirstOfMonthAfter(date.GetDate(), value)
                                   + date.GetDate().Day - 1);
        }
        default:
            return std::nullopt;
    }
}

std::optional<std::int32_t> InactivityTimeoutSeconds(const TLoginTimeout& timeout)
{
    // Indexed by the unit code, so the order must follow LoginTimeoutUnit from Minutes to Weeks;
    // the range test below keeps Months and None out of the table.
    static constexpr long long UnitSeconds[] = {60, 3600, 86400, 604800};
    if (timeout.Unit < LoginTimeoutUnit::Minutes || timeout.Unit > LoginTimeoutUnit::Weeks)
        return std::nullopt;
    const long long seconds = timeout.Value * UnitSeconds[timeout.Unit];
    // 4000 weeks are 2,419,200,000 seconds, more than the result can hold, and are cut to
    // 2,147,483,647. Zero and negative values are not refused here, unlike in
    // PasswordChangeDueDate.
    return static_cast<std::int32_t>(
        std::clamp<long long>(seconds, std::numeric_limits<std::int32_t>::min(),
                              std::numeric_limits<std::int32_t>::max()));
}
