#include "alarms/AlarmWindow.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmWindowHost.h"
#include "alarms/AlarmingSetup.h"
#include "graphics/model/RuntimeWindow.h"

#include "support/AlarmPointTesting.h"
#include "support/KitDrawWindow.h"
#include "support/ListViewText.h"
#include "support/PlayWindow.h"
#include "support/ScopedSingleton.h"
#include "support/TempFiles.h"

#include "AlarmLogBytes.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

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
