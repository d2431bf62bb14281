#pragma once
// SuperTrend log files as the runtime's historical view reads them: text
// lines or 16-byte binary records under a header of "//" comment lines.
// The records, the header, the kind of a file and the times of its first and
// last record.

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

class TSuperTrend;

// Which computer writes the project's SuperTrend log files. Decided once per
// program (TSuperTrend::DetermineLoggingComputer); undetermined counts as
// this computer.
enum class TLoggingComputer { Undetermined, ThisComputer, AnotherComputer };
TLoggingComputer GetLoggingComputer();
// The decision: this computer when the project says so, when no logging
// computer is named (the local computer is meant), or when the name is
// "\\" and this computer's name, in any case; else another computer.
TLoggingComputer LoggingComputerFor(bool thisComputerLogs, const char* configured,
                                    const char* localName);

// One binary record: marker 'U' (dates month first) or 'N' (day first), the
// pen number, the FILETIME of the local time as is, the value, CR, LF.
struct SuperTrendLogRecord {
    static constexpr int Size = 16;
    // Older files hold 20-byte records: marker, pen, two zero bytes, the
    // FILETIME, the value and four ignored bytes.
    static constexpr int OldSize = 20;
    std::uint8_t Bytes[Size];

    char Marker() const { return char(Bytes[0]); }
    int Pen() const { return Bytes[1]; }
    FILETIME Time() const;
    float Value() const;
    void Set(char marker, int pen, const FILETIME& time, float value);
    // The record of an old 20-byte record.
    static SuperTrendLogRecord FromOld(const std::uint8_t (&old)[OldSize]);
};

// Marker 'U', pen 0, a zero time, value 0 and a zero byte 14.
void InitLogRecord(SuperTrendLogRecord& record);
// Whether the open project writes dates month first; so does no project.
bool LogMonthFirst();
// 'U' when the open project writes dates month first, else 'N'.
char LogDateMarker();

// "pen date time value" with the date in the marker's order, the
// milliseconds after the seconds and resolution digits after the point;
// without the line end.
std::string FormatTextLogRecord(int pen, const SYSTEMTIME& time, int resolution, float value,
                                bool monthFirst);

// A text record line as the readers take it: the pen, the date in the
// given order, the time and the value. A time without milliseconds counts
// them as 0. Answers the number of items read: 9 for a whole record, 8 for
// one without milliseconds, fewer for a line that is no record.
struct TParsedLogLine {
    int Pen = 0;
    SYSTEMTIME Time{};
    float Value = 0;
    // Whether the time carried milliseconds.
    bool HasMilliseconds = false;
};
int ParseTextLogLine(const char* line, bool monthFirst, TParsedLogLine& out);
// A whole text record: pen, date, time (milliseconds may be left out) and
// value, on a day the calendar has; its time as a FILETIME into time.
bool ParseTextLogRecord(const char* line, bool monthFirst, TParsedLogLine& out, FILETIME& time);

// Every header line begins with "//": the warning, the date-order marker,
// the column titles, a line for each pen with a name, then blank lines.
// Grows as the pens' tag names need.
std::string BuildSuperTrendLogHeader(const TSuperTrend& trend, bool monthFirst);

// Text, unless the byte 17 before the end is LF or NUL (the end of the
// last-but-one binary record, or padding of an old one). A file too short
// for that is text only when it starts with '/', as every text log's
// header does. The position is kept.
bool IsTextLogFile(std::FILE* file);
// From the current position to the first line that is not part of the
// header. It stops at the end of the file, and takes lines of any length.
void SkipLogHeader(std::FILE* file);
// The same, and the date order a header line names ("//U" month first,
// "//N" day first) into monthFirst, which stays as it was when none does.
void SkipLogHeader(std::FILE* file, bool& monthFirst);
// "//U" or "//N": the header line naming the date order of the records.
bool IsDateOrderLine(const std::string& line);
// The next binary record from the current position: a 16-byte record, or
// an old 20-byte one, told apart by the CR LF that ends a 16-byte record;
// false at the end of the file.
bool ReadBinaryLogRecord(std::FILE* file, SuperTrendLogRecord& record);
// Reads one line into text, without its line end; false at the end.
bool ReadLogLine(std::FILE* file, std::string& text);
// "r+b"; null when the file cannot be opened.
std::FILE* OpenLogForReading(const char* path);
void CloseLogFile(std::FILE*& file);
// The time of the first or last record into out; nothing for a null stream
// or a file without a readable record.
void ReadFirstLogTime(std::FILE* file, FILETIME& out);
void ReadLastLogTime(std::FILE* file, FILETIME& out);

// The name a conversion writes before replacing the source: the first
// character of the extension becomes 'X' (TXT gives XXT). A name that stays
// the same that way (no extension, or one already starting with 'X') gets an
// 'X' appended instead, so the source is never written over.
std::string ConvertTemporaryName(const std::string& fullName);
