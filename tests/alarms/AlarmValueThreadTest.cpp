#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmValueThread.h"
#include "foundation/system/UiHandOff.h"
#include "tags/Quelan200Tag.h"

#include "RecordingOutlet.h"
#include "support/AlarmPointTesting.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

using testing_support::AddWithItsId;

namespace {

// A point that tells the outlet when it is deleted.
class TWatchedPoint : public TAlarmPoint {
  public:
    TWatchedPoint(int id, TRecordingOutlet& outlet) : TAlarmPoint(id), Outlet(outlet) {}
    ~TWatchedPoint() override
    {
        Outlet.PointsGone = true;
        if (Outlet.ValueThread != nullptr
            && WaitForSingleObject(Outlet.ValueThread, 0) != WAIT_OBJECT_0)
            Outlet.PointWentWhileThreadRan = true;
    }

  private:
    TRecordingOutlet& Outlet;
};

// Polls (at most 10 s) until the condition holds.
bool Eventually(const std::function<bool()>& condition)
{
    for (int i = 0; i < 1000; ++i) {
        if (condition())
            return true;
        Sleep(10);
    }
    return condition();
}

} // namespace

// Three values queued A, B, C are handled in that order, one a pass; the
// first, queued while the thread starts, is not lost.
TEST(AlarmValueThread, HandlesQueuedValuesInOrderOneAPass)
{
    TRecordingOutlet outlet;
    {
        TAlarmPointDataBase database;
        database.SetValueOutlet(outlet);
        for (int id : {11, 12, 13})
            AddWithItsId(database, new TAlarmPoint(id));
        for (int id : {11, 12, 13})
            database.QueueTagValue(nullptr, -1, 0.0F, id, 1, id);
        ASSERT_TRUE(Eventually([&] { return outlet.RepaintCount() == 3; }));
        const std::vector<TRecordingOutlet::TPosted> posted = outlet.PostedValues();
        ASSERT_EQ(posted.size(), 3u);
        for (std::size_t i = 0; i < posted.size(); ++i) {
            EXPECT_EQ(posted[i].Message.PointId, 11 + int(i));
            EXPECT_EQ(posted[i].Message.NoSource, 1);
            if (i > 0) {
                EXPECT_GT(posted[i].Pass, posted[i - 1].Pass);
            }
        }
    }
}

// A value for an id no point has starts no thread.
TEST(AlarmValueThread, DropsAValueForAnUnknownPoint)
{
    TRecordingOutlet outlet;
    TAlarmPointDataBase database;
    database.SetValueOutlet(outlet);
    AddWithItsId(database, new TAlarmPoint(1));
    database.QueueTagValue(nullptr, -1, 0.0F, 5, 1, 2);
    EXPECT_EQ(database.GetValueThread(), nullptr);
}

// Once stopped the thread takes no more values and signals its end after
// its pause.
TEST(AlarmValueThread, DropsValuesAfterStopAndSignalsAfterItsPause)
{
    TRecordingOutlet outlet;
    TAlarmPoint point(4);
    TAlarmPDBDataDequeThread thread(outlet);
    ASSERT_NE(thread.Start(), nullptr);
    const DWORD stoppedAt = GetTickCount();
    thread.RequestStop();
    thread.Enqueue({nullptr, -1, 0.0F, 1, 1, &point});
    ASSERT_EQ(WaitForSingleObject(thread.AlarmThreadDoneEvent(), 10000), WAIT_OBJECT_0);
    // Tick counts step by about 16 ms.
    EXPECT_GE(GetTickCount() - stoppedAt, TAlarmPDBDataDequeThread::StopPauseMs - 20);
    EXPECT_TRUE(outlet.PostedValues().empty());
    EXPECT_EQ(outlet.RepaintCount(), 0u);
}

// Destroying the database just after a value was queued stops the thread
// before the points go, without running into the wait's bound.
TEST(AlarmValueThread, DatabaseEndsItsThreadBeforeItsPoints)
{
    TRecordingOutlet outlet;
    auto database = std::make_unique<TAlarmPointDataBase>();
    database->SetValueOutlet(outlet);
    AddWithItsId(*database, new TWatchedPoint(9, outlet));
    for (int i = 0; i < 5; ++i)
        database->QueueTagValue(nullptr, -1, 0.0F, i, 1, 9);
    ASSERT_NE(database->GetValueThread(), nullptr);
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), database->GetValueThread()->GetHandle(),
                                GetCurrentProcess(), &outlet.ValueThread, SYNCHRONIZE, FALSE, 0));
    const DWORD start = GetTickCount();
    database.reset();
    const DWORD took = GetTickCount() - start;
    CloseHandle(outlet.ValueThread);
    EXPECT_FALSE(outlet.PointWentWhileThreadRan);
    EXPECT_TRUE(outlet.PointsGone);
    EXPECT_FALSE(outlet.TouchedAfterPointsGone);
    EXPECT_LT(took, TAlarmPointDataBase::ValueThreadStopWaitMs);
}

// The waiting messages are handled every tenth pass only while the
// message-box option is on.
TEST(AlarmValueThread, PumpsMessagesOnlyWithTheMessageBoxOption)
{
    for (bool optionOn : {false, true}) {
        TRecordingOutlet outlet;
        outlet.OptionOn = optionOn;
        TAlarmPDBDataDequeThread thread(outlet);
        const int firstPass = TAlarmPDBDataDequeThread::PassCount();
        ASSERT_NE(thread.Start(), nullptr);
        ASSERT_TRUE(
            Eventually([&] { return TAlarmPDBDataDequeThread::PassCount() >= firstPass + 25; }));
        thread.RequestStop();
        ASSERT_EQ(WaitForSingleObject(thread.AlarmThreadDoneEvent(), 10000), WAIT_OBJECT_0);
        if (optionOn)
            EXPECT_GE(outlet.Pumps, 2) << "option on";
        else
            EXPECT_EQ(outlet.Pumps, 0) << "option off";
    }
}

// A value from the HiHi limit tag marks HiHi as reported; it reaches the
// main window only while HiHi is enabled and its tag configured.
TEST(AlarmValueThread, MarksTheReportingLimitTag)
{
    struct TCase {
        int HiHiEnabled;
        bool Configured;
        bool Posted;
    };
    for (const TCase& c : {TCase{1, true, true}, TCase{0, true, false}, TCase{1, false, false}}) {
        TRecordingOutlet outlet;
        TAlarmPDBDataDequeThread thread(outlet);
        TAlarmPoint point(3);
        point.Settings.UseLimitTag[TAlarmPoint::HiHiLimit] = 1;
        point.Settings.LevelEnabled[TAlarmPoint::HiHiLevel] = c.HiHiEnabled;
        TQuelan200Tag& limitTag = point.GetLimitTag(TAlarmPoint::HiHiLimit);
        limitTag.objectId = 40;
        limitTag.elementIndex = 2;
        if (c.Configured) {
            limitTag.SetName("Limit");
            limitTag.engineId = 1;
            limitTag.SetItemType(1);
        }
        TQuelan200Tag source;
        source.objectId = 40;
        source.elementIndex = 2;
        thread.ProcessUpdate(point, {&source, 0, 0.0F, 7, 1, &point});
        EXPECT_EQ(point.Runtime.ReportedLimitMask.Load(), 1U << 3);
        const std::vector<TRecordingOutlet::TPosted> posted = outlet.PostedValues();
        ASSERT_EQ(posted.size(), c.Posted ? 1u : 0u) << c.HiHiEnabled << c.Configured;
        if (c.Posted) {
            EXPECT_EQ(posted[0].Message.PointId, 3);
            EXPECT_EQ(posted[0].Message.NoSource, 0);
        }
    }
}

// With no main window to take it, a posted record is freed at once: nothing
// stays handed off.
TEST(AlarmValueThread, FreesARecordThatCannotBePosted)
{
    auto message = std::make_unique<AlarmPointValueMessage>();
    const auto object = reinterpret_cast<LPARAM>(message.get());
    ProgramAlarmValueOutlet().PostValue(std::move(message));
    EXPECT_FALSE(TakeHandOff(WM_ALARM_POINT_NOTIFY_VALUE, object));
}

// The main window frees the value record it receives; a repaint request
// takes nothing.
TEST(AlarmValueThread, MainWindowFreesTheRecordItReceives)
{
    auto record = std::make_shared<AlarmPointValueMessage>();
    const std::weak_ptr<AlarmPointValueMessage> watched = record;
    const auto object = reinterpret_cast<LPARAM>(record.get());
    QueueHandOff(WM_ALARM_POINT_NOTIFY_VALUE, object, [record] {});
    record.reset();

    ReceiveAlarmPointValueMessage(AlarmPointRepaintRequest, object);
    EXPECT_FALSE(watched.expired());
    ReceiveAlarmPointValueMessage(AlarmPointValueRecord, object);
    EXPECT_TRUE(watched.expired());
}
