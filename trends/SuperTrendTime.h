#pragma once
// The SuperTrend's calendar time stamp: a local SYSTEMTIME kept together with
// one floating count of seconds, so that stamps compare and subtract cheaply
// while the calendar fields stay ready to show. A plain value type.

#include <windows.h>

#include <cstdint>
#include <ostream>

class TSuperTrendTime {
  public:
    // Now, from the local clock.
    TSuperTrendTime();
    explicit TSuperTrendTime(SYSTEMTIME time);

    void SetToNow();
    // The leap flag, the day of year, the whole-year seconds and the seconds
    // value, from the local time.
    void Recompute();
    // A negative count moves back.
    void AddSeconds(double x);
    void SubtractSeconds(double x);
    // Carries over-full fields upward.
    void Normalize();

    double SecondsSince(const TSuperTrendTime& other) const { return Seconds - other.Seconds; }
    double SecondsUntil(const TSuperTrendTime& other) const { return other.Seconds - Seconds; }
    bool operator<(const TSuperTrendTime& other) const { return Seconds < other.Seconds; }
    bool operator<=(const TSuperTrendTime& other) const { return Seconds <= other.Seconds; }
    bool operator>(const TSuperTrendTime& other) const { return Seconds > other.Seconds; }
    bool operator==(const TSuperTrendTime& other) const { return Seconds == other.Seconds; }

    static bool IsLeapYear(std::uint16_t year);
    void UpdateLeapFlag() { Leap = IsLeapYear(Local.wYear) ? 1 : 0; }
    // Day 1 is January 1.
    void ComputeDayOfYear();

    const SYSTEMTIME& GetLocalTime() const { return Local; }
    bool GetLeapFlag() const { return Leap != 0; }
    std::uint16_t GetDayOfYear() const { return DayOfYear; }
    std::uint32_t GetWholeYearSeconds() const { return WholeYearSeconds; }
    double GetSeconds() const { return Seconds; }

  private:
    // The length of a month (1 to 12) of a common or a leap year.
    int MonthLength(int month) const;

    SYSTEMTIME Local{};
    std::uint8_t Leap = 0;
    std::uint16_t DayOfYear = 0;
    // Seconds of the whole years from 2002 up to the year before.
    std::uint32_t WholeYearSeconds = 0;
    double Seconds = 0;
};

// "year month day hour:minute:second.milliseconds", each a plain decimal.
std::ostream& operator<<(std::ostream& out, const TSuperTrendTime& time);
