#pragma once
// A SuperTrend log file's records as a CSV table: a header naming the 16
// pens, then a row for each run of records with one time stamp, the value
// of each pen's record in its column.

#include <windows.h>

#include <string>

class TSuperTrend;

// The table's name for a first record at that time: month or day first as
// the date order says, then year, hour, minute and second, joined by '_',
// and ".csv".
std::string SuperTrendCsvName(const FILETIME& first, bool monthFirst);

// Writes the records of the log at logPath as a table in folder, named by
// the first record's time, in place of an earlier file of that name. Text
// records are read in the date order the log's header names, else in the
// project's; rows are written in the project's. Lines that are no record,
// and records of a pen outside 1 to 16, are left out. Answers the table's
// path; empty when the log cannot be opened or holds no record, and after a
// box saying why when the table cannot be written, which then leaves an
// earlier one as it was.
std::string ConvertSuperTrendLogToCsv(const TSuperTrend& trend, const std::string& logPath,
                                      const std::string& folder);
