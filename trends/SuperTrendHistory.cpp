// The SuperTrend's historical view: one of its log files loaded per pen,
// shown from a start time that the navigation moves and the zoom widens or
// narrows, with a cursor that reads out a record of the selected pen.

#include "foundation/ui/MessageBox.h"
#include "logs/FileAccessA.h"
#include "owl/Window.h"
#include "platform/VantikTrnd/VantikTrnd.h"
#include "trends/SuperTrend.h"
#include "trends/SuperTrendLog.h"
#include "trends/SuperTrendLogList.h"

#include <algorithm>
#include <cmath>

namespace {

// Null until SetSuperTrendLogListRunner is called; until then RunSuperTrendLogList returns false,
// which ShowHistorical treats like a list closed without a choice.
TSuperTrendLogListRunner StLogListRunner = nullptr;

// How far before the first record the view starts, and before the last
// record at the end, in parts of a span.
constexpr double StBeginMargin = 0.05;
constexpr double StEndMargin = 0.95;

constexpr const char* StCaption = "SuperTrend";
constexpr const char* StKeptOpenText = "Unable to open file because it is already open (the "
                                       "'Keep File Open' option has been selected).";
constexpr const char* StOpenFailedText = "Unable to open file.";

// The fraction of a millisecond is dropped: with a span of 60000 the begin margin gives 3000 and
// the end margin 57000.
std::uint32_t StPartOf(std::uint32_t milliseconds, double part)
{
    return std::uint32_t(std::trunc(milliseconds * part));
}

// A zero time stamp converts to a date in 1601, the first year a FILETIME
// counts.
bool StIsZeroTime(const FILETIME& time)
{
    // A time that FileTimeToSystemTime refuses counts as not zero, while any date within 1601
    // counts as zero.
    SYSTEMTIME date{};
    return FileTimeToSystemTime(&time, &date) && date.wYear == 1601;
}

std::uint64_t StTicks(const FILETIME& time)
{
    // The high half is widened before the shift, because shifting a 32-bit value by 32 is
    // undefined. One millisecond is 10000 of these ticks.
    return (std::uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// The time moved later by a positive count of milliseconds, earlier by a
// negative one.
FILETIME StMovedTime(FILETIME time, std::int64_t milliseconds)
{
    // The sign is taken off in 64 bits before the cast, so -60000 subtracts 60000. The magnitude
    // must fit in 32 bits, or the cast would cut it.
    if (milliseconds < 0)
        VtrSubtractMilliseconds(&time, std::uint32_t(-milliseconds));
    else
        VtrAddMilliseconds(&time, std::uint32_t(milliseconds));
    return time;
}

// Appends the record to its pen's slot in file order, noting a record
// earlier than the one before it; pens above 16 are not kept.
void StAppendRecord(TSuperTrend::THistoryRecords& history,
                    std::array<bool, TSuperTrend::PenCount + 1>& outOfOrder,
                    const SuperTrendLogRecord& record)
{
    if (record.Pen() > TSuperTrend::PenCount)
        return;
    std::vector<SuperTrendLogRecord>& records = history[std::size_t(record.Pen())];
    // Comparing neighbours is enough, since any disorder shows as a drop somewhere between two of
    // them. Equal times are still in order.
    if (!records.empty() && StTicks(record.Time()) < StTicks(records.back().Time()))
        outOfOrder[std::size_t(record.Pen())] = true;
    records.push_back(record);
}

// Copies the record out, so callers keep nothing that points into the vector once they release the
// history lock. An index outside the records returns 0 and leaves time and value as they were.
int StRecordAt(const std::vector<SuperTrendLogRecord>& records, int index, FILETIME& time,
               float& value)
{
    if (index < 0 || std::size_t(index) >= records.size())
        return 0;
    time = records[std::size_t(index)].Time();
    value = records[std::size_t(index)].Value();
    return 1;
}

} // namespace

void SetSuperTrendLogListRunner(TSuperTrendLogListRunner runner) { StLogListRunner = runner; }

bool RunSuperTrendLogList(owl::TWindow* parent, TSuperTrend& trend, std::string& path, int a, int b)
{
    return StLogListRunner != nullptr && StLogListRunner(parent, trend, path, a, b);
}

void TSuperTrend::ShowRealTime()
{
    if (DisplayMode != Combined)
        return;
    // Set before ZoomNormal, whose UseSpan would otherwise refresh the historical view on the way
    // to the live one.
    ViewMode = 0;
    // The live view measures its labels again: fonts or size may have
    // changed while the history was shown.
    RelayoutLabels = true;
    CheckOnly(RealTimeControl, {RealTimeControl, HistoricalControl});
    ZoomNormal();
    EnableViewButtons(false);
}

// The old history is freed before the list runs, so closing the list without a choice does not
// bring it back. The chosen file is opened here first, to report a failure and to tell text from
// binary; the loader then opens it again by name and skips the header itself.
void TSuperTrend::ShowHistorical(int a, int b)
{
    if (DisplayMode != Historical && DisplayMode != Combined)
        return;
    ViewMode = 1;
    FreeHistory();
    ClearCursorReadout();
    std::string path;
    if (!RunSuperTrendLogList(Window, *this, path, a, b)) {
        ShowRealTime();
        return;
    }
    std::FILE* file = OpenLogForReading(path.c_str());
    if (file == nullptr) {
        const bool keptOpen = LogFile != nullptr && LogFile->keepFileOpen != 0;
        MessageBoxDefaultLanguage(Window != nullptr ? Window->GetHandle() : nullptr,
                                  keptOpen ? StKeptOpenText : StOpenFailedText, StCaption,
                                  MB_OK | MB_ICONSTOP);
        ShowRealTime();
        return;
    }
    const bool text = IsTextLogFile(file);
    CloseLogFile(file);
    if (text)
        LoadTextLog(path.c_str());
    else
        LoadBinaryLog(path.c_str());
    // Must follow the load, because InstallHistory sets LogFirstTime. With a span of 60000 the
    // view starts 3000 ms before that time, so the first record stands a twentieth of the width in
    // from the left edge.
    HistoryStartTime = StMovedTime(
        LogFirstTime, -std::int64_t(StPartOf(CurrentSpan.SpanMilliseconds, StBeginMargin)));
    ViewMode = 1;
    CheckOnly(HistoricalControl, {RealTimeControl, HistoricalControl});
    RefreshHistoricalView();
    EnableViewButtons(true);
}

// A log file read into new records, which replace the history only once
// the file is read: values delivered meanwhile wait for the lock no longer
// than the exchange.
struct TSuperTrend::THistoryLoad {
    std::unique_ptr<THistoryRecords> Records = std::make_unique<THistoryRecords>();
    std::array<bool, PenCount + 1> OutOfOrder{};
    // Null until a record sets them.
    std::unique_ptr<FILETIME> First;
    std::unique_ptr<FILETIME> Last;

    // Called for records in file order: the first SetFirst wins and the last SetLast wins, so the
    // two times follow the file's order and not the smallest and largest stamps.
    void Append(const SuperTrendLogRecord& record) { StAppendRecord(*Records, OutOfOrder, record); }
    void SetFirst(const FILETIME& time)
    {
        if (First == nullptr)
            First = std::make_unique<FILETIME>(time);
    }
    void SetLast(const FILETIME& time) { Last = std::make_unique<FILETIME>(time); }
};

// Records, order flags and cursors change under one lock, so a reader never pairs new records with
// old flags or positions. A file that set no times leaves LogFirstTime and LogLastTime as they
// were. The records are moved out, so a load can be installed only once.
void TSuperTrend::InstallHistory(THistoryLoad& load)
{
    const auto hold = LockHistory();
    History = std::move(load.Records);
    HistoryOutOfOrder = load.OutOfOrder;
    HistoryCursor.fill(0);
    if (load.First != nullptr)
        LogFirstTime = *load.First;
    if (load.Last != nullptr)
        LogLastTime = *load.Last;
}

// Takes no lock and does not test History: the caller must hold the history lock and have found
// History not null.
void TSuperTrend::AppendHistoryRecord(const SuperTrendLogRecord& record)
{
    StAppendRecord(*History, HistoryOutOfOrder, record);
}

void TSuperTrend::LoadBinaryLog(const char* name)
{
    std::FILE* file = OpenLogForReading(name);
    if (file == nullptr)
        return;
    SkipLogHeader(file);
    THistoryLoad load;
    SuperTrendLogRecord record;
    while (ReadBinaryLogRecord(file, record)) {
        const FILETIME time = record.Time();
        load.SetFirst(time);
        if (!StIsZeroTime(time)) {
            load.Append(record);
            load.SetLast(time);
        }
    }
    CloseLogFile(file);
    InstallHistory(load);
}

// A line without a whole date and time, which would be stored with a zero
// time stamp, is left out as a binary record with a zero time is.
void TSuperTrend::LoadTextLog(const char* name)
{
    std::FILE* file = OpenLogForReading(name);
    if (file == nullptr)
        return;
    SkipLogHeader(file);
    THistoryLoad load;
    // 'U' means the month comes before the day in the file's dates; the marker is asked for once
    // and holds for all lines.
    const bool monthFirst = LogDateMarker() == 'U';
    constexpr int DateAndTimeItems = 7;
    std::string line;
    SuperTrendLogRecord record;
    while (ReadLogLine(file, line)) {
        TParsedLogLine parsed;
        const int items = ParseTextLogLine(line.c_str(), monthFirst, parsed);
        // A line that yields no items ends the load, whereas one with too few items, or a negative
        // pen, is only skipped.
        if (items == 0)
            break;
        if (items <= DateAndTimeItems || parsed.Pen < 0)
            continue;
        FILETIME time{};
        SystemTimeToFileTime(&parsed.Time, &time);
        // Both times are taken before Append, so a line for a pen above 16 still counts towards
        // them although its record is not kept.
        load.SetFirst(time);
        load.SetLast(time);
        InitLogRecord(record);
        record.Set('U', parsed.Pen, time, parsed.Value);
        load.Append(record);
    }
    CloseLogFile(file);
    InstallHistory(load);
}

void TSuperTrend::FreeHistory()
{
    // Readers test History for null under this same lock, so they find either the whole history or
    // none.
    const auto hold = LockHistory();
    History.reset();
}

int TSuperTrend::HistoryRecordCount(int slot) const
{
    const auto hold = LockHistory();
    return History != nullptr ? int(History->at(std::size_t(slot)).size()) : 0;
}

// The navigation methods all come through here, so each does nothing in the live view. The readout
// goes first, since it was set for a pixel position that no longer fits once the start moves.
void TSuperTrend::MoveHistoryStart(const FILETIME& from, std::int64_t milliseconds)
{
    if (ViewMode != 1)
        return;
    HistoryStartTime = StMovedTime(from, milliseconds);
    ClearCursorReadout();
    RefreshHistoricalView();
}

void TSuperTrend::GoToLogBegin()
{
    MoveHistoryStart(LogFirstTime,
                     -std::int64_t(StPartOf(CurrentSpan.SpanMilliseconds, StBeginMargin)));
}

void TSuperTrend::GoBackScreen()
{
    MoveHistoryStart(HistoryStartTime, -std::int64_t(CurrentSpan.SpanMilliseconds));
}

void TSuperTrend::GoBack()
{
    MoveHistoryStart(HistoryStartTime, -std::int64_t(CurrentSpan.MajorMilliseconds));
}

void TSuperTrend::GoForward() { MoveHistoryStart(HistoryStartTime, CurrentSpan.MajorMilliseconds); }

void TSuperTrend::GoForwardScreen()
{
    MoveHistoryStart(HistoryStartTime, CurrentSpan.SpanMilliseconds);
}

void TSuperTrend::GoToLogEnd()
{
    // With a span of 60000 the view starts 57000 ms before the last record, leaving a twentieth of
    // the width free to its right.
    MoveHistoryStart(GetLogLastTime(),
                     -std::int64_t(StPartOf(CurrentSpan.SpanMilliseconds, StEndMargin)));
}

// HistoryStartTime is not touched here, so a zoom keeps the left edge and moves the right one. The
// span is replaced before the refresh so that the view is rebuilt with the new one.
void TSuperTrend::UseSpan(const XAxisSpan& span, int checkedButton)
{
    CurrentSpan = span;
    ClearCursorReadout();
    CheckOnly(checkedButton, {ZoomInControl, ZoomNormalControl, ZoomOutControl});
    if (ViewMode == 1)
        RefreshHistoricalView();
}

void TSuperTrend::ZoomIn()
{
    if (ViewMode == 1)
        UseSpan(ZoomInSpan, ZoomInControl);
}

// Has no view test, unlike the other two zooms, because ShowRealTime needs it after leaving the
// history.
void TSuperTrend::ZoomNormal() { UseSpan(NormalSpan, ZoomNormalControl); }

void TSuperTrend::ZoomOut()
{
    if (ViewMode == 1)
        UseSpan(ZoomOutSpan, ZoomOutControl);
}

void TSuperTrend::CheckOnly(int checked, std::initializer_list<int> group)
{
    for (const int control : group)
        if (const HWND button = ToolbarControls[std::size_t(control)])
            SendMessageA(button, BM_SETCHECK, control == checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TSuperTrend::EnableNavigation(bool enable)
{
    for (const int control : {BigBackControl, LittleBackControl, BigForwardControl,
                              LittleForwardControl, BeginingControl, EndControl})
        if (const HWND button = ToolbarControls[std::size_t(control)])
            EnableWindow(button, enable);
}

void TSuperTrend::EnableViewButtons(bool enable)
{
    EnableNavigation(enable);
    for (const int control : {ZoomInControl, ZoomNormalControl, ZoomOutControl})
        if (const HWND button = ToolbarControls[std::size_t(control)])
            EnableWindow(button, enable);
}

void TSuperTrend::OnPenSelected()
{
    const HWND chooser = ToolbarControls[PenChooserControl];
    const LRESULT index = chooser != nullptr ? SendMessageA(chooser, CB_GETCURSEL, 0, 0) : CB_ERR;
    if (index == CB_ERR)
        return;
    // The pen number comes from the item's data, not its position in the list. The range test also
    // rejects CB_ERR, which is -1, and slot 0.
    const LRESULT pen = SendMessageA(chooser, CB_GETITEMDATA, WPARAM(index), 0);
    if (pen < 1 || pen > PenCount)
        return;
    SelectedPen = &Pens[std::size_t(pen)];
    ClearCursorReadout();
    if (ViewMode == 1)
        RefreshHistoricalView();
    RedrawPending = true;
    RefreshViewNow();
}

void TSuperTrend::DoHotKeyAction(int action)
{
    switch (action) {
        case HotKeyZoomIn:
            return ZoomIn();
        case HotKeyZoomNormal:
            return ZoomNormal();
        case HotKeyZoomOut:
            return ZoomOut();
        case HotKeySelectPen:
            if (const HWND chooser = ToolbarControls[PenChooserControl]) {
                SetFocus(chooser);
                SendMessageA(chooser, CB_SHOWDROPDOWN, TRUE, 0);
            }
            return;
        case HotKeyHistoricalMode:
            return ShowHistorical(0, 0);
        case HotKeyRealTimeMode:
            return ShowRealTime();
        case HotKeyLogBeginning:
            return GoToLogBegin();
        case HotKeyLogBackScreen:
            return GoBackScreen();
        case HotKeyLogBack:
            return GoBack();
        case HotKeyLogForward:
            return GoForward();
        case HotKeyLogForwardScreen:
            return GoForwardScreen();
        case HotKeyLogEnd:
            return GoToLogEnd();
        default:
            return;
    }
}

// The walk lets no message run: one that reopened or freed the history
// would pull the records from under it.
int TSuperTrend::PickCursor(POINT& point)
{
    // Returns 0 only here, with the point unchanged; past this test the caller's point becomes
    // relative to the graph and the result is 1 even if no record is found.
    if (ViewMode != 1 || SelectedPen == nullptr || !PtInRect(&GraphArea, point))
        return 0;
    point.x -= GraphArea.left;
    point.y -= GraphArea.top;
    const int slot = SelectedPen->GetNumber();
    const int width = GraphArea.right - GraphArea.left;
    FILETIME time{};
    float value = 0;
    if (FirstRecordAfter(slot, HistoryStartTime, time, value) == 0)
        return 1;
    // Starting at -1 lets a click left of the first record pick that record.
    float previous = -1.0f;
    float x = 0;
    for (;;) {
        x = float(VtrTimeToX(time, HistoryStartTime, CurrentSpan.SpanMilliseconds, width));
        // Picks the first record right of the click: with records at x 90, 120 and 150, a click at
        // 100 reads out the one at 120. This test precedes the width test, so in a graph 400 wide
        // a click at 395 can still pick a record at 410.
        if (previous <= float(point.x) && x > float(point.x))
            break;
        if (x > float(width))
            return 1;
        previous = x;
        if (NextRecord(slot, time, value) == 0)
            return 1;
    }
    SetCursorReadout(SelectedPen, int(x), value, time.dwLowDateTime, time.dwHighDateTime);
    RefreshHistoricalView();
    return 1;
}

// Finds the first record strictly later than start and leaves the slot's cursor on it for
// NextRecord and PeekNextRecord. With ticks 10, 20, 20, 30 and a start of 20 it gives index 3. If
// there is none, the cursor stays where it was.
int TSuperTrend::FirstRecordAfter(int slot, const FILETIME& start, FILETIME& time, float& value)
{
    const auto hold = LockHistory();
    if (History == nullptr)
        return 0;
    const std::vector<SuperTrendLogRecord>& records = History->at(std::size_t(slot));
    const std::uint64_t after = StTicks(start);
    auto later = [after](const SuperTrendLogRecord& record) {
        // Halving needs every later record to follow all the others. With 10, 40, 20, 50 and a
        // start of 30 it could land on 20 and go on to 50, passing 40, so such a pen is walked
        // instead.
        return StTicks(record.Time()) > after;
    };
    // Records in time order are searched by halves, which finds the same
    // record as the walk from the first.
    const auto found = HistoryOutOfOrder[std::size_t(slot)]
        ? std::find_if(records.begin(), records.end(), later)
        : std::partition_point(records.begin(), records.end(),
                               [&later](const SuperTrendLogRecord& r) { return !later(r); });
    if (found == records.end())
        return 0;
    HistoryCursor[std::size_t(slot)] = int(found - records.begin());
    return StRecordAt(records, HistoryCursor[std::size_t(slot)], time, value);
}

int TSuperTrend::NextRecord(int slot, FILETIME& time, float& value)
{
    const auto hold = LockHistory();
    if (History == nullptr)
        return 0;
    // Moves before reading, so a walk must begin with FirstRecordAfter; straight after a load the
    // cursor is 0 and this would skip the first record. It moves past the end too, where the
    // result is 0.
    ++HistoryCursor.at(std::size_t(slot));
    return StRecordAt(History->at(std::size_t(slot)), HistoryCursor[std::size_t(slot)], time,
                      value);
}

int TSuperTrend::PeekNextRecord(int slot, FILETIME& time, float& value) const
{
    const auto hold = LockHistory();
    if (History == nullptr)
        return 0;
    // The cursor stays put, so the next NextRecord returns this same record.
    return StRecordAt(History->at(std::size_t(slot)), HistoryCursor.at(std::size_t(slot)) + 1, time,
                      value);
}
