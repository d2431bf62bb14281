#pragma once
// Reading the alarm log back for the History view of alarm windows. The
// logger writes one line per event, seven fields split by the delimiter,
// UTF-16 after a byte-order mark in a new file or 8-bit text in the ANSI
// code page when the project writes its logs as 8-bit text; a file may hold
// both when the setting changed while it grew. Each line is read in its own
// encoding.

#include <array>
#include <string>
#include <string_view>
#include <vector>

// Time, Date, Name, Value, State, Priority, Comment.
inline constexpr int AlarmLogFieldCount = 7;
inline constexpr int AlarmLogNameField = 2;
using TAlarmLogLine = std::array<std::wstring, AlarmLogFieldCount>;

// The lines of a log's bytes, first line first; blank lines are left out.
// A leading FF FE is skipped. A line whose second byte is 0 is UTF-16 and
// ends at the code units 000D 000A; any other line is 8-bit and ends at
// 0D 0A; the last line may lack its end. Fields end at the delimiter, the
// seventh at the line's end; a short line leaves the fields after it
// empty. Each field is taken whole, without the blank that the logger's
// "Space after delimiter" writes before it and without the quotes it is
// wrapped in, so logs written with any quote type read alike.
std::vector<TAlarmLogLine> ParseAlarmLog(std::string_view bytes, char delimiter);

// The whole file, opened for reading and writing but shared for reading
// only, so that the open fails while the log's writer holds the file. False
// when the file does not exist or cannot be opened or read.
bool ReadAlarmLogFile(const std::string& path, std::string& bytes);
