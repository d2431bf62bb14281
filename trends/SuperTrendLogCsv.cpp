/*
 * Converts one SuperTrend log into a CSV table as a single forward pass. The readers hand each
 * record to one table object, which opens its output at the first accepted record, gathers pens of
 * equal time into a row and flushes the text in blocks. The file takes its final place only when
 * Finish commits it, so a failed step leaves no half-written table there. Finish must therefore
 * come last, and only after every Add has succeeded.
 */
#include "trends/SuperTrendLogCsv.h"

#include "foundation/system/FileOperations.h"
#include "foundation/system/ReplacingFile.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/ui/MessageBox.h"
#include "trends/SuperTrend.h"
#include "trends/SuperTrendLog.h"

#include <array>
#include <cstdio>
#include <cstdint>
#include <memory>

namespace {

constexpr const char* CsvCaption = "Convert to CSV";
constexpr const char* CsvOpenFailedText = "Could not open output file for writing";
// The longest path a table is written to.
constexpr std::size_t CsvLongestPath = 255;
// Rows gather in memory up to this size before they are written.
constexpr std::size_t CsvBlockBytes = 1 << 20;

std::uint64_t CsvTicks(const FILETIME& time)
{
    return (std::uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// The fields come out just as the FILETIME holds them, with no time zone shift. If the conversion
// fails they stay zero.
SYSTEMTIME CsvLocalTime(const FILETIME& time)
{
    SYSTEMTIME at{};
    FileTimeToSystemTime(&time, &at);
    return at;
}

// The table being written: the header once the first record names it, then
// a row each time the record time changes.
class TCsvTable {
  public:
    TCsvTable(const TSuperTrend& trend, const std::string& folder, bool monthFirst)
        : Trend(trend), Folder(folder), MonthFirst(monthFirst)
    {}

    // False once the table cannot be written (a box has said why).
    bool Add(int pen, const FILETIME& time, float value)
    {
        // This test comes before the file is opened, so a log holding only foreign pens creates no
        // table.
        if (pen < 1 || pen > TSuperTrend::PenCount)
            return true;
        const std::uint64_t ticks = CsvTicks(time);
        if (File == nullptr && !Open(time))
            return false;
        // Only the previous record's time is compared, at full 100 ns resolution. Records of one
        // time must therefore be adjacent to share a row, and a second record of the same pen in
        // that row overwrites the first.
        if (HasRow && ticks != RowTicks && !EndRow())
            return false;
        HasRow = true;
        RowTicks = ticks;
        RowTime = time;
        Values[std::size_t(pen - 1)] = value;
        Filled[std::size_t(pen - 1)] = true;
        return true;
    }

    // The last row written and the table in place; its path, empty when it
    // holds no row or could not be written.
    std::string Finish()
    {
        // An open file implies a pending row, because Add opens it just before storing its first
        // value.
        if (File == nullptr || !EndRow() || !WriteBlock())
            return "";
        if (!File->Commit()) {
            ReportWriteError();
            return "";
        }
        return Path;
    }

  private:
    bool Open(const FILETIME& first)
    {
        Path = Folder + "\\" + SuperTrendCsvName(first, MonthFirst);
        // A path of 255 characters is still accepted; one of 256 gets the same box as a failed
        // open.
        if (Path.size() <= CsvLongestPath) {
            File = std::make_unique<TReplacingFile>(Path.c_str());
            if (File->Handle() != INVALID_HANDLE_VALUE) {
                WriteHeader();
                return true;
            }
            // File stays null unless the table is open, which Add and Finish rely on.
            File.reset();
        }
        ShowMessageBox(nullptr, CsvOpenFailedText, CsvCaption, MB_ICONSTOP);
        return false;
    }

    void WriteHeader()
    {
        Text = "Date,Time(HH:MM:SS),Time(msec),";
        // Commas go between the names only, so 16 pens after the three time columns make 19
        // columns.
        for (int pen = 1; pen <= TSuperTrend::PenCount; ++pen) {
            Text += daskel::detail::WideToAnsi(Trend.GetPen(pen).GetName().GetText());
            if (pen < TSuperTrend::PenCount)
                Text += ',';
        }
        Text += "\r\n";
    }

    bool EndRow()
    {
        const SYSTEMTIME at = CsvLocalTime(RowTime);
        char text[64];
        int length = std::snprintf(text, sizeof text, "%02d/%02d/%d,%02d:%02d:%02d,%03d,",
                                   MonthFirst ? at.wMonth : at.wDay,
                                   MonthFirst ? at.wDay : at.wMonth, at.wYear, at.wHour,
                                   at.wMinute, at.wSecond, at.wMilliseconds);
        Text.append(text, std::size_t(length));
        // A pen without a record leaves its column empty. Values keeps old numbers from earlier
        // rows, so Filled alone decides what is printed.
        for (std::size_t slot = 0; slot < Values.size(); ++slot) {
            if (Filled[slot]) {
                // The buffer fits any finite float: the largest takes a sign, 39 digits, a point
                // and six decimals, 47 characters.
                length = std::snprintf(text, sizeof text, "%f", double(Values[slot]));
                Text.append(text, std::size_t(length));
            }
            if (slot + 1 < Values.size())
                Text += ',';
        }
        Text += "\r\n";
        Filled.fill(false);
        return Text.size() < CsvBlockBytes || WriteBlock();
    }

    bool WriteBlock()
    {
        if (!FileOperations().Write(File->Handle(), Text.data(), DWORD(Text.size()))) {
            ReportWriteError();
            return false;
        }
        Text.clear();
        return true;
    }

    void ReportWriteError() const
    {
        // GetLastError must still belong to the failed call, so nothing may come between that
        // failure and this report.
        ShowMessageBox(nullptr, SystemMessageText(GetLastError()).c_str(), CsvCaption,
                       MB_ICONSTOP);
    }

    // Trend and Folder are references and must outlive the table.
    const TSuperTrend& Trend;
    const std::string& Folder;
    const bool MonthFirst;
    std::string Path;
    std::unique_ptr<TReplacingFile> File;
    std::string Text;
    bool HasRow = false;
    std::uint64_t RowTicks = 0;
    FILETIME RowTime{};
    std::array<float, TSuperTrend::PenCount> Values{};
    std::array<bool, TSuperTrend::PenCount> Filled{};
};

// Every whole text record of the file from its position into the table.
bool CsvAddTextRecords(std::FILE* log, bool monthFirst, TCsvTable& table)
{
    std::string line;
    while (ReadLogLine(log, line)) {
        TParsedLogLine parsed;
        FILETIME time;
        // time is set only by a successful parse, so the order of the two conditions matters.
        if (ParseTextLogRecord(line.c_str(), monthFirst, parsed, time)
            && !table.Add(parsed.Pen, time, parsed.Value))
            return false;
    }
    return true;
}

// Every binary record of the file from its position into the table; one
// without a date-order marker is no record.
bool CsvAddBinaryRecords(std::FILE* log, TCsvTable& table)
{
    SuperTrendLogRecord record;
    while (ReadBinaryLogRecord(log, record)) {
        if ((record.Marker() == 'U' || record.Marker() == 'N')
            && !table.Add(record.Pen(), record.Time(), record.Value()))
            return false;
    }
    return true;
}

} // namespace

std::string SuperTrendCsvName(const FILETIME& first, bool monthFirst)
{
    // 5 March 2024, 14:07:09 gives "03_05_2024_14_07_09.csv" month first and
    // "05_03_2024_14_07_09.csv" day first. Milliseconds are dropped, so logs starting within the
    // same second share a name.
    const SYSTEMTIME at = CsvLocalTime(first);
    char name[64];
    std::snprintf(name, sizeof name, "%02d_%02d_%d_%02d_%02d_%02d.csv",
                  monthFirst ? at.wMonth : at.wDay, monthFirst ? at.wDay : at.wMonth, at.wYear,
                  at.wHour, at.wMinute, at.wSecond);
    return name;
}

std::string ConvertSuperTrendLogToCsv(const TSuperTrend& trend, const std::string& logPath,
                                      const std::string& folder)
{
    std::FILE* log = std::fopen(logPath.c_str(), "rb");
    if (log == nullptr)
        return "";
    const bool text = IsTextLogFile(log);
    bool recordsMonthFirst = LogMonthFirst();
    SkipLogHeader(log, recordsMonthFirst);
    // The project's order is asked for again, because recordsMonthFirst may by now hold the order
    // of the log's header.
    TCsvTable table(trend, folder, LogMonthFirst());
    const bool read = text ? CsvAddTextRecords(log, recordsMonthFirst, table)
                           : CsvAddBinaryRecords(log, table);
    std::fclose(log);
    return read ? table.Finish() : "";
}
