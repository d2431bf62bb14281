#pragma once
// What the SuperTrend log tests write: time stamps of 2020-12-31 23:59 and
// the seconds and milliseconds given, and binary records stamped so.

#include "trends/SuperTrendLog.h"

#include <windows.h>

#include <string>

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

// The 16 bytes of a record stamped 2020-12-31 23:59:second.ms.
inline std::string LogRecordBytes(char marker, int pen, int second, int ms, float value)
{
    SuperTrendLogRecord record;
    record.Set(marker, pen, LogFileTime(second, ms), value);
    return std::string(reinterpret_cast<const char*>(record.Bytes), SuperTrendLogRecord::Size);
}

// The 20 bytes of an old record: two zero bytes before the time, four
// ignored bytes after the value.
inline std::string OldLogRecordBytes(int pen, int second, float value)
{
    const std::string record = LogRecordBytes('U', pen, second, 0, value);
    return record.substr(0, 2) + std::string(2, '\0') + record.substr(2, 12) + "\x7F\x7F\x7F\x7F";
}

} // namespace supertrend_log_testing
