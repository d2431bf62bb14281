#include "alarms/AlarmRowRecords.h"

#include "alarms/AlarmPoint.h"

namespace {

bool IsRowStateSlot(int state) { return state >= 0 && state < TAlarmPoint::StateSlotCount; }

} // namespace

int CurrentPointStruct::CurrentRowIndex() const { return Point->Runtime.SummaryRowIndex; }

void CurrentPointStruct::SetRowIndex(int index) { Point->Runtime.SummaryRowIndex = index; }

int DetailedPointStruct::CurrentRowIndex() const
{
    if (IsWarning != 0)
        return Point->Runtime.WarningRowIndex;
    return IsRowStateSlot(State) ? Point->Runtime.DetailedRowIndexes[State] : -1;
}

void DetailedPointStruct::SetRowIndex(int index)
{
    TAlarmPoint::TRuntime& runtime = Point->Runtime;
    if (IsWarning != 0) {
        runtime.WarningRowIndex = index;
        if (IsRowStateSlot(WarningState))
            runtime.DetailedRowIndexes[WarningState] = index;
    } else if (IsRowStateSlot(State)) {
        runtime.DetailedRowIndexes[State] = index;
    }
}
