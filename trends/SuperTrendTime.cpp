/*
 * Keeps a local calendar time next to a running count of seconds, and moves both by a number of
 * seconds. Setting a time goes through Recompute, which derives the leap flag, the day of the year
 * and the count from the calendar fields. AddSeconds raises the fields and lets Normalize carry
 * upwards, while SubtractSeconds borrows downwards by itself.
 */
#include "trends/SuperTrendTime.h"

namespace {

// The row is 1 for a leap year; the column is the month less 1.
constexpr int SuperTrendMonthDays[2][12] = {{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
                                            {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};
// The year whose January 1 counts no whole-year seconds.
constexpr int SuperTrendEpochYear = 2002;
constexpr std::uint32_t SuperTrendDaySeconds = 86400;

} // namespace

TSuperTrendTime::TSuperTrendTime() { SetToNow(); }

TSuperTrendTime::TSuperTrendTime(SYSTEMTIME time) : Local(time) { Recompute(); }

void TSuperTrendTime::SetToNow()
{
    ::GetLocalTime(&Local);
    Recompute();
}

// By the Gregorian rule 2000 is a leap year and 2100 is not.
bool TSuperTrendTime::IsLeapYear(std::uint16_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, and the leap flag must already match the year.
int TSuperTrendTime::MonthLength(int month) const
{
    return SuperTrendMonthDays[Leap ? 1 : 0][month - 1];
}

// Counts from 1: March 1 of a leap year is 1 + 31 + 29 = 61.
void TSuperTrendTime::ComputeDayOfYear()
{
    int day = Local.wDay;
    for (int month = 1; month < Local.wMonth && month <= 12; ++month)
        day += MonthLength(month);
    DayOfYear = std::uint16_t(day);
}

void TSuperTrendTime::Recompute()
{
    // Must come first, as the day of the year depends on the flag.
    UpdateLeapFlag();
    ComputeDayOfYear();
    WholeYearSeconds = 0;
    // For 2004 this adds 2002 and 2003, 730 days or 63072000 seconds.
    for (int year = SuperTrendEpochYear; year < Local.wYear; ++year)
        WholeYearSeconds += (IsLeapYear(std::uint16_t(year)) ? 366 : 365) * SuperTrendDaySeconds;
    // As days count from 1, midnight on January 1, 2002 gives 86400, not 0.
    const std::uint32_t whole = DayOfYear * SuperTrendDaySeconds + WholeYearSeconds
        + Local.wHour * 3600u + Local.wMinute * 60u + Local.wSecond;
    Seconds = whole + Local.wMilliseconds / 1000.0;
}

void TSuperTrendTime::AddSeconds(double x)
{
    if (x < 0) {
        SubtractSeconds(-x);
        return;
    }
    // Done before the loops, which use x up.
    Seconds += x;
    // 90061.5 splits into a day, an hour, a minute and 1.5 seconds. Exactly 86400 stays below the
    // day here and becomes 23 hours, 59 minutes and 60 seconds, which Normalize carries into a
    // day.
    for (; x > 86400; x -= 86400)
        ++Local.wDay;
    for (; x > 3600; x -= 3600)
        ++Local.wHour;
    for (; x > 60; x -= 60)
        ++Local.wMinute;
    const auto whole = std::uint16_t(x);
    Local.wSecond += whole;
    Local.wMilliseconds += std::uint16_t((x - whole) * 1000);
    Normalize();
}

void TSuperTrendTime::Normalize()
{
    // Smallest unit first, so that each carry is seen by the next loop.
    for (; Local.wMilliseconds > 999; Local.wMilliseconds -= 1000)
        ++Local.wSecond;
    for (; Local.wSecond > 59; Local.wSecond -= 60)
        ++Local.wMinute;
    for (; Local.wMinute > 59; Local.wMinute -= 60)
        ++Local.wHour;
    for (; Local.wHour > 23; Local.wHour -= 24) {
        ++Local.wDay;
        ++DayOfYear;
        if (DayOfYear == (Leap ? 367 : 366))
            DayOfYear = 1;
    }
    for (; Local.wMonth > 12; Local.wMonth -= 12)
        ++Local.wYear;
    while (Local.wDay > MonthLength(Local.wMonth)) {
        Local.wDay -= std::uint16_t(MonthLength(Local.wMonth));
        if (++Local.wMonth > 12) {
            ++Local.wYear;
            // The new year's flag is needed before February is measured again.
            UpdateLeapFlag();
            Local.wMonth -= 12;
        }
    }
}

void TSuperTrendTime::SubtractSeconds(double x)
{
    Seconds -= x;
    // Signed copies, because the WORD fields cannot go below 0.
    int month = Local.wMonth, day = Local.wDay, hour = Local.wHour;
    int minute = Local.wMinute, second = Local.wSecond, milliseconds = Local.wMilliseconds;
    for (; x > 86400; x -= 86400)
        --day;
    for (; x > 3600; x -= 3600)
        --hour;
    for (; x >= 60; x -= 60)
        --minute;
    const int whole = int(x);
    second -= whole;
    milliseconds -= int((x - whole) * 1000);
    // -250 becomes 750, with one second borrowed.
    for (; milliseconds < 0; milliseconds += 1000)
        --second;
    for (; second < 0; second += 60)
        --minute;
    for (; minute < 0; minute += 60)
        --hour;
    for (; hour < 0; hour += 24)
        --day;
    // Day 0 of March becomes February 28, or 29 in a leap year.
    while (day < 1) {
        if (--month < 1) {
            month += 12;
            --Local.wYear;
            UpdateLeapFlag();
        }
        day += MonthLength(month);
    }
    Local.wMonth = std::uint16_t(month);
    Local.wDay = std::uint16_t(day);
    Local.wHour = std::uint16_t(hour);
    Local.wMinute = std::uint16_t(minute);
    Local.wSecond = std::uint16_t(second);
    Local.wMilliseconds = std::uint16_t(milliseconds);
}

std::ostream& operator<<(std::ostream& out, const TSuperTrendTime& time)
{
    // Nothing is padded: 7 milliseconds print as ".7".
    const SYSTEMTIME& t = time.GetLocalTime();
    return out << t.wYear << ' ' << t.wMonth << ' ' << t.wDay << ' ' << t.wHour << ':' << t.wMinute
               << ':' << t.wSecond << '.' << t.wMilliseconds;
}
