#include "alarms/AlarmWindow.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmWindowHost.h"
#include "alarms/AlarmingSetup.h"
#include "graphics/model/RuntimeWindow.h"

#include "support/AlarmPointTesting.h"
#include "support/KitDrawWindow.h"
#include "support/ListViewText.h"
#include "support/MemoryCanvas.h"
#include "support/PlayWindow.h"
#include "support/ScopedSingleton.h"
#include "support/TempFiles.h"

#include "AlarmLogBytes.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::NarrowAlarmLog;
using testing_support::WideAlarmLog;

using RowsColumn = TAlarmColumnFormat::TColumn;
using RowsPointDataBase =
    testing_support::ScopedSingleton<TAlarmPointDataBase, &GetAlarmPointDataBase,
                                     &SetAlarmPointDataBase>;
using RowsAlarmingSetup = testing_support::ScopedSingleton<TAlarmingSetup, &GetProjectAlarmingSetup,
                                                           &SetProjectAlarmingSetup>;

// The project's side as the tests need it: a priority filter, an alarm
// log, and counts of the draw window's notifications.
class RowsRecordingHost : public TAlarmWindowHost {
  public:
    int PriorityFilter() const override { return Filter; }
    bool CurrentAlarmLog(TAlarmLogSource& source) const override
    {
        source = Log;
        return !Log.Path.empty();
    }
    void OnAlarmShown(TAlarm&) override { ++Shown; }
    void OnAlarmCleared(TAlarm&) override { ++Cleared; }

    int Filter = 0;
    TAlarmLogSource Log;
    int Shown = 0;
    int Cleared = 0;
};

// Levels of the test points: HiHi from 100, Hi from 90, Lo up to 10, LoLo
// up to 0, with priorities 500, 400, 300 and 600; Normal has priority 0.
constexpr int HiHiValue = 100;
constexpr int HiValue = 95;
constexpr int NormalValue = 50;
constexpr int LoValue = 5;

class AlarmWindowRows : public testing::Test {
  protected:
    AlarmWindowRows() { SetAlarmWindowHost(&Host); }
    ~AlarmWindowRows() override { SetAlarmWindowHost(nullptr); }

    TAlarmPoint& AddPoint(int id, const wchar_t* name)
    {
        auto* point = new TAlarmPoint(id);
        point->SetWideName(name);
        point->Settings.IntLimits = {HiHiValue, 90, 10, 0};
        point->Settings.FloatLimits = {100.0F, 90.0F, 10.0F, 0.0F};
        point->Settings.LevelPriorities = {500, 400, 0, 300, 600};
        point->LevelComments[TAlarmPoint::HiHiLevel] = TVantikStringW(L"Too hot");
        return *testing_support::AddWithItsId(Points, point);
    }

    // An alarm window of the view showing the points, its controls made on
    // the draw window; prepared unless told otherwise.
    std::unique_ptr<TAlarm> MakeAlarm(int view, const std::vector<TAlarmPoint*>& shown,
                                      const std::function<void(TAlarm&)>& setup = {},
                                      bool prepare = true)
    {
        auto alarm = std::make_unique<TAlarm>();
        alarm->SetView(view);
        alarm->SetCorners(10, 10, 290, 250);
        alarm->SetOwnerWindow(&Window);
        for (TAlarmPoint* point : shown)
            alarm->AddAlarmPoint(point);
        if (setup)
            setup(*alarm);
        alarm->CreateControls();
        EXPECT_NE(alarm->GetListView(), nullptr);
        if (prepare)
            alarm->PrepareRuntime(&Runtime);
        return alarm;
    }

    static void Value(TAlarm& alarm, TAlarmPoint& point, int value)
    {
        alarm.OnAlarmPointValue(value, static_cast<float>(value), true, &point, false);
    }

    static int RowCount(const TAlarm& alarm)
    {
        return static_cast<int>(SendMessageW(alarm.GetListView(), LVM_GETITEMCOUNT, 0, 0));
    }

    static std::wstring Cell(const TAlarm& alarm, int row, RowsColumn column)
    {
        return testing_support::ListViewCellText(alarm.GetListView(), row,
                                                 alarm.GetColumnIndex(column));
    }

    // One column's texts, top row first.
    static std::vector<std::wstring> Column(const TAlarm& alarm, RowsColumn column)
    {
        std::vector<std::wstring> texts;
        for (int row = 0; row < RowCount(alarm); ++row)
            texts.push_back(Cell(alarm, row, column));
        return texts;
    }

    // Every shown text of every row but the time of day, top row first.
    static std::vector<std::vector<std::wstring>> Rows(const TAlarm& alarm)
    {
        std::vector<std::vector<std::wstring>> rows;
        for (int row = 0; row < RowCount(alarm); ++row) {
            std::vector<std::wstring> texts;
            for (RowsColumn column : {TAlarmColumnFormat::Date, TAlarmColumnFormat::Name,
                                      TAlarmColumnFormat::State, TAlarmColumnFormat::Priority,
                                      TAlarmColumnFormat::Value, TAlarmColumnFormat::Comment})
                texts.push_back(Cell(alarm, row, column));
            rows.push_back(texts);
        }
        return rows;
    }

    // Each row's selected and focused state bits, top row first.
    static std::vector<UINT> RowStates(const TAlarm& alarm)
    {
        std::vector<UINT> states;
        for (int row = 0; row < RowCount(alarm); ++row)
            states.push_back(static_cast<UINT>(
                SendMessageW(alarm.GetListView(), LVM_GETITEMSTATE, static_cast<WPARAM>(row),
                             LVIS_SELECTED | LVIS_FOCUSED)));
        return states;
    }

    // The row gains the state bits, as a click or a key of the operator
    // gives them.
    static void MarkRow(const TAlarm& alarm, int row, UINT state)
    {
        LVITEMW item{};
        item.stateMask = state;
        item.state = state;
        SendMessageW(alarm.GetListView(), LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&item));
    }

    TAlarmPointDataBase Points;
    RowsPointDataBase PointsGuard{Points};
    RowsRecordingHost Host;
    testing_support::PlayWindow Runtime;
    testing_support::KitDrawWindow Window{"Alarm rows", 7, true};
};

// A value that came before the window was prepared is shown once it is;
// a value of a point the window does not show is ignored.
TEST_F(AlarmWindowRows, ValuesBeforePreparationAreShownOncePrepared)
{
    TAlarmPoint& boiler = AddPoint(1, L"Boiler");
    TAlarmPoint& pump = AddPoint(2, L"Pump");
    const auto alarm = MakeAlarm(TAlarm::SummaryView, {&boiler}, {}, false);
    Value(*alarm, boiler, HiHiValue);
    EXPECT_EQ(RowCount(*alarm), 0);

    alarm->PrepareRuntime(&Runtime);
    Value(*alarm, pump, HiHiValue);
    EXPECT_EQ(
        Rows(*alarm),
        (std::vector<std::vector<std::wstring>>{{Cell(*alarm, 0, TAlarmColumnFormat::Date),
                                                 L"Boiler", L"HiHi", L"500", L"100", L"Too hot"}}));
    const std::wstring time = Cell(*alarm, 0, TAlarmColumnFormat::Time);
    ASSERT_EQ(time.size(), 8U);
    EXPECT_EQ(time[2], L':');
    EXPECT_EQ(time[5], L':');
}

// Summary: one row per point in alarm, updated as the state moves and
// removed on the return to Normal, acknowledged or not.
TEST_F(AlarmWindowRows, SummaryKeepsOneRowPerPointInAlarm)
{
    TAlarmPoint& boiler = AddPoint(1, L"Boiler");
    const auto alarm = MakeAlarm(TAlarm::SummaryView, {&boiler});
    const TAlarmPoint& copy = *alarm->FindPointCopy(1);
    for (bool acknowledge : {false, true}) {
        SCOPED_TRACE(acknowledge ? "acknowledged" : "not acknowledged");
        Value(*alarm, boiler, NormalValue);
        EXPECT_EQ(RowCount(*alarm), 0);
        Value(*alarm, boiler, HiHiValue);
        EXPECT_EQ(Column(*alarm, TAlarmColumnFormat::State), std::vector<std::wstring>{L"HiHi"});
        Value(*alarm, boiler, HiValue);
        EXPECT_EQ(Column(*alarm, TAlarmColumnFormat::State), std::vector<std::wstring>{L"Hi"});
        EXPECT_EQ(Column(*alarm, TAlarmColumnFormat::Value), std::vector<std::wstring>{L"95"});
        EXPECT_EQ(copy.Runtime.SummaryRowIndex, 0);
        if (acknowledge) {
            alarm->OnAcknowledge(1, TAlarmPointState::HiState);
            EXPECT_EQ(Column(*alarm, TAlarmColumnFormat::State),
                      std::vector<std::wstring>{L"ACK Hi"});
            EXPECT_EQ(Column(*alarm, TAlarmColumnFormat::Value), std::vector<std::wstring>{L"95"});
        }
        Value(*alarm, boiler, NormalValue);
        EXPECT_EQ(RowCount(*alarm), 0);
        EXPECT_EQ(copy.Runtime.SummaryRowIndex, -1);
    }
}

// Rows below the priority filter are not added; the draw window hears of
// each new alarm and of each alarm cleared.
TEST_F(AlarmWindowRows, SummaryShowsOnlyPrioritiesFromTheFilterUp)
{
    TAlarmPoint& boiler = AddPoint(1, L"Boiler");
    TAlarmPoint& tank = AddPoint(2, L"Tank");
    Host.Filter = 450;
    const auto alarm = MakeAlarm(TAlarm::SummaryView, {&boiler, &tank});
    Value(*alarm, boiler, HiValue);
    Value(*alarm, tank, HiHiValue);
    EXPECT_EQ(Column(*alarm, TAlarmColumnFormat::Name), std::vector<std::wstring>{L"Tank"});
    EXPECT_EQ(Host.Shown, 1);
    Value(*alarm, tank, NormalValue);
    EXPECT_EQ(RowCount(*alarm), 0);
    EXPECT_EQ(Host.Cleared, 1);
}

// Detailed: HiHi then Hi keeps the HiHi row until it is acknowledged;
// acknowledging the state the point is in marks its row.
TEST_F(AlarmWindowRows, DetailedKeepsAStateRowUntilItIsAcknowledged)
{
    TAlarmPoint& boiler = AddPoint(1, L"Boiler");
    const auto alarm = MakeAlarm(TAlarm::DetailedView, {&boiler});
    Value(*alarm, boiler, HiHiValue);
    Value(*alarm, boiler, HiValue);
    std::vector<std::wstring> states = Column(*alarm, TAlarmColumnFormat::State);
    std::sort(states.begin(), states.end());
    EXPECT_EQ(states, (std::vector<std::wstring>{L"Hi", L"HiHi"}));

    alarm->OnAcknowledge(1, TAlarmPointState::HiHiState);
    EXPECT_EQ(Column(*alarm, TAlarmColumnFormat::State), std::vector<std::wstring>{L"Hi"});
    const TAlarmPoint& copy = *alarm->FindPointCopy(1);
    EXPECT_EQ(copy.Runtime.DetailedRowIndexes[TAlarmPointState::HiHiState], -1);
    EXPECT_EQ(copy.Runtime.DetailedRowIndexes[TAlarmPointState::HiState], 0);

    alarm->OnAcknowledge(1, TAlarmPointState::HiState);
    EXPECT_EQ(Column(*alarm, TAlarmColumnFormat::State), std::vector<std::wstring>{L"ACK Hi"});
    // The acknowledged row goes when the point leaves its state.
    Value(*alarm, boiler, LoValue);
    EXPECT_EQ(Column(*alarm, TAlarmColumnFormat::State), std::vector<std::wstring>{L"Lo"});
}

// Detailed with the show warning state option: a point whose first row
// flag is set gets a Warning row, showing the state its value gives; when
// the point moves on, that row becomes the row of its new state.
TEST_F(AlarmWindowRows, DetailedWarningRowBecomesTheRowOfTheNextState)
{
    TAlarmPoint& boiler = AddPoint(1, L"Boiler");
    boiler.Settings.ShowWarningState = 1;
    const auto alarm = MakeAlarm(TAlarm::DetailedView, {&boiler});
    const TAlarmPoint& copy = *alarm->FindPointCopy(1);
    boiler.Runtime.FirstRowFlag = 1;
    Value(*alarm, boiler, HiHiValue);
    EXPECT_EQ(Column(*alarm, TAlarmColumnFormat::State), std::vector<std::wstring>{L"HiHi"});
    EXPECT_EQ(copy.Runtime.CurrentState, TAlarmPointState::WarningState);
    EXPECT_EQ(copy.Runtime.WarningRowIndex, 0);

    boiler.Runtime.FirstRowFlag = 0;
    Value(*alarm, boiler, HiValue);
    EXPECT_EQ(Column(*alarm, TAlarmColumnFormat::State), std::vector<std::wstring>{L"Hi"});
    EXPECT_EQ(Column(*alarm, TAlarmColumnFormat::Value), std::vector<std::wstring>{L"95"});
    EXPECT_EQ(copy.Runtime.WarningRowIndex, -1);
    EXPECT_EQ(copy.Runtime.DetailedRowIndexes[TAlarmPointState::HiHiState], -1);
    EXPECT_EQ(copy.Runtime.DetailedRowIndexes[TAlarmPointState::HiState], 0);

    alarm->OnAcknowledge(1, TAlarmPointState::HiState);
    EXPECT_EQ(Column(*alarm, TAlarmColumnFormat::State), std::vector<std::wstring>{L"ACK Hi"});
}

// Detailed: silencing shows "Silenced" on the state's row and leaves only
// "UnSilence" to press; un-silencing shows the state again; a point
// silenced back in Normal loses its row, both buttons enabled.
TEST_F(AlarmWindowRows, DetailedShowsSilenceOnTheStatesRow)
{
    TAlarmPoint& boiler = AddPoint(1, L"Boiler");
    const auto alarm = MakeAlarm(TAlarm::DetailedView, {&boiler});
    const HWND silence = alarm->GetSilenceButton();
    const HWND unsilence = alarm->GetUnsilenceButton();
    Value(*alarm, boiler, HiHiValue);
    alarm->OnSilenceChanged(1, true, TAlarmPointState::HiHiState);
    EXPECT_EQ(Column(*alarm, TAlarmColumnFormat::State), std::vector<std::wstring>{L"Silenced"});
    EXPECT_FALSE(IsWindowEnabled(silence));
    EXPECT_TRUE(IsWindowEnabled(unsilence));
    EXPECT_EQ(alarm->FindPointCopy(1)->IsSilenced(), 1);

    alarm->OnSilenceChanged(1, false, TAlarmPointState::HiHiState);
    EXPECT_EQ(Column(*alarm, TAlarmColumnFormat::State), std::vector<std::wstring>{L"HiHi"});
    EXPECT_TRUE(IsWindowEnabled(silence));
    EXPECT_FALSE(IsWindowEnabled(unsilence));

    alarm->OnSilenceChanged(1, true, TAlarmPointState::HiHiState);
    alarm->OnSilenceChanged(1, false, TAlarmPointState::NormalState);
    EXPECT_EQ(RowCount(*alarm), 0);
    EXPECT_TRUE(IsWindowEnabled(silence));
    EXPECT_TRUE(IsWindowEnabled(unsilence));
    EXPECT_EQ(alarm->FindPointCopy(1)->Runtime.CurrentState, TAlarmPointState::NormalState);
}

// A point whose first row flag is set shows Warning only where the show
// warning state option allows it; without it a value changes nothing.
TEST_F(AlarmWindowRows, AWarningIsIgnoredWithoutTheShowWarningStateOption)
{
    for (int view : {TAlarm::SummaryView, TAlarm::HistoryView, TAlarm::DetailedView}) {
        SCOPED_TRACE(view);
        TAlarmPointDataBase points;
        const RowsPointDataBase guard(points);
        auto* point = new TAlarmPoint(1);
        point->SetWideName(L"Boiler");
        point->Settings.IntLimits = {HiHiValue, 90, 10, 0};
        testing_support::AddWithItsId(points, point);
        const auto alarm = MakeAlarm(view, {point});
        point->Runtime.FirstRowFlag = 1;
        Value(*alarm, *point, HiHiValue);
        EXPECT_EQ(RowCount(*alarm), 0);
        EXPECT_EQ(alarm->FindPointCopy(1)->Runtime.CurrentState, TAlarmPointState::NormalState);
    }
}

// History: one row per event, newest first. An acknowledgement shows the
// ACK text of the acknowledged state; a value that does not change the
// state adds nothing, but un-silencing adds a row all the same.
TEST_F(AlarmWindowRows, HistoryAddsARowPerEvent)
{
    TAlarmPoint& boiler = AddPoint(1, L"Boiler");
    const auto alarm = MakeAlarm(TAlarm::HistoryView, {&boiler});
    EXPECT_FALSE(IsWindowEnabled(alarm->GetClearButton()));
    Value(*alarm, boiler, NormalValue);
    Value(*alarm, boiler, HiValue);
    Value(*alarm, boiler, HiValue);
    alarm->OnAcknowledge(1, TAlarmPointState::HiState);
    alarm->OnSilenceChanged(1, true, TAlarmPointState::HiState);
    alarm->OnSilenceChanged(1, false, TAlarmPointState::HiState);
    EXPECT_EQ(Column(*alarm, TAlarmColumnFormat::State),
              (std::vector<std::wstring>{L"Hi", L"Silenced", L"ACK Hi", L"Hi"}));
    EXPECT_EQ(Column(*alarm, TAlarmColumnFormat::Priority),
              (std::vector<std::wstring>{L"400", L"400", L"400", L"400"}));
    EXPECT_EQ(alarm->GetHistoryRowsAdded(), 4);
    EXPECT_TRUE(IsWindowEnabled(alarm->GetClearButton()));
}

// With the Time key rows go in by age: newest first while the sort is
// descending (not locked, or locked descending), last when locked
// ascending. With another key they go in at their place in its order.
TEST_F(AlarmWindowRows, RowsGoInAtTheirPlaceInTheSortOrder)
{
    TAlarmPoint& bravo = AddPoint(1, L"Bravo");
    TAlarmPoint& alpha = AddPoint(2, L"Alpha");
    TAlarmPoint& charlie = AddPoint(3, L"Charlie");
    struct Case {
        int Lock;
        bool ByName;
        std::vector<std::wstring> Names;
    };
    const Case cases[] = {
        {TAlarm::NotLocked, false, {L"Charlie", L"Alpha", L"Bravo"}},
        {TAlarm::LockDescending, false, {L"Charlie", L"Alpha", L"Bravo"}},
        {TAlarm::LockAscending, false, {L"Bravo", L"Alpha", L"Charlie"}},
        {TAlarm::NotLocked, true, {L"Charlie", L"Bravo", L"Alpha"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Lock);
        const auto alarm =
            MakeAlarm(TAlarm::HistoryView, {&bravo, &alpha, &charlie},
                      [&](TAlarm& a) { a.SetSortLock(c.ByName ? TAlarm::NotLocked : c.Lock); });
        if (c.ByName)
            alarm->SetSortKeyFromColumn(alarm->GetColumnIndex(TAlarmColumnFormat::Name));
        for (TAlarmPoint* point : {&bravo, &alpha, &charlie})
            Value(*alarm, *point, HiHiValue);
        EXPECT_EQ(Column(*alarm, TAlarmColumnFormat::Name), c.Names);
    }
}

// Max Lines keeps the newest rows; after the view is cleared it fills
// again up to the limit.
TEST_F(AlarmWindowRows, HistoryKeepsTheNewestMaxLinesRows)
{
    TAlarmPoint& boiler = AddPoint(1, L"Boiler");
    const auto alarm =
        MakeAlarm(TAlarm::HistoryView, {&boiler}, [](TAlarm& a) { a.SetMaxLines(3); });
    for (int value : {HiValue, NormalValue, HiHiValue, LoValue, NormalValue})
        Value(*alarm, boiler, value);
    EXPECT_EQ(Column(*alarm, TAlarmColumnFormat::State),
              (std::vector<std::wstring>{L"Normal", L"Lo", L"HiHi"}));
    EXPECT_EQ(alarm->GetHistoryRowsAdded(), 5);

    alarm->ClearHistory();
    Value(*alarm, boiler, HiValue);
    Value(*alarm, boiler, NormalValue);
    EXPECT_EQ(Column(*alarm, TAlarmColumnFormat::State),
              (std::vector<std::wstring>{L"Normal", L"Hi"}));
}

// The log's lines of one point and of a point the window does not show.
std::vector<std::wstring> RowsLogLines(const std::wstring& name, bool quoted)
{
    const std::wstring q = quoted ? L"\"" : L"";
    const std::wstring d = quoted ? L", " : L",";
    const auto line = [&](const wchar_t* time, const std::wstring& point, const wchar_t* value,
                          const wchar_t* state, const wchar_t* priority, const wchar_t* comment) {
        return time + d + L"12/15/2026" + d + q + point + q + d + q + value + q + d + q + state + q
            + d + priority + d + q + comment + q;
    };
    return {line(L"08:00:01", name, L"101", L"HiHi", L"500", L"Too hot"),
            line(L"08:00:02", L"Pump", L"1", L"HiHi", L"500", L""),
            line(L"08:00:09", name, L"50", L"Normal", L"0", L"")};
}

std::vector<std::vector<std::wstring>> RowsLoadedRows(const std::wstring& name)
{
    return {{L"12/15/2026", name, L"Normal", L"0", L"50", L""},
            {L"12/15/2026", name, L"HiHi", L"500", L"101", L"Too hot"}};
}

// The same log in UTF-16 with and without the byte-order mark and in 8-bit
// text, plain or quoted with blanks, loads the same rows, the file's last
// line first; lines of points the window does not show add nothing. A
// name with "č" (bytes 0D 01 in UTF-16) loads whole. 8-bit text holds
// what the ANSI code page holds: "ä".
TEST_F(AlarmWindowRows, HistoryLoadsTheAlarmLog)
{
    const std::wstring kotel = L"Kotel \u010D";
    const std::wstring kessel = L"Kessel \u00E4";
    TAlarmPoint& kotelPoint = AddPoint(1, kotel.c_str());
    TAlarmPoint& kesselPoint = AddPoint(2, kessel.c_str());
    AddPoint(3, L"Pump");
    struct Case {
        const char* Name;
        std::string Bytes;
        std::wstring Point;
    };
    const Case cases[] = {
        {"UTF-16 with mark", WideAlarmLog(RowsLogLines(kotel, false), true), kotel},
        {"UTF-16 without mark", WideAlarmLog(RowsLogLines(kotel, false), false), kotel},
        {"UTF-16 quoted", WideAlarmLog(RowsLogLines(kotel, true), true), kotel},
        {"8-bit", NarrowAlarmLog(RowsLogLines(kessel, false)), kessel},
        {"8-bit quoted", NarrowAlarmLog(RowsLogLines(kessel, true)), kessel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const testing_support::TempFile log(c.Bytes);
        Host.Log = {log.Name(), ','};
        const auto alarm = MakeAlarm(TAlarm::HistoryView, {&kotelPoint, &kesselPoint});
        alarm->LoadHistory();
        EXPECT_EQ(Rows(*alarm), RowsLoadedRows(c.Point));
        EXPECT_EQ(Column(*alarm, TAlarmColumnFormat::Time),
                  (std::vector<std::wstring>{L"08:00:09", L"08:00:01"}));
        EXPECT_EQ(alarm->GetHistoryRowsAdded(), 2);
    }
}

// While the log's writer holds the file nothing is loaded; Max Lines keeps
// the newest lines of a longer log.
TEST_F(AlarmWindowRows, HistoryLoadsNothingWhileTheLogIsHeldAndKeepsMaxLines)
{
    const std::wstring name = L"Boiler";
    TAlarmPoint& boiler = AddPoint(1, name.c_str());
    const testing_support::TempFile log(WideAlarmLog(RowsLogLines(name, false), true));
    Host.Log = {log.Name(), ','};
    const auto alarm = MakeAlarm(TAlarm::HistoryView, {&boiler});

    const HANDLE writer = log.Open(GENERIC_WRITE);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    alarm->LoadHistory();
    EXPECT_EQ(RowCount(*alarm), 0);
    CloseHandle(writer);

    alarm->SetMaxLines(1);
    alarm->LoadHistory();
    EXPECT_EQ(Column(*alarm, TAlarmColumnFormat::State), std::vector<std::wstring>{L"Normal"});
    EXPECT_EQ(alarm->GetHistoryRowsAdded(), 2);
}

// A re-sort by Time is left out while the rows stand in its order, and not
// once a row went in out of that order: the next re-sort moves that row to
// its place. The log's Time texts ("~" after every digit, "5" and "0")
// put the current time, first as the newest row, between two of them.
TEST_F(AlarmWindowRows, ResortMovesARowThatWentInOutOfOrder)
{
    TAlarmPoint& boiler = AddPoint(1, L"Boiler");
    const testing_support::TempFile log(
        WideAlarmLog({L"0,12/15/2026,Boiler,50,Normal,0,", L"~,12/15/2026,Boiler,101,HiHi,500,",
                      L"5,12/15/2026,Boiler,50,Normal,0,"},
                     true));
    Host.Log = {log.Name(), ','};
    const auto alarm = MakeAlarm(TAlarm::HistoryView, {&boiler});
    alarm->LoadHistory();
    alarm->ResortRows();
    EXPECT_EQ(Column(*alarm, TAlarmColumnFormat::Time),
              (std::vector<std::wstring>{L"~", L"5", L"0"}));
    alarm->ResortRows();
    EXPECT_EQ(Column(*alarm, TAlarmColumnFormat::Time),
              (std::vector<std::wstring>{L"~", L"5", L"0"}));

    Value(*alarm, boiler, HiHiValue);
    const std::wstring now = Cell(*alarm, 0, TAlarmColumnFormat::Time);
    ASSERT_EQ(now.size(), 8U);
    alarm->ResortRows();
    EXPECT_EQ(Column(*alarm, TAlarmColumnFormat::Time),
              (std::vector<std::wstring>{L"~", L"5", now, L"0"}));
    EXPECT_EQ(Column(*alarm, TAlarmColumnFormat::Value),
              (std::vector<std::wstring>{L"101", L"50", L"100", L"50"}));
}

// Only the History view loads the log.
TEST_F(AlarmWindowRows, OnlyTheHistoryViewLoadsTheLog)
{
    TAlarmPoint& boiler = AddPoint(1, L"Boiler");
    const testing_support::TempFile log(WideAlarmLog(RowsLogLines(L"Boiler", false), true));
    Host.Log = {log.Name(), ','};
    const auto alarm = MakeAlarm(TAlarm::SummaryView, {&boiler});
    alarm->LoadHistory();
    EXPECT_EQ(RowCount(*alarm), 0);
}

// The list's client area as the list paints it.
std::vector<COLORREF> RowsPaintedPixels(HWND list)
{
    RECT client{};
    GetClientRect(list, &client);
    const testing_support::MemoryCanvas canvas(client.right, client.bottom);
    SendMessageW(list, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Context()),
                 PRF_CLIENT | PRF_ERASEBKGND);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            pixels.push_back(canvas.Pixel(x, y));
    return pixels;
}

// A plain list view that holds, as its own items, the texts and state bits
// the alarm window's list gives for its rows, with the same place, styles,
// font, colours, row height and columns.
class RowsPlainListLike {
  public:
    explicit RowsPlainListLike(HWND list)
    {
        RECT place{};
        GetWindowRect(list, &place);
        MapWindowPoints(nullptr, GetParent(list), reinterpret_cast<POINT*>(&place), 2);
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(list, GWL_STYLE));
        Handle = CreateWindowExW(0, WC_LISTVIEWW, L"",
                                 (style & ~DWORD{LVS_OWNERDATA}) | LVS_SHAREIMAGELISTS, place.left,
                                 place.top, place.right - place.left, place.bottom - place.top,
                                 GetParent(list), nullptr, GetModuleHandleW(nullptr), nullptr);
        SendMessageW(Handle, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                     SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
        SendMessageW(Handle, WM_SETFONT, static_cast<WPARAM>(SendMessageW(list, WM_GETFONT, 0, 0)),
                     FALSE);
        SendMessageW(Handle, LVM_SETBKCOLOR, 0, SendMessageW(list, LVM_GETBKCOLOR, 0, 0));
        SendMessageW(Handle, LVM_SETTEXTCOLOR, 0, SendMessageW(list, LVM_GETTEXTCOLOR, 0, 0));
        SendMessageW(Handle, LVM_SETTEXTBKCOLOR, 0, SendMessageW(list, LVM_GETTEXTBKCOLOR, 0, 0));
        SendMessageW(Handle, LVM_SETIMAGELIST, LVSIL_SMALL,
                     SendMessageW(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0));
        const auto header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
        const auto columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
        for (int column = 0; column < columns; ++column) {
            wchar_t text[64] = L"";
            LVCOLUMNW item{};
            item.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
            item.pszText = text;
            item.cchTextMax = 64;
            SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(column),
                         reinterpret_cast<LPARAM>(&item));
            SendMessageW(Handle, LVM_INSERTCOLUMNW, static_cast<WPARAM>(column),
                         reinterpret_cast<LPARAM>(&item));
        }
        const auto rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
        for (int row = 0; row < rows; ++row) {
            LVITEMW item{};
            item.mask = LVIF_TEXT;
            item.iItem = row;
            const std::wstring first = testing_support::ListViewCellText(list, row, 0);
            item.pszText = const_cast<wchar_t*>(first.c_str());
            SendMessageW(Handle, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
            for (int column = 1; column < columns; ++column) {
                const std::wstring text = testing_support::ListViewCellText(list, row, column);
                item.iSubItem = column;
                item.pszText = const_cast<wchar_t*>(text.c_str());
                SendMessageW(Handle, LVM_SETITEMTEXTW, static_cast<WPARAM>(row),
                             reinterpret_cast<LPARAM>(&item));
            }
            item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
            item.state = static_cast<UINT>(SendMessageW(list, LVM_GETITEMSTATE,
                                                        static_cast<WPARAM>(row), item.stateMask));
            SendMessageW(Handle, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                         reinterpret_cast<LPARAM>(&item));
        }
    }
    ~RowsPlainListLike() { DestroyWindow(Handle); }
    RowsPlainListLike(const RowsPlainListLike&) = delete;
    RowsPlainListLike& operator=(const RowsPlainListLike&) = delete;

    HWND GetHandle() const { return Handle; }

  private:
    HWND Handle = nullptr;
};

// A small Summary window through new alarms above a selected row, a row
// going, a header sort and an acknowledgement: the rows keep their texts
// and order, the selected and focused rows stay with their points, each
// copy knows its row, and the list paints its rows as a plain list view of
// the same texts and states paints them.
TEST_F(AlarmWindowRows, SmallWindowKeepsItsRowsSelectionAndLook)
{
    TAlarmPoint& alpha = AddPoint(1, L"Alpha");
    TAlarmPoint& bravo = AddPoint(2, L"Bravo");
    TAlarmPoint& charlie = AddPoint(3, L"Charlie");
    TAlarmPoint& delta = AddPoint(4, L"Delta");
    const auto alarm =
        MakeAlarm(TAlarm::SummaryView, {&alpha, &bravo, &charlie, &delta},
                  [](TAlarm& a) { a.BackgroundColor.SetRGB(200, 230, 255); });
    using RowTexts = std::vector<std::vector<std::wstring>>;
    // The rows' texts but the time of day, and the date only as ten
    // characters.
    const std::wstring date;
    const auto rows = [&] {
        RowTexts shown = Rows(*alarm);
        for (std::vector<std::wstring>& row : shown) {
            EXPECT_EQ(row.front().size(), 10U) << "a date";
            row.front().clear();
        }
        return shown;
    };
    const std::vector<std::wstring> alphaHiHi = {date, L"Alpha", L"HiHi", L"500", L"100", L"Too hot"};
    const std::vector<std::wstring> bravoHi = {date, L"Bravo", L"Hi", L"400", L"95", L""};
    const std::vector<std::wstring> charlieHiHi = {date,  L"Charlie", L"HiHi",
                                                   L"500", L"100",     L"Too hot"};
    const std::vector<std::wstring> deltaLo = {date, L"Delta", L"Lo", L"300", L"5", L""};
    const std::vector<std::wstring> deltaLoLo = {date, L"Delta", L"LoLo", L"600", L"0", L""};
    const std::vector<std::wstring> charlieAck = {date, L"Charlie", L"ACK HiHi", L"500", L"100", L""};
    constexpr UINT Selected = LVIS_SELECTED;
    constexpr UINT Chosen = LVIS_SELECTED | LVIS_FOCUSED;

    Value(*alarm, alpha, HiHiValue);
    Value(*alarm, bravo, HiValue);
    EXPECT_EQ(rows(), (RowTexts{bravoHi, alphaHiHi}));
    MarkRow(*alarm, 1, Chosen);

    Value(*alarm, charlie, HiHiValue);
    EXPECT_EQ(rows(), (RowTexts{charlieHiHi, bravoHi, alphaHiHi}));
    EXPECT_EQ(RowStates(*alarm), (std::vector<UINT>{0, 0, Chosen}));

    Value(*alarm, bravo, NormalValue);
    EXPECT_EQ(rows(), (RowTexts{charlieHiHi, alphaHiHi}));
    EXPECT_EQ(RowStates(*alarm), (std::vector<UINT>{0, Chosen}));

    Value(*alarm, delta, LoValue);
    EXPECT_EQ(rows(), (RowTexts{deltaLo, charlieHiHi, alphaHiHi}));
    MarkRow(*alarm, 0, Selected);
    Value(*alarm, delta, 0);
    EXPECT_EQ(rows(), (RowTexts{deltaLoLo, charlieHiHi, alphaHiHi}));
    EXPECT_EQ(RowStates(*alarm), (std::vector<UINT>{Selected, 0, Chosen}));

    const int nameColumn = alarm->GetColumnIndex(TAlarmColumnFormat::Name);
    alarm->SetHeaderSortArrow(nameColumn);
    alarm->SortByColumn(nameColumn, true);
    alarm->OnAcknowledge(3, TAlarmPointState::HiHiState);
    EXPECT_EQ(rows(), (RowTexts{alphaHiHi, charlieAck, deltaLoLo}));
    EXPECT_EQ(RowStates(*alarm), (std::vector<UINT>{Chosen, 0, Selected}));
    EXPECT_EQ(alarm->FindPointCopy(1)->Runtime.SummaryRowIndex, 0);
    EXPECT_EQ(alarm->FindPointCopy(3)->Runtime.SummaryRowIndex, 1);
    EXPECT_EQ(alarm->FindPointCopy(4)->Runtime.SummaryRowIndex, 2);
    EXPECT_EQ(Cell(*alarm, 0, TAlarmColumnFormat::Time).size(), 8U);

    const RowsPlainListLike plain(alarm->GetListView());
    const std::vector<COLORREF> painted = RowsPaintedPixels(alarm->GetListView());
    EXPECT_NE(std::count(painted.begin(), painted.end(), RGB(200, 230, 255)), 0);
    EXPECT_NE(std::count(painted.begin(), painted.end(), GetSysColor(COLOR_WINDOWTEXT)), 0)
        << "no text is painted";
    EXPECT_TRUE(painted == RowsPaintedPixels(plain.GetHandle()))
        << "the rows are painted otherwise than a plain list of their texts";
}

// New rows go in at the top without the list being asked between them;
// each later change still finds its point's row: the bottom row goes and
// the middle one changes.
TEST_F(AlarmWindowRows, ChangesAfterABurstOfNewRowsFindTheirRows)
{
    TAlarmPoint& alpha = AddPoint(1, L"Alpha");
    TAlarmPoint& bravo = AddPoint(2, L"Bravo");
    TAlarmPoint& charlie = AddPoint(3, L"Charlie");
    const auto alarm = MakeAlarm(TAlarm::SummaryView, {&alpha, &bravo, &charlie});
    for (TAlarmPoint* point : {&alpha, &bravo, &charlie})
        Value(*alarm, *point, HiHiValue);
    Value(*alarm, alpha, NormalValue);
    Value(*alarm, bravo, HiValue);
    EXPECT_EQ(Column(*alarm, TAlarmColumnFormat::Name),
              (std::vector<std::wstring>{L"Charlie", L"Bravo"}));
    EXPECT_EQ(Column(*alarm, TAlarmColumnFormat::State),
              (std::vector<std::wstring>{L"HiHi", L"Hi"}));
    EXPECT_EQ(alarm->FindPointCopy(3)->Runtime.SummaryRowIndex, 0);
    EXPECT_EQ(alarm->FindPointCopy(2)->Runtime.SummaryRowIndex, 1);
}

// A letter typed into the list selects and focuses the first row whose
// first column begins with it, as in a list that holds its own texts.
TEST_F(AlarmWindowRows, ALetterTypedSelectsTheRowItBegins)
{
    std::vector<TAlarmPoint*> points;
    for (const wchar_t* name : {L"Alpha", L"Bravo", L"Charlie", L"Delta"})
        points.push_back(&AddPoint(static_cast<int>(points.size()) + 1, name));
    const auto alarm = MakeAlarm(TAlarm::SummaryView, points, [](TAlarm& a) {
        a.GetColumnFormat().SetShown(TAlarmColumnFormat::Time, 0);
        a.GetColumnFormat().SetShown(TAlarmColumnFormat::Date, 0);
    });
    for (TAlarmPoint* point : points)
        Value(*alarm, *point, HiHiValue);
    ASSERT_EQ(Column(*alarm, TAlarmColumnFormat::Name),
              (std::vector<std::wstring>{L"Delta", L"Charlie", L"Bravo", L"Alpha"}));

    SendMessageW(alarm->GetListView(), WM_CHAR, L'b', 1);
    EXPECT_EQ(RowStates(*alarm),
              (std::vector<UINT>{0, 0, LVIS_SELECTED | LVIS_FOCUSED, 0}));
}

// A History window of Max Lines 3 loaded from the log, a row selected: a
// new event goes on top and the oldest row goes, and the selection stays
// with its row.
TEST_F(AlarmWindowRows, HistorySelectionStaysWithItsRowAsTheOldestGoes)
{
    TAlarmPoint& boiler = AddPoint(1, L"Boiler");
    const testing_support::TempFile log(WideAlarmLog(
        {L"08:00:01,12/15/2026,Boiler,101,HiHi,500,Too hot", L"08:00:02,12/15/2026,Boiler,95,Hi,400,",
         L"08:00:03,12/15/2026,Boiler,50,Normal,0,"},
        true));
    Host.Log = {log.Name(), ','};
    const auto alarm =
        MakeAlarm(TAlarm::HistoryView, {&boiler}, [](TAlarm& a) { a.SetMaxLines(3); });
    alarm->LoadHistory();
    EXPECT_EQ(Column(*alarm, TAlarmColumnFormat::Time),
              (std::vector<std::wstring>{L"08:00:03", L"08:00:02", L"08:00:01"}));
    MarkRow(*alarm, 1, LVIS_SELECTED | LVIS_FOCUSED);

    Value(*alarm, boiler, LoValue);
    EXPECT_EQ(Column(*alarm, TAlarmColumnFormat::State),
              (std::vector<std::wstring>{L"Lo", L"Normal", L"Hi"}));
    EXPECT_EQ(RowStates(*alarm), (std::vector<UINT>{0, 0, LVIS_SELECTED | LVIS_FOCUSED}));
}

// The alarm sound starts for each new row while it plays continuously or
// until acknowledged, and an acknowledgement marks it acknowledged.
TEST_F(AlarmWindowRows, ANewRowClearsTheSoundsAcknowledgement)
{
    TAlarmingSetup setup;
    const RowsAlarmingSetup setupGuard(setup);
    setup.AlarmSound.SetPlayMode(TAlarmSound::PlayUntilAcknowledged);
    setup.AlarmSound.SetAcknowledged(1);
    TAlarmPoint& boiler = AddPoint(1, L"Boiler");
    const auto alarm = MakeAlarm(TAlarm::SummaryView, {&boiler});
    Value(*alarm, boiler, HiHiValue);
    EXPECT_EQ(setup.AlarmSound.GetAcknowledged(), 0);
    alarm->OnAcknowledge(1, TAlarmPointState::HiHiState);
    EXPECT_EQ(setup.AlarmSound.GetAcknowledged(), 1);
}

} // namespace
