// A SuperTrend log's records as a CSV table.

#include "foundation/system/SystemMessage.h"
#include "trends/SuperTrend.h"
#include "trends/SuperTrendLog.h"
#include "trends/SuperTrendLogCsv.h"

#include "SuperTrendLogStamps.h"
#include "support/FailingFileOperations.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/TempFiles.h"
#include "support/TestProject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

using supertrend_log_testing::OldLogRecordBytes;
using testing_support::Narrow;
using testing_support::ReadWholeFile;
using testing_support::TempFolder;
using testing_support::WriteWholeFile;

class StcProject : public testing_support::TestProject {
  public:
    bool DateFormatMonthFirst() const override { return MonthFirst; }
    bool MonthFirst = true;
};

// 3 April 2026, 14:05 and the seconds given.
FILETIME StcAt(int second)
{
    const SYSTEMTIME at = {2026, 4, 0, 3, 14, 5, WORD(second), 0};
    FILETIME time{};
    SystemTimeToFileTime(&at, &time);
    return time;
}

std::string StcRecord(char marker, int pen, int second, float value)
{
    SuperTrendLogRecord record;
    record.Set(marker, pen, StcAt(second), value);
    return std::string(reinterpret_cast<const char*>(record.Bytes), SuperTrendLogRecord::Size);
}

// The 16 pen columns of the header or a row, with the texts given for
// some pens and the others empty, and the line end.
std::string StcPens(std::initializer_list<std::pair<int, std::string>> filled)
{
    std::string columns;
    for (int pen = 1; pen <= TSuperTrend::PenCount; ++pen) {
        for (const auto& [number, text] : filled)
            if (number == pen)
                columns += text;
        if (pen < TSuperTrend::PenCount)
            columns += ',';
    }
    return columns + "\r\n";
}

const std::string StcHeader =
    "Date,Time(HH:MM:SS),Time(msec)," + StcPens({{1, "Flow"}, {2, "Level"}});

const char StCsvLogHeader[] = "//  *** THIS FILE IS FOR VIEWING ONLY! ***\r\n"
                            "//U\r\n"
                            "//  Column 4: Scanned Value\r\n"
                            "\r\n\r\n";

class SuperTrendLogCsv : public ::testing::Test {
  protected:
    SuperTrendLogCsv()
    {
        Trend.GetPen(1).GetName().Assign(L"Flow", 0);
        Trend.GetPen(2).GetName().Assign(L"Level", 0);
    }

    std::string Convert(const std::string& log)
    {
        WriteWholeFile(Folder.In("log.T05"), log);
        return ConvertSuperTrendLogToCsv(Trend, Folder.In("log.T05"), Folder.Path());
    }

    TempFolder Folder{"stlogcsv"};
    StcProject Project;
    TSuperTrend Trend{0, 0, 100, 50, 1};
};

} // namespace

// Records at 14:05:09 for pens 1 and 2, then at 14:05:10 for pen 1: a row
// for each time, in the project's date order, named by the first time; a
// text and a binary log of those records give the same bytes.
TEST_F(SuperTrendLogCsv, GoldenTableInBothDateOrders)
{
    const std::string text = std::string(StCsvLogHeader) + "1 04/03/2026 14:05:09.000 1.500000\r\n"
        + "2 04/03/2026 14:05:09.000 2.250000\r\n" + "1 04/03/2026 14:05:10.000 3.000000\r\n";
    const std::string binary =
        StcRecord('U', 1, 9, 1.5f) + StcRecord('U', 2, 9, 2.25f) + StcRecord('U', 1, 10, 3.0f);
    const struct {
        bool MonthFirst;
        const char* Name;
        const char* Date;
    } cases[] = {{false, "03_04_2026_14_05_09.csv", "03/04/2026"},
                 {true, "04_03_2026_14_05_09.csv", "04/03/2026"}};
    for (const auto& c : cases) {
        Project.MonthFirst = c.MonthFirst;
        const std::string date = c.Date;
        const std::string expected = StcHeader + date + ",14:05:09,000,"
            + StcPens({{1, "1.500000"}, {2, "2.250000"}}) + date + ",14:05:10,000,"
            + StcPens({{1, "3.000000"}});
        for (const std::string& log : {text, binary}) {
            SCOPED_TRACE(std::string(c.Name) + (&log == &text ? " text" : " binary"));
            EXPECT_EQ(Convert(log), Folder.In(c.Name));
            EXPECT_EQ(ReadWholeFile(Folder.In(c.Name)), expected);
            DeleteFileA(Folder.In(c.Name).c_str());
        }
    }
}

// The table replaces the one of the same name: converting again gives the
// same bytes, not a second header and more rows.
TEST_F(SuperTrendLogCsv, ConvertingAgainGivesTheSameBytes)
{
    const std::string log = StcRecord('U', 1, 9, 1.5f) + StcRecord('U', 1, 10, 2.5f);
    const std::string path = Convert(log);
    ASSERT_FALSE(path.empty());
    const std::string first = ReadWholeFile(path);
    EXPECT_EQ(Convert(log), path);
    EXPECT_EQ(ReadWholeFile(path), first);
    EXPECT_EQ(Folder.Entries(), (std::set<std::string>{"log.T05", "04_03_2026_14_05_09.csv"}));
}

// Foreign pens, lines that are no record and text records dated day first
// by the log's own marker under a project that writes months first.
TEST_F(SuperTrendLogCsv, HostileTextLog)
{
    const std::string log = "//\r\n//N\r\n\r\n"
                            "0 03/04/2026 14:05:09.000 9.000000\r\n"
                            "1 03/04/2026 14:05:09.000 1.000000\r\n"
                            "17 03/04/2026 14:05:09.000 9.000000\r\n"
                            "2 03/04/2026 14:05:09\r\n"
                            "garbage\r\n"
                            "3 03/04/2026 14:05:10 3.000000\r\n"
                            "16 03/04/2026 14:05:11.250 16.000000";
    ASSERT_EQ(Convert(log), Folder.In("04_03_2026_14_05_09.csv"));
    EXPECT_EQ(ReadWholeFile(Folder.In("04_03_2026_14_05_09.csv")),
              StcHeader + "04/03/2026,14:05:09,000," + StcPens({{1, "1.000000"}})
                  + "04/03/2026,14:05:10,000," + StcPens({{3, "3.000000"}})
                  + "04/03/2026,14:05:11,250," + StcPens({{16, "16.000000"}}));
}

// Binary records of foreign pens or without a marker are left out; line
// feed bytes inside a record, after "/" lines, do not cut it; old 20-byte
// records are read whole.
TEST_F(SuperTrendLogCsv, HostileBinaryLog)
{
    float feedValue = 0;
    const std::uint32_t feedBytes = 0x0A0A0A0A;
    std::memcpy(&feedValue, &feedBytes, sizeof feedValue);
    const std::string log = "//\r\n//U\r\n" + StcRecord('U', 0, 9, 9.0f) + StcRecord('U', 10, 9, feedValue)
        + StcRecord('N', 17, 9, 9.0f) + StcRecord('X', 1, 9, 9.0f) + StcRecord('N', 1, 9, 1.0f)
        + OldLogRecordBytes(2, 30, 2.0f);
    ASSERT_EQ(Convert(log), Folder.In("04_03_2026_14_05_09.csv"));
    char feedText[64];
    std::snprintf(feedText, sizeof feedText, "%f", double(feedValue));
    EXPECT_EQ(ReadWholeFile(Folder.In("04_03_2026_14_05_09.csv")),
              StcHeader + "04/03/2026,14:05:09,000," + StcPens({{1, "1.000000"}, {10, feedText}})
                  + "12/31/2020,23:59:30,000," + StcPens({{2, "2.000000"}}));
}

// A log without records, or one that cannot be opened, writes nothing.
TEST_F(SuperTrendLogCsv, NoRecordsNoTable)
{
    EXPECT_EQ(Convert(StCsvLogHeader), "");
    EXPECT_EQ(Convert(""), "");
    EXPECT_EQ(ConvertSuperTrendLogToCsv(Trend, Folder.In("absent.T05"), Folder.Path()), "");
    EXPECT_EQ(Folder.Entries(), std::set<std::string>{"log.T05"});
}

// A path past 255 characters, or in a folder that is not there, is
// refused with one box and writes nothing.
TEST_F(SuperTrendLogCsv, OutputThatCannotBeOpened)
{
    // The table's path is 233 + 1 + 23 characters.
    const std::string deep = Folder.In(std::string(232 - Folder.Path().size(), 'd'));
    ASSERT_EQ(deep.size(), 233u);
    ASSERT_TRUE(CreateDirectoryA(deep.c_str(), nullptr));
    for (const std::string& folder : {deep, Folder.In("absent")}) {
        SCOPED_TRACE(folder);
        MessageBoxRecorder boxes;
        WriteWholeFile(Folder.In("log.T05"), StcRecord('U', 1, 9, 1.5f));
        EXPECT_EQ(ConvertSuperTrendLogToCsv(Trend, Folder.In("log.T05"), folder), "");
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text), "Could not open output file for writing");
        EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Convert to CSV");
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONSTOP));
    }
    EXPECT_EQ(Folder.Entries().size(), 2u) << "the log and the deep folder";
}

// A table that cannot take its place leaves the earlier one and says why.
TEST_F(SuperTrendLogCsv, FailedReplaceKeepsTheEarlierTable)
{
    const std::string table = Folder.In("04_03_2026_14_05_09.csv");
    WriteWholeFile(table, "earlier");
    MessageBoxRecorder boxes;
    testing_support::FailingFileOperations failing(
        {1, ERROR_DISK_FULL, testing_support::ReplaceStep});
    {
        const testing_support::InstalledFileOperations installed(failing);
        EXPECT_EQ(Convert(StcRecord('U', 1, 9, 1.5f)), "");
    }
    EXPECT_EQ(ReadWholeFile(table), "earlier");
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text), SystemMessageText(ERROR_DISK_FULL));
    EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Convert to CSV");
    EXPECT_EQ(Folder.Entries(), (std::set<std::string>{"log.T05", "04_03_2026_14_05_09.csv"}));
}
