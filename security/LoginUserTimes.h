#pragma once
// The times a runtime user's dialog types and stores: schedule times typed on
// a 12-hour clock and kept as a time of day on the 24-hour clock, the
// password-change due date counted from today, and the inactivity time-out
// in seconds.

#include "security/LoginUser.h"

#include <cstdint>
#include <optional>
#include <string>

// An hour and a minute: hour 1 to 12 on the 12-hour clock, 0 to 23 on the
// 24-hour one; minute 0 to 59.
struct TLoginClockTime {
    int Hour = 0;
    int Minute = 0;
    bool operator==(const TLoginClockTime&) const = default;
};

// A time on the 12-hour clock with its half of day.
struct TLoginTwelveHourTime {
    TLoginClockTime Time;
    bool Pm = false;
    bool operator==(const TLoginTwelveHourTime&) const = default;
};

// A schedule field's text on the 12-hour clock: "h" or "h:m", the hour 1 to
// 12 and the minute 0 to 59, each written in digits only. None for any other
// text ("0:30", ":30", "7:", "25:99", "12:60").
std::optional<TLoginClockTime> ParseTimeText(const char* text);
// "%02d:%02d", as a schedule field shows a time.
std::string FormatTimeText(const TLoginClockTime& time);

// 12:xx A.M. is 00:xx and 12:xx P.M. stays 12:xx; any other P.M. hour gains 12.
TLoginClockTime TwentyFourHourTime(const TLoginTwelveHourTime& time);
// The inverse: hour 0 is 12 A.M., hours 12 to 23 are P.M.
TLoginTwelveHourTime TwelveHourTime(const TLoginClockTime& time);

// A schedule row's time: the hour and minute (24-hour clock, seconds 0) of
// today's local date, as seconds since 1 January 1901 00:00 UTC; the local
// time zone and its daylight-saving rule convert it.
std::uint32_t LoginTimeOfDay(const TLoginClockTime& time);
// The local hour and minute of such a time.
TLoginClockTime LoginClockTimeOf(std::uint32_t time);

// The Julian day on which a password change falls due, counted from today (a
// Julian day): Days adds the value, Weeks seven times it, Months adds it to
// the month and keeps the day of the month, carrying the days a short month
// lacks into the month after it (31 January + 1 month is 3 March, 2 March in
// a leap year). None for a value of 0 or less and for any other unit: the
// interval then requires no change.
std::optional<std::uint32_t> PasswordChangeDueDate(std::uint32_t today,
                                                   const TLoginTimeout& interval);

// The inactivity time-out in seconds for the units Minutes to Weeks, kept to
// the 32-bit range; none for a unit outside them.
std::optional<std::int32_t> InactivityTimeoutSeconds(const TLoginTimeout& timeout);
