#include "alarms/AlarmDataBase.h"
#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmValueThread.h"
#include "alarms/AlarmWindow.h"
#include "alarms/AlarmingSetup.h"
#include "foundation/text/Int64Value.h"
#include "graphics/model/RuntimeWindow.h"
#include "owl/Window.h"

#include "MainFrameQueue.h"
#include "RecordingOutlet.h"
#include "support/HostedControls.h"
#include "support/PlayWindow.h"
#include "support/ScopedSingleton.h"
#include "support/TestProject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace testing_support;

// The helpers and tests of this file keep to its own namespace: the test
// programs compile their files in batches.
namespace alarm_run_time_concurrency_test {

using ProjectSetup =
    ScopedSingleton<TAlarmingSetup, GetProjectAlarmingSetup, SetProjectAlarmingSetup>;
using PublishedWindows = ScopedSingleton<TAlarmDataBase, GetAlarmDataBase, SetAlarmDataBase>;

constexpr int PointCount = 20;
constexpr int ValuesPerThread = 400;

// The program's outlet, watched: whatever the threads hand on after the
// points went is noted.
class TWatchedOutlet : public TRecordingOutlet {
  public:
    void PostValue(std::unique_ptr<AlarmPointValueMessage> message) override
    {
        TRecordingOutlet::PostValue(std::make_unique<AlarmPointValueMessage>(*message));
        ProgramAlarmValueOutlet().PostValue(std::move(message));
    }
    void RequestRepaint(int pointId) override
    {
        TRecordingOutlet::RequestRepaint(pointId);
        ProgramAlarmValueOutlet().RequestRepaint(pointId);
    }
    void PostDiscreteValue(const AlarmDiscreteValue& value) override
    {
        TRecordingOutlet::PostDiscreteValue(value);
        ProgramAlarmValueOutlet().PostDiscreteValue(value);
    }
};

// Hands what reached the main frame to the alarm model, as the main window
// does.
void Deliver(TMainFrameQueue& frame)
{
    for (const MSG& msg : frame.Take(WM_ALARM_POINT_NOTIFY_VALUE))
        ReceiveAlarmPointValueMessage(msg.wParam, msg.lParam);
}

using AlarmRunTimeConcurrency = ControlOwnerTest;

// Two threads deliver values (queued for the value thread, and discrete
// values for the main frame) while the user-interface thread makes alarm
// windows with their controls, routes commits to them, repaints and deletes
// them. Nothing crashes, the discrete values are committed on this thread,
// and once the database is gone nothing reaches its points any more.
TEST_F(AlarmRunTimeConcurrency, ValuesFromTwoThreadsWhileWindowsComeAndGo)
{
    TestProject project;
    TAlarmingSetup setup;
    ProjectSetup setupGuard(setup);
    TMainFrameQueue frame;
    testing_support::PlayWindow runtime;
    TAlarmDataBase windows;
    PublishedWindows windowsGuard(windows);
    TWatchedOutlet outlet;
    auto points = std::make_unique<TAlarmPointDataBase>();
    points->SetValueOutlet(outlet);
    SetAlarmPointDataBase(points.get());
    std::vector<TAlarmPoint*> held;
    for (int i = 0; i < PointCount; ++i) {
        auto* point = new TAlarmPoint(0);
        point->SetWideName((L"Point " + std::to_wstring(i)).c_str());
        point->Settings.IntLimits = {90, 80, 20, 10};
        if (i % 2 != 0) {
            point->SetType(TAlarmPointState::DiscreteType);
            point->Settings.AlarmWhen = 1;
        }
        points->AddAlarmPoint(point);
        held.push_back(point);
    }

    std::atomic<int> running = 2;
    const auto deliver = [&](int first) {
        for (int i = 0; i < ValuesPerThread; ++i) {
            const int id = (first + i) % PointCount + 1;
            points->QueueTagValue(nullptr, -1, 0.0F, i, 1, id);
            const TInt64Value value(0, std::uint32_t(i % 2));
            points->OnInt64Value(&value, id, -1, nullptr);
        }
        --running;
    };
    std::thread one(deliver, 0);
    std::thread two(deliver, 7);

    int round = 0;
    while (running > 0 || round < 20) {
        auto alarm = std::make_unique<TAlarm>(&Owner, 10, 10, 250, 200, 1);
        windows.AddAlarmWindow(alarm.get());
        for (int i = round % 3; i < PointCount; i += 3)
            alarm->AddAlarmPoint(held[std::size_t(i)]);
        alarm->LinkAlarmPoints();
        alarm->PrepareRuntime(&runtime);
        // The value points commit here; the discrete ones through the
        // frame.
        for (int i = 0; i < PointCount; i += 2) {
            TAlarmPoint* point = held[std::size_t(i)];
            point->Runtime.NewState =
                (round % 2 != 0) ? TAlarmPointState::HiHiState : TAlarmPointState::NormalState;
            point->CommitValue(round % 2 != 0 ? 95 : 50, 0.0F, 1);
        }
        Deliver(frame);
        alarm->UnlinkAlarmPoints();
        windows.RemoveAlarmWindow(alarm.get());
        alarm.reset();
        Deliver(frame);
        ++round;
    }
    one.join();
    two.join();
    Deliver(frame);
    EXPECT_FALSE(outlet.DiscreteValues().empty());
    const bool committed = std::any_of(held.begin(), held.end(), [](const TAlarmPoint* point) {
        return point->GetType() == TAlarmPointState::DiscreteType
            && point->Runtime.CurrentState != 0;
    });
    EXPECT_TRUE(committed);

    points.reset();
    outlet.PointsGone = true;
    Deliver(frame);
    EXPECT_FALSE(outlet.TouchedAfterPointsGone);
    EXPECT_EQ(GetAlarmPointDataBase(), nullptr);
}

} // namespace alarm_run_time_concurrency_test
