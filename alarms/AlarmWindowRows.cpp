// The rows an alarm window keeps at run time.

#include "alarms/AlarmWindow.h"

#include "alarms/AlarmPoint.h"

#include <commctrl.h>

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

void TAlarm::DeleteAllRows()
{
    if (ListView != nullptr)
        SendMessageW(ListView, LVM_DELETEALLITEMS, 0, 0);
}
