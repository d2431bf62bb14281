// The running side of a historic log: number texts, the split of long
// tables, column texts with their delimiters and line breaks, the lines of
// a tick and the header of each file.

#include "dynattr/Trigger.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/Value.h"
#include "foundation/text/VantikString.h"
#include "logs/FileAccess.h"
#include "logs/FileAccessWriter.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/RefreshTime.h"
#include "trends/HistoricLog.h"
#include "trends/HistoricLogPoint.h"

#include "foundation/system/File.h"
#include "foundation/text/TextBuffer.h"
#include "support/EventRecorder.h"
#include "support/FileVersionFixtures.h"
#include "support/ScopedSingleton.h"
#include "support/TempFiles.h"
#include "tags/TagTextTestEngines.h"
#include "trends/HistoricLogList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace testing_support;

namespace {

TEST(HistoricLogNumbers, FixedTexts)
{
    const struct {
        float value;
        int resolution;
        const char* text;
    } cases[] = {
        {12.345f, 3, "12.345"}, {0.0123f, 4, "0.0123"}, {-0.5f, 2, "-0.50"},     {12.7f, 0, "13."},
        {5.0f, 3, "5.000"},     {0.0f, 3, "0.000"},     {-0.0001f, 3, "-0.000"}, {12.7f, -2, "13."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(THistoricLog::FixedText(c.value, c.resolution), c.text);
    }
    // A resolution larger than any fixed buffer is written in full.
    const std::string big = THistoricLog::FixedText(3.4e38f, 40);
    EXPECT_EQ(big.size(), 39u + 1u + 40u);
    EXPECT_EQ(big.substr(0, 3), "339");
    EXPECT_EQ(big.substr(39), "." + std::string(40, '0'));

    EXPECT_EQ(THistoricLog::FormatFixed("12345", 2, false), "12.345");
    EXPECT_EQ(THistoricLog::FormatFixed("123", -1, false), "0.0123");
    EXPECT_EQ(THistoricLog::FormatFixed("50", 0, true), "-0.50");
    EXPECT_EQ(THistoricLog::FormatFixed("13", 2, false), "13.");
}

// A log whose points are bound to tags of the item types; lines are held
// back (the file name is awaited) so that the tick's line stays in the
// buffer.
class HistoricLogSampling : public CurrentFileVersionFixture {
  protected:
    THistoricLogPoint& Add(const wchar_t* name, int itemType, int start = -1, int count = -1)
    {
        auto point = std::make_unique<THistoricLogPoint>(0);
        point->SetName(name);
        auto* tag = static_cast<TQuelan200Tag*>(point->GetTag());
        tag->itemType = itemType;
        tag->rangeStart = start;
        tag->rangeCount = count;
        THistoricLogPoint& added = *point;
        EXPECT_TRUE(Log.AddPoint(std::move(point)));
        return added;
    }

    void Start(bool holdLines = true)
    {
        Log.GetLogFile().useHundredths = 0;
        Log.RenumberAndSplitPoints();
        Log.BuildColumns();
        Log.SetLogging(1);
        Log.SetWaitingForFileName(holdLines);
        Log.Reset();
    }

    // Lines go to the file LOG.CSV of the folder.
    void WriteInto(const TempFolder& folder)
    {
        TFileAccess& file = Log.GetLogFile();
        file.useProjectDirectory = 0;
        file.logPath->SetPath(folder.In("x.csv").c_str());
        file.fileNameSource = lfFixed;
        file.fixedFileName->Assign("LOG.CSV", 0);
    }

    // Points I (integer), T (a table of 3) and S (string) on a log of the
    // defaults, laid out by the delimiter, the blank after it and line breaks
    // every N (none when 0; N = 0 with breaks on when negative).
    void ThreeColumns(char delimiter, int space, int breakEvery)
    {
        Log.SetDefaults();
        Log.SetClock(&Clock);
        TFileAccess& file = Log.GetLogFile();
        file.SetDelimiter(delimiter);
        file.spaceAfterDelimiter = space;
        file.useCR = breakEvery != 0 ? 1 : 0;
        file.crEvery = breakEvery < 0 ? 0 : breakEvery;
        Add(L"I", itInteger);
        Add(L"T", itIntegerTable, 0, 3);
        Add(L"S", itString);
    }

    // 5, the table 1, 2, 3 and "x" into the three columns.
    void FeedThreeColumns()
    {
        TValue integer(5);
        Log.OnValue(&integer, 0);
        TIntegerTable block{};
        block.Count = 3;
        block.Elements[0] = 1;
        block.Elements[1] = 2;
        block.Elements[2] = 3;
        TValue table;
        table.SetIntegerTable(&block);
        Log.OnValue(&table, 1);
        Log.OnStringValue("x", 2, -1, nullptr);
    }

    std::wstring Line()
    {
        Log.Refresh(1);
        const THugeBufferW& line = Log.GetLineBuffer();
        const std::wstring text(line.GetText(), static_cast<std::size_t>(line.Length()));
        // The stamp stands before the first delimiter.
        return text.substr(text.find(L"12:34:56") + 8);
    }

    struct FixedClock : TLogClock {
        SYSTEMTIME LocalTime() const override { return {2026, 12, 2, 15, 12, 34, 56, 0}; }
    };

    THistoricLog Log;
    FixedClock Clock;

    HistoricLogSampling() { Log.SetClock(&Clock); }
};

// A table of 25000 elements becomes points of 10240, 10240 and 4520
// elements; the continuations take the ids after the point they continue.
TEST_F(HistoricLogSampling, LongTablesAreSplit)
{
    Add(L"A", itInteger);
    Add(L"T", itIntegerTable, 0, 25000);
    Add(L"B", itInteger);
    Log.RenumberAndSplitPoints();
    const int capacity = Log.BuildColumns();
    ASSERT_EQ(Log.GetColumnCount(), 5);
    const struct {
        int id, start, count;
    } parts[] = {{1, 0, 10240}, {2, 10240, 10240}, {3, 20480, 4520}};
    for (const auto& p : parts) {
        const auto* tag = static_cast<const TQuelan200Tag*>(Log.GetPoint(p.id)->GetTag());
        EXPECT_EQ(tag->rangeStart, p.start);
        EXPECT_EQ(tag->rangeCount, p.count);
        EXPECT_EQ(tag->tableLength, p.id == 1 ? -1 : TQuelan200Tag::NoIndex);
    }
    EXPECT_STREQ(Log.GetPoint(4)->GetNameText(), L"B");
    EXPECT_EQ(capacity, 15 * (1 + 25000 + 1));
}

TEST_F(HistoricLogSampling, LinesByDelimiterSpaceAndBreaks)
{
    const struct {
        const char* what;
        char delimiter;
        int space, breakEvery;
        const wchar_t* line;
    } cases[] = {
        {"comma", ',', 0, 0, L",5,1,2,3,x"},
        {"tab", '\t', 0, 0, L"\t5\t1\t2\t3\tx"},
        {"space", ',', 1, 0, L", 5, 1, 2, 3, x"},
        {"breaks every 2", ',', 0, 2, L",5,1,\r\n2,3,\r\nx"},
        {"breaks every 0", ',', 0, -1, L",5,1,2,3,x"},
        {"CR", '\r', 0, 0, L"\r\n5\r\n1\r2\r3\r\nx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ThreeColumns(c.delimiter, c.space, c.breakEvery);
        Start();
        FeedThreeColumns();
        EXPECT_EQ(Line(), c.line);
    }
}

// Values are dropped while the log is not logging, for ids that are no
// column, and for blocks beyond the recorded table length.
TEST_F(HistoricLogSampling, ValuesThatAreDropped)
{
    THistoricLogPoint& table = Add(L"T", itIntegerTable, 0, 4);
    Start();
    TIntegerTable block{};
    block.Count = 4;
    for (int length : {3, -1}) {
        static_cast<TQuelan200Tag*>(table.GetTag())->tableLength = length;
        Log.OnIntegerTable(&block, 0);
        EXPECT_EQ(Log.GetColumnText(0), length == 3 ? "" : "0,0,0,0");
    }
    Log.OnIntValue(7, 5, -1, nullptr);
    Log.SetLogging(0);
    Log.OnFloatValue(1.0f, 0, -1, nullptr);
    EXPECT_EQ(Log.GetColumnText(0), "0,0,0,0");
}

// One title per column: a table gets its range, a 64-bit table none, and a
// table without a start its name alone.
TEST_F(HistoricLogSampling, HeaderTitles)
{
    Add(L"T", itIntegerTable, 100, 5);
    Add(L"U", itIntegerTable, 7, 1);
    Add(L"N", itIntegerTable, -1, 3);
    Add(L"S", itInteger);
    Start();
    THugeBufferW header(64, 0.05f);
    Log.BuildHeaderLine(header, ",");
    EXPECT_EQ(std::wstring(header.GetText(), static_cast<std::size_t>(header.Length())),
              L"Date,Time,T[100-104],U[7-7],N,S");
    Log.GetLogFile().spaceAfterDelimiter = 1;
    Log.GetLogFile().useCR = 1;
    Log.GetLogFile().crEvery = 2;
    Log.BuildHeaderLine(header, ",");
    EXPECT_EQ(std::wstring(header.GetText(), static_cast<std::size_t>(header.Length())),
              L"Date, Time, T[100-104], U[7-7], \r\nN, S");
    EXPECT_EQ(Log.HeaderSizeEstimate(), 4 * (2 + 24));
}

TEST_F(HistoricLogSampling, TriggersStartAndStop)
{
    Add(L"I", itInteger);
    Start();
    Log.GetTrigger(THistoricLog::StopTriggerKey)->SetValue(10.0f);
    Log.OnFloatValue(5.0f, THistoricLog::StopTriggerKey, -1, nullptr);
    EXPECT_EQ(Log.GetState(), THistoricLog::StateLogging);
    Log.OnFloatValue(15.0f, THistoricLog::StopTriggerKey, -1, nullptr);
    EXPECT_EQ(Log.GetState(), THistoricLog::StateStopped);
    EXPECT_FALSE(Log.StartTriggerFired());
    Log.OnIntValue(0, THistoricLog::StartTriggerKey, -1, nullptr);
    Log.OnIntValue(1, THistoricLog::StartTriggerKey, -1, nullptr);
    EXPECT_TRUE(Log.StartTriggerFired());
}

TEST_F(HistoricLogSampling, FileNameValueReleasesTheLines)
{
    Add(L"I", itInteger);
    Start();
    auto* name = new TValue;
    name->SetString(new TVantikString("Batch7"), true);
    Log.OnFileNameValue(name);
    EXPECT_STREQ(Log.GetLogFile().receivedFileName->GetText(), "Batch7");
    auto* other = new TValue(3);
    Log.OnFileNameValue(other);
    EXPECT_STREQ(Log.GetLogFile().receivedFileName->GetText(), "");
}

// With stop mode 1 and a count of 3 the third written line stops the log;
// with the count -1 it never stops. A column without a new value fills its
// cells with delimiters.
TEST_F(HistoricLogSampling, WrittenLinesStopByCount)
{
    for (const int count : {3, -1}) {
        SCOPED_TRACE(count);
        TempFolder folder("histlog");
        Log.SetDefaults();
        Log.SetClock(&Clock);
        WriteInto(folder);
        Log.SetStopMode(THistoricLog::StopAfterSamples);
        Log.SetStopSampleCount(count);
        Add(L"S", itStringTable, 0, 3);
        Start(false);
        char a[] = "a", b[] = "b", c[] = "c";
        char* texts[] = {a, b, c};
        Log.OnStringTable(texts, 3, 0);
        EXPECT_EQ(Log.GetColumnText(0), "a,b,c");
        Log.Refresh(1);
        EXPECT_EQ(Log.GetColumnText(0), ",,");
        Log.Refresh(1);
        const THugeBufferW& line = Log.GetLineBuffer();
        EXPECT_EQ(std::wstring(line.GetText(), static_cast<std::size_t>(line.Length()))
                      .substr(static_cast<std::size_t>(line.Length()) - 3),
                  L",,,");
        for (int tick = 0; tick < 3; ++tick)
            Log.Refresh(1);
        EXPECT_EQ(Log.GetState(),
                  count == 3 ? THistoricLog::StateStopped : THistoricLog::StateLogging);
        if (count != 3) {
            EXPECT_EQ(Log.GetSampleCount(), 0);
            Log.Stop();
        }
        EXPECT_FALSE(ReadWholeFile(folder.In("LOG.CSV")).empty());
    }
}

// A log file's UTF-16 text.
std::wstring LogSampWideFile(const std::string& path)
{
    const std::string bytes = ReadWholeFile(path);
    std::wstring text(bytes.size() / 2, L'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[2 * i])
                                       | static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    return text;
}

// The file a log writes (UTF-16): the header of the new file, a line of new
// values, then a line without any (a table column fills its cells), as each
// delimiter, the blank after it and the line breaks every N lay them out.
TEST_F(HistoricLogSampling, WrittenFilesGoldenLines)
{
    const struct {
        const char* what;
        char delimiter;
        int space, breakEvery;
        const wchar_t* file;
    } cases[] = {
        {"comma", ',', 0, 0,
         L"Date,Time,I,T[0-2],S\r\n"
         L"2026/12/15,12:34:56,5,1,2,3,x\r\n"
         L"2026/12/15,12:34:56,,,,,\r\n"},
        {"tab and space", '\t', 1, 0,
         L"Date\t Time\t I\t T[0-2]\t S\r\n"
         L"2026/12/15\t 12:34:56\t 5\t 1\t 2\t 3\t x\r\n"
         L"2026/12/15\t 12:34:56\t \t \t\t\t \r\n"},
        {"CR", '\r', 0, 0,
         L"Date\r\nTime\r\nI\rT[0-2]\rS\r\n"
         L"2026/12/15\r\n12:34:56\r\n5\r\n1\r2\r3\r\nx\r\n"
         L"2026/12/15\r\n12:34:56\r\n\r\n\r\n\r\n\r\n\r\n"},
        {"breaks every 2", ',', 0, 2,
         L"Date,Time,I,T[0-2],\r\nS\r\n"
         L"2026/12/15,12:34:56,5,1,\r\n2,3,\r\nx\r\n"
         L"2026/12/15,12:34:56,,,,,\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder("histlines");
        ThreeColumns(c.delimiter, c.space, c.breakEvery);
        WriteInto(folder);
        Start(false);
        auto* header = new THugeBufferW(Log.HeaderSizeEstimate(), 0.05f);
        Log.BuildHeaderLine(*header, nullptr);
        Log.GetLogFile().SetHeader(header);
        FeedThreeColumns();
        Log.Refresh(1);
        Log.Refresh(1);
        Log.Stop();
        EXPECT_EQ(LogSampWideFile(folder.In("LOG.CSV")), c.file);
    }
}

// A log whose triggers cannot start it (none enabled with a resolved tag)
// is started once through the timer procedure, with its timer id.
TEST_F(HistoricLogSampling, UntriggeredLogsAreKickedOnce)
{
    static std::vector<UINT_PTR> kicks;
    THistoricLog::SetTimerProcedure([](HWND window, UINT message, UINT_PTR id, DWORD time) {
        EXPECT_EQ(window, nullptr);
        EXPECT_EQ(message, 0u);
        EXPECT_EQ(time, 0u);
        kicks.push_back(id);
    });
    const struct {
        const char* what;
        bool enabled;
        int objectId, key;
        bool kicked;
    } cases[] = {
        {"both disabled", false, 5, THistoricLog::StartTriggerKey, true},
        {"start unresolved", true, TQuelan200Tag::NoIndex, THistoricLog::StartTriggerKey, true},
        {"start usable", true, 5, THistoricLog::StartTriggerKey, false},
        {"stop usable", true, 5, THistoricLog::StopTriggerKey, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kicks.clear();
        auto* log = new THistoricLog;
        TTrigger* trigger = log->GetTrigger(c.key);
        auto* tag = static_cast<TQuelan200Tag*>(trigger->GetTag());
        tag->objectId = c.objectId;
        if (c.enabled)
            trigger->Enable();
        log->SetTimerId(41);
        THistoricLogList list;
        list.Add(log);
        list.KickUntriggeredLogs();
        EXPECT_EQ(kicks, c.kicked ? std::vector<UINT_PTR>{41} : std::vector<UINT_PTR>{});
        log->SetTimerId(0);
    }
    THistoricLog::SetTimerProcedure(nullptr);
}

// The period of the log's refresh group by its unit; no list, a group
// outside it or a unit it does not know give 0.
TEST_F(HistoricLogSampling, RefreshSecondsByTheGroupsUnit)
{
    TRefreshTimeList groups;
    const ScopedSingleton<TRefreshTimeList, GetRefreshTimeList, SetRefreshTimeList> published(
        groups);
    Log.SetRefreshGroup(3);
    const struct {
        int value, unit;
        double seconds;
    } cases[] = {{500, 0, 0.5},   {3, 1, 3.0},       {2, 2, 120.0},     {2, 3, 7200.0},
                 {1, 4, 86400.0}, {2, 5, 1209600.0}, {1, 6, 2592000.0}, {4, 7, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        groups.GetGroup(3)->SetScanValue(c.value);
        groups.GetGroup(3)->SetScanUnit(c.unit);
        EXPECT_DOUBLE_EQ(Log.GetRefreshSeconds(), c.seconds);
    }
    Log.SetRefreshGroup(TRefreshTimeList::GroupCount);
    EXPECT_EQ(Log.GetRefreshSeconds(), 0.0);
}

// Values arrive on the scanner's threads while the log's texts are read:
// every text read is one that a value wrote whole.
TEST_F(HistoricLogSampling, ColumnTextsAreWholeWhileValuesArriveOnOtherThreads)
{
    Add(L"F", itFloat);
    Add(L"G", itFloat);
    Start();
    Log.GetPoint(1)->SetResolution(6);
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < 20000; ++i) {
            Log.OnFloatValue(i % 2 == 0 ? 1.0f : 123456.0f, 0, -1, nullptr);
            Log.OnFloatValue(i % 2 == 0 ? 2.5f : -7.0f, 1, -1, nullptr);
        }
        done = true;
    });
    int reads = 0;
    while (!done || reads == 0) {
        const std::string first = Log.GetColumnText(0);
        const std::string second = Log.GetColumnText(1);
        EXPECT_TRUE(first.empty() || first == "1.000" || first == "123456.000") << first;
        EXPECT_TRUE(second.empty() || second == "2.500000" || second == "-7.000000") << second;
        ++reads;
    }
    writer.join();
}

// Both reports post a Historical Log event with the log's name.
TEST_F(HistoricLogSampling, EventTexts)
{
    TagTextEngines lists;
    EventRecorder events;
    const std::unique_ptr<TQuelan200Tag> tag = PlantTag(itInteger, "Level");
    char name[TTag::NameBufferSize] = {};
    ASSERT_NE(tag->GetTypedName(name, nullptr), 0);
    const std::wstring typed = daskel::detail::AnsiToWide(name);
    Log.SetName(L"Tank");
    Log.ReportScanError(-1118, tag.get());
    Log.ReportInvalidTableRange(tag.get());
    ASSERT_EQ(events.Events.size(), 2u);
    EXPECT_EQ(events.Events[0].Category, 11);
    EXPECT_EQ(events.Events[0].Text1, L"Scan error - [  ]\n while accessing: " + typed);
    EXPECT_EQ(events.Events[0].Text2, L"Tank");
    EXPECT_EQ(events.Events[1].Text1, L"Invalid table range for " + typed);
    EXPECT_EQ(events.Events[1].Text2, L"Tank");
}

// Scan groups switch through the registered control; a refusal is
// reported and logging goes on.
TEST_F(HistoricLogSampling, ScanGroupsAndTheListsRuntimeSteps)
{
    static std::vector<std::pair<void*, bool>> calls;
    static std::vector<void*> failures;
    calls.clear();
    failures.clear();
    static const THistoricLogScanControl control = {
        [](void* group, bool enabled) {
            calls.emplace_back(group, enabled);
            return group == reinterpret_cast<void*>(2) ? -1 : 0;
        },
        [](void* group, bool, int) { failures.push_back(group); },
    };
    SetHistoricLogScanControl(&control);
    auto* log = new THistoricLog;
    log->SetScanGroups(reinterpret_cast<void*>(1), {{0, reinterpret_cast<void*>(2)}});
    THistoricLogList list;
    list.Add(log);
    list.RestartLog(*log);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, reinterpret_cast<void*>(1));
    log->SetDataChangeDriven(true);
    list.ResumeLogging();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].first, reinterpret_cast<void*>(2));
    EXPECT_EQ(failures, std::vector<void*>{reinterpret_cast<void*>(2)});
    log->DisableScanGroups();
    EXPECT_FALSE(calls.back().second);
    log->Stop();
    list.ResumeLogging();
    EXPECT_EQ(calls.size(), 3u);
    log->SetTimerId(77);
    EXPECT_EQ(list.FindByTimerId(77), log);
    EXPECT_EQ(list.FindByTimerId(78), nullptr);
    log->SetTimerId(0);
    SetHistoricLogScanControl(nullptr);
}

} // namespace
