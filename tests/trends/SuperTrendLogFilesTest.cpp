// A SuperTrend's log files as a whole: the folder the rule gives, the files
// of its id there, and several merged into one.

#include "foundation/system/File.h"
#include "foundation/system/ReplacingFile.h"
#include "logs/FileAccessA.h"
#include "trends/SuperTrend.h"
#include "trends/SuperTrendLog.h"
#include "trends/SuperTrendLogFiles.h"

#include "SuperTrendLogStamps.h"
#include "support/FailingFileOperations.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/TempFiles.h"
#include "support/TestProject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using supertrend_log_testing::LogFileTime;
using supertrend_log_testing::LogRecordBytes;
using testing_support::Narrow;
using testing_support::ReadWholeFile;
using testing_support::TempFolder;
using testing_support::WriteWholeFile;

class LogFilesProject : public testing_support::TestProject {
  public:
    const char* GetFolder() const override { return Folder.c_str(); }
    std::string Folder;
};

std::vector<std::string> LfNames(const std::vector<TSuperTrendLogEntry>& rows)
{
    std::vector<std::string> names;
    for (const TSuperTrendLogEntry& row : rows)
        names.push_back(row.Name);
    return names;
}

std::uint64_t LfTicks(const FILETIME& time)
{
    return (std::uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

const char LfHeader[] = "//  *** THIS FILE IS FOR VIEWING ONLY! ***\r\n"
                        "//U\r\n"
                        "//  Column 4: Scanned Value\r\n"
                        "\r\n\r\n";

std::string LfTextRecord(int pen, int second)
{
    return std::to_string(pen) + " 12/31/2020 23:59:" + (second < 10 ? "0" : "")
        + std::to_string(second) + ".000 1.500000\r\n";
}

class SuperTrendLogFiles : public ::testing::Test {
  protected:
    SuperTrendLogFiles()
    {
        Project.Folder = Folder.Path();
        Trend.SetSuperTrendId(5);
    }

    // The rows of the id in the test's folder.
    std::vector<TSuperTrendLogEntry> List(int id, bool withTimes = false) const
    {
        const daskel::TFile place(Folder.In("*").c_str());
        return ListSuperTrendLogs(place, id, withTimes);
    }

    TempFolder Folder{"stlogfiles"};
    LogFilesProject Project;
    TSuperTrend Trend{0, 0, 100, 50, 1};
};

} // namespace

// The project folder when the log uses it; else the folder the log-file
// dialog stored as the settings' path, whole (not its parent).
TEST_F(SuperTrendLogFiles, FolderByTheLogSettings)
{
    const struct {
        int UseProjectDirectory;
        const char* Path;
        const char* ProjectFolder;
        const char* Folder;
    } cases[] = {
        {1, "D:\\Logs", "C:\\Plant", "C:\\Plant"}, {0, "D:\\Logs", "C:\\Plant", "D:\\Logs"},
        {0, "D:\\Logs\\", "C:\\Plant", "D:\\Logs"}, {0, "D:\\", "C:\\Plant", "D:"},
        {1, "D:\\Logs", "", ""},
    };
    for (const auto& c : cases) {
        Project.Folder = c.ProjectFolder;
        TFileAccessA& log = *Trend.GetLogFile();
        log.useProjectDirectory = c.UseProjectDirectory;
        log.logPath->SetPath(c.Path);
        EXPECT_EQ(SuperTrendLogFolder(Trend), c.Folder) << c.Path;
    }
}

// Id 5: the four-digit files on top, then the base-36 ones, each in the
// reverse of the search's order; a longer extension, another id's and the
// one-digit form are left out.
TEST_F(SuperTrendLogFiles, ListsBothExtensionFormsFourDigitsOnTop)
{
    for (const char* name : {"a.T05", "b.T0005", "c.T05", "d.T05A", "e.T5", "f.T06", "g.t05",
                             "h.T00050"})
        Folder.AddFile(name);
    std::vector<std::string> base36 = FilesMatching(Folder.Path(), "*.T05");
    base36.erase(std::remove(base36.begin(), base36.end(), "d.T05A"), base36.end());
    std::reverse(base36.begin(), base36.end());
    std::vector<std::string> expected = {"b.T0005"};
    expected.insert(expected.end(), base36.begin(), base36.end());
    EXPECT_EQ(LfNames(List(5)), expected);
    EXPECT_EQ(std::set<std::string>(base36.begin(), base36.end()),
              (std::set<std::string>{"a.T05", "c.T05", "g.t05"}));
}

// Ids from 1296 on have the four-digit form only, searched once; base 36
// writes letters in lower case.
TEST_F(SuperTrendLogFiles, LargeIdsHaveFourDigitsOnly)
{
    for (const char* name : {"a.T1300", "b.T0005", "c.T1a", "d.T0046"})
        Folder.AddFile(name);
    EXPECT_EQ(LfNames(List(1300)), std::vector<std::string>{"a.T1300"});
    EXPECT_EQ(LfNames(List(46)), (std::vector<std::string>{"d.T0046", "c.T1a"}));
    EXPECT_TRUE(List(7).empty());
}

// The first and last record's times, of a text and a binary log; none
// without times asked for, for a file without records or one held open
// by another.
TEST_F(SuperTrendLogFiles, ListsTheTimesOfFirstAndLastRecords)
{
    WriteWholeFile(Folder.In("text.T05"), LfHeader + LfTextRecord(1, 10) + LfTextRecord(2, 20));
    WriteWholeFile(Folder.In("binary.T05"), LogRecordBytes('U', 1, 30, 0, 1.0f)
                                                + LogRecordBytes('U', 2, 35, 0, 1.0f)
                                                + LogRecordBytes('U', 3, 40, 0, 1.0f));
    WriteWholeFile(Folder.In("header.T05"), LfHeader);
    WriteWholeFile(Folder.In("held.T05"), LfHeader + LfTextRecord(1, 10));
    const HANDLE held = CreateFileA(Folder.In("held.T05").c_str(), GENERIC_READ, 0, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const std::vector<TSuperTrendLogEntry> rows = List(5, true);
    CloseHandle(held);
    ASSERT_EQ(rows.size(), 4u);
    for (const TSuperTrendLogEntry& row : rows) {
        SCOPED_TRACE(row.Name);
        const bool text = row.Name == "text.T05";
        const bool binary = row.Name == "binary.T05";
        EXPECT_EQ(LfTicks(row.First),
                  text ? LfTicks(LogFileTime(10, 0)) : binary ? LfTicks(LogFileTime(30, 0)) : 0);
        EXPECT_EQ(LfTicks(row.Last),
                  text ? LfTicks(LogFileTime(20, 0)) : binary ? LfTicks(LogFileTime(40, 0)) : 0);
    }
    for (const TSuperTrendLogEntry& row : List(5, false))
        EXPECT_EQ(LfTicks(row.First) | LfTicks(row.Last), 0u) << row.Name;
}

TEST_F(SuperTrendLogFiles, HasLogsInItsFolder)
{
    Folder.AddFile("x.T06");
    EXPECT_FALSE(HasSuperTrendLogs(Trend));
    Folder.AddFile("x.T0005");
    EXPECT_TRUE(HasSuperTrendLogs(Trend));
    Project.Folder = "";
    EXPECT_FALSE(HasSuperTrendLogs(Trend)) << "no folder, no files";
}

namespace {

class SuperTrendLogMerge : public ::testing::Test {
  protected:
    // The files written (but the one named "missing"), merged in the order
    // given into SuperTrendTemp.
    bool Merge(const std::vector<std::pair<const char*, std::string>>& files)
    {
        std::vector<std::string> paths;
        for (const auto& [name, content] : files) {
            if (std::string(name) != "missing")
                WriteWholeFile(Folder.In(name), content);
            paths.push_back(Folder.In(name));
        }
        return MergeSuperTrendLogs(paths, Target());
    }
    std::string Target() const { return Folder.In(MergedLogName); }
    std::string Merged() const { return ReadWholeFile(Target()); }

    TempFolder Folder{"stlogmerge"};
};

} // namespace

// C whole, then B and A without their headers.
TEST_F(SuperTrendLogMerge, TextFilesAppendWithoutLaterHeaders)
{
    const std::string c = LfHeader + LfTextRecord(1, 1) + LfTextRecord(2, 2);
    ASSERT_TRUE(Merge({{"C.T05", c},
                       {"B.T05", LfHeader + LfTextRecord(1, 3)},
                       {"A.T05", LfHeader + LfTextRecord(2, 4) + LfTextRecord(3, 5)}}));
    EXPECT_EQ(Merged(), c + LfTextRecord(1, 3) + LfTextRecord(2, 4) + LfTextRecord(3, 5));
}

// Binary records follow whatever "/" lines stand before them, and are
// appended whole: bytes of a line end inside a record do not cut it.
TEST_F(SuperTrendLogMerge, BinaryFilesAppendEveryRecord)
{
    // Pen 10 is a line feed byte, and so is each byte of the value.
    float feedValue = 0;
    const std::uint32_t feedBytes = 0x0A0A0A0A;
    std::memcpy(&feedValue, &feedBytes, sizeof feedValue);
    const std::string feeds = LogRecordBytes('U', 10, 1, 0, feedValue);
    const std::string first = LogRecordBytes('U', 1, 1, 0, 1.0f) + feeds;
    const std::string second = LogRecordBytes('N', 2, 2, 0, 2.0f) + feeds;
    const std::string third = LogRecordBytes('U', 3, 3, 0, 3.0f);
    ASSERT_TRUE(Merge({{"C.T05", "//\r\n//U\r\n" + first},
                       {"B.T05", "//\r\n//N\r\n\r\n" + second},
                       {"A.T05", third}}));
    EXPECT_EQ(Merged(), "//\r\n//U\r\n" + first + second + third);
}

// Headers only, a header line longer than any buffer, a last line without
// its line end: each file adds its records alone, on lines of their own.
TEST_F(SuperTrendLogMerge, HostileTextFiles)
{
    const std::string longLine = "//" + std::string(300, 'x') + "\r\n";
    ASSERT_TRUE(Merge({{"D.T05", LfHeader + LfTextRecord(1, 1) + "2 12/31/2020 23:59:02.000 2"},
                       {"C.T05", LfHeader},
                       {"B.T05", longLine + LfHeader + LfTextRecord(3, 3)},
                       {"A.T05", std::string(LfHeader) + "//"}}));
    EXPECT_EQ(Merged(), LfHeader + LfTextRecord(1, 1) + "2 12/31/2020 23:59:02.000 2\r\n"
                            + LfTextRecord(3, 3));
}

// Refusals leave an earlier merged file as it was and no file behind.
TEST_F(SuperTrendLogMerge, RefusalsKeepTheEarlierMergedFile)
{
    const std::string text = LfHeader + LfTextRecord(1, 1);
    const std::string binary = LogRecordBytes('U', 1, 1, 0, 1.0f);
    const struct {
        const char* Name;
        std::vector<std::pair<const char*, std::string>> Files;
        const char* Caption;
    } cases[] = {
        {"mixed kinds", {{"C.T05", text}, {"E.T05", ""}, {"B.T05", binary}}, "Append File failure"},
        {"missing first", {{"missing", ""}, {"B.T05", text}}, "File Copy Failure:"},
        {"missing later", {{"C.T05", text}, {"missing", ""}}, "File Open Failure:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteWholeFile(Target(), "earlier");
        MessageBoxRecorder boxes;
        EXPECT_FALSE(Merge(c.Files));
        EXPECT_EQ(Merged(), "earlier");
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), c.Caption);
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONSTOP));
        for (const std::string& entry : Folder.Entries())
            EXPECT_FALSE(IsTemporaryName(entry)) << entry;
    }
}

// A write that fails names the file being appended; one that fails to
// take the merged file's place gives the system's reason.
TEST_F(SuperTrendLogMerge, FailedWritesKeepTheEarlierMergedFile)
{
    const struct {
        testing_support::FileStep Step;
        const char* Caption;
        bool NamesSource;
    } cases[] = {{testing_support::WriteStep, "Append File failure", true},
                 {testing_support::ReplaceStep, "File Copy Failure:", false}};
    for (const auto& c : cases) {
        WriteWholeFile(Target(), "earlier");
        MessageBoxRecorder boxes;
        testing_support::FailingFileOperations failing({1, ERROR_DISK_FULL, c.Step});
        {
            const testing_support::InstalledFileOperations installed(failing);
            EXPECT_FALSE(Merge({{"C.T05", LfHeader + LfTextRecord(1, 1)}}));
        }
        EXPECT_TRUE(failing.Failed());
        EXPECT_EQ(Merged(), "earlier");
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), c.Caption);
        if (c.NamesSource) {
            EXPECT_EQ(Narrow(boxes.Calls()[0].Text), Folder.In("C.T05"));
        }
        EXPECT_EQ(Folder.Entries(), (std::set<std::string>{"C.T05", MergedLogName}));
    }
}
