/*
 * Shows and stores two times of one alarm state, each through a TTimeFields group of four
 * controls. SetupWindow turns the point's milliseconds into a number and a unit with ShowTime; on
 * OK, CanClose has both groups turn them back with Read and then writes the point through
 * StorePersistTime. PersistUnits serves both directions, as list text and as factor, and the
 * change events keep the flag boxes' enabling in step with the numbers.
 */
#include "dialogs/alarms/AlarmPointPersistDlg.h"

#include "alarms/AlarmPoint.h"
#include "resources/dialogs/alarms/AlarmPointPersistDlgIds.h"
#include "ui/EditFieldCheck.h"
#include "ui/EditReaders.h"

#include <array>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

struct TPersistUnit {
    const char* Name;
    std::uint32_t Factor;
};

// The order must be that of TTimeUnit: UnitFactor indexes this table with the enum, and a list
// position is cast straight to it.
constexpr std::array<TPersistUnit, 4> PersistUnits = {{
    {"Milliseconds", 1},
    {"Seconds", 1000},
    {"Minutes", 60000},
    {"Hours", 3600000},
}};

// Both numbers are read under this title, the re-alarm time's too.
constexpr const char* PersistTimeTitle = "Persistence Time";
// The numbers are read from this many characters, less one.
constexpr int PersistNumberChars = 16;
constexpr unsigned long PersistNumberMax = 2147483647;
// The point keeps each time in 32 bits: 1193 hours fit, 1194 do not.
constexpr const char* PersistTooLongText =
    "The time may be at most 4294967295 milliseconds (1193 Hours).";

using TPersistTimeSetter = void (TAlarmPoint::*)(std::uint32_t, int);

// The state's time; with allLevels every state's, Normal's set to 0.
void StorePersistTime(TAlarmPoint& point, TPersistTimeSetter set, int state,
                      std::uint32_t milliseconds, bool allLevels)
{
    (point.*set)(milliseconds, state);
    if (!allLevels)
        return;
    for (int each = 0; each < TAlarmPoint::StateSlotCount; ++each)
        (point.*set)(each == TAlarmPoint::NormalState ? 0 : milliseconds, each);
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TAlarmPointPersistDlg, TMMIDialog)
    EV_EN_CHANGE(IDE_PERSISTENCE_TIME, PersistenceChanged),
    EV_EN_CHANGE(IDE_REALARM_TIME, ReAlarmChanged),
END_RESPONSE_TABLE;
// clang-format on

TAlarmPointPersistDlg::TTimeFields::TTimeFields(owl::TWindow* dialog, int numberId, int unitId,
                                                int allLevelsId, int flagId)
    : Number(dialog, numberId), Unit(dialog, unitId), AllLevels(dialog, allLevelsId),
      Flag(dialog, flagId)
{}

void TAlarmPointPersistDlg::TTimeFields::Show(std::uint32_t milliseconds)
{
    for (const TPersistUnit& unit : PersistUnits)
        Unit.AddString(unit.Name);
    const TShownTime shown = ShowTime(milliseconds);
    Unit.SetSelIndex(shown.Unit);
    Number.SetText(std::to_string(shown.Number).c_str());
}

void TAlarmPointPersistDlg::TTimeFields::EnableFlag()
{
    // Cut to the 15 characters Read takes. An empty or non-numeric text makes strtoul give 0,
    // which disables the flag.
    const std::string text = Number.GetText().substr(0, PersistNumberChars - 1);
    owl::EnableControl(Flag, std::strtoul(text.c_str(), nullptr, 10) >= 1);
}

bool TAlarmPointPersistDlg::TTimeFields::Read(HWND owner, std::uint32_t& milliseconds)
{
    unsigned long number = 0;
    if (ReadField(owner, Number, number,
                  TFieldRead<unsigned long>(PersistNumberChars, PersistTimeTitle)
                      .Required()
                      .Range(0, PersistNumberMax))
        == 0)
        return false;
    // No selection gives a negative index; the number then counts as milliseconds.
    const int unit = Unit.GetSelIndex();
    const std::uint64_t factor = unit < 0 ? 1 : UnitFactor(TTimeUnit(unit));
    // Multiplied in 64 bits so that the limit check sees the true product: 1194 Hours give
    // 4298400000, which 32 bits would wrap to 3432704 and accept.
    const std::uint64_t time = std::uint64_t(number) * factor;
    if (time > std::numeric_limits<std::uint32_t>::max()) {
        TEditFieldCheck(owner, Number, PersistTimeTitle).Refuse(PersistTooLongText);
        return false;
    }
    milliseconds = std::uint32_t(time);
    return true;
}

TAlarmPointPersistDlg::TAlarmPointPersistDlg(owl::TWindow* parent, TAlarmPoint* point, int state)
    : TMMIDialog(parent, IDD_ALARM_PERSISTENCE), Point(point), State(state),
      Persistence(this, IDE_PERSISTENCE_TIME, IDC_PERSISTENCE_UNIT, IDX_PERSISTENCE_ALL_LEVELS,
                  IDX_PERSISTENCE_ALERT),
      ReAlarm(this, IDE_REALARM_TIME, IDC_REALARM_UNIT, IDX_REALARM_ALL_LEVELS, IDX_REALARM_ALERT)
{}

TAlarmPointPersistDlg::TShownTime TAlarmPointPersistDlg::ShowTime(std::uint32_t milliseconds)
{
    TTimeUnit unit = Milliseconds;
    // Climbs one unit at a time while the time divides evenly. 90000 passes Seconds but leaves
    // 30000 over a minute, so it shows as 90 Seconds; 7200000 climbs to 2 Hours; 0 is below 1000
    // and stays 0 Milliseconds. Stopping at the first failure is enough because each factor is a
    // multiple of the one before.
    while (unit < Hours) {
        const std::uint32_t next = UnitFactor(TTimeUnit(unit + 1));
        if (milliseconds < next || milliseconds % next != 0)
            break;
        unit = TTimeUnit(unit + 1);
    }
    return {milliseconds / UnitFactor(unit), unit};
}

std::uint32_t TAlarmPointPersistDlg::UnitFactor(TTimeUnit unit)
{
    return PersistUnits[std::size_t(unit)].Factor;
}

int TAlarmPointPersistDlg::GetHelpContextId(int) const { return 0; }

void TAlarmPointPersistDlg::SetupWindow()
{
    TMMIDialog::SetupWindow();
    Persistence.Show(Point->GetPersistenceTime(State));
    ReAlarm.Show(Point->GetReAlarmTime(State));
    Persistence.Flag.SetCheck(Point->Settings.PersistenceEnabled != 0 ? BST_CHECKED
                                                                      : BST_UNCHECKED);
    ReAlarm.Flag.SetCheck(Point->Settings.ReAlarmEnabled != 0 ? BST_CHECKED : BST_UNCHECKED);
    // Needs the numbers already in place, since EnableFlag reads them from the edits.
    Persistence.EnableFlag();
    ReAlarm.EnableFlag();
    // Hidden boxes cannot be ticked by the user, so OK changes only this state's times for a
    // discrete point.
    if (Point->GetType() == TAlarmPoint::DiscreteType) {
        Persistence.AllLevels.Show(SW_HIDE);
        ReAlarm.AllLevels.Show(SW_HIDE);
    }
}

bool TAlarmPointPersistDlg::CanClose()
{
    std::uint32_t persistence = 0;
    std::uint32_t reAlarm = 0;
    // A refused persistence time ends the test, so the re-alarm time is not read and only one
    // balloon appears.
    if (!Persistence.Read(Handle, persistence) || !ReAlarm.Read(Handle, reAlarm))
        return false;
    StorePersistTime(*Point, &TAlarmPoint::SetPersistenceTime, State, persistence,
                     Persistence.AllLevels.IsChecked());
    StorePersistTime(*Point, &TAlarmPoint::SetReAlarmTime, State, reAlarm,
                     ReAlarm.AllLevels.IsChecked());
    // These two switches have no state index: they apply to the whole point, whichever state is
    // edited.
    Point->Settings.PersistenceEnabled = Persistence.Flag.IsChecked() ? 1 : 0;
    Point->Settings.ReAlarmEnabled = ReAlarm.Flag.IsChecked() ? 1 : 0;
    return TMMIDialog::CanClose();
}
