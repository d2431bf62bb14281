// The alarm-point database while a project runs: values delivered for its
// points, the discrete points' commit, silencing from alarm windows, the
// notification requests of the points and the alarm start delay.

#include "alarms/AlarmPointDataBase.h"

#include "alarms/AlarmWindowHost.h"
#include "alarms/AlarmingSetup.h"
#include "foundation/text/Int64Value.h"
#include "tags/OpcScanning.h"
#include "tags/RefreshTime.h"

#include <array>

namespace {

// The alarm states whose entry values are recorded one by one.
bool IsRecordedState(int state)
{
    return state == TAlarmPointState::HiHiState || state == TAlarmPointState::HiState
        || state == TAlarmPointState::LoState || state == TAlarmPointState::LoLoState
        || state == TAlarmPointState::InAlarmState;
}

// Without a loaded setup alarms count as disabled. The flag read here can also be raised later by
// AlarmStartDelayTimerProc, so it is asked for on each call and not kept.
bool AlarmsEnabled()
{
    const TAlarmingSetup* setup = GetProjectAlarmingSetup();
    return setup != nullptr && setup->Options.AlarmsEnabledAtStartup != 0;
}

std::int64_t Int64Of(const TInt64Value& value)
{
    // High is widened and shifted as an unsigned number, which keeps the shift defined for a
    // negative High. High 1 with Low 5 gives 4294967301.
    return static_cast<std::int64_t>((std::uint64_t(value.High) << 32) | value.Low);
}

// Seconds of one refresh unit from seconds (1) to months of 30 days (6);
// milliseconds (0) are divided.
constexpr std::array<double, 7> SecondsPerUnit = {0.0,     1.0,      60.0,     3600.0,
                                                  86400.0, 604800.0, 2592000.0};
constexpr int MillisecondUnit = 0;

} // namespace

// The lock is held for the whole hook call. The fourth argument tells the hook which number
// counts: 1 here for the integer, 0 in OnFloatValue for the float.
void TAlarmPointDataBase::OnIntValue(int value, int pointId, int, const FILETIME*)
{
    const std::lock_guard lock(AlarmRunTimeLock());
    RunTimeValueHook(value, 0.0F, pointId, 1, 0);
}

void TAlarmPointDataBase::OnFloatValue(float value, int pointId, int, const FILETIME*)
{
    const std::lock_guard lock(AlarmRunTimeLock());
    RunTimeValueHook(0, value, pointId, 0, 0);
}

// Unlike the other two handlers this one takes no lock and changes no point: it posts the id with
// the number, the pair CommitDiscreteValue works from.
void TAlarmPointDataBase::OnInt64Value(const TInt64Value* value, int pointId, int, const FILETIME*)
{
    if (value == nullptr || !AlarmsEnabled() || PointForValue(pointId) == nullptr)
        return;
    Outlet->PostDiscreteValue({pointId, Int64Of(*value)});
}

// CurrentState must keep the old state until ReportValueToWindows, which compares it with NewState
// again and then overwrites it. With AlarmWhen 1, a value of 1 on a Normal point records the
// entry, may start the sound and recolours. A second 1 skips that block but is still reported.
void TAlarmPointDataBase::CommitDiscreteValue(int pointId, std::int64_t value)
{
    TAlarmPoint* point = FindById(pointId);
    if (point == nullptr || !point->IsEnableConditionMet())
        return;
    const int state = point->EvaluateDiscrete(value);
    point->Runtime.NewState = state;
    if (state != point->Runtime.CurrentState) {
        point->NoteDiscreteAlarmEntry(value, state);
        if (TAlarmingSetup* setup = GetProjectAlarmingSetup()) {
            if (state == TAlarmPointState::NormalState)
                setup->AlarmSound.StopForPoint(point);
            else if (point->GetStatePriority(state) >= GetAlarmWindowHost().PriorityFilter())
                setup->AlarmSound.StartForPoint(point);
        }
        point->ColorLinkedGraphics(state);
    }
    point->ReportValueToWindows(value);
}

// Silencing clears the recorded mark, so the next entry into the state takes a fresh snapshot;
// lifting it sets the mark, which keeps the old one. The state test also keeps other codes from
// being used as an index.
void TAlarmPointDataBase::SetPointSilenced(int pointId, bool silence, int state)
{
    TAlarmPoint* point = FindById(pointId);
    if (point == nullptr)
        return;
    if (IsRecordedState(state)) {
        point->Runtime.Recorded[state] = silence ? 0 : 1;
        if (silence)
            point->Runtime.StateAcknowledged[state] = 0;
    }
    point->Silence(point->Runtime.CurrentState, silence);
}

void TAlarmPointDataBase::ReceiveNotificationRequest(const TNotificationRequest& request) const
{
    // Holds compares the pointer without following it, so a request whose point has left the
    // database is dropped before the point is touched.
    if (opcScanning != 0 && Holds(request.Point))
        request.Point->SendNotification(request);
}

bool TAlarmPointDataBase::Holds(const TAlarmPoint* point) const
{
    std::lock_guard lock(Lock);
    return HeldPoints.count(point) != 0;
}

// Unit 0 with value 500 gives 0.5 and unit 2 with value 5 gives 300. A missing group or a unit
// outside the table gives 0.0, which callers must tell from a real period.
double TAlarmPointDataBase::RefreshGroupPeriodSeconds(int index)
{
    const TRefreshTimeList* groups = GetRefreshTimeList();
    const TRefreshTime* group = groups != nullptr ? groups->GetGroup(index) : nullptr;
    if (group == nullptr)
        return 0.0;
    const int unit = group->GetScanUnit();
    const double value = group->GetScanValue();
    if (unit == MillisecondUnit)
        return value / 1000.0;
    if (unit < 0 || unit >= int(SecondsPerUnit.size()))
        return 0.0;
    return value * SecondsPerUnit[std::size_t(unit)];
}

bool TAlarmPointDataBase::PointHasEnableCondition(const TAlarmPoint& point)
{
    return point.Settings.AlwaysEnabled == 0;
}

// A Windows timer repeats until killed, so it is ended here on its first tick, even when there is
// no setup to change.
void CALLBACK TAlarmPointDataBase::AlarmStartDelayTimerProc(HWND, UINT, UINT_PTR timerId, DWORD)
{
    if (TAlarmingSetup* setup = GetProjectAlarmingSetup())
        setup->Options.AlarmsEnabledAtStartup = 1;
    KillTimer(nullptr, timerId);
}
