#include "trends/SuperTrend.h"

#include "logs/FileAccessA.h"
#include "owl/Application.h"
#include "trends/SuperTrendLog.h"
#include "trends/SuperTrendLogList.h"

#include "support/HostedControls.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using testing_support::TempFile;

// 2020-12-31 23:50:00 and the given milliseconds after it.
FILETIME SthAt(std::int64_t milliseconds)
{
    SYSTEMTIME base{};
    base.wYear = 2020;
    base.wMonth = 12;
    base.wDay = 31;
    base.wHour = 23;
    base.wMinute = 50;
    FILETIME time{};
    SystemTimeToFileTime(&base, &time);
    const std::uint64_t ticks = ((std::uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime)
        + std::uint64_t(milliseconds * 10000);
    return FILETIME{DWORD(ticks), DWORD(ticks >> 32)};
}

std::int64_t SthMilliseconds(const FILETIME& time)
{
    const FILETIME base = SthAt(0);
    const auto ticks = [](const FILETIME& t) {
        return std::int64_t((std::uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime);
    };
    return (ticks(time) - ticks(base)) / 10000;
}

std::string SthRecord(int pen, const FILETIME& time, float value)
{
    SuperTrendLogRecord record;
    InitLogRecord(record);
    record.Set('U', pen, time, value);
    return std::string(reinterpret_cast<const char*>(record.Bytes), SuperTrendLogRecord::Size);
}

// An old record: marker, pen, two zero bytes, the time, the value and four
// bytes that mean nothing.
std::string SthOldRecord(int pen, const FILETIME& time, float value)
{
    std::string bytes(SuperTrendLogRecord::OldSize, '\x7f');
    bytes[0] = 'U';
    bytes[1] = char(pen);
    bytes[2] = bytes[3] = 0;
    std::memcpy(&bytes[4], &time, sizeof time);
    std::memcpy(&bytes[12], &value, sizeof value);
    return bytes;
}

// Pen 1 every minute from 0 to 10 minutes, value = minute; pen 2 once.
std::string SthMinutesLog()
{
    std::string bytes = "// header\r\n//U\r\n";
    for (int minute = 0; minute <= 10; ++minute)
        bytes += SthRecord(1, SthAt(minute * 60000), float(minute));
    bytes += SthRecord(2, SthAt(30000), 99.0f);
    return bytes;
}

// What the log-file list answers: the path, or a cancel when empty.
std::string SthChosenPath;
int SthListRuns = 0;

bool SthRunList(owl::TWindow*, TSuperTrend&, std::string& path, int, int)
{
    ++SthListRuns;
    path = SthChosenPath;
    return !SthChosenPath.empty();
}

class SuperTrendHistory : public testing_support::ControlOwnerTest {
  protected:
    SuperTrendHistory()
    {
        SetSuperTrendLogListRunner(&SthRunList);
        SthListRuns = 0;
        SthChosenPath = Log.Name();
        Trend.AttachToWindow(&Owner);
        // The graph area is measured as the live view measures it.
        Trend.RefreshViewNow();
    }
    ~SuperTrendHistory() override { SetSuperTrendLogListRunner(nullptr); }

    bool Checked(int control) const
    {
        return SendMessageA(Trend.GetToolbarControl(control), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    std::int64_t Start() const { return SthMilliseconds(Trend.GetHistoryStartTime()); }
    const RECT& Graph() const { return Trend.GetGraphArea(); }

    TempFile Log{SthMinutesLog()};
    TSuperTrend Trend{10, 20, 700, 300, 1};
};

// Opening the history shows the file from 5 % of a span before its first
// record, with Historical checked and the view buttons enabled.
TEST_F(SuperTrendHistory, OpensTheChosenFileBeforeItsFirstRecord)
{
    Trend.ShowHistorical(0, 0);
    EXPECT_EQ(SthListRuns, 1);
    EXPECT_EQ(Trend.GetViewMode(), 1);
    EXPECT_EQ(Trend.HistoryRecordCount(1), 11);
    EXPECT_EQ(Trend.HistoryRecordCount(2), 1);
    EXPECT_EQ(SthMilliseconds(Trend.GetLogFirstTime()), 0);
    EXPECT_EQ(SthMilliseconds(Trend.GetLogLastTime()), 30000) << "the last record read";
    EXPECT_EQ(Start(), -15000);
    EXPECT_TRUE(Checked(TSuperTrend::HistoricalControl));
    EXPECT_FALSE(Checked(TSuperTrend::RealTimeControl));
    for (int control = TSuperTrend::BeginingControl; control <= TSuperTrend::ZoomOutControl;
         ++control)
        EXPECT_TRUE(IsWindowEnabled(Trend.GetToolbarControl(control))) << control;
}

struct SthMove {
    int Action;
    std::int64_t Start;
};

// Each navigation action from the beginning (15 s before the first record
// on the normal span of 300 s with a major division of 60 s).
TEST_F(SuperTrendHistory, NavigationMovesTheStartByTheTable)
{
    Trend.ShowHistorical(0, 0);
    const SthMove moves[] = {
        {TSuperTrend::HotKeyLogBackScreen, -15000 - 300000},
        {TSuperTrend::HotKeyLogBack, -15000 - 60000},
        {TSuperTrend::HotKeyLogForward, -15000 + 60000},
        {TSuperTrend::HotKeyLogForwardScreen, -15000 + 300000},
        {TSuperTrend::HotKeyLogEnd, 30000 - 285000},
        {TSuperTrend::HotKeyLogBeginning, -15000},
    };
    for (const SthMove& move : moves) {
        Trend.DoHotKeyAction(TSuperTrend::HotKeyLogBeginning);
        Trend.DoHotKeyAction(move.Action);
        EXPECT_EQ(Start(), move.Start) << move.Action;
    }
}

// Zooming keeps the left edge: Zoom In, Forward by the zoom-in major
// division of 10 s, Zoom Normal leave the start 10 s on.
TEST_F(SuperTrendHistory, ZoomKeepsTheStartAndChecksItsButton)
{
    Trend.ShowHistorical(0, 0);
    Trend.ZoomIn();
    EXPECT_TRUE(Trend.GetCurrentSpan() == Trend.GetZoomInSpan());
    EXPECT_TRUE(Checked(TSuperTrend::ZoomInControl));
    EXPECT_FALSE(Checked(TSuperTrend::ZoomNormalControl));
    Trend.GoForward();
    Trend.ZoomNormal();
    EXPECT_EQ(Start(), -15000 + 10000);
    EXPECT_TRUE(Trend.GetCurrentSpan() == Trend.GetNormalSpan());
    Trend.ZoomOut();
    EXPECT_TRUE(Trend.GetCurrentSpan() == Trend.GetZoomOutSpan());
    EXPECT_TRUE(Checked(TSuperTrend::ZoomOutControl));
    EXPECT_FALSE(Checked(TSuperTrend::ZoomInControl));
    EXPECT_FALSE(Checked(TSuperTrend::ZoomNormalControl));
}

// In the live view the navigation and the zoom in and out do nothing.
TEST_F(SuperTrendHistory, LiveViewIgnoresNavigationAndZoom)
{
    const std::int64_t start = Start();
    for (int action = TSuperTrend::HotKeyLogBeginning; action <= TSuperTrend::HotKeyLogEnd;
         ++action)
        Trend.DoHotKeyAction(action);
    Trend.ZoomIn();
    EXPECT_EQ(Start(), start);
    EXPECT_TRUE(Trend.GetCurrentSpan() == Trend.GetNormalSpan());
}

// A click on a record's x takes the record to its right; the point becomes
// relative to the graph area. Outside the graph area, or in the live view,
// the click is not the cursor's.
TEST_F(SuperTrendHistory, PickTakesTheNextRecordRightOfTheClick)
{
    ASSERT_FALSE(IsRectEmpty(&Graph()));
    POINT live{Graph().left + 100, Graph().top + 40};
    EXPECT_EQ(Trend.PickCursor(live), 0);
    Trend.ShowHistorical(0, 0);
    // The view starts 15 s before minute 0 and spans 300 s: the record at
    // minute 0 lies 5 % into the graph, the next 25 %.
    const int width = Graph().right - Graph().left;
    POINT point{Graph().left + width / 20, Graph().top + 40};
    EXPECT_EQ(Trend.PickCursor(point), 1);
    EXPECT_EQ(point.x, width / 20);
    EXPECT_EQ(point.y, 40);
    const TSuperTrend::TCursorReadout& readout = Trend.GetCursorReadout();
    EXPECT_TRUE(readout.Active);
    EXPECT_EQ(readout.X, width / 4);
    EXPECT_EQ(readout.Value, 1.0f);
    EXPECT_EQ(SthMilliseconds(readout.Time), 60000);
    EXPECT_EQ(readout.Pen, &Trend.GetPen(1));

    POINT outside{Graph().left - 1, Graph().top + 40};
    EXPECT_EQ(Trend.PickCursor(outside), 0);
    // From 585 s the last record lies 5 % into the graph: nothing is right
    // of the middle.
    Trend.GoForwardScreen();
    Trend.GoForwardScreen();
    EXPECT_FALSE(Trend.GetCursorReadout().Active) << "a move clears the readout";
    POINT afterAll{Graph().left + width / 2, Graph().top + 40};
    EXPECT_EQ(Trend.PickCursor(afterAll), 1);
    EXPECT_FALSE(Trend.GetCursorReadout().Active);
}

// A message window of the test's own that counts a private message.
class SthCountingWindow {
  public:
    static constexpr UINT Message = WM_APP + 73;

    SthCountingWindow()
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = [](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
            if (msg == Message)
                ++*reinterpret_cast<int*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
            return DefWindowProcA(hwnd, msg, wParam, lParam);
        };
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "SuperTrendHistoryCountingWindow";
        RegisterClassA(&wc);
        Handle = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 wc.hInstance, nullptr);
        SetWindowLongPtrA(Handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&Count));
    }
    ~SthCountingWindow() { DestroyWindow(Handle); }
    SthCountingWindow(const SthCountingWindow&) = delete;
    SthCountingWindow& operator=(const SthCountingWindow&) = delete;

    HWND Handle = nullptr;
    int Count = 0;
};

// The pick handles no waiting message while it walks the records: one that
// reopened or freed the history would pull them from under the walk.
TEST_F(SuperTrendHistory, PickLetsNoMessageRunDuringTheWalk)
{
    const owl::TApplication application("SuperTrendHistoryTest");
    Trend.ShowHistorical(0, 0);
    SthCountingWindow counter;
    ASSERT_NE(counter.Handle, nullptr);
    PostMessageA(counter.Handle, SthCountingWindow::Message, 0, 0);
    POINT point{Graph().left + 10, Graph().top + 40};
    EXPECT_EQ(Trend.PickCursor(point), 1);
    EXPECT_TRUE(Trend.GetCursorReadout().Active);
    EXPECT_EQ(counter.Count, 0);
    MSG waiting{};
    EXPECT_TRUE(PeekMessageA(&waiting, counter.Handle, SthCountingWindow::Message,
                             SthCountingWindow::Message, PM_REMOVE));
}

// Iteration over a slot: the first record later than the start (not at
// it), the next ones, a look ahead that does not move, 0 at the end.
TEST_F(SuperTrendHistory, RecordIterationAfterTheStart)
{
    FILETIME time{};
    float value = 0;
    EXPECT_EQ(Trend.FirstRecordAfter(1, SthAt(0), time, value), 0) << "nothing loaded";
    Trend.LoadBinaryLog(Log.Name().c_str());
    ASSERT_EQ(Trend.FirstRecordAfter(1, SthAt(540000), time, value), 1);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(Trend.PeekNextRecord(1, time, value), 0);
    EXPECT_EQ(Trend.NextRecord(1, time, value), 0);
    ASSERT_EQ(Trend.FirstRecordAfter(1, SthAt(60000 - 1), time, value), 1);
    EXPECT_EQ(value, 1.0f);
    ASSERT_EQ(Trend.PeekNextRecord(1, time, value), 1);
    EXPECT_EQ(value, 2.0f);
    ASSERT_EQ(Trend.NextRecord(1, time, value), 1);
    EXPECT_EQ(value, 2.0f);
    EXPECT_EQ(SthMilliseconds(time), 120000);
    EXPECT_EQ(Trend.FirstRecordAfter(3, SthAt(0), time, value), 0) << "an empty slot";
}

// Records out of time order (a clock set back) are searched from the first:
// the first in file order later than the start is found.
TEST_F(SuperTrendHistory, RecordsOutOfOrderAreFoundInFileOrder)
{
    const TempFile unordered(SthRecord(1, SthAt(3000), 3.0f) + SthRecord(1, SthAt(1000), 1.0f)
                             + SthRecord(1, SthAt(2000), 2.0f));
    Trend.LoadBinaryLog(unordered.Name().c_str());
    FILETIME time{};
    float value = 0;
    ASSERT_EQ(Trend.FirstRecordAfter(1, SthAt(1500), time, value), 1);
    EXPECT_EQ(value, 3.0f);
    ASSERT_EQ(Trend.NextRecord(1, time, value), 1);
    EXPECT_EQ(value, 1.0f);
}

// Old 20-byte records and 16-byte ones load side by side; a record with a
// zero time is not stored, though the first sets the first time.
TEST_F(SuperTrendHistory, BinaryLoadTakesBothLayoutsAndSkipsZeroTimes)
{
    const TempFile mixed(SthRecord(1, FILETIME{}, 7.0f) + SthRecord(1, SthAt(1000), 1.5f)
                         + SthOldRecord(2, SthAt(2000), 2.5f) + SthRecord(1, SthAt(3000), 3.5f)
                         + SthRecord(17, SthAt(4000), 4.5f));
    Trend.LoadBinaryLog(mixed.Name().c_str());
    EXPECT_EQ(Trend.HistoryRecordCount(1), 2);
    EXPECT_EQ(Trend.HistoryRecordCount(2), 1);
    const FILETIME first = Trend.GetLogFirstTime();
    EXPECT_EQ(first.dwLowDateTime | first.dwHighDateTime, 0u);
    EXPECT_EQ(SthMilliseconds(Trend.GetLogLastTime()), 4000) << "pen 17 is read, not stored";
    FILETIME time{};
    float value = 0;
    ASSERT_EQ(Trend.FirstRecordAfter(2, SthAt(0), time, value), 1);
    EXPECT_EQ(value, 2.5f);
    EXPECT_EQ(SthMilliseconds(time), 2000);
    ASSERT_EQ(Trend.FirstRecordAfter(1, SthAt(1000), time, value), 1);
    EXPECT_EQ(value, 3.5f);

    Trend.LoadBinaryLog("no such file.T1");
    EXPECT_EQ(Trend.HistoryRecordCount(1), 2) << "a file that cannot be opened loads nothing";
}

// Text lines after the header: whole records are stored by pen; a line
// without a whole date and time is left out, and the first line that is no
// record at all ends the loading.
TEST_F(SuperTrendHistory, TextLoadStoresWholeRecordsUpToTheFirstNonRecord)
{
    const bool monthFirst = LogDateMarker() == 'U';
    auto line = [monthFirst](int pen, int second, float value) {
        SYSTEMTIME time{};
        const FILETIME at = SthAt(second * 1000);
        FileTimeToSystemTime(&at, &time);
        return FormatTextLogRecord(pen, time, 2, value, monthFirst) + "\r\n";
    };
    const TempFile text("//header\r\n//U\r\n" + line(1, 1, 1.25f) + "3 12/31\r\n" + line(4, 2, 2.5f)
                        + line(1, 3, 3.75f) + "end\r\n" + line(1, 4, 5.0f));
    Trend.LoadTextLog(text.Name().c_str());
    EXPECT_EQ(Trend.HistoryRecordCount(1), 2);
    EXPECT_EQ(Trend.HistoryRecordCount(3), 0);
    EXPECT_EQ(Trend.HistoryRecordCount(4), 1);
    EXPECT_EQ(SthMilliseconds(Trend.GetLogFirstTime()), 1000);
    EXPECT_EQ(SthMilliseconds(Trend.GetLogLastTime()), 3000);
    FILETIME time{};
    float value = 0;
    ASSERT_EQ(Trend.FirstRecordAfter(4, SthAt(0), time, value), 1);
    EXPECT_EQ(value, 2.5f);

    Trend.ShowHistorical(0, 0);
    EXPECT_EQ(Trend.HistoryRecordCount(1), 11) << "a binary file after a text one";
    SthChosenPath = text.Name();
    Trend.ShowHistorical(0, 0);
    EXPECT_EQ(Trend.HistoryRecordCount(1), 2) << "the historical view tells text files apart";
}

// A cancelled list returns a Combined SuperTrend to the live view and
// leaves a Historical one in the historical view without records; a
// Real-Time SuperTrend ignores the Historical and Real Time actions.
TEST_F(SuperTrendHistory, CancelledListAndTrendTypes)
{
    SthChosenPath.clear();
    Trend.DoHotKeyAction(TSuperTrend::HotKeyHistoricalMode);
    EXPECT_EQ(SthListRuns, 1);
    EXPECT_EQ(Trend.GetViewMode(), 0);
    EXPECT_TRUE(Checked(TSuperTrend::RealTimeControl));

    TSuperTrend historical(10, 20, 700, 300, 1);
    historical.SetDisplayMode(TSuperTrend::Historical);
    historical.ShowHistorical(0, 0);
    EXPECT_EQ(SthListRuns, 2);
    EXPECT_EQ(historical.GetViewMode(), 1);
    EXPECT_EQ(historical.HistoryRecordCount(1), 0);

    SthChosenPath = Log.Name();
    TSuperTrend realTime(10, 20, 700, 300, 1);
    realTime.SetDisplayMode(TSuperTrend::RealTime);
    realTime.DoHotKeyAction(TSuperTrend::HotKeyHistoricalMode);
    EXPECT_EQ(SthListRuns, 2);
    EXPECT_EQ(realTime.GetViewMode(), 0);
    historical.DoHotKeyAction(TSuperTrend::HotKeyRealTimeMode);
    EXPECT_EQ(historical.GetViewMode(), 1) << "Historical has no live view to return to";
}

// A file that cannot be opened says why under "SuperTrend", then the live
// view returns.
TEST_F(SuperTrendHistory, AFileThatCannotBeOpenedIsReported)
{
    SthChosenPath = Log.Name() + ".missing";
    for (const int keepOpen : {0, 1}) {
        Trend.GetLogFile()->keepFileOpen = keepOpen;
        const MessageBoxRecorder boxes;
        Trend.ShowHistorical(0, 0);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        const TMessageBoxCall& box = boxes.Calls()[0];
        EXPECT_EQ(box.Caption, L"SuperTrend");
        EXPECT_EQ(box.Text,
                  keepOpen != 0 ? L"Unable to open file because it is already open "
                                  L"(the 'Keep File Open' option has been selected)."
                                : L"Unable to open file.");
        EXPECT_EQ(box.Flags, UINT(MB_OK | MB_ICONSTOP));
        EXPECT_EQ(box.Owner, Owner.GetHandle());
        EXPECT_EQ(Trend.GetViewMode(), 0);
    }
}

// The toolbar's controls run the actions of their names; the chooser's
// selection picks the pen; another window's control is not the
// SuperTrend's.
TEST_F(SuperTrendHistory, ToolbarControlsRunTheirActions)
{
    auto click = [this](int control) {
        EXPECT_TRUE(Trend.OnToolbarCommand(Trend.GetToolbarControl(control), BN_CLICKED));
    };
    click(TSuperTrend::HistoricalControl);
    EXPECT_EQ(Trend.GetViewMode(), 1);
    click(TSuperTrend::EndControl);
    EXPECT_EQ(Start(), 30000 - 285000);
    click(TSuperTrend::BeginingControl);
    EXPECT_EQ(Start(), -15000);
    click(TSuperTrend::BigForwardControl);
    EXPECT_EQ(Start(), -15000 + 300000);
    click(TSuperTrend::LittleBackControl);
    EXPECT_EQ(Start(), -15000 + 240000);
    click(TSuperTrend::BigBackControl);
    EXPECT_EQ(Start(), -15000 - 60000);
    click(TSuperTrend::LittleForwardControl);
    EXPECT_EQ(Start(), -15000);
    click(TSuperTrend::ZoomOutControl);
    EXPECT_TRUE(Trend.GetCurrentSpan() == Trend.GetZoomOutSpan());
    click(TSuperTrend::ZoomInControl);
    EXPECT_TRUE(Trend.GetCurrentSpan() == Trend.GetZoomInSpan());
    click(TSuperTrend::ZoomNormalControl);
    EXPECT_TRUE(Trend.GetCurrentSpan() == Trend.GetNormalSpan());
    click(TSuperTrend::ZoomPenControl);
    click(TSuperTrend::RealTimeControl);
    EXPECT_EQ(Trend.GetViewMode(), 0);

    Trend.GetPen(3).SetActive(1);
    Trend.GetPen(7).SetActive(1);
    Trend.DestroyToolbar();
    Trend.CreateToolbar();
    const HWND chooser = Trend.GetToolbarControl(TSuperTrend::PenChooserControl);
    SendMessageA(chooser, CB_SETCURSEL, 1, 0);
    EXPECT_TRUE(Trend.OnToolbarCommand(chooser, CBN_SELCHANGE));
    EXPECT_EQ(Trend.GetSelectedPen(), &Trend.GetPen(7));
    EXPECT_FALSE(Trend.OnToolbarCommand(Owner.GetHandle(), BN_CLICKED));
}

// A value that arrives while a log file is loaded joins the pen's history;
// once the history is freed a value adds nothing to it.
TEST_F(SuperTrendHistory, AValueJoinsTheLoadedHistory)
{
    // Without a log file the values go to the samples and the history only.
    Trend.SetLogFile(nullptr);
    Trend.SetLoggingActive(true);
    Trend.ShowHistorical(0, 0);
    ASSERT_EQ(Trend.HistoryRecordCount(1), 11);
    const FILETIME later = SthAt(11 * 60000);
    Trend.OnFloatValue(42.0f, 1, 0, &later);
    EXPECT_EQ(Trend.HistoryRecordCount(1), 12);
    EXPECT_EQ(Trend.HistoryRecordCount(2), 1) << "only the value's pen";
    FILETIME time{};
    float value = 0;
    ASSERT_EQ(Trend.FirstRecordAfter(1, SthAt(10 * 60000), time, value), 1);
    EXPECT_EQ(SthMilliseconds(time), 11 * 60000);
    EXPECT_EQ(value, 42.0f);
    Trend.GoToLogEnd();
    EXPECT_EQ(Start(), 11 * 60000 - 285000) << "the end is the new record's";

    Trend.FreeHistory();
    Trend.OnFloatValue(43.0f, 1, 0, &later);
    EXPECT_EQ(Trend.HistoryRecordCount(1), 0);
}

// Back in the live view the labels are measured again: a pen whose range
// grew while the history was shown gets wider value labels at the next live
// paint, and the graph starts right of them.
TEST_F(SuperTrendHistory, RealTimeMeasuresTheLabelsAgain)
{
    Trend.ShowHistorical(0, 0);
    const int before = Trend.GetValueLabelWidth();
    Trend.GetPen(1).SetActive(1);
    Trend.GetPen(1).SetRange(0.0f, 1.0e6f);
    EXPECT_TRUE(
        Trend.OnToolbarCommand(Trend.GetToolbarControl(TSuperTrend::RealTimeControl), BN_CLICKED));
    Trend.PaintLive();
    EXPECT_GT(Trend.GetValueLabelWidth(), before);
    EXPECT_EQ(Graph().left, 10 + Trend.GetValueLabelWidth());
}

// Values arrive on a thread of their own while the user-interface thread
// loads, draws, picks in and frees the history again and again. Each fed
// record carries its own count as value and as milliseconds after minute
// 11, so a record put together from two values would show.
TEST_F(SuperTrendHistory, ValuesFromAnotherThreadMeetTheHistoryWhole)
{
    Trend.SetLogFile(nullptr);
    Trend.SetLoggingActive(true);
    std::atomic<bool> stop{false};
    std::thread feeder([&] {
        for (int count = 0; !stop && count < (1 << 22); ++count) {
            const FILETIME time = SthAt(11 * 60000 + count);
            Trend.OnFloatValue(float(count), 1, 0, &time);
        }
    });
    for (int round = 0; round < 20; ++round) {
        Trend.ShowHistorical(0, 0);
        Trend.RefreshViewNow();
        POINT point{60, 50};
        Trend.PickCursor(point);
        Trend.GoToLogEnd();
        if (round % 2 == 1)
            Trend.FreeHistory();
    }
    Trend.ShowHistorical(0, 0);
    Sleep(20);
    stop = true;
    feeder.join();

    ASSERT_GE(Trend.HistoryRecordCount(1), 11);
    FILETIME time{};
    float value = 0;
    int whole = 0;
    for (int more = Trend.FirstRecordAfter(1, SthAt(-1), time, value); more != 0;
         more = Trend.NextRecord(1, time, value)) {
        const std::int64_t at = SthMilliseconds(time);
        const float expected = at <= 10 * 60000 ? float(at / 60000) : float(at - 11 * 60000);
        whole += value == expected ? 1 : 0;
        EXPECT_EQ(value, expected) << "the record at " << at << " ms";
    }
    EXPECT_EQ(whole, Trend.HistoryRecordCount(1));
}

// A SuperTrend whose labels were never measured, as before its first live
// view, has no graph to draw in: its first historical view measures them
// and draws, rather than walking the time axis of a graph of no width
// without end. A Combined one has asked for the measure on taking the live
// view with its toolbar; a Historical one has no live view and has not.
class SuperTrendFirstHistory : public testing_support::ControlOwnerTest {
  protected:
    SuperTrendFirstHistory() { SetSuperTrendLogListRunner(&SthRunList); }
    ~SuperTrendFirstHistory() override { SetSuperTrendLogListRunner(nullptr); }

    TempFile Log{SthMinutesLog()};
};

TEST_F(SuperTrendFirstHistory, MeasuresTheGraphAndDrawsIt)
{
    SthChosenPath = Log.Name();
    for (const int mode : {TSuperTrend::Combined, TSuperTrend::Historical}) {
        TSuperTrend trend(10, 20, 290, 280, 1);
        trend.SetDisplayMode(mode);
        constexpr COLORREF green = RGB(0, 200, 0);
        trend.GetColor(TSuperTrend::XMajorColor) = TMMIColor(0, 200, 0);
        trend.AttachToWindow(&Owner);
        ASSERT_TRUE(IsRectEmpty(&trend.GetGraphArea())) << mode;
        EXPECT_EQ(trend.GetRelayoutLabels(), mode == TSuperTrend::Combined);
        trend.ShowHistorical(0, 0);
        const RECT graph = trend.GetGraphArea();
        EXPECT_EQ(graph.left, 10 + trend.GetValueLabelWidth()) << mode;
        EXPECT_EQ(graph.right, 290) << mode;
        ASSERT_GT(graph.bottom, graph.top) << mode;
        // The view starts 15 s before minute 0, whose major line stands 15 s
        // of the 300 s span into the graph.
        const int width = graph.right - graph.left;
        const HDC dc = GetDC(Owner.GetHandle());
        EXPECT_EQ(GetPixel(dc, graph.left + 15 * width / 300, 30), green) << mode;
        ReleaseDC(Owner.GetHandle(), dc);
    }
}

} // namespace
