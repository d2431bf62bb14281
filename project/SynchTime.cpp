/*
 * Moves a date on by whole days and sets its time of day, carrying surplus days month by month.
 * ComputeNextSynchTime takes its start from the installed clock, or from the system when there is
 * none, and leaves the arithmetic to SynchTimeAfter.
 */
#include "project/SynchTime.h"

namespace {

TSynchClock SynchClock = nullptr;

bool IsSynchLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int SynchMonthDays(int month, int year)
{
    static constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsSynchLeapYear(year) ? 29 : Days[month - 1];
}

// 0 for Sunday, as SYSTEMTIME counts (Sakamoto's method).
WORD SynchWeekDay(int year, int month, int day)
{
    static constexpr int MonthOffsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, so a leap day comes last: 1 March 2024
    // gives 2024 + 506 - 20 + 5 + 2 + 1 = 2518, and 2518 % 7 = 5, a Friday.
    if (month < 3)
        --year;
    return static_cast<WORD>(
        (year + year / 4 - year / 100 + year / 400 + MonthOffsets[month - 1] + day) % 7);
}

} // namespace

void SetSynchClock(TSynchClock clock) { SynchClock = clock; }

SYSTEMTIME SynchTimeAfter(const SYSTEMTIME& from, std::uint32_t days, std::uint32_t hour,
                          std::uint32_t minute)
{
    SYSTEMTIME next = from;
    next.wHour = static_cast<WORD>(hour);
    next.wMinute = static_cast<WORD>(minute);
    int year = from.wYear;
    int month = from.wMonth >= 1 && from.wMonth <= 12 ? from.wMonth : 1;
    long long day = static_cast<long long>(from.wDay) + days;
    // 31 January 2024 plus 30 days starts as day 61; less 31 it is day 30 of February, less 29 it
    // is 1 March.
    while (day > SynchMonthDays(month, year)) {
        day -= SynchMonthDays(month, year);
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    next.wYear = static_cast<WORD>(year);
    next.wMonth = static_cast<WORD>(month);
    next.wDay = static_cast<WORD>(day);
    next.wDayOfWeek = SynchWeekDay(year, month, static_cast<int>(day));
    return next;
}

SYSTEMTIME ComputeNextSynchTime(std::uint32_t days, std::uint32_t hour, std::uint32_t minute)
{
    SYSTEMTIME now = {};
    if (SynchClock != nullptr)
        SynchClock(&now);
    else
        GetLocalTime(&now);
    return SynchTimeAfter(now, days, hour, minute);
}
