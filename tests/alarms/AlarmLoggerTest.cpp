// The alarm logger: the file line's quotes and blanks, the printer line's
// columns, printers that fail to open, start or take a job, the log file's
// name, and which events reach the file.

#include "alarms/AlarmLogger.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPrinter.h"
#include "alarms/AlarmingSetup.h"
#include "foundation/system/File.h"
#include "foundation/text/Value.h"
#include "logs/FileAccess.h"

#include "logs/FileAccessWriterTestSupport.h"
#include "support/EventRecorder.h"
#include "support/TempFiles.h"
#include "support/TestProject.h"
#include "support/TimeStamps.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// A project whose file is <folder>\Line1.UUI.
class LoggerProject : public TestProject {
  public:
    explicit LoggerProject(std::string folder)
        : Folder(std::move(folder)), FilePath(Folder + "\\Line1.UUI")
    {}
    const char* GetFolder() const override { return Folder.c_str(); }
    const char* GetFilePath() const override { return FilePath.c_str(); }

    std::string Folder;
    std::string FilePath;
};

// Printers that record every job's text, and fail the steps a test names
// for the printers it names.
class RecordingPrinters : public TAlarmPrinterPort {
  public:
    // Constructing one makes it the port the logger prints through; destroying one leaves no port
    // at all, not the previous one. A logger therefore has to be destroyed before its printers.
    RecordingPrinters() { SetAlarmPrinterPort(this); }
    ~RecordingPrinters() override { SetAlarmPrinterPort(nullptr); }
    RecordingPrinters(const RecordingPrinters&) = delete;
    RecordingPrinters& operator=(const RecordingPrinters&) = delete;

    HANDLE Open(const char* name) override
    {
        // A refused name gets no entry in Names and so no handle, which is why a printer that
        // fails here cannot appear in Ended or Closed.
        if (FailOpen.count(name) != 0) {
            SetLastError(ERROR_INVALID_PRINTER_NAME);
            return nullptr;
        }
        Names.emplace_back(name);
        return Handle(Names.size() - 1);
    }
    bool StartDocument(HANDLE printer, const DOC_INFO_1A& info) override
    {
        // Recorded before the failure check, so a refused start is listed too. An output file
        // would add "|file", so a plain "Daskel Alarming|RAW" also shows that none was given.
        Documents.push_back(std::string(info.pDocName) + "|" + info.pDatatype
                            + (info.pOutputFile == nullptr ? "" : "|file"));
        if (FailStart.count(NameOf(printer)) != 0) {
            SetLastError(ERROR_ACCESS_DENIED);
            return false;
        }
        return true;
    }
    bool Write(HANDLE printer, const void* bytes, DWORD count) override
    {
        if (FailWrite.count(NameOf(printer)) != 0) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return false;
        }
        // The count is in bytes while the text is UTF-16: 10 bytes make a string of 5 characters.
        Printed[NameOf(printer)].emplace_back(static_cast<const wchar_t*>(bytes),
                                              count / sizeof(wchar_t));
        return true;
    }
    void EndDocument(HANDLE printer) override { Ended.push_back(NameOf(printer)); }
    void Close(HANDLE printer) override { Closed.push_back(NameOf(printer)); }
    // The logger prints to the printers it is given and never lists any.
    bool Enumerate(DWORD, DWORD, BYTE*, DWORD, DWORD&, DWORD&) override
    {
        ADD_FAILURE() << "the alarm logger listed the printers";
        SetLastError(ERROR_NOT_SUPPORTED);
        return false;
    }

    std::set<std::string> FailOpen, FailStart, FailWrite;
    std::vector<std::string> Names;
    std::vector<std::string> Documents;
    std::map<std::string, std::vector<std::wstring>> Printed;
    std::vector<std::string> Ended;
    std::vector<std::string> Closed;

  private:
    // The index is shifted by one because a null handle means failure: printer 0 gets handle 1,
    // printer 1 gets handle 2.
    static HANDLE Handle(std::size_t index) { return reinterpret_cast<HANDLE>(index + 1); }
    std::string NameOf(HANDLE printer) const
    {
        return Names.at(reinterpret_cast<std::size_t>(printer) - 1);
    }
};

// A value point "Pump 7" whose HiHi has priority 700 and a comment, in a
// project of the test's own folder, with printers and an event manager that
// record.
class AlarmLoggerTest : public testing::Test {
  protected:
    // Folder is declared before Project because its path is passed on here. Index 0 of the
    // priorities and comments belongs to HiHi, which the events report as state 1.
    AlarmLoggerTest() : Folder("AlarmLogger"), Project(Folder.Path())
    {
        Point.SetType(TAlarmPoint::ValueType);
        Point.SetWideName(L"Pump 7");
        Point.Settings.LevelPriorities[0] = 700;
        Point.LevelComments[0] = TVantikStringW(L"Too hot");
        Point.Runtime.TagValueType = vtInteger;
    }

    // Made on first use, so a test can fill Setup before the logger sees it; later calls return
    // the same logger until Made is reset.
    TAlarmLogger& Logger()
    {
        if (!Made)
            Made = std::make_unique<TAlarmLogger>(&Setup);
        return *Made;
    }
    void SelectPrinters(const char* names)
    {
        Setup.SelectedPrinters.Assign(names, 0);
        Setup.Options.PrintingEnabled = 1;
    }
    void LogHiHi(int value) { Logger().LogAlarmEvent(Point, 1, 1, value, 0.0F, true); }
    int PrinterErrors() const { return Events.Count(3, 0); }

    // Members are destroyed in reverse order: the logger in Made goes first, while the setup,
    // printers, event recorder and folder still exist.
    TempFolder Folder;
    LoggerProject Project;
    EventRecorder Events;
    RecordingPrinters Printers;
    TAlarmingSetup Setup;
    TAlarmPoint Point{7};
    std::unique_ptr<TAlarmLogger> Made;
    // The year counts from 1900, so 126 is 2026 and the expected file lines begin with 14:05:09
    // and 03/02/2026.
    TTimeDate Now = MakeStamp(3, 2, 126, 14, 5, 9, 0);
};

// Only the name, value, state and comment are quoted; time, date and priority stay bare under
// every quote type, and both single-quote types put the same mark on both sides.
TEST_F(AlarmLoggerTest, FileLineQuotesTextsAndPutsBlanksAsTheSettingsSay)
{
    const struct {
        int QuoteType;
        int Space;
        char Delimiter;
        const wchar_t* Line;
    } cases[] = {
        {lqNone, 0, ',', L"14:05:09,03/02/2026,Pump 7,42,HiHi,700,Too hot"},
        {lqNone, 1, ',', L"14:05:09, 03/02/2026, Pump 7, 42, HiHi, 700, Too hot"},
        {lqDouble, 0, ',', L"14:05:09,03/02/2026,\"Pump 7\",\"42\",\"HiHi\",700,\"Too hot\""},
        {lqDouble, 1, ',', L"14:05:09, 03/02/2026, \"Pump 7\", \"42\", \"HiHi\", 700, \"Too hot\""},
        {lqSingleLeft, 0, ';', L"14:05:09;03/02/2026;'Pump 7';'42';'HiHi';700;'Too hot'"},
        {lqSingleLeft, 1, ';', L"14:05:09; 03/02/2026; 'Pump 7'; '42'; 'HiHi'; 700; 'Too hot'"},
        {lqSingleRight, 0, ',', L"14:05:09,03/02/2026,'Pump 7','42','HiHi',700,'Too hot'"},
        {lqSingleRight, 1, ',', L"14:05:09, 03/02/2026, 'Pump 7', '42', 'HiHi', 700, 'Too hot'"},
        // An unknown quote type quotes nothing and always puts the blank.
        {9, 0, ',', L"14:05:09, 03/02/2026, Pump 7, 42, HiHi, 700, Too hot"},
        {-1, 1, ',', L"14:05:09, 03/02/2026, Pump 7, 42, HiHi, 700, Too hot"},
    };
    TFileAccess& log = Setup.GetLogFile();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.QuoteType << "/" << c.Space);
        // The logger is made in the first round and kept, so the later rounds also show that these
        // settings are read when a line is formatted, not when the logger is made.
        log.quoteType = c.QuoteType;
        log.spaceAfterDelimiter = c.Space;
        log.SetDelimiter(c.Delimiter);
        Logger().FormatFileLine(Now, Point, 1, 1, 42, 0.0F, true);
        EXPECT_EQ(Logger().GetFileLine(), c.Line);
    }
}

// The expected lines pin down where the value text comes from: the integer or the float as the
// flag says, the recorded snapshot for an acknowledgement, and TRUE or FALSE for a discrete point.
TEST_F(AlarmLoggerTest, FileLineFieldsFollowTheEventAndTheValueKind)
{
    // Index 2 is the underlying state of the acknowledgement case, so that line shows 77 in place
    // of the -5 passed in.
    Point.Runtime.IntSnapshots[2] = 77;
    TAlarmPoint discrete(8);
    discrete.SetType(TAlarmPoint::DiscreteType);
    discrete.SetWideName(L"Door");
    TAlarmPoint engine(9);
    engine.SetType(TAlarmPoint::ControllerType);
    engine.SetWideName(L"PLC");
    const struct {
        TAlarmPoint* Source;
        int State;
        int Underlying;
        int IntValue;
        float FloatValue;
        bool IsInt;
        const wchar_t* Line;
    } cases[] = {
        {&Point, 1, 1, -5, 9.5F, true, L"14:05:09,03/02/2026,Pump 7,-5,HiHi,700,Too hot"},
        {&Point, 1, 1, -5, 9.5F, false, L"14:05:09,03/02/2026,Pump 7,9.500000,HiHi,700,Too hot"},
        // An acknowledgement shows the value recorded on entering the state.
        {&Point, 6, 2, -5, 9.5F, true, L"14:05:09,03/02/2026,Pump 7,77,ACK Hi,0,"},
        {&discrete, 7, 7, 3, 0.0F, true, L"14:05:09,03/02/2026,Door,TRUE,In Alarm,0,"},
        {&discrete, 7, 7, 0, 0.0F, true, L"14:05:09,03/02/2026,Door,FALSE,In Alarm,0,"},
    };
    // The float 9.5 is written with six decimals, and the discrete value 3 reads TRUE. Where no
    // priority or comment is set the line ends in "0,", so the number of fields stays the same.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.State << "/" << c.IsInt);
        Logger().FormatFileLine(Now, *c.Source, c.State, c.Underlying, c.IntValue, c.FloatValue,
                                c.IsInt);
        EXPECT_EQ(Logger().GetFileLine(), c.Line);
    }
}

TEST_F(AlarmLoggerTest, FileLineHoldsLongTextsWhole)
{
    // With 20 characters before the name and 20 after it, the whole line is 740 characters long,
    // and none may be cut.
    const std::wstring name(700, L'N');
    Point.SetWideName(name.c_str());
    Logger().FormatFileLine(Now, Point, 1, 1, 42, 0.0F, true);
    EXPECT_EQ(Logger().GetFileLine(), L"14:05:09,03/02/2026," + name + L",42,HiHi,700,Too hot");
}

// A column cuts longer text and pads shorter text with blanks: 25 letters at width 20 keep A to T,
// "Abc" at width 20 gets 17 blanks, and width 0 gives nothing. The line ends in LF CR, in that
// order.
TEST_F(AlarmLoggerTest, PrinterColumnsTakeExactlyTheirWidths)
{
    using C = TAlarmColumnFormat;
    const std::wstring longName = L"ABCDEFGHIJKLMNOPQRSTUVWXY";
    const struct {
        std::wstring Name;
        std::vector<std::pair<C::TColumn, int>> Shown;
        std::wstring Line;
    } cases[] = {
        {longName, {{C::Name, 20}}, L"ABCDEFGHIJKLMNOPQRST\n\r"},
        {L"Abc", {{C::Name, 20}}, L"Abc" + std::wstring(17, L' ') + L"\n\r"},
        {L"Abc", {}, L"\n\r"},
        {L"Abc", {{C::Name, 0}}, L"\n\r"},
        // Time, Date, Name, Value, State, Priority, Comment in that order,
        // with no separator between them.
        {L"Abc",
         {{C::Comment, 4},
          {C::Priority, 4},
          {C::State, 3},
          {C::Value, 3},
          {C::Name, 2},
          {C::Date, 5},
          {C::Time, 5}},
         L"14:0503/02Ab42 HiH700 Too \n\r"},
        // Widths adding up to any length are kept whole.
        {L"Abc", {{C::Comment, 600}}, L"Too hot" + std::wstring(593, L' ') + L"\n\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Line.size());
        // Setup lives through all the rounds, so every column is hidden first; otherwise the
        // columns of an earlier case would join the line.
        for (int column = 0; column < C::ColumnCount; ++column)
            Setup.ColumnFormat.SetShown(static_cast<C::TColumn>(column), 0);
        // The case with all seven columns lists them in the reverse of the printed order, so the
        // order set here cannot matter. Its pieces are "14:05", "03/02", "Ab", "42 ", "HiH", "700
        // " and "Too ".
        for (const auto& [column, width] : c.Shown) {
            Setup.ColumnFormat.SetShown(column, 1);
            Setup.ColumnFormat.SetWidth(column, width);
        }
        Point.SetWideName(c.Name.c_str());
        Logger().FormatPrinterLine(Now, Point, 1, 1, 42, 0.0F, true);
        EXPECT_EQ(Logger().GetPrinterLine(), c.Line);
    }
}

// The empty entries, between the two commas and after the last one, open nothing, so two printers
// remain with indexes 0 and 1.
TEST_F(AlarmLoggerTest, EveryNamedPrinterOpensAndEachPrintsTheLineRaw)
{
    SelectPrinters("First,,Second,");
    Logger().Initialize();
    ASSERT_EQ(Logger().GetPrinterCount(), 2);
    EXPECT_EQ(Logger().GetPrinterName(0), "First");
    EXPECT_EQ(Logger().GetPrinterName(1), "Second");
    LogHiHi(42);
    const std::wstring& line = Logger().GetPrinterLine();
    EXPECT_EQ(Printers.Printed["First"], std::vector<std::wstring>{line});
    EXPECT_EQ(Printers.Printed["Second"], std::vector<std::wstring>{line});
    EXPECT_EQ(Printers.Documents,
              (std::vector<std::string>{"Daskel Alarming|RAW", "Daskel Alarming|RAW"}));
    EXPECT_EQ(Printers.Ended, (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(PrinterErrors(), 0);
    // Destroying the logger closes its printers in the order they were opened. The reference line
    // above dies with it and must not be used afterwards.
    Made.reset();
    EXPECT_EQ(Printers.Closed, (std::vector<std::string>{"First", "Second"}));
}

TEST_F(AlarmLoggerTest, NothingIsPrintedWhilePrintingIsOff)
{
    SelectPrinters("First");
    // Has to follow SelectPrinters, which sets the option to 1.
    Setup.Options.PrintingEnabled = 0;
    Logger().Initialize();
    LogHiHi(42);
    EXPECT_TRUE(Printers.Documents.empty());
}

// How far printer A got decides its cleanup: a failed open leaves nothing to close, a failed start
// is closed without ending a document, and a failed write both ends the document and closes. B and
// C print in each case.
TEST_F(AlarmLoggerTest, AFailingPrinterIsReportedAndTheOthersStillPrint)
{
    const struct {
        const char* Step;
        std::set<std::string> RecordingPrinters::*Fails;
        // What the first event left: printers that printed it, documents
        // ended, printers closed while the logger lives.
        std::vector<std::string> PrintedOn;
        std::vector<std::string> Ended;
        std::vector<std::string> Closed;
    } cases[] = {
        {"open", &RecordingPrinters::FailOpen, {"B", "C"}, {"B", "C"}, {}},
        {"start", &RecordingPrinters::FailStart, {"B", "C"}, {"B", "C"}, {"A"}},
        {"write", &RecordingPrinters::FailWrite, {"B", "C"}, {"A", "B", "C"}, {"A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Step);
        // Takes the place of the fixture's printers as the port for this round, and is declared
        // before the logger so that it outlives it.
        RecordingPrinters printers;
        (printers.*c.Fails).insert("A");
        Events.Events.clear();
        Setup.GetLogFile().useProjectDirectory = 1;
        auto logger = std::make_unique<TAlarmLogger>(&Setup);
        SelectPrinters("A,B,C");
        logger->Initialize();
        // The name is settled even when a printer could not be opened.
        EXPECT_STREQ(Setup.GetLogFile().logPath->GetFileName(), "Line1.ALM");
        logger->LogAlarmEvent(Point, 1, 1, 42, 0.0F, true);
        std::vector<std::string> printedOn;
        // A printer enters the map only with an accepted write, and the map is ordered by name, so
        // the result can be compared directly.
        for (const auto& [name, lines] : printers.Printed)
            if (lines.size() == 1)
                printedOn.push_back(name);
        EXPECT_EQ(printedOn, c.PrintedOn);
        EXPECT_EQ(printers.Ended, c.Ended);
        EXPECT_EQ(printers.Closed, c.Closed);
        ASSERT_EQ(Events.Count(3, 0), 1);
        EXPECT_EQ(Events.Events[0].Text1, L"");
        // Searching backwards from position 0 is a starts-with test. The prefix is 8 characters
        // long, so a size above 8 means that some text follows it.
        EXPECT_EQ(Events.Events[0].Text2.rfind(L"Error - ", 0), 0U) << Events.Events[0].Text2;
        EXPECT_GT(Events.Events[0].Text2.size(), 8U);

        // The failed printer is left out of later events, without new
        // reports.
        logger->LogAlarmEvent(Point, 1, 1, 43, 0.0F, true);
        EXPECT_EQ(printers.Printed["B"].size(), 2U);
        EXPECT_EQ(printers.Printed["C"].size(), 2U);
        EXPECT_TRUE(printers.Printed["A"].empty());
        EXPECT_EQ(Events.Count(3, 0), 1);
        logger.reset();
        // B and C are closed now and A is not closed a second time: the count goes from 0 to 2 in
        // the open case and from 1 to 3 in the other two.
        EXPECT_EQ(printers.Closed.size(), c.Closed.size() + 2) << "B and C closed once more";
    }
}

// The project directory wins over every source and configured path. Without it, the automatic and
// fixed sources take the path as a folder and append NEWFILE.ALM, adding a backslash only when
// none is there. The string source leaves the path alone. It sets the default extension ALM in
// either case.
TEST_F(AlarmLoggerTest, InitializeSettlesTheLogFileName)
{
    const std::string projectAlm = Folder.In("Line1.ALM");
    const struct {
        int UseProjectDirectory;
        int Source;
        const char* Configured;
        std::string Path;
        const char* Extension;
    } cases[] = {
        {1, lfAutomatic, "C:\\Logs", projectAlm, ""},
        {1, lfFixed, "C:\\Logs", projectAlm, ""},
        {1, lfFromString, "C:\\Logs", projectAlm, "ALM"},
        {0, lfAutomatic, "C:\\Logs\\", "C:\\Logs\\NEWFILE.ALM", ""},
        {0, lfFixed, "C:\\Logs", "C:\\Logs\\NEWFILE.ALM", ""},
        {0, lfAutomatic, "", "\\NEWFILE.ALM", ""},
        {0, lfFromString, "C:\\Logs", "C:\\Logs", "ALM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.UseProjectDirectory << "/" << c.Source << "/" << c.Configured);
        // Each round needs a fresh setup, because Initialize writes its result into the same
        // logPath that held the configured folder.
        TAlarmingSetup setup;
        TFileAccess& log = setup.GetLogFile();
        log.useProjectDirectory = c.UseProjectDirectory;
        log.fileNameSource = c.Source;
        log.logPath->SetPath(c.Configured);
        TAlarmLogger logger(&setup);
        logger.Initialize();
        EXPECT_EQ(std::string(log.logPath->GetPath()), c.Path);
        EXPECT_STREQ(log.defaultExtension->GetText(), c.Extension);
    }
}

// The runtime's subscription, answering as told and keeping what it is
// given.
class RecordingSubscription : public TAlarmTagSubscription {
  public:
    RecordingSubscription() { SetAlarmTagSubscription(this); }
    ~RecordingSubscription() override { SetAlarmTagSubscription(nullptr); }
    RecordingSubscription(const RecordingSubscription&) = delete;
    RecordingSubscription& operator=(const RecordingSubscription&) = delete;

    int Subscribe(const TQuelan200Tag& tag, THandler handler, std::unique_ptr<TValue> value,
                  int index, void* userData) override
    {
        Tag = &tag;
        Handler = handler;
        Index = index;
        UserData = userData;
        // The value belongs to this call and is freed when it returns, so its type is noted now
        // instead of keeping the pointer.
        ValueType = value->GetType();
        ++Calls;
        return Result;
    }

    int Result = 0;
    int Calls = 0;
    const TQuelan200Tag* Tag = nullptr;
    THandler Handler = nullptr;
    int Index = 0;
    void* UserData = nullptr;
    int ValueType = -2;
};

// Having no subscription installed is reported just as a nonzero result is; a result of 0 gives no
// report.
TEST_F(AlarmLoggerTest, AFileNameTagThatCannotBeSubscribedIsReported)
{
    TFileAccess& log = Setup.GetLogFile();
    log.fileNameSource = lfFromString;
    const struct {
        bool WithSubscription;
        int Result;
        int Reports;
    } cases[] = {{false, 0, 1}, {true, 5, 1}, {true, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.WithSubscription << "/" << c.Result);
        Events.Events.clear();
        // Stays null in the first case, so that no subscription is installed; declared ahead of
        // the logger so that it is destroyed after it.
        std::unique_ptr<RecordingSubscription> subscription;
        if (c.WithSubscription) {
            subscription = std::make_unique<RecordingSubscription>();
            subscription->Result = c.Result;
        }
        TAlarmLogger logger(&Setup);
        logger.Initialize();
        EXPECT_EQ(Events.Count(8, 2), c.Reports);
        if (c.Reports == 1) {
            EXPECT_EQ(Events.Find(8, 2)->Text1, L" ");
            EXPECT_EQ(Events.Find(8, 2)->Text2, L"Failed to add Alarm Logging file tag.");
        }
        if (subscription) {
            EXPECT_EQ(subscription->Tag, log.fileNameTag.get());
            EXPECT_EQ(subscription->Index, -1);
            EXPECT_EQ(subscription->UserData, &logger);
            EXPECT_EQ(subscription->ValueType, TValue().GetType());
        }
    }
}

TEST_F(AlarmLoggerTest, AStringValueNamesTheLogFileAndAnyOtherClearsTheName)
{
    TFileAccess& log = Setup.GetLogFile();
    TVantikString text("Shift2.ALM");
    auto named = std::make_unique<TValue>();
    named->SetString(&text, false);
    // The handler gets a raw pointer that the test releases and does not free, so the handler has
    // to take ownership.
    TAlarmLogger::OnFileNameTagValue(named.release(), &Logger());
    EXPECT_STREQ(log.receivedFileName->GetText(), "Shift2.ALM");
    // An integer is not turned into the name "12"; it wipes the name received before.
    TAlarmLogger::OnFileNameTagValue(new TValue(12), &Logger());
    EXPECT_STREQ(log.receivedFileName->GetText(), "");
}

// Initialize subscribes but leaves the flag at 0. The first event for the file subscribes again
// and sets the flag, after which the second event adds no call: the count goes 1, 2, 2.
TEST_F(AlarmLoggerTest, TheFirstEventToTheFileSubscribesTheNameTagOnceMore)
{
    TFileAccess& log = Setup.GetLogFile();
    Setup.Options.FileLoggingEnabled = 1;
    log.fileNameSource = lfFromString;
    // Lines without a received name go to the test's own folder.
    log.useProjectDirectory = 0;
    log.logPath->SetPath(Folder.Path().c_str());
    RecordingSubscription subscription;
    Logger().Initialize();
    EXPECT_EQ(subscription.Calls, 1);
    EXPECT_EQ(Setup.LogFileNameTagSubscribed, 0);
    LogHiHi(1);
    EXPECT_EQ(subscription.Calls, 2);
    EXPECT_EQ(Setup.LogFileNameTagSubscribed, 1);
    LogHiHi(2);
    EXPECT_EQ(subscription.Calls, 2);

    // The values the subscription delivers reach the log's name.
    TVantikString text("Shift3.ALM");
    auto named = std::make_unique<TValue>();
    named->SetString(&text, false);
    subscription.Handler(named.release(), subscription.UserData);
    EXPECT_STREQ(log.receivedFileName->GetText(), "Shift3.ALM");
    log.Close();
}

// Four events leave two lines. State 0 is not written even with NormalLogging at 1, state 3 is
// Normal and is written only with it at 1, and HiHi is written with it at 0.
TEST_F(AlarmLoggerTest, EventsReachTheFileWhenTheyAreLogged)
{
    TFileAccess& log = Setup.GetLogFile();
    Setup.Options.FileLoggingEnabled = 1;
    log.enabled = 1;
    log.linesBuffered = 1;
    log.interval.Set(TFileInterval::None);
    log.quoteType = lqDouble;
    Logger().Initialize();
    // Enables the Normal level up front, so the two cases of state 3 differ only in NormalLogging.
    Point.Settings.LevelEnabled[TAlarmPoint::NormalLevel] = 1;
    const struct {
        int State;
        int NormalLogging;
        bool Written;
    } cases[] = {
        {0, 1, false},
        {3, 0, false},
        {1, 0, true},
        {3, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.State);
        Point.Runtime.NormalLogging = static_cast<std::uint8_t>(c.NormalLogging);
        Logger().LogAlarmEvent(Point, c.State, c.State, 42, 0.0F, true);
    }
    log.Close();
    const std::wstring text = WideFileText(Folder.In("ALARMLOG.ALM"));
    // The match has to cover the whole text, so a line from either refused event would fail it.
    // The stamps are matched as digits only, because LogAlarmEvent is given no time.
    EXPECT_TRUE(std::regex_match(
        text,
        std::wregex(LR"(\d\d:\d\d:\d\d,\d\d/\d\d/\d{4},"Pump 7","42","HiHi",700,"Too hot"\r\n)"
                    LR"(\d\d:\d\d:\d\d,\d\d/\d\d/\d{4},"Pump 7","42","Normal",0,""\r\n)")))
        << text;
}

} // namespace
