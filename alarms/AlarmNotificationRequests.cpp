/*
 * Carries notification requests to the main frame by message and, on arrival, runs the stored call
 * that gives each one to the alarm-point database.
 */
#include "alarms/AlarmNotificationRequests.h"

#include "alarms/AlarmPointDataBase.h"
#include "foundation/system/MainFrame.h"
#include "foundation/system/UiHandOff.h"

void PostNotificationRequest(std::unique_ptr<TNotificationRequest> request)
{
    std::shared_ptr<const TNotificationRequest> record(std::move(request));
    const auto object = reinterpret_cast<LPARAM>(record.get());
    PostHandOff(MainFrameHandle(), WM_ALARM_NOTIFICATION_REQUEST, 0, object, [record] {
        // Looked up on arrival, not when posting; without a database the request is dropped.
        if (const TAlarmPointDataBase* points = GetAlarmPointDataBase())
            points->ReceiveNotificationRequest(*record);
    });
}

void ReceiveNotificationRequestMessage(LPARAM lParam)
{
    RunHandOff(WM_ALARM_NOTIFICATION_REQUEST, lParam);
}
