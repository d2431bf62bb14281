#include "alarms/AlarmLogger.h"
#include "alarms/AlarmNotificationRequests.h"
#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmPointEvents.h"
#include "alarms/AlarmValueThread.h"
#include "alarms/AlarmingSetup.h"
#include "foundation/system/UiHandOff.h"
#include "foundation/text/Int64Value.h"
#include "tags/ItemTypes.h"
#include "tags/OpcScanning.h"
#include "tags/RefreshTime.h"

#include "MainFrameQueue.h"
#include "RecordingOutlet.h"
#include "support/AlarmPointTesting.h"
#include "support/ScopedSingleton.h"
#include "support/TestProject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace testing_support;

// The helpers and tests of this file keep to its own namespace: the test
// programs compile their files in batches.
namespace alarm_point_database_run_time_test {

using ProjectSetup =
    ScopedSingleton<TAlarmingSetup, GetProjectAlarmingSetup, SetProjectAlarmingSetup>;
using PublishedPoints =
    ScopedSingleton<TAlarmPointDataBase, GetAlarmPointDataBase, SetAlarmPointDataBase>;

constexpr int Normal = TAlarmPointState::NormalState;
constexpr int InAlarm = TAlarmPointState::InAlarmState;

// Records the alarm log lines and the notification writes of the points.
class TRecordedChanges : public TAlarmPointEvents {
  public:
    TRecordedChanges() { SetAlarmPointEvents(this); }
    ~TRecordedChanges() override { SetAlarmPointEvents(nullptr); }
    TRecordedChanges(const TRecordedChanges&) = delete;
    TRecordedChanges& operator=(const TRecordedChanges&) = delete;

    void LogAlarmEvent(TAlarmPoint&, int state, int, int intValue, float, int) override
    {
        Logged.push_back({state, intValue});
    }
    void WriteNotification(const TDynAttrNotification& notification,
                           const TNotificationValue&) override
    {
        Written.push_back(&notification);
    }

    // State and integer value of each line.
    std::vector<std::pair<int, int>> Logged;
    std::vector<const TDynAttrNotification*> Written;
};

// The OPC client's scanning flag set as a test needs it, and set again
// after it.
class TScanning {
  public:
    explicit TScanning(bool on) { opcScanning = on ? 1 : 0; }
    ~TScanning() { opcScanning = 1; }
    TScanning(const TScanning&) = delete;
    TScanning& operator=(const TScanning&) = delete;
};

// A project with its alarming setup, its published alarm-point database
// whose discrete values a recording outlet takes, and a recording sink.
class AlarmPointDataBaseRunTime : public testing::Test {
  protected:
    AlarmPointDataBaseRunTime() { Points.SetValueOutlet(Outlet); }

    // A discrete point that alarms when on, held by the database.
    TAlarmPoint* AddDiscretePoint()
    {
        auto* point = new TAlarmPoint(0);
        point->SetType(TAlarmPointState::DiscreteType);
        point->Settings.AlarmWhen = 1;
        Points.AddAlarmPoint(point);
        return point;
    }

    TestProject Project;
    TAlarmingSetup Setup;
    ProjectSetup SetupGuard{Setup};
    TRecordingOutlet Outlet;
    TAlarmPointDataBase Points;
    PublishedPoints Published{Points};
    TRecordedChanges Changes;
};

TInt64Value Int64(std::int64_t value)
{
    return TInt64Value(std::uint32_t(std::uint64_t(value) >> 32), std::uint32_t(value));
}

// The delivering thread only hands a known point's value on, and only while
// alarms are enabled; the commit is the user-interface thread's.
TEST_F(AlarmPointDataBaseRunTime, DiscreteValuesGoToTheUserInterfaceThread)
{
    TAlarmPoint* point = AddDiscretePoint();
    const TInt64Value on = Int64((std::int64_t{3} << 32) | 1);
    Setup.Options.AlarmsEnabledAtStartup = 0;
    Points.OnInt64Value(&on, point->GetId(), -1, nullptr);
    Setup.Options.AlarmsEnabledAtStartup = 1;
    Points.OnInt64Value(&on, point->GetId() + 1, -1, nullptr);
    Points.OnInt64Value(nullptr, point->GetId(), -1, nullptr);
    EXPECT_TRUE(Outlet.DiscreteValues().empty());

    Points.OnInt64Value(&on, point->GetId(), -1, nullptr);
    const std::vector<AlarmDiscreteValue> posted = Outlet.DiscreteValues();
    ASSERT_EQ(posted.size(), 1U);
    EXPECT_EQ(posted[0].PointId, point->GetId());
    EXPECT_EQ(posted[0].Value, (std::int64_t{3} << 32) | 1);
    EXPECT_EQ(point->Runtime.NewState, 0);
    EXPECT_EQ(point->Runtime.CurrentState, 0);
    EXPECT_TRUE(Changes.Logged.empty());
}

// The commit: a change notes the In Alarm value and logs it; a value that
// keeps the state only reports it; an unmet condition or an unknown point
// changes nothing.
TEST_F(AlarmPointDataBaseRunTime, CommitEvaluatesNotesAndReports)
{
    TAlarmPoint* point = AddDiscretePoint();
    point->Runtime.CurrentState = Normal;
    Points.CommitDiscreteValue(point->GetId(), 5);
    EXPECT_EQ(point->Runtime.NewState, InAlarm);
    EXPECT_EQ(point->Runtime.CurrentState, InAlarm);
    EXPECT_EQ(point->Runtime.Recorded[InAlarm], 1);
    EXPECT_EQ(point->Runtime.IntSnapshots[InAlarm], 1);
    EXPECT_EQ(Changes.Logged, (std::vector<std::pair<int, int>>{{InAlarm, 1}}));

    Points.CommitDiscreteValue(point->GetId(), 1);
    EXPECT_EQ(Changes.Logged.size(), 1U);
    EXPECT_EQ(point->Runtime.NotifyInt, 1);

    Points.CommitDiscreteValue(point->GetId() + 1, 0);
    point->Settings.AlwaysEnabled = 0;
    point->ConditionTag.SetName("COND");
    point->ConditionTag.itemType = itInteger;
    point->ConditionTag.objectId = 3;
    point->ConditionTag.engineId = 1;
    Points.CommitDiscreteValue(point->GetId(), 0);
    EXPECT_EQ(point->Runtime.NewState, InAlarm);
    EXPECT_EQ(Changes.Logged.size(), 1U);

    point->Settings.AlwaysEnabled = 1;
    Points.CommitDiscreteValue(point->GetId(), 0);
    EXPECT_EQ(point->Runtime.CurrentState, Normal);
    EXPECT_EQ(Changes.Logged, (std::vector<std::pair<int, int>>{{InAlarm, 1}, {Normal, 0}}));
}

// The program's way: the discrete value travels to the main frame, whose
// handling commits it; without a frame it is dropped at once.
TEST_F(AlarmPointDataBaseRunTime, TheMainFrameCommitsADiscreteValue)
{
    TAlarmPoint* point = AddDiscretePoint();
    point->Runtime.CurrentState = Normal;
    ProgramAlarmValueOutlet().PostDiscreteValue({point->GetId(), 1});
    EXPECT_EQ(point->Runtime.CurrentState, Normal);

    TMainFrameQueue frame;
    Points.SetValueOutlet(ProgramAlarmValueOutlet());
    const TInt64Value on = Int64(1);
    Points.OnInt64Value(&on, point->GetId(), -1, nullptr);
    const std::vector<MSG> posted = frame.Take(WM_ALARM_POINT_NOTIFY_VALUE);
    ASSERT_EQ(posted.size(), 1U);
    EXPECT_EQ(posted[0].wParam, AlarmPointDiscreteCommit);
    EXPECT_EQ(point->Runtime.CurrentState, Normal);
    ReceiveAlarmPointValueMessage(posted[0].wParam, posted[0].lParam);
    EXPECT_EQ(point->Runtime.CurrentState, InAlarm);
    EXPECT_FALSE(TakeHandOff(WM_ALARM_POINT_NOTIFY_VALUE, posted[0].lParam));
}

// Silencing through the database: only an alarm state's own flags change,
// and the point silences itself with its current state in every case.
TEST_F(AlarmPointDataBaseRunTime, SetPointSilencedKeepsTheFlagsOfOtherStates)
{
    struct TCase {
        int State;
        bool Silence;
        int Recorded;
        int Acknowledged;
    };
    const TCase cases[] = {
        {TAlarmPointState::HiState, true, 0, 0},
        {TAlarmPointState::HiState, false, 1, 1},
        {InAlarm, true, 0, 0},
        {Normal, true, 7, 1},
        {Normal, false, 7, 1},
    };
    for (const TCase& c : cases) {
        TAlarmPoint* point = AddDiscretePoint();
        point->Runtime.CurrentState = TAlarmPointState::HiState;
        point->SetSilenced(c.Silence ? 0 : 1);
        point->Runtime.Recorded.fill(7);
        point->Runtime.StateAcknowledged.fill(1);
        Changes.Logged.clear();
        Points.SetPointSilenced(point->GetId(), c.Silence, c.State);
        EXPECT_EQ(point->Runtime.Recorded[std::size_t(c.State)], c.Recorded) << c.State;
        EXPECT_EQ(point->Runtime.StateAcknowledged[std::size_t(c.State)], c.Acknowledged)
            << c.State;
        EXPECT_EQ(point->Runtime.Recorded[TAlarmPointState::LoState], 7) << c.State;
        EXPECT_EQ(point->IsSilenced(), c.Silence ? 1 : 0) << c.State;
        ASSERT_EQ(Changes.Logged.size(), 1U) << c.State;
        EXPECT_EQ(Changes.Logged[0].first,
                  c.Silence ? int(TAlarmPointState::SilencedState) : int(TAlarmPointState::HiState))
            << c.State;
    }
    Changes.Logged.clear();
    Points.SetPointSilenced(999, true, Normal);
    EXPECT_TRUE(Changes.Logged.empty());
}

// A notification request reaches its point's write only while the OPC
// client scans; in every case the request is freed.
TEST_F(AlarmPointDataBaseRunTime, NotificationRequestsAreSentOnlyWhileScanning)
{
    TAlarmPoint* point = AddDiscretePoint();
    point->ClearNotification.Enable();
    TMainFrameQueue frame;
    for (bool scanning : {false, true}) {
        TScanning flag(scanning);
        Changes.Written.clear();
        auto request = std::make_unique<TNotificationRequest>();
        request->Point = point;
        request->Notification = &point->ClearNotification;
        PostNotificationRequest(std::move(request));
        const std::vector<MSG> posted = frame.Take(WM_ALARM_NOTIFICATION_REQUEST);
        ASSERT_EQ(posted.size(), 1U);
        ReceiveNotificationRequestMessage(posted[0].lParam);
        EXPECT_EQ(Changes.Written.size(), scanning ? 1U : 0U) << scanning;
        EXPECT_FALSE(TakeHandOff(WM_ALARM_NOTIFICATION_REQUEST, posted[0].lParam)) << scanning;
    }
}

// A request of a point the database no longer holds, or one that finds no
// frame, is freed without being sent.
TEST_F(AlarmPointDataBaseRunTime, NotificationRequestsOfGonePointsAreDropped)
{
    TAlarmPoint gone(5);
    gone.ClearNotification.Enable();
    auto request = std::make_unique<TNotificationRequest>();
    request->Point = &gone;
    request->Notification = &gone.ClearNotification;
    const auto object = reinterpret_cast<LPARAM>(request.get());
    PostNotificationRequest(std::move(request));
    EXPECT_FALSE(TakeHandOff(WM_ALARM_NOTIFICATION_REQUEST, object));

    TMainFrameQueue frame;
    request = std::make_unique<TNotificationRequest>();
    request->Point = &gone;
    request->Notification = &gone.ClearNotification;
    PostNotificationRequest(std::move(request));
    const std::vector<MSG> posted = frame.Take(WM_ALARM_NOTIFICATION_REQUEST);
    ASSERT_EQ(posted.size(), 1U);
    ReceiveNotificationRequestMessage(posted[0].lParam);
    EXPECT_TRUE(Changes.Written.empty());
}

// The start delay's timer enables alarms once and is gone after its tick.
TEST_F(AlarmPointDataBaseRunTime, StartDelayTimerEnablesAlarmsOnce)
{
    Setup.Options.AlarmsEnabledAtStartup = 0;
    ASSERT_NE(SetTimer(nullptr, 0, 10, &TAlarmPointDataBase::AlarmStartDelayTimerProc), 0U);
    const DWORD start = GetTickCount();
    MSG msg;
    while (Setup.Options.AlarmsEnabledAtStartup == 0 && GetTickCount() - start < 10000) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        Sleep(5);
    }
    EXPECT_EQ(Setup.Options.AlarmsEnabledAtStartup, 1);
    Setup.Options.AlarmsEnabledAtStartup = 0;
    const DWORD after = GetTickCount();
    while (GetTickCount() - after < 300) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        Sleep(5);
    }
    EXPECT_EQ(Setup.Options.AlarmsEnabledAtStartup, 0);
}

// The integer and float values of the database wait for AlarmRunTimeLock.
TEST_F(AlarmPointDataBaseRunTime, ValuesTakeTheRunTimeLock)
{
    std::atomic<int> delivered = 0;
    std::unique_lock held(TAlarmPointDataBase::AlarmRunTimeLock());
    std::thread deliverer([&] {
        Points.OnIntValue(4, 1, -1, nullptr);
        Points.OnFloatValue(4.5F, 1, -1, nullptr);
        delivered = 2;
    });
    Sleep(100);
    EXPECT_EQ(delivered, 0);
    held.unlock();
    deliverer.join();
    EXPECT_EQ(delivered, 2);
}

// The period of each refresh unit in seconds; a unit the list does not
// know, or a group outside the list, gives 0.
TEST(AlarmPointDataBaseRunTimeHelpers, RefreshGroupPeriodsInSeconds)
{
    TRefreshTimeList groups;
    ScopedSingleton<TRefreshTimeList, GetRefreshTimeList, SetRefreshTimeList> published(groups);
    struct TCase {
        int Value, Unit;
        double Seconds;
    };
    const TCase cases[] = {{250, 0, 0.25},    {3, 1, 3.0},     {2, 2, 120.0},
                           {2, 3, 7200.0},    {1, 4, 86400.0}, {2, 5, 1209600.0},
                           {1, 6, 2592000.0}, {5, 7, 0.0},     {5, -1, 0.0}};
    for (const TCase& c : cases) {
        groups.GetGroup(4)->SetScanValue(c.Value);
        groups.GetGroup(4)->SetScanUnit(c.Unit);
        EXPECT_DOUBLE_EQ(TAlarmPointDataBase::RefreshGroupPeriodSeconds(4), c.Seconds) << c.Unit;
    }
    EXPECT_EQ(TAlarmPointDataBase::RefreshGroupPeriodSeconds(14), 0.0);
    EXPECT_EQ(TAlarmPointDataBase::RefreshGroupPeriodSeconds(-1), 0.0);
}

TEST(AlarmPointDataBaseRunTimeHelpers, AnEnableConditionIsOneThatIsNotAlwaysMet)
{
    TAlarmPoint point(1);
    EXPECT_FALSE(TAlarmPointDataBase::PointHasEnableCondition(point));
    point.Settings.AlwaysEnabled = 0;
    EXPECT_TRUE(TAlarmPointDataBase::PointHasEnableCondition(point));
}

// Records the subscriptions the points ask for.
class TRecordedSubscriptions : public TAlarmTagSubscription {
  public:
    TRecordedSubscriptions() { SetAlarmTagSubscription(this); }
    ~TRecordedSubscriptions() override { SetAlarmTagSubscription(nullptr); }
    TRecordedSubscriptions(const TRecordedSubscriptions&) = delete;
    TRecordedSubscriptions& operator=(const TRecordedSubscriptions&) = delete;

    int Subscribe(const TQuelan200Tag& tag, THandler handler, std::unique_ptr<TValue> value,
                  int index, void* userData) override
    {
        Made.push_back({&tag, index, userData});
        handler(value.release(), userData);
        return 0;
    }

    struct TMade {
        const TQuelan200Tag* Tag;
        int Index;
        void* User;
        bool operator==(const TMade&) const = default;
    };
    std::vector<TMade> Made;
};

// The enabled notifications whose tag is configured are subscribed for the
// point, by kind: alarm 0, ack 1, clear 2.
TEST(AlarmPointDataBaseRunTimeHelpers, SubscribesTheEnabledConfiguredNotificationTags)
{
    TRecordedSubscriptions subscriptions;
    TAlarmPoint point(1);
    TDynAttrNotification* notifications[] = {&point.AlarmNotification, &point.AckNotification,
                                             &point.ClearNotification};
    for (TDynAttrNotification* notification : notifications) {
        auto* tag = new TQuelan200Tag;
        tag->SetName("OUT");
        tag->itemType = itInteger;
        tag->objectId = 5;
        tag->engineId = 1;
        notification->SetTag(tag);
        notification->Enable();
    }
    point.AckNotification.Disable();
    point.SubscribeNotificationTags();
    const auto tagOf = [](const TDynAttrNotification& n) {
        return static_cast<const TQuelan200Tag*>(n.GetTag());
    };
    EXPECT_EQ(
        subscriptions.Made,
        (std::vector<TRecordedSubscriptions::TMade>{{tagOf(point.AlarmNotification), 0, &point},
                                                    {tagOf(point.ClearNotification), 2, &point}}));
}

} // namespace alarm_point_database_run_time_test
