// The rows an alarm window keeps at run time.

#include "alarms/AlarmWindow.h"

#include "alarms/AlarmPoint.h"

#include <commctrl.h>

#include <algorithm>

void TAlarm::PrepareRuntime(TRuntimeWindow* window) { TGraphic::PrepareRuntime(window); }

void TAlarm::OnAlarmPointValue(int, float, bool, TAlarmPoint*, bool) {}

void TAlarm::OnAcknowledge(int, int) {}

void TAlarm::OnSilenceChanged(int, bool, int) {}

TAlarmPoint* TAlarm::ResetPointState(int) { return nullptr; }

void TAlarm::RefreshPointRows(TAlarmPoint*) {}

void TAlarm::LoadHistory() {}

TAlarmPoint* TAlarm::FindPointCopy(int pointId) const
{
    for (const auto& copy : Copies)
        if (copy->GetId() == pointId)
            return copy.get();
    return nullptr;
}

void TAlarm::ReplacePointCopy(std::unique_ptr<TAlarmPoint> fresh)
{
    const int pointId = fresh->GetId();
    const auto old = std::find_if(Copies.begin(), Copies.end(),
                                  [pointId](const auto& copy) { return copy->GetId() == pointId; });
    if (old == Copies.end())
        return;
    // The old copy lives until the rows no longer refer to it.
    const std::unique_ptr<TAlarmPoint> replaced = std::move(*old);
    Copies.erase(old);
    Copies.push_back(std::move(fresh));
    RefreshPointRows(Copies.back().get());
}

void TAlarm::DeleteAllRows()
{
    if (ListView != nullptr)
        SendMessageW(ListView, LVM_DELETEALLITEMS, 0, 0);
}
