#include "FrameTesting.h"

#include "alarms/AlarmNotificationRequests.h"
#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmPointEvents.h"
#include "alarms/AlarmingSetup.h"
#include "foundation/system/UiHandOff.h"
#include "foundation/text/Int64Value.h"
#include "tags/OpcScanning.h"

#include "support/DialogDriving.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The helpers and tests of this file keep to its own namespace: the test
// programs compile their files in batches.
namespace alarm_messages_test {

// Records the notification writes of the points.
class TRecordedWrites : public TAlarmPointEvents {
  public:
    TRecordedWrites() { SetAlarmPointEvents(this); }
    ~TRecordedWrites() override { SetAlarmPointEvents(nullptr); }
    TRecordedWrites(const TRecordedWrites&) = delete;
    TRecordedWrites& operator=(const TRecordedWrites&) = delete;

    void LogAlarmEvent(TAlarmPoint&, int, int, int, float, int) override {}
    void WriteNotification(const TDynAttrNotification& notification,
                           const TNotificationValue&) override
    {
        Written.push_back(&notification);
    }

    std::vector<const TDynAttrNotification*> Written;
};

// A project whose database holds one discrete point with an enabled clear
// notification.
class AlarmMessages : public FrameTest {
  protected:
    AlarmMessages()
    {
        StartWithoutProject();
        GiveProject({});
        Point = new TAlarmPoint(0);
        Point->SetType(TAlarmPointState::DiscreteType);
        Point->Settings.AlarmWhen = 1;
        Point->ClearNotification.Enable();
        GetAlarmPointDataBase()->AddAlarmPoint(Point);
    }
    ~AlarmMessages() override { opcScanning = 1; }

    TRecordedWrites Writes;
    TAlarmPoint* Point = nullptr;
};

// The frame hands a point's notification request to the project's
// database: written while the OPC client scans, dropped otherwise; the
// request is freed either way.
TEST_F(AlarmMessages, FrameHandsNotificationRequestsToThePoints)
{
    for (bool scanning : {false, true}) {
        opcScanning = scanning ? 1 : 0;
        Writes.Written.clear();
        auto request = std::make_unique<TNotificationRequest>();
        request->Point = Point;
        request->Notification = &Point->ClearNotification;
        const auto object = reinterpret_cast<LPARAM>(request.get());
        PostNotificationRequest(std::move(request));
        testing_support::Pump();
        EXPECT_EQ(Writes.Written.size(), scanning ? 1U : 0U) << scanning;
        EXPECT_FALSE(TakeHandOff(WM_ALARM_NOTIFICATION_REQUEST, object)) << scanning;
    }
}

// A discrete value delivered to the project's database is committed when
// the frame takes it: not before.
TEST_F(AlarmMessages, FrameCommitsDiscreteValues)
{
    Point->Runtime.CurrentState = TAlarmPointState::NormalState;
    const TInt64Value on(0, 1);
    GetAlarmPointDataBase()->OnInt64Value(&on, Point->GetId(), -1, nullptr);
    EXPECT_EQ(Point->Runtime.CurrentState, TAlarmPointState::NormalState);
    testing_support::Pump();
    EXPECT_EQ(Point->Runtime.CurrentState, TAlarmPointState::InAlarmState);
}

} // namespace alarm_messages_test
