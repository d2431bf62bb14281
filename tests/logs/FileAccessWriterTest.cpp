// The text log's writer: file names by source and interval, time stamps,
// quoting, line blocks, the header rule and the byte-order mark.

#include "logs/FileAccess.h"

#include "FileAccessWriterTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace testing_support;

namespace {

// Drives a text log through its public fields and methods, then compares the current path, the
// posted events or the bytes on disk with fixed expectations. MakeLog gives a fresh log on a clock
// that stands still, so names and stamps can be spelled out in full. Project, Clock and Folder
// last for the whole test, so a loop over cases has to set again what an earlier case changed. An
// EventRecorder is created ahead of the calls whose events are checked.
class FileAccessWriterTest : public LogFixture {
  protected:
    FileAccessWriterTest() : LogFixture("LogWriter") {}

    // A log named by the received text "Batch7.txt", by NONAME.LOG without
    // one.
    std::unique_ptr<TFileAccess> FromStringLog()
    {
        auto log = MakeLog();
        log->fileNameSource = lfFromString;
        // The fallback name is put together from two fields, giving NONAME.LOG. The received text
        // brings its own extension, so Batch7.txt gains no .LOG.
        log->badStringFileName->Assign("NONAME", 0);
        log->defaultExtension->Assign("LOG", 0);
        log->receivedFileName->Assign("Batch7.txt", 0);
        return log;
    }
    // One invalid-directory event, naming the path that was tried.
    static void ExpectInvalidDirectory(const EventRecorder& events, const std::string& tried)
    {
        // ASSERT leaves only this helper, not the calling test, but it keeps the next line from
        // using the result of Find when no such event was posted.
        ASSERT_EQ(events.Count(8, 1), 1);
        EXPECT_EQ(events.Find(8, 1)->Text2,
                  L"Invalid Directory: " + std::wstring(TVantikStringW(tried.c_str()).GetText())
                      + L"  Using default.");
    }
};

// One expected name, relative to the Logs folder. WeekDay counts from Sunday as 0 and is the day
// on which a weekly file begins.
struct NameCase {
    int Interval;
    int WeekDay;
    bool MonthFirst;
    const char* Name;
};

TEST_F(FileAccessWriterTest, AutomaticNamesFollowTheIntervalAndKeepTheLogsExtension)
{
    // On Monday 2 March 2026 a weekly file carries the latest start day not after today: day 0
    // gives Sunday 1 March, day 1 today itself, and day 2 goes back to Tuesday 24 February. The
    // date order turns 03_02 into 02_03 in the trigger name. Without an interval the log's own
    // name is used.
    const NameCase cases[] = {
        {TFileInterval::Hours, 0, true, "RH2026_030214.ALM"},
        {TFileInterval::Days, 0, true, "RD260302.ALM"},
        {TFileInterval::Weeks, 0, true, "RW260301.ALM"},
        {TFileInterval::Weeks, 1, true, "RW260302.ALM"},
        {TFileInterval::Weeks, 2, true, "RW260224.ALM"},
        {TFileInterval::Weeks, 5, true, "RW260227.ALM"},
        {TFileInterval::Months, 0, true, "RM2603.ALM"},
        {TFileInterval::Trigger, 0, true, "RT2026_03_02_14_05_09.ALM"},
        {TFileInterval::Trigger, 0, false, "RT2026_02_03_14_05_09.ALM"},
        {TFileInterval::None, 0, true, "ALARMLOG.ALM"},
    };
    for (const NameCase& c : cases) {
        auto log = MakeLog();
        log->interval.Set(c.Interval);
        log->SetRolloverWeekDay(c.WeekDay);
        Project.MonthFirst = c.MonthFirst;
        log->BuildFileName(&Now, &Project, false);
        EXPECT_EQ(std::string(log->GetCurrentFile().GetPath()), LogsIn(c.Name)) << c.Name;
    }
}

TEST_F(FileAccessWriterTest, FixedNameIsUsedAsGivenAndAnUnusableFolderFallsBackToTheProjectFolder)
{
    auto log = MakeLog();
    log->fileNameSource = lfFixed;
    log->fixedFileName->Assign("plant.txt", 0);
    log->announceFileName = 1;
    log->BuildFileName(&Now, &Project, false);
    EXPECT_EQ(std::string(log->GetCurrentFile().GetPath()), LogsIn("plant.txt"));

    // A file where the folder should be: the folder cannot be made.
    EventRecorder events;
    Folder.AddFile("Blocked");
    const daskel::TFile blocked(Folder.In("Blocked\\ALARMS.ALM").c_str());
    log->SetLogPath(&blocked);
    log->fileNameSource = lfAutomatic;
    log->BuildFileName(&Now, &Project, false);
    // Only the folder is replaced; the name built for the interval stays. No interval was set, so
    // the RD name also shows that a new log goes by days.
    EXPECT_EQ(std::string(log->GetCurrentFile().GetPath()), Folder.In("RD260302.ALM"));
    ASSERT_FALSE(Project.Announced.empty());
    EXPECT_EQ(Project.Announced.back(), Folder.In("RD260302.ALM"));
    ExpectInvalidDirectory(events, Folder.In("Blocked\\RD260302.ALM"));
}

TEST_F(FileAccessWriterTest, FromStringNamesTheFileByTheReceivedTextOrTheBadStringName)
{
    EventRecorder events;
    auto log = FromStringLog();
    log->BuildFileName(&Now, &Project, false);
    EXPECT_EQ(std::string(log->GetCurrentFile().GetPath()), LogsIn("Batch7.txt"));

    log->receivedFileName->Assign("", 0);
    log->BuildFileName(&Now, &Project, false);
    EXPECT_EQ(std::string(log->GetCurrentFile().GetPath()), LogsIn("NONAME.LOG"));
    ASSERT_EQ(events.Events.size(), 1u);
    EXPECT_EQ(events.Events[0].Category, 8);
    EXPECT_EQ(events.Events[0].Text2,
              L"Bad string from control engine (zero-length). Using default file name.");
}

// The subfolder is joined to the project folder as a path: dots resolve.
TEST_F(FileAccessWriterTest, SubfolderNamesLieInTheProjectFolder)
{
    const struct {
        int Source;
        const char* Subfolder;
        const char* Path;
    } cases[] = {
        {lfAutomatic, "Sub", "Sub\\RD260302.ALM"},
        {lfFixed, "Sub", "Sub\\plant.txt"},
        {lfFromString, "Sub", "Sub\\Batch7.txt"},
        {lfFromString, "Sub\\..\\Other", "Other\\Batch7.txt"},
    };
    for (const auto& c : cases) {
        auto log = MakeLog();
        log->fileNameSource = c.Source;
        log->fixedFileName->Assign("plant.txt", 0);
        log->receivedFileName->Assign("Batch7.txt", 0);
        // These two settings work as a pair: with the first off and the second on, the file goes
        // to the project folder plus the subfolder, and the log path's Logs folder plays no part.
        log->useProjectDirectory = 0;
        log->useSubfolder = 1;
        log->subfolderName.Assign(c.Subfolder, 0);
        log->BuildFileName(&Now, &Project, false);
        EXPECT_EQ(std::string(log->GetCurrentFile().GetPath()), Folder.In(c.Path)) << c.Subfolder;
    }
}

// Without the project-directory option the log path itself is the folder of
// a received name; when that cannot be made, nor the log path as a folder,
// the default name goes into the project folder and is announced at once.
TEST_F(FileAccessWriterTest, FromStringFallsBackToTheDefaultNameInTheProjectFolder)
{
    EventRecorder events;
    Folder.AddFile("Blocked");
    auto log = FromStringLog();
    const daskel::TFile blocked(Folder.In("Blocked\\ALARMS.ALM").c_str());
    log->SetLogPath(&blocked);
    // The whole log path now counts as a folder, so the path tried is
    // Blocked\ALARMS.ALM\Batch7.txt, with ALARMS.ALM as a directory level.
    log->useProjectDirectory = 0;
    log->announceFileName = 1;
    log->BuildFileName(&Now, &Project, false);

    EXPECT_EQ(std::string(log->GetCurrentFile().GetPath()), Folder.In("NONAME.LOG"));
    ASSERT_FALSE(Project.Announced.empty());
    EXPECT_EQ(Project.Announced.front(), Folder.In("NONAME.LOG"));
    ExpectInvalidDirectory(events, Folder.In("Blocked\\ALARMS.ALM\\Batch7.txt"));

    // A log path that is a folder takes the received name as it is.
    const daskel::TFile logs(Folder.In("Logs").c_str());
    log->SetLogPath(&logs);
    log->BuildFileName(&Now, &Project, false);
    EXPECT_EQ(std::string(log->GetCurrentFile().GetPath()), Folder.In("Logs\\Batch7.txt"));
}

// The folder of a file is usable when it exists or, when asked, once every
// missing level has been made; a file in the way stops the walk.
TEST_F(FileAccessWriterTest, DirectoryCheckMakesTheMissingLevelsOneByOne)
{
    Folder.AddFolder("Here");
    Folder.AddFile("Blocked");
    // The order of the rows matters: the second expects One to be absent after a check without
    // creation, and the third then makes it. Success is -1, not 1, so callers must test for
    // non-zero.
    const struct {
        const char* File;
        bool Create;
        int Result;
        const char* Dir;
        bool Exists;
    } cases[] = {
        {"Here\\x.log", false, -1, "Here", true},
        {"One\\Two\\x.log", false, 0, "One", false},
        {"One\\Two\\Three\\x.log", true, -1, "One\\Two\\Three", true},
        {"Here\\Sub\\x.log", true, -1, "Here\\Sub", true},
        {"Blocked\\Sub\\x.log", true, 0, "Blocked\\Sub", false},
    };
    for (const auto& c : cases) {
        const daskel::TFile file(Folder.In(c.File).c_str());
        EXPECT_EQ(TFileAccess::EnsureDirectory(&file, c.Create), c.Result) << c.File;
        EXPECT_EQ(DirectoryExists(Folder.In(c.Dir).c_str()) != 0, c.Exists) << c.File;
    }
}

TEST_F(FileAccessWriterTest, TimeStampFollowsTheDateFormatDelimiterAndHundredths)
{
    // A carriage return as delimiter comes out as CR and LF, so date and time stand on two lines.
    // The 47 hundredths agree with the 470 milliseconds of the fixed clock.
    struct StampCase {
        bool MonthFirst;
        char Delimiter;
        int Space;
        int Hundredths;
        const char* Stamp;
    } cases[] = {
        {true, ',', 0, 1, "03/02/2026,14:05:09:47"},
        {false, ',', 0, 1, "02/03/2026,14:05:09:47"},
        {true, ';', 1, 0, "03/02/2026; 14:05:09"},
        {true, '\r', 0, 0, "03/02/2026\r\n14:05:09"},
    };
    for (const StampCase& c : cases) {
        auto log = MakeLog();
        Project.MonthFirst = c.MonthFirst;
        log->SetDelimiter(c.Delimiter);
        log->spaceAfterDelimiter = c.Space;
        log->useHundredths = c.Hundredths;
        TVantikString stamp("old text");
        log->FormatTimeStamp(&Now, &stamp);
        EXPECT_STREQ(stamp.GetText(), c.Stamp);
    }
}

TEST_F(FileAccessWriterTest, QuotingWrapsTextByQuoteType)
{
    // Both single types give the same apostrophe on either side. Type 7 matches none of the four
    // named types, and the text then stays as it is.
    const struct {
        int Type;
        const char* Quoted;
    } cases[] = {{lqNone, "text"},
                 {lqDouble, "\"text\""},
                 {lqSingleLeft, "'text'"},
                 {lqSingleRight, "'text'"},
                 {7, "text"}};
    for (const auto& c : cases) {
        auto log = MakeLog();
        log->quoteType = c.Type;
        TVantikString narrow("text");
        log->QuoteText(&narrow);
        EXPECT_STREQ(narrow.GetText(), c.Quoted);
        TVantikStringW wide(L"text");
        log->QuoteTextW(&wide);
        EXPECT_EQ(std::wstring(wide.GetText()), TVantikStringW(c.Quoted).GetText());
    }
}

TEST_F(FileAccessWriterTest, LinesAreWrittenInBlocksOfLinesBuffered)
{
    auto log = MakeLog();
    std::wstring expected;
    // After nineteen lines not even the byte-order mark is on disk. The twentieth fills the block,
    // and since the log is not closed, the count alone must have caused the writing.
    for (int i = 1; i <= 19; ++i) {
        const std::wstring line = L"line " + std::to_wstring(i);
        Write(*log, line.c_str());
        expected += line + L"\r\n";
    }
    const std::string file = LogsIn("RD260302.ALM");
    EXPECT_EQ(ReadWholeFile(file), "");
    Write(*log, L"line 20");
    expected += L"line 20\r\n";
    EXPECT_EQ(WideFileText(file), expected);
}

TEST_F(FileAccessWriterTest, HeaderGoesIntoNewFilesAndIntoExistingOnesUnlessACommentOrTitle)
{
    // An existing file gets no header that starts with a slash or with the word date, here in
    // mixed case; Dat is too short to match and is written. A new file takes even the comment
    // header.
    const struct {
        const wchar_t* Header;
        int OnlyNew;
        bool FileExists;
        bool Written;
    } cases[] = {
        {L"Values", 0, false, true},   {L"Values", 0, true, true},
        {L"Values", 1, true, false},   {L"/comment", 0, true, false},
        {L"/comment", 0, false, true}, {L"dAtE,time", 0, true, false},
        {L"Dat", 0, true, true},
    };
    for (const auto& c : cases) {
        // With no interval, the cases share the name ALARMLOG.ALM, so a file left by the previous
        // case would turn a new file into an existing one.
        Folder.Empty();
        auto log = MakeLog();
        log->interval.Set(TFileInterval::None);
        log->headerOnlyIntoNewFiles = c.OnlyNew;
        SetHeader(*log, c.Header);
        const std::string file = LogsIn("ALARMLOG.ALM");
        if (c.FileExists) {
            auto earlier = MakeLog();
            earlier->interval.Set(TFileInterval::None);
            Write(*earlier, L"old");
            earlier->Close();
        }
        Write(*log, L"new");
        log->Close();
        const std::wstring text = WideFileText(file);
        const std::wstring header = std::wstring(c.Header) + L"\r\n";
        EXPECT_EQ(text.find(header) != std::wstring::npos, c.Written)
            << c.Header << " " << c.FileExists;
        EXPECT_EQ(text.substr(text.size() - 5), L"new\r\n");
    }
}

TEST_F(FileAccessWriterTest, CsvLogHasNoByteOrderMark)
{
    auto log = MakeLog("ALARMS.csv");
    Write(*log, L"a,b");
    log->Close();
    // The length is given because a plain literal would end at its first NUL. Five characters,
    // line break included, make ten bytes in UTF-16, low byte first.
    EXPECT_EQ(ReadWholeFile(LogsIn("RD260302.csv")), std::string("a\0,\0b\0\r\0\n\0", 10));
}

// Lines before the first trigger go into a file named at the first write;
// each trigger then begins a file named by the clock.
TEST_F(FileAccessWriterTest, TriggerLogNamesItsFirstFileAtTheFirstLine)
{
    EventRecorder events;
    auto log = MakeLog();
    log->interval.Set(TFileInterval::Trigger);
    // Blocks of one line put the text on disk at once, so the file can be read between writes
    // without closing the log.
    log->linesBuffered = 1;
    Write(*log, L"first");
    EXPECT_EQ(WideFileText(LogsIn("RT2026_03_02_14_05_09.ALM")), L"first\r\n");
    // Only the clock moves; the time Write passes stays at 14:05:09. The second line still goes to
    // the first file, and the 14_06_09 in the name after the request can only come from the clock.
    Clock.Now.wMinute = 6;
    Write(*log, L"second");
    EXPECT_EQ(WideFileText(LogsIn("RT2026_03_02_14_05_09.ALM")), L"first\r\nsecond\r\n");

    log->RequestRollover();
    Write(*log, L"third");
    EXPECT_EQ(WideFileText(LogsIn("RT2026_03_02_14_06_09.ALM")), L"third\r\n");
    EXPECT_EQ(events.Count(2, 2), 0);
}

TEST_F(FileAccessWriterTest, InitialWritingIsPostedForEachNewFileWhenAnnounced)
{
    EventRecorder events;
    auto log = MakeLog();
    log->interval.Set(TFileInterval::Hours);
    log->announceFileName = 1;
    // One line neither fills a block nor closes the log, so the message and the announcement come
    // without waiting for the block to be written.
    Write(*log, L"x");
    ASSERT_EQ(events.Count(8, 2), 1);
    const std::wstring path = TVantikStringW(LogsIn("RH2026_030214.ALM").c_str()).GetText();
    EXPECT_EQ(events.Events.back().Text2, L"Initial Writing of file: " + path);
    ASSERT_EQ(Project.Announced.size(), 1u);
    EXPECT_EQ(Project.Announced[0], LogsIn("RH2026_030214.ALM"));
}

} // namespace
