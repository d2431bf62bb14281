/*
 * Checks how an alarm point turns a delivered value into a state and what follows from that state.
 * The evaluation tests call EvaluateInt, EvaluateFloat or EvaluateDiscrete directly on a point
 * whose Settings and Runtime fields are set by hand. The RunTime tests go further: they put a
 * state into Runtime.NewState, let ReportValueToWindows commit it, and look at the logs,
 * notification writes and message dialogs that result. Those arrive through a process-wide event
 * sink and message maker, which the recording classes install on construction and take out on
 * destruction, so two such recorders must not overlap.
 */
#include "alarms/AlarmNotificationRequests.h"
#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmPointEvents.h"
#include "alarms/AlarmingSetup.h"

#include "dynattr/AlarmPointState.h"
#include "dynattr/DOValue.h"
#include "foundation/text/Value.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"

#include "MainFrameQueue.h"
#include "support/ScopedSingleton.h"
#include "support/TestProject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace testing_support;

// The helpers and tests of this file keep to its own namespace: the test
// programs compile their files in batches.
namespace alarm_point_evaluation_test {

using ProjectSetup =
    ScopedSingleton<TAlarmingSetup, GetProjectAlarmingSetup, SetProjectAlarmingSetup>;

// Short names for the tables below. The tables also use 0, both for a point that has no state yet
// and for an evaluation that gives no decision.
constexpr int HiHi = TAlarmPointState::HiHiState;
constexpr int Hi = TAlarmPointState::HiState;
constexpr int Normal = TAlarmPointState::NormalState;
constexpr int Lo = TAlarmPointState::LoState;
constexpr int LoLo = TAlarmPointState::LoLoState;
constexpr int InAlarm = TAlarmPointState::InAlarmState;

// A Current Value point with the limits HiHi, Hi, Lo, LoLo (integer and
// float alike) and the deadband.
std::unique_ptr<TAlarmPoint> ValuePoint(const std::array<int, 4>& limits, float deadband)
{
    auto point = std::make_unique<TAlarmPoint>(1);
    point->SetType(TAlarmPointState::ValueType);
    // The limit index runs HiHi 0, Hi 1, Lo 2, LoLo 3. Both arrays are filled so that one point
    // can be asked through EvaluateInt and through EvaluateFloat.
    for (int i = 0; i < 4; ++i) {
        point->Settings.IntLimits[i] = limits[i];
        point->Settings.FloatLimits[i] = static_cast<float>(limits[i]);
    }
    point->Settings.Deadband = deadband;
    return point;
}

// A discrete point that alarms on the value given: with alarmWhen 0 a zero alarms, with alarmWhen
// 1 everything but zero does.
std::unique_ptr<TAlarmPoint> DiscretePoint(int alarmWhen)
{
    auto point = std::make_unique<TAlarmPoint>(2);
    point->SetType(TAlarmPointState::DiscreteType);
    point->Settings.AlarmWhen = alarmWhen;
    return point;
}

// A tag that counts as configured: named, with an object, item type and
// engine.
void Configure(TQuelan200Tag& tag)
{
    // This name also heads the condition texts that DescribeEnableCondition is expected to build.
    tag.SetName("COND");
    tag.itemType = itInteger;
    tag.objectId = 3;
    tag.engineId = 1;
}

// Records every change the points hand on.
class RecordedEvents : public TAlarmPointEvents {
  public:
    // One logged change. The defaulted comparison takes the float exactly, which works here
    // because the expected floats are plain zeros.
    struct Logged {
        int State, SecondState, IntValue;
        float FloatValue;
        int IsInteger;
        bool operator==(const Logged&) const = default;
    };

    // The sink is one global pointer, so the object registers itself and must outlive every call a
    // point makes to it. Copying is deleted because the destructor of a copy would unregister the
    // sink while the first object is still in use.
    RecordedEvents() { SetAlarmPointEvents(this); }
    ~RecordedEvents() override { SetAlarmPointEvents(nullptr); }
    RecordedEvents(const RecordedEvents&) = delete;
    RecordedEvents& operator=(const RecordedEvents&) = delete;

    void LogAlarmEvent(TAlarmPoint&, int state, int secondState, int intValue, float floatValue,
                       int valueIsInteger) override
    {
        Logs.push_back({state, secondState, intValue, floatValue, valueIsInteger});
    }
    void WriteNotification(const TDynAttrNotification& notification,
                           const TNotificationValue& value) override
    {
        // Keeps the address of the notification, not a copy, so a test can tell by identity which
        // notification of the point wrote. The address means something only while that point
        // lives.
        Writes.push_back({&notification, value});
    }

    std::vector<Logged> Logs;
    std::vector<std::pair<const TDynAttrNotification*, TNotificationValue>> Writes;
};

// The message dialogs the points make, as the maker was asked for them, and
// what the points then did with each.
struct MadeMessage {
    int IntValue;
    float FloatValue;
    int IsInteger;
    int State;
    bool Opened = false;
    bool Detached = false;
    bool Closed = false;
    bool Deleted = false;
};

// Global because the maker is a plain function with no state of its own. The records outlive the
// dialogs, which lets a test still read Deleted after a dialog is gone.
std::vector<MadeMessage> MadeMessages;

class RecordedMessage : public TAlarmPointMessage {
  public:
    // The dialog holds an index and not a pointer, since the vector may move its elements when
    // another message is added. Clearing MadeMessages while a dialog lives would leave its index
    // pointing past the end, and the destructor writes through it.
    explicit RecordedMessage(std::size_t index) : Index(index) {}
    ~RecordedMessage() override { MadeMessages[Index].Deleted = true; }
    void Open() override { MadeMessages[Index].Opened = true; }
    void CloseMessage() override { MadeMessages[Index].Closed = true; }
    void DetachPoint() override { MadeMessages[Index].Detached = true; }

  private:
    std::size_t Index;
};

std::unique_ptr<TAlarmPointMessage> MakeRecordedMessage(TAlarmPoint&, int intValue,
                                                        float floatValue, int isInteger, int state)
{
    // The four arguments fill the first members and the flags keep their default of false. The
    // record goes in first, so its index is the new size less one.
    MadeMessages.push_back({intValue, floatValue, isInteger, state});
    return std::make_unique<RecordedMessage>(MadeMessages.size() - 1);
}

// Installs the recording maker while it lives.
class RecordedMessageMaker {
  public:
    RecordedMessageMaker()
    {
        // Drops the records an earlier test left behind, so that each test counts its messages
        // from zero.
        MadeMessages.clear();
        SetAlarmPointMessageMaker(&MakeRecordedMessage);
    }
    ~RecordedMessageMaker() { SetAlarmPointMessageMaker(nullptr); }
    RecordedMessageMaker(const RecordedMessageMaker&) = delete;
    RecordedMessageMaker& operator=(const RecordedMessageMaker&) = delete;
};

// An open project with its alarming setup and a recording sink.
class RunTime : public testing::Test {
  protected:
    // Members are built in this order and destroyed in reverse. Setup therefore exists before the
    // guard that refers to it and is still there when the guard goes, and the maker is taken out
    // before the event sink.
    TestProject Project;
    TAlarmingSetup Setup;
    ProjectSetup SetupGuard{Setup};
    RecordedEvents Events;
    RecordedMessageMaker Messages;
};

// CurrentState is the state the point is in before Value arrives; it decides which limit the
// deadband widens.
struct LevelCase {
    int CurrentState;
    int Value;
    int Expected;
};

// HiHi 100, Hi 90, Lo 20, LoLo 10; deadband 5 for the upper levels, 2 for
// the lower: the deadband widens only the level the point is in.
TEST(AlarmPointEvaluation, LevelsEnterAtTheLimitAndLeaveBeyondTheDeadband)
{
    // In HiHi the point stays down to 100 - 5 = 95 and drops to Hi at 94. The same 96 that keeps
    // HiHi gives only Hi to a point with no state. In Hi the edge is 90 - 5 = 85, so 86 stays and
    // 84 is Normal.
    const LevelCase upper[] = {
        {0, 100, HiHi}, {0, 96, Hi}, {0, 99, Hi},     {1, 96, HiHi},   {1, 95, HiHi},
        {1, 94, Hi},    {2, 86, Hi}, {2, 84, Normal}, {0, 89, Normal}, {3, 50, Normal},
    };
    // For the lower levels the deadband is added: LoLo holds up to 10 + 2 = 12 and 13 is Lo, while
    // Lo holds up to 22 and 23 is Normal. A point without a state gets no widening, so 21 is
    // already Normal.
    const LevelCase lower[] = {
        {5, 12, LoLo}, {5, 13, Lo},     {0, 11, Lo},     {0, 10, LoLo},
        {4, 22, Lo},   {4, 23, Normal}, {0, 21, Normal},
    };
    // CurrentState is set once and then both evaluations are asked, so the integer and the float
    // path must agree on the same starting state and the same number.
    const auto check = [](const LevelCase& c, float deadband) {
        auto point = ValuePoint({100, 90, 20, 10}, deadband);
        point->Runtime.CurrentState = c.CurrentState;
        EXPECT_EQ(point->EvaluateInt(c.Value), c.Expected)
            << "state " << c.CurrentState << " int " << c.Value;
        EXPECT_EQ(point->EvaluateFloat(static_cast<float>(c.Value)), c.Expected)
            << "state " << c.CurrentState << " float " << c.Value;
    };
    for (const LevelCase& c : upper)
        check(c, 5.0F);
    for (const LevelCase& c : lower)
        check(c, 2.0F);
}

TEST(AlarmPointEvaluation, DisabledLevelsAreSkippedAndNoValueGivesNoDecision)
{
    auto point = ValuePoint({100, 90, 20, 10}, 0.0F);
    // With HiHi off, 150 falls through to the next level it reaches, which is Hi.
    point->Settings.LevelEnabled[TAlarmPoint::HiHiLevel] = 0;
    EXPECT_EQ(point->EvaluateInt(150), Hi);
    // With Lo off, 15 is past the Lo limit of 20 but not at the LoLo limit of 10, so it is Normal;
    // 5 still reaches LoLo.
    point->Settings.LevelEnabled[TAlarmPoint::LoLevel] = 0;
    EXPECT_EQ(point->EvaluateInt(15), Normal);
    EXPECT_EQ(point->EvaluateInt(5), LoLo);
    // The largest integer, and 2147483648.0 on the float side, mark a value that is not there.
    // They must give 0 and not HiHi or Hi, although they lie above every limit.
    EXPECT_EQ(point->EvaluateInt(2147483647), 0);
    EXPECT_EQ(point->EvaluateFloat(2147483648.0F), 0);
    // Not a value point.
    auto controller = ValuePoint({100, 90, 20, 10}, 0.0F);
    controller->SetType(TAlarmPointState::ControllerType);
    EXPECT_EQ(controller->EvaluateInt(150), 0);
    EXPECT_EQ(controller->EvaluateFloat(150.0F), 0);
}

TEST(AlarmPointEvaluation, AnExpectedLimitTagThatHasNotReportedSilencesThePoint)
{
    auto point = ValuePoint({100, 90, 20, 10}, 0.0F);
    point->Settings.UseLimitTag[TAlarmPoint::HiHiLimit] = 1;
    // Bit 3 is the HiHi limit tag: the level number counts down from 3 for HiHi to 0 for LoLo, so
    // 0x08 is 1 << 3.
    point->Runtime.ExpectedLimitMask = 0x08;
    // With constant limits these would give Hi, HiHi, LoLo and Normal. One expected tag that is
    // still silent holds back the whole point, not just its HiHi level.
    for (int value : {95, 150, 0, 50})
        EXPECT_EQ(point->EvaluateInt(value), 0) << value;
    point->MarkLimitTagReported(3);
    // Reported but holding no number: still no decision.
    EXPECT_EQ(point->EvaluateInt(95), 0);
    EXPECT_EQ(TAlarmPoint::GetLimitTagInt(point->GetLimitTag(TAlarmPoint::HiHiLimit), 3),
              2147483647);
    // The HiHi limit tag's value lies in the slot of level 3.
    point->GetLimitTag(TAlarmPoint::HiHiLimit).GetHolder(0).GetValue()->SetFloat(120.7F);
    // The integer reading cuts the fraction: 120.7 becomes 120, where rounding would give 121.
    // That is why 120 is already HiHi as an integer, while the float path compares with 120.7 and
    // leaves 120.5 at Hi.
    EXPECT_EQ(TAlarmPoint::GetLimitTagInt(point->GetLimitTag(TAlarmPoint::HiHiLimit), 3), 120);
    EXPECT_EQ(point->EvaluateInt(119), Hi);
    EXPECT_EQ(point->EvaluateInt(120), HiHi);
    EXPECT_EQ(point->EvaluateFloat(120.5F), Hi);
    EXPECT_EQ(point->EvaluateFloat(120.75F), HiHi);
}

TEST(AlarmPointEvaluation, AFalseConditionGivesNormalOnceThePointHasAState)
{
    auto point = ValuePoint({100, 90, 20, 10}, 0.0F);
    point->Settings.AlwaysEnabled = 0;
    point->Settings.ConditionOperator = TAlarmPoint::GreaterThan;
    point->Settings.ConditionValue = 5.0F;
    // Without a configured condition tag the condition never blocks.
    point->Runtime.CurrentState = Hi;
    EXPECT_TRUE(point->IsEnableConditionMet());
    Configure(point->ConditionTag);
    // Nothing held yet: blocked.
    EXPECT_FALSE(point->IsEnableConditionMet());
    // 3 is not greater than 5, so the condition fails. A point that has a state then goes to
    // Normal, though 95 alone would be Hi.
    point->ConditionValue.GetValue()->SetInteger(3);
    EXPECT_FALSE(point->IsEnableConditionMet());
    EXPECT_EQ(point->EvaluateInt(95), Normal);
    EXPECT_EQ(point->EvaluateFloat(95.0F), Normal);
    // Without a state the false condition is passed over and the value decides, so the first
    // evaluation of a point can still give Hi.
    point->Runtime.CurrentState = 0;
    EXPECT_EQ(point->EvaluateInt(95), Hi);
    point->Runtime.CurrentState = Hi;
    point->ConditionValue.GetValue()->SetInteger(6);
    EXPECT_TRUE(point->IsEnableConditionMet());
    EXPECT_EQ(point->EvaluateInt(95), Hi);
}

TEST(AlarmPointEvaluation, ConditionOperatorsCompareTheHeldValue)
{
    // Held is what the condition tag last delivered. The comparing operators set it against the
    // condition value 5; IsOn and IsOff look only at whether it is 1 or 0.
    struct Case {
        int Operator;
        int Held;
        bool Met;
    };
    const Case cases[] = {
        {TAlarmPoint::GreaterThan, 6, true},
        {TAlarmPoint::GreaterThan, 5, false},
        {TAlarmPoint::EqualTo, 5, true},
        {TAlarmPoint::EqualTo, 4, false},
        {TAlarmPoint::LessThan, 4, true},
        {TAlarmPoint::LessThan, 5, false},
        {TAlarmPoint::GreaterOrEqual, 5, true},
        {TAlarmPoint::GreaterOrEqual, 4, false},
        {TAlarmPoint::LessOrEqual, 5, true},
        {TAlarmPoint::LessOrEqual, 6, false},
        {TAlarmPoint::IsOn, 1, true},
        {TAlarmPoint::IsOn, 0, false},
        {TAlarmPoint::IsOff, 0, true},
        {TAlarmPoint::IsOff, 1, false},
        {99, 0, true},
    };
    for (const Case& c : cases) {
        auto point = ValuePoint({100, 90, 20, 10}, 0.0F);
        point->Settings.AlwaysEnabled = 0;
        // Needed for the false cases: a condition whose tag is not configured never blocks, so
        // they would all come out as met. The last row shows that an operator outside the known
        // ones does not block either.
        Configure(point->ConditionTag);
        point->Settings.ConditionOperator = c.Operator;
        point->Settings.ConditionValue = 5.0F;
        point->ConditionValue.GetValue()->SetInteger(c.Held);
        EXPECT_EQ(point->IsEnableConditionMet(), c.Met) << c.Operator << " " << c.Held;
    }
}

TEST(AlarmPointEvaluation, DiscretePointsAlarmOnTheirAlarmWhenValue)
{
    struct Case {
        int AlarmWhen;
        std::int64_t Value;
        int Expected;
    };
    const Case cases[] = {
        {0, 0, InAlarm},
        {0, 1, Normal},
        {1, 1, InAlarm},
        {1, 0, Normal},
        // Only the high half set: not zero.
        {1, std::int64_t{1} << 32, InAlarm},
        {0, std::int64_t{1} << 32, Normal},
    };
    for (const Case& c : cases) {
        auto point = DiscretePoint(c.AlarmWhen);
        EXPECT_EQ(point->EvaluateDiscrete(c.Value), c.Expected) << c.AlarmWhen << " " << c.Value;
        // EvaluateInt takes only an int, and 1 << 32 would lose its set bit in the cast and arrive
        // as 0. The 64-bit rows are therefore left to EvaluateDiscrete.
        if (c.Value == 0 || c.Value == 1) {
            EXPECT_EQ(point->EvaluateInt(static_cast<int>(c.Value)), c.Expected);
        }
    }
    // A value point has no discrete reading, so it gives no decision.
    EXPECT_EQ(ValuePoint({100, 90, 20, 10}, 0.0F)->EvaluateDiscrete(1), 0);
}

TEST(AlarmPointEvaluation, PersistenceLetsTheStateThroughOnThe21stPass)
{
    auto point = ValuePoint({100, 90, 20, 10}, 0.0F);
    // The time is kept per state. 1000 comes to 20 passes held back, and the next one lets HiHi
    // through.
    point->SetPersistenceTime(1000, HiHi);
    point->Runtime.NewState = HiHi;
    for (int pass = 1; pass <= 20; ++pass) {
        EXPECT_FALSE(point->ApplyPersistence()) << pass;
        EXPECT_FALSE(point->IsStateCommitted()) << pass;
    }
    EXPECT_TRUE(point->ApplyPersistence());
    EXPECT_TRUE(point->IsStateCommitted());
    // Once the state is through, nothing is pending and the counter is back at its starting value,
    // which is 1 and not 0.
    EXPECT_EQ(point->Runtime.PendingState, 0);
    EXPECT_EQ(point->Runtime.PersistenceCounter, 1);

    // A re-alarm time alone lets the state through on the second call.
    point->SetReAlarmTime(120, Hi);
    point->Runtime.NewState = Hi;
    EXPECT_FALSE(point->ApplyPersistence());
    EXPECT_TRUE(point->ApplyPersistence());

    // Neither time: current at once.
    point->Runtime.NewState = Normal;
    // False here does not mean the state is held back. With no time set the state becomes current
    // inside the call, so a caller has to ask IsStateCommitted to tell the two apart.
    EXPECT_FALSE(point->ApplyPersistence());
    EXPECT_EQ(point->Runtime.CurrentState, Normal);
    EXPECT_TRUE(point->IsStateCommitted());
}

TEST(AlarmPointEvaluation, ReAlarmIsDueOnEveryCallOnceItsTimeHasPassed)
{
    auto point = ValuePoint({100, 90, 20, 10}, 0.0F);
    point->SetReAlarmTime(120, HiHi);
    // 120 comes to two ticks: the first call below is not due yet, the second is.
    EXPECT_EQ(point->GetReAlarmTicks(HiHi), 2U);
    point->Runtime.CurrentState = HiHi;
    point->Runtime.FirstRowFlag = 1;
    point->Runtime.SecondRowFlag = 1;
    EXPECT_FALSE(point->IsReAlarmDue());
    EXPECT_EQ(point->Runtime.FirstRowFlag, 1);
    // The counter is not set back when the re-alarm falls due, so further calls keep answering
    // true. A due call also clears both row flags, which the earlier call left alone.
    for (int call = 0; call < 3; ++call)
        EXPECT_TRUE(point->IsReAlarmDue()) << call;
    EXPECT_EQ(point->Runtime.FirstRowFlag, 0);
    EXPECT_EQ(point->Runtime.SecondRowFlag, 0);
    // A state without re-alarm time sets the counter back.
    point->Runtime.CurrentState = Normal;
    EXPECT_FALSE(point->IsReAlarmDue());
    EXPECT_EQ(point->Runtime.ReAlarmCounter, 1);
}

TEST(AlarmPointEvaluation, EntryValuesAreKeptOnceUntilReset)
{
    auto point = DiscretePoint(1);
    // Only the high half is set, yet the snapshot below is 1: the value is reduced to zero or not
    // zero before it is kept. The second call, with 0, comes too late to change it.
    point->NoteDiscreteAlarmEntry(std::int64_t{1} << 32, InAlarm);
    point->NoteDiscreteAlarmEntry(0, InAlarm);
    EXPECT_EQ(point->Runtime.IntSnapshots[InAlarm], 1);
    // The third argument says which value counts. Here it is the float, and the integer snapshot
    // is cut from it: 42.9 gives 42. The 7 that follows is ignored because HiHi already has its
    // entry value.
    point->RecordStateValue(0, 42.9F, 0, HiHi);
    point->RecordStateValue(7, 0.0F, 1, HiHi);
    EXPECT_EQ(point->Runtime.IntSnapshots[HiHi], 42);
    EXPECT_FLOAT_EQ(point->Runtime.FloatSnapshots[HiHi], 42.9F);
    // Normal is no alarm, so no entry value is kept for it.
    point->RecordStateValue(7, 0.0F, 1, Normal);
    EXPECT_EQ(point->Runtime.Recorded[Normal], 0);
    point->Runtime.Acknowledged = 1;
    // Clears the records and snapshots of the states but leaves the acknowledgement, which has a
    // life of its own.
    point->ResetStateRecords();
    EXPECT_EQ(point->Runtime.Recorded[HiHi], 0);
    EXPECT_EQ(point->Runtime.IntSnapshots[InAlarm], 0);
    EXPECT_EQ(point->Runtime.Acknowledged, 1);
}

TEST(AlarmPointEvaluation, DeadbandFilterKeepsSmallMoves)
{
    auto point = ValuePoint({100, 90, 20, 10}, 3.0F);
    // Each pair is the value given and the value left, with a deadband of 3. A move is measured
    // from the last value let through: 52 is 2 from 50 and becomes 50, 47 is 3 away and passes, 49
    // is then 2 from 47 and becomes 47.
    const int ints[][2] = {{50, 50}, {52, 50}, {47, 47}, {49, 47}, {51, 51}};
    for (const auto& step : ints) {
        int value = step[0];
        float unused = 0.0F;
        point->ApplyDeadband(&value, &unused, 1);
        EXPECT_EQ(value, step[1]) << step[0];
    }
    // Again measured from the kept value: 7.5 is held at 5.0, and 8.0 passes because it is 3 from
    // 5.0, though only 0.5 from the 7.5 before it.
    const float floats[][2] = {{5.0F, 5.0F}, {7.5F, 5.0F}, {8.0F, 8.0F}};
    for (const auto& step : floats) {
        int unused = 0;
        float value = step[0];
        point->ApplyDeadband(&unused, &value, 0);
        EXPECT_FLOAT_EQ(value, step[1]) << step[0];
    }
}

// The commit logs the delivered value, not the state: a point that alarms
// when Off logs and keeps 0 for its alarm.
TEST_F(RunTime, CommitLogsTheDeliveredDiscreteValue)
{
    struct Case {
        int AlarmWhen;
        std::int64_t Value;
        int Logged;
    };
    // The first row is an alarm that logs 0, the second a Normal that logs 1. A value with only
    // its high half set is logged as 1, since the log takes an int.
    const Case cases[] = {
        {0, 0, 0}, {0, 1, 1}, {1, 1, 1}, {1, std::int64_t{1} << 32, 1}, {1, 0, 0}};
    for (const Case& c : cases) {
        Events.Logs.clear();
        auto point = DiscretePoint(c.AlarmWhen);
        // Two windows are attached, but the commit is logged once and not once for each window.
        point->AddAlarmWindowId(4);
        point->AddAlarmWindowId(9);
        point->Runtime.Acknowledged = 1;
        point->Runtime.NewState = point->EvaluateDiscrete(c.Value);
        point->ReportValueToWindows(c.Value);
        const int state = point->Runtime.NewState;
        ASSERT_EQ(Events.Logs.size(), 1U);
        EXPECT_EQ(Events.Logs[0], (RecordedEvents::Logged{state, state, c.Logged, 0.0F, 1}));
        EXPECT_EQ(point->Runtime.CurrentState, state);
        // A new state has to be acknowledged afresh, so the commit clears the flag set above.
        EXPECT_EQ(point->Runtime.Acknowledged, 0);
        EXPECT_EQ(point->Runtime.NotifyInt, c.Logged);
    }
}

TEST_F(RunTime, CommitWithoutChangeOrWhilePersistenceCountsLogsNothing)
{
    auto point = DiscretePoint(1);
    point->Runtime.CurrentState = InAlarm;
    point->Runtime.NewState = InAlarm;
    point->ReportValueToWindows(1);
    EXPECT_TRUE(Events.Logs.empty());

    point->SetPersistenceTime(1000, InAlarm);
    // The counter rests at 1 when nothing is being counted, so 4 stands for a count under way.
    // Normal has no time of its own here and becomes current at once, but without a log.
    point->Runtime.PersistenceCounter = 4;
    point->Runtime.NewState = Normal;
    point->ReportValueToWindows(0);
    EXPECT_TRUE(Events.Logs.empty());
    EXPECT_EQ(point->Runtime.CurrentState, Normal);
}

TEST_F(RunTime, InAlarmOpensItsMessageDialogAndAcknowledgeClosesIt)
{
    Setup.Options.MessageBoxForAlarms = 1;
    auto point = DiscretePoint(1);
    point->Runtime.NewState = InAlarm;
    point->ReportValueToWindows(1);
    ASSERT_EQ(MadeMessages.size(), 1u);
    // A reference into the vector holds only until the vector grows, so this relies on the second
    // report below making no further message.
    const MadeMessage& made = MadeMessages[0];
    EXPECT_EQ(made.IntValue, 1);
    EXPECT_EQ(made.FloatValue, 0.0F);
    EXPECT_EQ(made.IsInteger, 1);
    EXPECT_EQ(made.State, InAlarm);
    EXPECT_TRUE(made.Opened);
    ASSERT_NE(point->MessageDialogs[InAlarm], nullptr);
    // A second entry while the dialog is open makes no other.
    point->Runtime.CurrentState = Normal;
    // NewState is still InAlarm, so with CurrentState put back to Normal this commit counts as a
    // fresh entry. Without that the point would see no change and the open dialog would not be put
    // to the test.
    point->ReportValueToWindows(1);
    EXPECT_EQ(MadeMessages.size(), 1u);
    point->Acknowledge(InAlarm);
    EXPECT_EQ(point->MessageDialogs[InAlarm], nullptr);
    EXPECT_TRUE(made.Detached && made.Closed && made.Deleted);
}

// Whatever ends the point, its dialogs are detached before they are closed
// and deleted, so none refers to the point once it is gone.
TEST_F(RunTime, ThePointDetachesClosesAndDeletesItsDialogsWhenItGoes)
{
    Setup.Options.MessageBoxForAlarms = 1;
    // End is what finishes the dialogs. Deleting leaves the pointer empty, while a run time reset
    // keeps the point, whose slot must then be empty.
    const struct {
        const char* What;
        void (*End)(std::unique_ptr<TAlarmPoint>& point);
    } cases[] = {
        {"deleted", [](std::unique_ptr<TAlarmPoint>& point) { point.reset(); }},
        {"run time reset", [](std::unique_ptr<TAlarmPoint>& point) { point->ResetRuntime(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // No dialog is alive at this moment: the point of the previous round, and its dialogs with
        // it, went at the end of that round. The order matters because a dialog writes to its
        // record when it is deleted.
        MadeMessages.clear();
        auto point = DiscretePoint(1);
        point->Runtime.NewState = InAlarm;
        point->ReportValueToWindows(1);
        ASSERT_EQ(MadeMessages.size(), 1u);
        c.End(point);
        EXPECT_TRUE(MadeMessages[0].Detached);
        EXPECT_TRUE(MadeMessages[0].Closed);
        EXPECT_TRUE(MadeMessages[0].Deleted);
        if (point != nullptr) {
            EXPECT_EQ(point->MessageDialogs[InAlarm], nullptr);
        }
    }
}

// The slot is given up only by the dialog it holds, and only for an alarm
// state; a dialog that goes by itself leaves no dangling slot.
TEST_F(RunTime, ADialogGivesUpOnlyItsOwnSlot)
{
    auto point = DiscretePoint(1);
    MadeMessages.clear();
    point->MessageDialogs[InAlarm] = MakeRecordedMessage(*point, 1, 0.0F, 1, InAlarm);
    point->MessageDialogs[Normal] = MakeRecordedMessage(*point, 1, 0.0F, 1, Normal);
    TAlarmPointMessage* inAlarm = point->MessageDialogs[InAlarm].get();
    TAlarmPointMessage* normal = point->MessageDialogs[Normal].get();

    // Neither call may change anything: in the first the slot holds another dialog, in the second
    // the dialog is in its own slot but Normal is not an alarm state.
    point->ForgetMessageDialog(normal, InAlarm);
    point->ForgetMessageDialog(normal, Normal);
    EXPECT_EQ(point->MessageDialogs[InAlarm].get(), inAlarm);
    EXPECT_EQ(point->MessageDialogs[Normal].get(), normal);

    // The slot lets go of the dialog without deleting it, so ownership passes to the caller, which
    // is why the test deletes it by hand.
    point->ForgetMessageDialog(inAlarm, InAlarm);
    EXPECT_EQ(point->MessageDialogs[InAlarm], nullptr);
    EXPECT_FALSE(MadeMessages[0].Deleted);
    delete inAlarm;
}

TEST_F(RunTime, AcknowledgeLogsOncePerUnacknowledgedState)
{
    // Acknowledge is called twice in each case and Logs is the total. MarkBetween sets the state's
    // acknowledged flag between the calls, which stops the second log; for Hi the first call alone
    // does not.
    struct Case {
        int State;
        bool MarkBetween;
        bool Silenced;
        std::size_t Logs;
    };
    const Case cases[] = {
        {0, false, false, 1},
        {Hi, false, false, 2},
        {Hi, true, false, 1},
        {Hi, false, true, 0},
    };
    for (const Case& c : cases) {
        Events.Logs.clear();
        auto point = ValuePoint({100, 90, 20, 10}, 0.0F);
        point->AddAlarmWindowId(3);
        point->SetSilenced(c.Silenced ? 1 : 0);
        point->Acknowledge(c.State);
        if (c.MarkBetween)
            point->Runtime.StateAcknowledged[c.State] = 1;
        point->Acknowledge(c.State);
        EXPECT_EQ(Events.Logs.size(), c.Logs) << c.State;
        // An acknowledgement is logged with 6 as State and the acknowledged state as SecondState,
        // and it carries no value.
        for (const auto& logged : Events.Logs)
            EXPECT_EQ(logged, (RecordedEvents::Logged{6, c.State, 0, 0.0F, 0}));
        EXPECT_EQ(point->Runtime.Acknowledged, c.Silenced ? 0 : 1);
    }
}

// Un-silencing posts the alarm notification's request to the main frame;
// the project's database hands it back to its point, which writes it.
TEST_F(RunTime, SilenceLogsAndUnsilenceAsksForTheAlarmNotification)
{
    TMainFrameQueue frame;
    TAlarmPointDataBase points;
    // Declared after the database it publishes, so it is destroyed first and the database is never
    // gone while still published.
    ScopedSingleton<TAlarmPointDataBase, GetAlarmPointDataBase, SetAlarmPointDataBase> published(
        points);
    // Released because the database takes the point over.
    auto* point = ValuePoint({100, 90, 20, 10}, 0.0F).release();
    points.AddAlarmPoint(point);
    point->AlarmNotification.Enable();
    point->Runtime.CurrentState = HiHi;
    // The value kept by the last commit. The request is built from it, as un-silencing brings no
    // value of its own.
    point->Runtime.NotifyInt = 130;
    point->Silence(HiHi, true);
    EXPECT_EQ(point->IsSilenced(), 1);
    EXPECT_EQ(point->Runtime.SilencedState, HiHi);
    EXPECT_TRUE(frame.Take(WM_ALARM_NOTIFICATION_REQUEST).empty());
    point->Silence(HiHi, false);
    EXPECT_EQ(point->IsSilenced(), 0);
    // Silencing logs 16 with the state beside it; un-silencing logs the state itself in both
    // places.
    EXPECT_EQ(
        Events.Logs,
        (std::vector<RecordedEvents::Logged>{{16, HiHi, 0, 0.0F, 0}, {HiHi, HiHi, 0, 0.0F, 0}}));
    const std::vector<MSG> posted = frame.Take(WM_ALARM_NOTIFICATION_REQUEST);
    ASSERT_EQ(posted.size(), 1U);
    // The message carries a pointer to the request in lParam. Up to here nothing has been written;
    // the write comes only when the frame's side receives the message.
    const auto* request = reinterpret_cast<const TNotificationRequest*>(posted[0].lParam);
    EXPECT_EQ(request->Point, point);
    EXPECT_EQ(request->Notification, &point->AlarmNotification);
    EXPECT_EQ(request->IntValue, 130);
    ReceiveNotificationRequestMessage(posted[0].lParam);
    ASSERT_EQ(Events.Writes.size(), 1U);
    EXPECT_EQ(Events.Writes[0].first, &point->AlarmNotification);
}

TEST(AlarmPointEvaluation, WithoutAProjectNothingIsLoggedButTheStateIsCommitted)
{
    // A sink is installed, so the empty log is due to the project that is not open. The state
    // still has to become current.
    RecordedEvents events;
    auto point = DiscretePoint(1);
    point->Runtime.NewState = InAlarm;
    point->ReportValueToWindows(1);
    point->Acknowledge(InAlarm);
    EXPECT_TRUE(events.Logs.empty());
    EXPECT_EQ(point->Runtime.CurrentState, InAlarm);
}

TEST(AlarmPointEvaluation, ValuesAreFormattedAsThePointShowsThem)
{
    auto discrete = DiscretePoint(0);
    auto value = ValuePoint({100, 90, 20, 10}, 0.0F);
    EXPECT_EQ(discrete->FormatIntValue(0), "FALSE");
    // For a discrete point every value but zero reads TRUE, negative ones too.
    EXPECT_EQ(discrete->FormatIntValue(-3), "TRUE");
    EXPECT_EQ(value->FormatIntValue(-3), "-3");
    EXPECT_EQ(value->FormatFloatValue(2.5F), "2.500000");
    value->Runtime.TagValueType = vtInteger;
    // An integer record fills the float snapshot as well. TagValueType picks which of the two
    // GetValue formats, so the same 97 shows as 97 or as 97.000000.
    value->RecordStateValue(97, 0.0F, 1, Hi);
    EXPECT_STREQ(value->GetValue(Hi), "97");
    value->Runtime.TagValueType = vtFloat;
    EXPECT_STREQ(value->GetValue(Hi), "97.000000");
}

TEST(AlarmPointEvaluation, EnableConditionIsDescribedByOperator)
{
    struct Case {
        int Operator;
        int ItemType;
        const char* Expected;
    };
    const Case cases[] = {
        {TAlarmPoint::GreaterThan, itInteger, "COND > 5"},
        {TAlarmPoint::LessOrEqual, itInteger, "COND <= 5"},
        {TAlarmPoint::IsOn, itInteger, "COND  = ON"},
        {TAlarmPoint::IsOff, itInteger, "COND  = OFF"},
        {42, itInteger, "COND ??"},
    };
    for (const Case& c : cases) {
        auto point = ValuePoint({100, 90, 20, 10}, 0.0F);
        Configure(point->ConditionTag);
        point->ConditionTag.itemType = c.ItemType;
        point->Settings.ConditionOperator = c.Operator;
        // Shown as 5 on an integer tag: the fraction is cut, where rounding would give 6.
        point->Settings.ConditionValue = 5.75F;
        std::string text;
        point->DescribeEnableCondition(text);
        EXPECT_EQ(text, c.Expected) << c.Operator;
    }
    auto unnamed = ValuePoint({100, 90, 20, 10}, 0.0F);
    std::string text = "kept";
    // Without a configured condition tag there is nothing to describe, and the caller's text must
    // stay as it was.
    unnamed->DescribeEnableCondition(text);
    EXPECT_EQ(text, "kept");
}

TEST(AlarmPointEvaluation, OnlyEnabledLevelsWithConfiguredLimitTagsAreExpected)
{
    auto point = ValuePoint({100, 90, 20, 10}, 0.0F);
    // A bit outside the four limit bits, set beforehand to show that subscribing adds to the mask
    // and does not overwrite it.
    point->Runtime.ExpectedLimitMask = 0x10;
    for (int limit = 0; limit < TAlarmPoint::LimitCount; ++limit)
        point->Settings.UseLimitTag[limit] = 1;
    Configure(point->GetLimitTag(TAlarmPoint::HiHiLimit));
    Configure(point->GetLimitTag(TAlarmPoint::LoLimit));
    Configure(point->GetLimitTag(TAlarmPoint::LoLoLimit));
    point->Settings.LevelEnabled[TAlarmPoint::LoLoLevel] = 0;
    // Hi uses an unconfigured tag, LoLo is disabled.
    point->SubscribeLimitTags();
    // HiHi adds 0x08 and Lo adds 0x02. Hi's 0x04 and LoLo's 0x01 stay out.
    EXPECT_EQ(point->Runtime.ExpectedLimitMask.Load(), 0x10 | 0x08 | 0x02);
}

TEST(AlarmPointEvaluation, RunTimeValuesCopyOnlyWhatTheSourceHolds)
{
    auto source = ValuePoint({100, 90, 20, 10}, 0.0F);
    auto copy = ValuePoint({100, 90, 20, 10}, 0.0F);
    source->GetLimitTag(TAlarmPoint::HiLimit).GetHolder(1).GetValue()->SetFloat(91.5F);
    // The source holds nothing for Lo, so this 17 has to survive the copy.
    copy->GetLimitTag(TAlarmPoint::LoLimit).GetHolder(2).GetValue()->SetInteger(17);
    source->ConditionValue.GetValue()->SetInteger(1);
    source->Runtime.FirstRowFlag = 1;
    copy->CopyRuntimeValues(source.get());
    // Holder index and level number add up to 3: Hi has holder 1 and level 2, Lo has holder 2 and
    // level 1.
    EXPECT_FLOAT_EQ(TAlarmPoint::GetLimitTagFloat(copy->GetLimitTag(TAlarmPoint::HiLimit), 2),
                    91.5F);
    EXPECT_EQ(TAlarmPoint::GetLimitTagInt(copy->GetLimitTag(TAlarmPoint::LoLimit), 1), 17);
    EXPECT_EQ(copy->ConditionValue.GetValue()->GetInteger(), 1);
    EXPECT_EQ(copy->Runtime.FirstRowFlag, 1);
}

// Each limit tag reports on its own thread; no report may be lost, and a
// copy takes both masks.
TEST(AlarmPointEvaluation, LimitTagsReportedFromSeveralThreadsAreAllKept)
{
    std::vector<std::unique_ptr<TAlarmPoint>> points;
    // Many points, because a lost update shows only when two threads happen to change the same
    // mask at the same moment.
    for (int i = 0; i < 500; ++i)
        points.push_back(ValuePoint({100, 90, 20, 10}, 0.0F));
    std::vector<std::thread> reporters;
    // Each thread sets its own bit on every point, so all four write to the same mask. An update
    // that was not atomic could overwrite a neighbour's bit and leave less than 0x0F.
    for (int level = 0; level < TAlarmPoint::LimitCount; ++level)
        reporters.emplace_back([&points, level] {
            for (auto& point : points)
                point->MarkLimitTagReported(level);
        });
    for (std::thread& reporter : reporters)
        reporter.join();
    for (const auto& point : points)
        ASSERT_EQ(point->Runtime.ReportedLimitMask.Load(), 0x0F);
    points[0]->Runtime.ExpectedLimitMask = 0x0F;
    // The argument is the target here, while CopyRuntimeValues takes its argument as the source.
    // With both masks at 0x0F no limit tag is outstanding, so 95 is evaluated and gives Hi.
    points[0]->CopyLimitMasks(points[1].get());
    EXPECT_EQ(points[1]->Runtime.ExpectedLimitMask.Load(), 0x0F);
    EXPECT_EQ(points[1]->EvaluateInt(95), Hi);
}

// The acknowledgement writes a discrete tag its ON or OFF choice; the alarm
// notification of a commit writes an integer only to an integer tag.
TEST_F(RunTime, NotificationsWriteTheValueTheirTagTakes)
{
    // Bit turns the integer tag into a discrete one by giving it a bit index. Acknowledged and
    // Committed are the values expected from the two notifications, each as integer, float and
    // whether the integer counts.
    struct Case {
        int ItemType;
        bool Bit;
        int OnChoice;
        int ValueType;
        TNotificationValue Acknowledged;
        TNotificationValue Committed;
    };
    const Case cases[] = {
        {itInteger, false, 0, vtInteger, {7, 0.0F, 1}, {7, 0.0F, 1}},
        {itFloat, false, 0, vtFloat, {0, 7.5F, 0}, {0, 7.5F, 0}},
        {itInteger, true, 1, vtDiscrete, {1, 0.0F, 1}, {0, 7.5F, 0}},
        {itInteger, true, 0, vtDiscrete, {0, 0.0F, 1}, {0, 7.5F, 0}},
    };
    for (const Case& c : cases) {
        Events.Writes.clear();
        auto point = DiscretePoint(1);
        for (TDynAttrNotification* notification :
             {&point->AckNotification, &point->AlarmNotification}) {
            auto* tag = new TQuelan200Tag;
            tag->itemType = c.ItemType;
            if (c.Bit)
                tag->bitIndex = 3;
            notification->SetTag(tag);
            notification->Enable();
            // An integer tag takes this as 7 and a float tag as 7.5. On a discrete tag the
            // acknowledgement ignores it and writes the ON or OFF choice, while the commit still
            // writes 7.5 as a float.
            notification->notificationValue = 7.5F;
            notification->discreteSetFlag = c.OnChoice;
        }
        TValueType type = vtNull;
        point->AckNotification.GetTag()->GetValueType(type);
        ASSERT_EQ(type, c.ValueType);
        // The order fixes the expected writes: the acknowledgement writes first, then the commit
        // below.
        point->Acknowledge(InAlarm);
        point->Runtime.NewState = InAlarm;
        point->ReportValueToWindows(1);
        ASSERT_EQ(Events.Writes.size(), 2U) << c.ItemType;
        EXPECT_EQ(Events.Writes[0].first, &point->AckNotification);
        EXPECT_EQ(Events.Writes[0].second, c.Acknowledged) << c.ValueType << " " << c.OnChoice;
        EXPECT_EQ(Events.Writes[1].first, &point->AlarmNotification);
        EXPECT_EQ(Events.Writes[1].second, c.Committed) << c.ValueType << " " << c.OnChoice;
    }
}

} // namespace alarm_point_evaluation_test
