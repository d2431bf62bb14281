#include "foundation/system/ReplacingFile.h"
#include "trends/SuperTrend.h"
#include "trends/SuperTrendLog.h"
#include "trends/SuperTrendLogFiles.h"

#include "SuperTrendLogStamps.h"
#include "support/FailingFileOperations.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"
#include "support/TestProject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using testing_support::ReadWholeFile;
using testing_support::TempFolder;
using testing_support::WriteWholeFile;

// The project whose folder holds the log files named with a leading
// backslash.
class ConvertProject : public testing_support::TestProject {
  public:
    std::string Folder;
    const char* GetFolder() const override { return Folder.c_str(); }
};

using supertrend_log_testing::LogRecordBytes;
using supertrend_log_testing::OldLogRecordBytes;

const char ConvertHeader[] = "//  *** THIS FILE IS FOR VIEWING ONLY! ***\r\n"
                             "//U\r\n"
                             "//  Column 4: Scanned Value\r\n"
                             "\r\n\r\n\r\n";

class SuperTrendConvert : public ::testing::Test {
  protected:
    SuperTrendConvert() { Project.Folder = Folder.Path(); }

    TempFolder Folder{"stconvert"};
    ConvertProject Project;
    TSuperTrend Trend{0, 0, 100, 50, 1};
    MessageBoxRecorder Boxes;
};

TEST(SuperTrendConvertNames, TemporaryNameNeverTheSource)
{
    const struct {
        const char* Source;
        const char* Temporary;
    } cases[] = {
        {"C:\\logs\\ST.TXT", "C:\\logs\\ST.XXT"},  {"C:\\logs\\ST.BIN", "C:\\logs\\ST.XIN"},
        {"C:\\logs\\LOG", "C:\\logs\\LOGX"},       {"C:\\logs\\LOG.XXT", "C:\\logs\\LOG.XXTX"},
        {"C:\\logs\\st.xxt", "C:\\logs\\st.xxtX"}, {"C:\\logs\\LOG.", "C:\\logs\\LOG.X"},
        {"C:\\log.d\\LOG", "C:\\log.d\\LOGX"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertTemporaryName(c.Source), c.Temporary) << c.Source;
}

TEST_F(SuperTrendConvert, TextToBinaryAndBack)
{
    WriteWholeFile(Folder.In("ST.TXT"),
                   std::string(ConvertHeader)
                       + "3 12/31/2020 23:59:58.120 17.250000\r\n"
                         "4 12/31/2020 23:59:59 2.500000\r\n"
                         "5 12/31/2020 23:59:59.500 -1.000000\r\n");
    ASSERT_TRUE(Trend.ConvertLogToBinary("\\ST.TXT"));
    const std::string binary = LogRecordBytes('U', 3, 58, 120, 17.25f)
        + LogRecordBytes('U', 4, 59, 0, 2.5f) + LogRecordBytes('U', 5, 59, 500, -1.0f);
    EXPECT_EQ(ReadWholeFile(Folder.In("ST.TXT")), binary);
    EXPECT_EQ(Folder.Entries(), std::set<std::string>{"ST.TXT"});

    ASSERT_TRUE(Trend.ConvertLogToText("\\ST.TXT"));
    EXPECT_EQ(ReadWholeFile(Folder.In("ST.TXT")),
              "//\r\n//U\r\n"
              "3 12/31/2020 23:59:58.120 17.250000\r\n"
              "4 12/31/2020 23:59:59.000 2.500000\r\n"
              "5 12/31/2020 23:59:59.500 -1.000000\r\n");
    ASSERT_TRUE(Trend.ConvertLogToBinary(Folder.In("ST.TXT").c_str()));
    EXPECT_EQ(ReadWholeFile(Folder.In("ST.TXT")), binary);
    EXPECT_EQ(Folder.Entries(), std::set<std::string>{"ST.TXT"});
    EXPECT_TRUE(Boxes.Calls().empty());
}

// The project writes months first; the file's own marker says days first.
TEST_F(SuperTrendConvert, DayFirstFileUnderMonthFirstProject)
{
    WriteWholeFile(Folder.In("ST.TXT"), "//\r\n//N\r\n\r\n3 31/12/2020 23:59:58.120 17.250000\r\n");
    ASSERT_TRUE(Trend.ConvertLogToBinary("\\ST.TXT"));
    EXPECT_EQ(ReadWholeFile(Folder.In("ST.TXT")), LogRecordBytes('N', 3, 58, 120, 17.25f));
    ASSERT_TRUE(Trend.ConvertLogToText("\\ST.TXT"));
    EXPECT_EQ(ReadWholeFile(Folder.In("ST.TXT")),
              "//\r\n//N\r\n3 31/12/2020 23:59:58.120 17.250000\r\n");
}

TEST_F(SuperTrendConvert, OldRecordsConvertWhole)
{
    WriteWholeFile(Folder.In("OLD.BIN"),
                   OldLogRecordBytes(1, 56, 2.0f) + OldLogRecordBytes(2, 57, 3.0f)
                       + OldLogRecordBytes(3, 58, 4.0f));
    ASSERT_TRUE(Trend.ConvertLogToText("\\OLD.BIN"));
    EXPECT_EQ(ReadWholeFile(Folder.In("OLD.BIN")),
              "//\r\n//U\r\n"
              "1 12/31/2020 23:59:56.000 2.000000\r\n"
              "2 12/31/2020 23:59:57.000 3.000000\r\n"
              "3 12/31/2020 23:59:58.000 4.000000\r\n");
}

// Names whose 'X' temporary name would be their own.
TEST_F(SuperTrendConvert, NamesWithoutExtensionOrStartingWithX)
{
    const std::string records = "1 12/31/2020 23:59:56.000 2.000000\r\n"
                                "2 12/31/2020 23:59:57.000 3.000000\r\n";
    for (const char* name : {"LOG", "LOG.XXT"}) {
        WriteWholeFile(Folder.In(name), ConvertHeader + records);
        ASSERT_TRUE(Trend.ConvertLogToBinary(Folder.In(name).c_str())) << name;
        EXPECT_EQ(ReadWholeFile(Folder.In(name)),
                  LogRecordBytes('U', 1, 56, 0, 2.0f) + LogRecordBytes('U', 2, 57, 0, 3.0f))
            << name;
        ASSERT_TRUE(Trend.ConvertLogToText(Folder.In(name).c_str())) << name;
        EXPECT_EQ(ReadWholeFile(Folder.In(name)), "//\r\n//U\r\n" + records) << name;
    }
    EXPECT_EQ(Folder.Entries(), (std::set<std::string>{"LOG", "LOG.XXT"}));
}

// A time cut short, a value missing after the milliseconds, a month that is
// no month, a comment among the records.
TEST_F(SuperTrendConvert, BadLineLeavesSourceAsItWas)
{
    for (const char* bad : {"3 12/31/2020 23:59", "3 12/31/2020 23:59:58.120",
                            "3 13/31/2020 23:59:58.120 1.000000", "//U"}) {
        const std::string text = std::string(ConvertHeader)
            + "3 12/31/2020 23:59:58.120 17.250000\r\n" + bad
            + "\r\n3 12/31/2020 23:59:59.120 18.250000\r\n";
        WriteWholeFile(Folder.In("ST.TXT"), text);
        EXPECT_FALSE(Trend.ConvertLogToBinary("\\ST.TXT")) << bad;
        EXPECT_EQ(ReadWholeFile(Folder.In("ST.TXT")), text) << bad;
        EXPECT_EQ(Folder.Entries(), std::set<std::string>{"ST.TXT"}) << bad;
    }
    ASSERT_EQ(Boxes.Calls().size(), 4u);
    for (const TMessageBoxCall& call : Boxes.Calls()) {
        EXPECT_EQ(call.Text, L"Line 8 is not a log record.");
        EXPECT_EQ(call.Flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
    }
}

TEST_F(SuperTrendConvert, FailedReplaceLeavesSourceAsItWas)
{
    const std::string text = std::string(ConvertHeader) + "3 12/31/2020 23:59:58.120 17.250000\r\n";
    const std::string binary = LogRecordBytes('U', 3, 58, 120, 17.25f);
    const struct {
        const std::string& Content;
        bool ToBinary;
    } cases[] = {{text, true}, {binary, false}};
    for (const auto& c : cases) {
        WriteWholeFile(Folder.In("ST.TXT"), c.Content);
        testing_support::FailingFileOperations failing(
            {1, ERROR_ACCESS_DENIED, testing_support::ReplaceStep});
        const testing_support::InstalledFileOperations installed(failing);
        EXPECT_FALSE(c.ToBinary ? Trend.ConvertLogToBinary("\\ST.TXT")
                                : Trend.ConvertLogToText("\\ST.TXT"));
        EXPECT_TRUE(failing.Failed());
        EXPECT_EQ(ReadWholeFile(Folder.In("ST.TXT")), c.Content);
        EXPECT_EQ(Folder.Entries(), std::set<std::string>{"ST.TXT"});
    }
    const std::string expected =
        "Unable to rename " + Folder.In("ST.XXT") + " to " + Folder.In("ST.TXT");
    ASSERT_EQ(Boxes.Calls().size(), 2u);
    for (const TMessageBoxCall& call : Boxes.Calls()) {
        EXPECT_EQ(call.Text, std::wstring(expected.begin(), expected.end()));
        EXPECT_EQ(call.Caption, L"Rename File Error");
    }
}

TEST_F(SuperTrendConvert, WrongKindOrMissingFileIsRefused)
{
    const std::string text = std::string(ConvertHeader) + "3 12/31/2020 23:59:58.120 17.250000\r\n";
    const std::string binary =
        LogRecordBytes('U', 3, 58, 120, 17.25f) + LogRecordBytes('U', 4, 59, 0, 1.0f);
    WriteWholeFile(Folder.In("T.TXT"), text);
    WriteWholeFile(Folder.In("B.BIN"), binary);
    EXPECT_FALSE(Trend.ConvertLogToBinary("\\B.BIN"));
    EXPECT_FALSE(Trend.ConvertLogToText("\\T.TXT"));
    EXPECT_FALSE(Trend.ConvertLogToBinary("\\MISSING.TXT"));
    EXPECT_FALSE(Trend.ConvertLogToText(""));
    EXPECT_EQ(ReadWholeFile(Folder.In("T.TXT")), text);
    EXPECT_EQ(ReadWholeFile(Folder.In("B.BIN")), binary);
    ASSERT_EQ(Boxes.Calls().size(), 3u);
    EXPECT_EQ(Boxes.Calls()[0].Text, L"Not a text log file!");
    const std::string binaryName = Folder.In("B.BIN");
    EXPECT_EQ(Boxes.Calls()[0].Caption, std::wstring(binaryName.begin(), binaryName.end()));
    EXPECT_EQ(Boxes.Calls()[1].Text, L"Not a binary log file!");
    const std::string missing = "->" + Folder.In("MISSING.TXT");
    const std::wstring& missingText = Boxes.Calls()[2].Text;
    EXPECT_EQ(missingText.substr(missingText.size() - missing.size()),
              std::wstring(missing.begin(), missing.end()));
    EXPECT_EQ(Folder.Entries(), (std::set<std::string>{"B.BIN", "T.TXT"}));
}

} // namespace

namespace {

// Three text logs of one SuperTrend, "a.T02" to "c.T02", in a folder of
// their own.
class SuperTrendConvertSeveral : public SuperTrendConvert {
  protected:
    // The logs written anew, the second with the content given.
    void WriteLogs(const std::string& second)
    {
        Folder.Empty();
        for (const char* name : {"a.T02", "b.T02", "c.T02"})
            WriteWholeFile(Folder.In(name), std::string(name) == "b.T02" ? second : Text);
    }
    std::vector<std::string> Paths() const
    {
        return {Folder.In("a.T02"), Folder.In("b.T02"), Folder.In("c.T02")};
    }
    // The three logs chosen to take the binary format.
    TSuperTrendLogSet TextLogs() const { return {Paths(), true, {}}; }
    // The logs converted into the format: true when all three are.
    bool Convert(TSuperTrendLogSet& logs, bool toText)
    {
        return ConvertSuperTrendLogs(Trend, logs, toText);
    }
    // Every file of the folder with its bytes.
    std::map<std::string, std::string> Files() const
    {
        std::map<std::string, std::string> files;
        for (const std::string& name : Folder.Entries())
            files[name] = ReadWholeFile(Folder.In(name));
        return files;
    }
    std::map<std::string, std::string> Logs(const std::string& a, const std::string& b,
                                            const std::string& c) const
    {
        return {{"a.T02", a}, {"b.T02", b}, {"c.T02", c}};
    }

    // Two records, so that the binary form reads as binary.
    const std::string Text = std::string(ConvertHeader)
        + "3 12/31/2020 23:59:58.120 17.250000\r\n4 12/31/2020 23:59:59.000 2.500000\r\n";
    const std::string Binary =
        LogRecordBytes('U', 3, 58, 120, 17.25f) + LogRecordBytes('U', 4, 59, 0, 2.5f);
};

} // namespace

// A second log that cannot be read as the conversion reads it (a record
// cut short, a log binary already, a log that is gone) stops the
// conversion of all three before any is changed, and says why.
TEST_F(SuperTrendConvertSeveral, ASecondLogThatCannotBeReadConvertsNone)
{
    const struct {
        const char* What;
        std::string Second;
        std::wstring Box;
    } cases[] = {
        {"cut record", std::string(ConvertHeader) + "3 12/31/2020 23:59\r\n",
         L"Line 7 is not a log record."},
        {"binary already", Binary, L"Not a text log file!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        WriteLogs(c.Second);
        const std::size_t boxes = Boxes.Calls().size();
        TSuperTrendLogSet logs = TextLogs();
        EXPECT_FALSE(Convert(logs, false));
        EXPECT_EQ(logs.Paths, Paths());
        EXPECT_TRUE(logs.AsText);
        EXPECT_EQ(Files(), Logs(Text, c.Second, Text));
        ASSERT_EQ(Boxes.Calls().size(), boxes + 1);
        EXPECT_EQ(Boxes.Calls().back().Text, c.Box);
    }
    WriteLogs(Text);
    DeleteFileA(Folder.In("b.T02").c_str());
    TSuperTrendLogSet logs = TextLogs();
    EXPECT_FALSE(Convert(logs, false));
    EXPECT_EQ(Files(), (std::map<std::string, std::string>{{"a.T02", Text}, {"c.T02", Text}}));
    const std::string gone = "->" + Folder.In("b.T02");
    const std::wstring& box = Boxes.Calls().back().Text;
    ASSERT_GE(box.size(), gone.size());
    EXPECT_EQ(box.substr(box.size() - gone.size()), std::wstring(gone.begin(), gone.end()));
}

// Any file operation of the conversion failing in turn leaves the three
// logs as they were, with nothing beside them, after a box naming the log,
// but for the clean-up after all three are in place; the run in which
// nothing fails converts all three.
TEST_F(SuperTrendConvertSeveral, AFailedFileStepConvertsNone)
{
    bool converted = false;
    std::size_t boxes = 0;
    testing_support::CutAtEveryStep(
        {0, ERROR_ACCESS_DENIED},
        [&] {
            WriteLogs(Text);
            boxes = Boxes.Calls().size();
            TSuperTrendLogSet logs = TextLogs();
            converted = Convert(logs, false);
        },
        [&](int, bool failed) {
            std::map<std::string, std::string> files = Files();
            if (!converted) {
                EXPECT_TRUE(failed);
                EXPECT_EQ(files, Logs(Text, Text, Text));
                ASSERT_EQ(Boxes.Calls().size() - boxes, 1u);
                EXPECT_NE(Boxes.Calls().back().Text.find(L".T02"), std::wstring::npos)
                    << "names the log";
                return;
            }
            // Only the removal of an old content, once every log is in
            // place, fails unseen; that content stays beside the logs.
            const std::size_t left =
                std::erase_if(files, [](const auto& file) { return IsTemporaryName(file.first); });
            EXPECT_EQ(left, failed ? 1u : 0u);
            EXPECT_EQ(files, Logs(Binary, Binary, Binary));
            EXPECT_EQ(Boxes.Calls().size(), boxes);
        });
}

// The files converted are named, and go back the other way as they were:
// their header lines and times as written, not the conversion's "//" lines
// and milliseconds. A log changed since its conversion, or one whose
// content was never kept, is converted instead.
TEST_F(SuperTrendConvertSeveral, TheConvertedLogsAreNamedAndGoBackAsTheyWere)
{
    const std::string written = std::string(ConvertHeader)
        + "3 12/31/2020 23:59:58.120 17.250000\r\n4 12/31/2020 23:59:59 2.5\r\n";
    const std::string converted = "//\r\n//U\r\n3 12/31/2020 23:59:58.120 17.250000\r\n"
                                  "4 12/31/2020 23:59:59.000 2.500000\r\n";
    WriteLogs(written);
    TSuperTrendLogSet logs = TextLogs();
    ASSERT_TRUE(Convert(logs, false));
    EXPECT_EQ(logs.Paths, Paths());
    EXPECT_FALSE(logs.AsText);
    EXPECT_EQ(Files(), Logs(Binary, Binary, Binary));
    ASSERT_TRUE(Convert(logs, true));
    EXPECT_TRUE(logs.AsText);
    EXPECT_EQ(Files(), Logs(Text, written, Text));
    ASSERT_TRUE(Convert(logs, false));
    EXPECT_EQ(Files(), Logs(Binary, Binary, Binary));

    WriteWholeFile(Folder.In("a.T02"), Binary + LogRecordBytes('U', 3, 59, 500, 1.0f));
    ASSERT_TRUE(Convert(logs, true));
    EXPECT_EQ(Files(), Logs(converted + "3 12/31/2020 23:59:59.500 1.000000\r\n", written, Text));
    TSuperTrendLogSet unkept{Paths(), false, {}};
    ASSERT_TRUE(Convert(logs, false));
    ASSERT_TRUE(Convert(unkept, true));
    EXPECT_EQ(Files(),
              Logs(converted + "3 12/31/2020 23:59:59.500 1.000000\r\n", converted, converted));
    EXPECT_TRUE(Boxes.Calls().empty());
}

// A converted log that is gone when the set changes back is named in the
// box, and the others stay as they are.
TEST_F(SuperTrendConvertSeveral, AConvertedLogThatIsGoneIsNamed)
{
    WriteLogs(Text);
    TSuperTrendLogSet logs = TextLogs();
    ASSERT_TRUE(Convert(logs, false));
    ASSERT_TRUE(MoveFileA(Folder.In("b.T02").c_str(), Folder.In("moved").c_str()));
    EXPECT_FALSE(Convert(logs, true));
    EXPECT_FALSE(logs.AsText);
    EXPECT_EQ(Files(),
              (std::map<std::string, std::string>{
                  {"a.T02", Binary}, {"c.T02", Binary}, {"moved", Binary}}));
    ASSERT_EQ(Boxes.Calls().size(), 1u);
    const std::string gone = "->" + Folder.In("b.T02");
    const std::wstring& box = Boxes.Calls().back().Text;
    ASSERT_GE(box.size(), gone.size());
    EXPECT_EQ(box.substr(box.size() - gone.size()), std::wstring(gone.begin(), gone.end()));
}
