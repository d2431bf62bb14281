// Old rollover files: which names count, and which files a rollover deletes.

#include "logs/FileAccess.h"
#include "logs/LogPrune.h"

#include "FileAccessWriterTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace testing_support;

namespace {

// Checks which files a rollover may delete, first by name alone and then on real files in the Logs
// folder. The file tests put down files with chosen creation times, then either collect them or
// let a new log write its first line and look at what is left. The files must be in place before
// that line, because it starts the pruning.
TEST(LogPrune, OnlyRolloverNamesWithTheLogsExtensionCount)
{
    // Digits must fill the pattern exactly: RD with five or seven digits fails, and so do the
    // letter O in RM26O3 and an RT name without its seconds. Case does not matter, as rw260301.alm
    // shows.
    const struct {
        const char* Name;
        bool Counts;
    } cases[] = {
        {"RH2026_030214.ALM", true},
        {"RD260302.ALM", true},
        {"rw260301.alm", true},
        {"RM2603.ALM", true},
        {"RT2026_03_02_14_05_09.ALM", true},
        {"RD260302.CSV", false},
        {"ALARMLOG.ALM", false},
        {"RD26030.ALM", false},
        {"RD2603021.ALM", false},
        {"RM26O3.ALM", false},
        {"RH_030214.ALM", false},
        {"RT2026_03_02_14_05.ALM", false},
        {"notes.ALM", false},
        {"RD260302", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsRolloverFileName(c.Name, "ALM"), c.Counts) << c.Name;
}

class LogPruneTest : public LogFixture {
  protected:
    // CreateFileA makes no missing folders, so Logs has to exist before the first file is added.
    LogPruneTest() : LogFixture("LogPrune") { Folder.AddFolder("Logs"); }

    // A file in the log folder created minutes after a fixed moment.
    void AddFileCreatedAt(const std::string& name, int minutes,
                          DWORD attributes = FILE_ATTRIBUTE_NORMAL)
    {
        const HANDLE file = CreateFileA(LogsIn(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE) << name;
        ULARGE_INTEGER ticks;
        // File times count in units of 100 nanoseconds, so 600000000 of them make one minute.
        ticks.QuadPart = 133000000000000000ull + 600000000ull * static_cast<unsigned>(minutes);
        const FILETIME created{ticks.LowPart, ticks.HighPart};
        EXPECT_TRUE(SetFileTime(file, &created, &created, &created));
        CloseHandle(file);
        SetFileAttributesA(LogsIn(name).c_str(), attributes);
    }
    std::set<std::string> LogFolderEntries() const
    {
        std::set<std::string> names;
        WIN32_FIND_DATAA found;
        const HANDLE search = FindFirstFileA(LogsIn("*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            return names;
        do
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                names.insert(found.cFileName);
        while (FindNextFileA(search, &found));
        FindClose(search);
        return names;
    }
    // The first line of a Days log rolls over and prunes.
    void RollOver()
    {
        auto log = MakeLog();
        log->maxFilesToKeep = 10;
        Write(*log, L"x");
        log->Close();
    }
};

TEST_F(LogPruneTest, CollectedFilesAreOrderedByCreationTimeThenName)
{
    // RD260103 is made before RD260102 with the same time, yet comes after it by name; RD260101
    // has the lowest name but the latest time and ends last.
    AddFileCreatedAt("RD260105.ALM", 5);
    AddFileCreatedAt("RD260103.ALM", 1);
    AddFileCreatedAt("RD260102.ALM", 1);
    AddFileCreatedAt("RD260101.ALM", 9);
    std::vector<std::string> order;
    for (const TLogFileEntry& entry : CollectLogFiles(Folder.In("Logs"), "ALM"))
        order.push_back(entry.Path.substr(entry.Path.rfind('\\') + 1));
    EXPECT_EQ(
        order,
        (std::vector<std::string>{"RD260102.ALM", "RD260103.ALM", "RD260105.ALM", "RD260101.ALM"}));
}

TEST_F(LogPruneTest, TwelveFilesKeepTenTheTwoEarliestGoReadOnlyAndForeignFilesStay)
{
    for (int day = 1; day <= 12; ++day) {
        char name[16];
        std::snprintf(name, sizeof name, "RD2602%02d.ALM", day);
        AddFileCreatedAt(name, 100 + day);
    }
    // By time this file would be the first to go; its read-only attribute is what sets it apart
    // from the dated files above.
    AddFileCreatedAt("RD260120.ALM", 1, FILE_ATTRIBUTE_READONLY);
    AddFileCreatedAt("notes.ALM", 2);
    AddFileCreatedAt("RD260121.txt", 3);

    RollOver();

    const std::set<std::string> left = LogFolderEntries();
    EXPECT_EQ(left.count("RD260201.ALM"), 0u);
    EXPECT_EQ(left.count("RD260202.ALM"), 0u);
    for (const char* kept : {"RD260203.ALM", "RD260212.ALM", "RD260120.ALM", "notes.ALM",
                             "RD260121.txt", "RD260302.ALM"})
        EXPECT_EQ(left.count(kept), 1u) << kept;
    // Twelve dated files, three others and the new one make 16, less the two deleted. The new file
    // comes on top of the ten kept.
    EXPECT_EQ(left.size(), 14u);
    // Windows does not delete a read-only file, so the attribute is cleared to let the file be
    // removed.
    SetFileAttributesA(LogsIn("RD260120.ALM").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(LogPruneTest, FilesCreatedInTheSameInstantEachCount)
{
    // Eleven files are one too many. If equal times were merged into one entry, nothing would be
    // deleted; instead the name decides, and RD260201 goes.
    for (int day = 1; day <= 11; ++day) {
        char name[16];
        std::snprintf(name, sizeof name, "RD2602%02d.ALM", day);
        AddFileCreatedAt(name, 7);
    }
    RollOver();
    const std::set<std::string> left = LogFolderEntries();
    EXPECT_EQ(left.count("RD260201.ALM"), 0u);
    EXPECT_EQ(left.count("RD260202.ALM"), 1u);
    EXPECT_EQ(left.size(), 11u);
}

} // namespace
