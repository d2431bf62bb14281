// An alarm point and the alarm windows that list it, reached through the
// project's alarm-window database by their ids, on the user-interface
// thread.

#include "alarms/AlarmDataBase.h"
#include "alarms/AlarmPoint.h"
#include "alarms/AlarmWindow.h"
#include "alarms/LostBindingNotice.h"

void TAlarmPoint::DetachFromAlarmWindows()
{
    TAlarmDataBase* windows = GetAlarmDataBase();
    if (windows == nullptr)
        return;
    // A window that forgets the point may change the point's list. A
    // window that does not list the point is left as it is, unnoted.
    const std::vector<int> ids = AlarmWindowIds;
    for (int windowId : ids) {
        TAlarm* alarm = windows->FindById(windowId);
        if (alarm == nullptr || alarm->ShowsAlarmPoint(this) == 0)
            continue;
        alarm->RemoveAlarmPoint(this);
        NoteLostBinding(*alarm);
    }
}

void TAlarmPoint::LeaveGraphics()
{
    RemoveLinkedAttributes();
    DetachFromAlarmWindows();
}

void TAlarmPoint::RefreshAlarmWindowCopies()
{
    TAlarmDataBase* windows = GetAlarmDataBase();
    if (windows == nullptr)
        return;
    windows->First();
    while (TAlarm* alarm = windows->Next()) {
        auto fresh = std::make_unique<TAlarmPoint>(0);
        fresh->CopyFrom(this);
        alarm->ReplacePointCopy(std::move(fresh));
    }
}

void TAlarmPoint::UpdateAlarmWindows() const
{
    const TAlarmDataBase* windows = GetAlarmDataBase();
    if (windows == nullptr)
        return;
    for (int windowId : AlarmWindowIds) {
        const TAlarm* alarm = windows->FindById(windowId);
        HWND list = alarm != nullptr ? alarm->GetListView() : nullptr;
        if (list != nullptr) {
            InvalidateRect(list, nullptr, TRUE);
            UpdateWindow(list);
        }
    }
}
