#pragma once
// The time stamps the SuperTrend log tests write: 2020-12-31 23:59 and the
// seconds and milliseconds given.

#include <windows.h>

namespace supertrend_log_testing {

inline SYSTEMTIME LogStamp(int second, int ms)
{
    SYSTEMTIME t{};
    t.wYear = 2020;
    t.wMonth = 12;
    t.wDay = 31;
    t.wHour = 23;
    t.wMinute = 59;
    t.wSecond = WORD(second);
    t.wMilliseconds = WORD(ms);
    return t;
}

inline FILETIME LogFileTime(int second, int ms)
{
    const SYSTEMTIME t = LogStamp(second, ms);
    FILETIME time;
    SystemTimeToFileTime(&t, &time);
    return time;
}

} // namespace supertrend_log_testing
