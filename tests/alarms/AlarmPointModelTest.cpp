// The alarm point's configuration model: defaults, copies, equality, the
// state vocabulary and the links to windows and graphics.

#include "alarms/AlarmPoint.h"

#include "alarms/AlarmingSetup.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrAlarmPoint.h"
#include "dynattr/DynObjInterface.h"
#include "foundation/system/ProgramMode.h"
#include "foundation/text/Value.h"
#include "graphics/model/Graphic.h"

#include "support/LostBindingRecorder.h"
#include "support/ScopedSingleton.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

// The helpers and tests of this file keep to its own namespace: the test
// programs compile their files in batches.
namespace alarm_point_model_test {

using ProjectSetup =
    ScopedSingleton<TAlarmingSetup, GetProjectAlarmingSetup, SetProjectAlarmingSetup>;

// Runs the code as the configurator while the guard lives.
class ConfiguratorMode {
  public:
    // The guard sets the mode to true and its end sets it to false, not to what it was before.
    // Guards therefore must not overlap: the inner one's end would put the outer one's code back
    // into run-time mode.
    ConfiguratorMode() { SetConfiguratorMode(true); }
    ~ConfiguratorMode() { SetConfiguratorMode(false); }
    // A copy would bring a second destructor call, which switches the mode off while the first
    // guard is still alive.
    ConfiguratorMode(const ConfiguratorMode&) = delete;
    ConfiguratorMode& operator=(const ConfiguratorMode&) = delete;
};

// A null text is turned into an empty string, because building a std::string from a null pointer
// is undefined. Checks made through this helper so can't tell a null text from an empty one.
std::string Text(const TVantikString& text)
{
    return text.GetText() != nullptr ? text.GetText() : "";
}

// This test relies on no setup being published: the two switches taken from the setup are expected
// to be 0 here, while the next test publishes one and gets 1 for both.
TEST(AlarmPointModel, ANewPointHasTheDefaults)
{
    const TAlarmPoint point(0);
    EXPECT_EQ(point.GetId(), 0);
    EXPECT_EQ(point.GetType(), TAlarmPointState::ValueType);
    EXPECT_EQ(point.GetTypeNameId(), 5701);
    // EXPECT_STREQ tells a null pointer from an empty string, so the name of a new point must be a
    // real, empty string.
    EXPECT_STREQ(point.GetWideName(), L"");
    // The value tag exists from construction on, so code that reads a new point's tag meets an
    // unconfigured tag and not a null pointer.
    ASSERT_NE(point.GetTag(), nullptr);
    for (const TDynAttrNotification* notification :
         {&point.AckNotification, &point.AlarmNotification, &point.ClearNotification})
        EXPECT_EQ(notification->IsEnabled(), 0);
    const TAlarmPoint::TSettings& s = point.Settings;
    EXPECT_EQ(s.AlwaysEnabled, 1);
    EXPECT_EQ(s.AlarmWhen, 0);
    EXPECT_EQ(s.DiscreteNormalEnabled, 1);
    for (int level = 0; level < TAlarmPoint::LevelCount; ++level) {
        EXPECT_EQ(s.LevelEnabled[level], 1);
        EXPECT_EQ(s.LevelPriorities[level], 0);
    }
    for (int limit = 0; limit < TAlarmPoint::LimitCount; ++limit) {
        EXPECT_EQ(s.IntLimits[limit], 0);
        EXPECT_EQ(s.FloatLimits[limit], 0.0F);
        // The limit texts start as the text "0", in step with the numeric limits above, and not as
        // empty strings.
        EXPECT_EQ(Text(point.LimitTexts[limit]), "0");
        EXPECT_FALSE(point.GetLimitTag(limit).IsConfigured());
    }
    EXPECT_EQ(s.LastKnownValuePriority, 99998);
    EXPECT_EQ(s.CommFailurePriority, 99999);
    EXPECT_EQ(point.ControllerId, -1);
    EXPECT_EQ(s.PersistenceEnabled, 1);
    EXPECT_EQ(s.ReAlarmEnabled, 1);
    for (int state = 0; state < TAlarmPoint::StateSlotCount; ++state) {
        EXPECT_EQ(point.GetPersistenceTime(state), 0u);
        EXPECT_EQ(point.GetReAlarmTime(state), 0u);
    }
    EXPECT_EQ(s.ShowDialogWhenAlarmed, 0) << "no project, no setup";
    EXPECT_EQ(s.ShowWarningState, 0);
    const TAlarmPoint::TRuntime& r = point.Runtime;
    EXPECT_EQ(r.TagValueType, -1);
    EXPECT_EQ(r.ValueKind, -1);
    // Both counters start at 1, not 0. The equality test depends on that: its persistence counter
    // case sets 2 to get a difference.
    EXPECT_EQ(r.PersistenceCounter, 1);
    EXPECT_EQ(r.ReAlarmCounter, 1);
    EXPECT_EQ(r.CurrentState, 0);
}

TEST(AlarmPointModel, ANewPointTakesTheDialogAndWarningSwitchesOfTheSetup)
{
    TAlarmingSetup setup;
    setup.Options.MessageBoxForAlarms = 1;
    setup.Options.ShowWarningState = 1;
    // The setup has to be published before the point is built, since the constructor takes the
    // switches from it. Being declared after the setup, the guard also ends before the setup is
    // destroyed.
    const ProjectSetup published(setup);
    const TAlarmPoint point(3);
    EXPECT_EQ(point.Settings.ShowDialogWhenAlarmed, 1);
    EXPECT_EQ(point.Settings.ShowWarningState, 1);
}

// A point whose configuration and run-time state differ from a new one's.
void Configure(TAlarmPoint& point)
{
    point.SetWideName(L"Boiler");
    // The type is discrete, yet value levels, limits and controller fields are filled in below as
    // well, so the copy tests cover fields whatever type they belong to.
    point.SetType(TAlarmPointState::DiscreteType);
    point.AlarmNotification.Enable();
    point.Settings.Deadband = 2.0F;
    point.Settings.LevelPriorities[TAlarmPoint::HiLevel] = 500;
    point.LimitTexts[TAlarmPoint::LoLimit] = TVantikString("12");
    point.LevelComments[TAlarmPoint::LoLevel] = TVantikStringW(L"low");
    point.GetLimitTag(TAlarmPoint::HiLimit).SetName("HI_LIMIT");
    point.ConditionTag.SetName("RUNNING");
    point.ControllerName = TVantikString("PLANT");
    point.ControllerId = 4;
    point.SoundFile = TVantikString("a.wav");
    point.RelativeSoundPath = TVantikString("snd\\a.wav");
    // The time is kept as ticks as well: 1000 for the Hi state turns into 20 ticks, which the
    // clone test reads back.
    point.SetPersistenceTime(1000, TAlarmPointState::HiState);
    // The higher id goes in first, so a copy that sorted the ids would not pass for one that keeps
    // their order.
    point.AddAlarmWindowId(5);
    point.AddAlarmWindowId(2);
    point.Runtime.CurrentState = TAlarmPointState::HiState;
    point.Runtime.Recorded[TAlarmPointState::HiState] = 1;
    point.Runtime.IntSnapshots[TAlarmPointState::HiState] = 88;
    point.Runtime.ReAlarmCounter = 7;
    // DependentGraphics gives a reference to the point's list pointer, so this assignment installs
    // the list. It overwrites the pointer without freeing anything, and so expects a point that
    // has no list yet. The null entry makes the list non-empty without needing a graphic.
    point.DependentGraphics() = new std::vector<TGraphic*>{nullptr};
    // One sound gets a file name and another a player, so the clone test can show that neither is
    // carried over.
    point.Sounds[0].SetFileName("siren.wav");
    point.Sounds[1].SetPlayer(std::make_unique<TAlarmSoundPlayer>());
}

TEST(AlarmPointModel, AClonedPointCopiesTheConfigurationAndRunTimeStateButNoGraphics)
{
    TAlarmPoint point(9);
    Configure(point);
    // Clone returns a raw pointer that the caller has to delete, hence the unique_ptr.
    const std::unique_ptr<TAlarmPoint> clone(point.Clone());
    EXPECT_EQ(clone->GetId(), 9) << "the copy takes the source's id";
    // The points compare equal although the clone has no graphics list and its sounds are unset,
    // so neither of these takes part in IsEqual.
    EXPECT_TRUE(clone->IsEqual(point));
    // IsEqual ignores the window ids and the controller id, as the equality table shows, so a
    // clone that lost them would still compare equal. They need checks of their own.
    EXPECT_EQ(clone->GetAlarmWindowIds(), (std::vector<int>{5, 2}));
    EXPECT_STREQ(clone->GetLimitTag(TAlarmPoint::HiLimit).GetName(), "HI_LIMIT");
    // Equal contents are not enough: the clone must hold its own limit tags and its own value tag,
    // or editing one point would change the other.
    EXPECT_NE(&clone->GetLimitTag(TAlarmPoint::HiLimit), &point.GetLimitTag(TAlarmPoint::HiLimit));
    EXPECT_NE(clone->GetTag(), point.GetTag());
    EXPECT_EQ(clone->ControllerId, 4);
    EXPECT_EQ(clone->Runtime.IntSnapshots[TAlarmPointState::HiState], 88);
    EXPECT_EQ(clone->Runtime.ReAlarmCounter, 7);
    // 1000 divided by 20 ticks makes 50 to a tick.
    EXPECT_EQ(clone->Runtime.PersistenceTicks[TAlarmPointState::HiState], 20u);
    EXPECT_EQ(clone->DependentGraphics(), nullptr);
    const TAlarmSound fresh;
    // The sounds must match a newly built one, so the file name given to the first and the player
    // given to the second are both gone from the clone.
    for (const TAlarmSound& sound : clone->Sounds) {
        EXPECT_TRUE(sound.IsEqual(fresh));
        EXPECT_EQ(sound.GetPlayer(), nullptr);
    }
}

TEST(AlarmPointModel, CopyingNothingChangesNothing)
{
    TAlarmPoint point(9);
    Configure(point);
    // A clone serves as the snapshot, so these checks see just the fields that IsEqual compares.
    const std::unique_ptr<TAlarmPoint> before(point.Clone());
    EXPECT_EQ(point.CopyFrom(nullptr), 0);
    EXPECT_TRUE(point.IsEqual(*before));
    // Copying a point onto itself returns 1, as opposed to 0 for null. A copy that released the
    // old tag or strings before reading the source would destroy its own data here.
    EXPECT_EQ(point.CopyFrom(&point), 1);
    EXPECT_TRUE(point.IsEqual(*before));
}

// A copy edited back into its point carries an emptied sound path too:
// the old file must not come back.
TEST(AlarmPointModel, CopyingTakesAnEmptiedRelativeSoundPath)
{
    TAlarmPoint point(9);
    Configure(point);
    const std::unique_ptr<TAlarmPoint> edited(point.Clone());
    // Configure gave the point a non-empty path, so a CopyFrom that skipped empty strings would
    // leave that path in place and fail below.
    edited->RelativeSoundPath = TVantikString("");
    point.CopyFrom(edited.get());
    EXPECT_EQ(Text(point.RelativeSoundPath), "");
    EXPECT_TRUE(point.IsEqual(*edited));
}

// Change is applied to a clone, and Compared says whether IsEqual must then report a difference.
// What names the row in a failure message.
struct EqualityCase {
    const char* What;
    std::function<void(TAlarmPoint&)> Change;
    bool Compared;
};

// Each change made to a copy, compared from either side.
TEST(AlarmPointModel, EqualityComparesTheConfigurationBothWays)
{
    // A row proves something only if its change departs from what Configure or the constructor
    // left. The name row, for example, turns "Boiler" into "boiler" and so also shows that case
    // counts. The last six rows hold the fields that IsEqual must ignore; a new field that should
    // be compared belongs above them with true.
    const EqualityCase cases[] = {
        {"deadband raised from 0", [](TAlarmPoint& p) { p.Settings.Deadband = 5.0F; }, true},
        {"condition value raised from 0", [](TAlarmPoint& p) { p.Settings.ConditionValue = 1.0F; },
         true},
        {"name", [](TAlarmPoint& p) { p.SetWideName(L"boiler"); }, true},
        {"type", [](TAlarmPoint& p) { p.SetType(TAlarmPointState::ControllerType); }, true},
        {"id", [](TAlarmPoint& p) { p.SetId(10); }, true},
        {"value tag",
         [](TAlarmPoint& p) {
             // Nothing here deletes the tag once SetTag has it, so it has to be on the heap and is
             // left to the point.
             auto* tag = new TQuelan200Tag;
             tag->SetName("FLOW");
             p.SetTag(tag);
         },
         true},
        {"clear notification", [](TAlarmPoint& p) { p.ClearNotification.Enable(); }, true},
        {"limit text", [](TAlarmPoint& p) { p.LimitTexts[0] = TVantikString("1"); }, true},
        {"level comment", [](TAlarmPoint& p) { p.LevelComments[2] = TVantikStringW(L"n"); }, true},
        {"discrete comment", [](TAlarmPoint& p) { p.DiscreteAlarmComment = TVantikStringW(L"on"); },
         true},
        {"limit tag", [](TAlarmPoint& p) { p.GetLimitTag(3).SetName("LL"); }, true},
        {"condition tag", [](TAlarmPoint& p) { p.ConditionTag.SetName("STOPPED"); }, true},
        {"controller name", [](TAlarmPoint& p) { p.ControllerName = TVantikString("X"); }, true},
        {"sound file", [](TAlarmPoint& p) { p.SoundFile = TVantikString("b.wav"); }, true},
        {"relative sound path", [](TAlarmPoint& p) { p.RelativeSoundPath = TVantikString(""); },
         true},
        {"re-alarm time", [](TAlarmPoint& p) { p.SetReAlarmTime(60, 1); }, true},
        {"re-alarm ticks only", [](TAlarmPoint& p) { p.Runtime.ReAlarmTicks[1] = 3; }, true},
        {"current state", [](TAlarmPoint& p) { p.Runtime.CurrentState = 3; }, true},
        {"pending state", [](TAlarmPoint& p) { p.Runtime.PendingState = 1; }, true},
        {"persistence counter", [](TAlarmPoint& p) { p.Runtime.PersistenceCounter = 2; }, true},
        {"silenced", [](TAlarmPoint& p) { p.SetSilenced(1); }, true},
        {"silenced state", [](TAlarmPoint& p) { p.Runtime.SilencedState = 2; }, true},
        {"show warning state", [](TAlarmPoint& p) { p.Settings.ShowWarningState = 1; }, true},
        {"controller id", [](TAlarmPoint& p) { p.ControllerId = 8; }, false},
        {"window ids", [](TAlarmPoint& p) { p.AddAlarmWindowId(11); }, false},
        {"limit masks", [](TAlarmPoint& p) { p.Runtime.ExpectedLimitMask = 8; }, false},
        {"value kind", [](TAlarmPoint& p) { p.Runtime.ValueKind = 1; }, false},
        {"row flags", [](TAlarmPoint& p) { p.Runtime.FirstRowFlag = 1; }, false},
        {"window state", [](TAlarmPoint& p) { p.Runtime.WindowState = 64; }, false},
    };
    for (const EqualityCase& c : cases) {
        SCOPED_TRACE(c.What);
        TAlarmPoint point(9);
        Configure(point);
        // Configure sets the deadband to 2, so it is put back to 0 for the row that raises it from
        // 0. A comparison that looked at a field only when its own side is non-zero would then
        // differ between the two directions checked below.
        point.Settings.Deadband = 0.0F;
        const std::unique_ptr<TAlarmPoint> copy(point.Clone());
        // Without this, the rows with Compared set to true would pass for a clone that was unequal
        // before its change.
        ASSERT_TRUE(copy->IsEqual(point));
        c.Change(*copy);
        // Equality is expected exactly when the changed field is not compared, hence the negation.
        EXPECT_EQ(copy->IsEqual(point), !c.Compared);
        EXPECT_EQ(point.IsEqual(*copy), !c.Compared);
    }
}

// What the run time recorded differs only in the run-time program; the
// configurator never tells points apart by it.
TEST(AlarmPointModel, RecordedStatesAreComparedOnlyInTheRunTimeProgram)
{
    // Each entry changes one recorded field of an otherwise new point. The indexes vary between 1
    // and 7, so the comparison must go through the arrays and not stop at the first element.
    const std::function<void(TAlarmPoint&)> changes[] = {
        [](TAlarmPoint& p) { p.Runtime.IntSnapshots[1] = 3; },
        [](TAlarmPoint& p) { p.Runtime.FloatSnapshots[7] = 1.5F; },
        [](TAlarmPoint& p) { p.Runtime.Recorded[4] = 1; },
        [](TAlarmPoint& p) { p.Runtime.Acknowledged = 1; },
        [](TAlarmPoint& p) { p.Runtime.StateAcknowledged[5] = 1; },
        [](TAlarmPoint& p) { p.Runtime.DetailedRowIndexes[2] = 4; },
    };
    for (const auto& change : changes) {
        TAlarmPoint point(1);
        TAlarmPoint copy(1);
        change(copy);
        // This check needs the run-time mode, which holds because no guard is alive at this point
        // of the loop body.
        EXPECT_FALSE(copy.IsEqual(point));
        // The guard ends with the loop body, so the next change is again compared in run-time mode
        // first.
        const ConfiguratorMode configurator;
        EXPECT_TRUE(copy.IsEqual(point));
        EXPECT_TRUE(point.IsEqual(copy));
    }
}

// IsEqual accepts other kinds of attribute too, so it must settle the kind before it reads fields
// that only an alarm point has.
TEST(AlarmPointModel, APointIsNeverEqualToAnotherKindOfAttribute)
{
    const TAlarmPoint point(1);
    const TDynAttrNotification notification;
    EXPECT_FALSE(point.IsEqual(notification));
}

//
// State vocabulary
//

TEST(AlarmPointModel, StateNames)
{
    // Acknowledged matters for state 6, where it says which state was acknowledged: state 6 with 2
    // gives "ACK Hi", and with 9, which has no name, just "ACK". The same number reads differently
    // by type: state 1 is "HiHi" for a value point and "Comm Failure" for a controller point.
    const struct {
        int Type;
        int State;
        int Acknowledged;
        const char* Name;
    } cases[] = {
        {TAlarmPointState::ValueType, 1, 0, "HiHi"},
        {TAlarmPointState::ValueType, 2, 0, "Hi"},
        {TAlarmPointState::ValueType, 3, 0, "Normal"},
        {TAlarmPointState::ValueType, 4, 0, "Lo"},
        {TAlarmPointState::ValueType, 5, 0, "LoLo"},
        {TAlarmPointState::ValueType, 7, 0, "In Alarm"},
        {TAlarmPointState::ValueType, 16, 0, "Silenced"},
        {TAlarmPointState::ValueType, 6, 1, "ACK HiHi"},
        {TAlarmPointState::ValueType, 6, 2, "ACK Hi"},
        {TAlarmPointState::ValueType, 6, 3, "ACK Normal???"},
        {TAlarmPointState::ValueType, 6, 4, "ACK Lo"},
        {TAlarmPointState::ValueType, 6, 5, "ACK LoLo"},
        {TAlarmPointState::ValueType, 6, 7, "ACK In Alarm"},
        {TAlarmPointState::ValueType, 6, 9, "ACK"},
        {TAlarmPointState::ValueType, 0, 0, "Unknown State"},
        {TAlarmPointState::ValueType, 64, 0, "Unknown State"},
        {TAlarmPointState::DiscreteType, 7, 0, "In Alarm"},
        {TAlarmPointState::ControllerType, 1, 0, "Comm Failure"},
        {TAlarmPointState::ControllerType, 2, 0, "Last Known Value"},
        {TAlarmPointState::ControllerType, 3, 0, "Attached"},
        {TAlarmPointState::ControllerType, 6, 1, "ACK Comm Failure"},
        {TAlarmPointState::ControllerType, 6, 2, "ACK Last Known Value"},
        {TAlarmPointState::ControllerType, 6, 3, "ACK Normal???"},
        {TAlarmPointState::ControllerType, 4, 0, "Lo"},
        {TAlarmPointState::ControllerType, 0, 0, "ACK Control Engine Status"},
    };
    for (const auto& c : cases) {
        TAlarmPoint point(1);
        point.SetType(c.Type);
        // The names are C strings, so EXPECT_STREQ is needed; EXPECT_EQ would compare their
        // addresses.
        EXPECT_STREQ(point.GetStateName(c.State, c.Acknowledged), c.Name)
            << "type " << c.Type << ", state " << c.State << ", acknowledged " << c.Acknowledged;
    }
}

TEST(AlarmPointModel, StatesFromTheirNames)
{
    // A name that starts with "ACK" gives 6 whatever follows, as "ACKnowledged" shows, so the
    // state that was acknowledged is not recovered. The other names must match in full and in
    // case: "Hi " with a trailing blank and "hihi" both give 0, as do an empty name and null.
    const struct {
        const char* Name;
        int State;
    } cases[] = {
        {"ACK", 6},          {"ACK Normal???", 6},
        {"ACKnowledged", 6}, {"HiHi", 1},
        {"Hi", 2},           {"Normal", 3},
        {"Lo", 4},           {"LoLo", 5},
        {"In Alarm", 7},     {"Silenced", 16},
        {"W", 64},           {"Warning", 64},
        {"HiHi high", 0},    {"hihi", 0},
        {"Hi ", 0},          {"ack", 0},
        {"warning", 0},      {"", 0},
        {nullptr, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AlarmStateFromName(c.Name), c.State) << (c.Name != nullptr ? c.Name : "null");
}

TEST(AlarmPointModel, StatePriorities)
{
    // State 64 has no priority of its own and borrows that of NewState: a value point with
    // NewState 2 gives 802, and a discrete point with NewState 7 gives 70. Controller points don't
    // borrow and give -1. That is also the answer for a state the type has no priority for, such
    // as 7 on a value point.
    const struct {
        int Type;
        int NewState;
        int State;
        int Priority;
    } cases[] = {
        {TAlarmPointState::ValueType, 0, 1, 901},      {TAlarmPointState::ValueType, 0, 2, 802},
        {TAlarmPointState::ValueType, 0, 3, 303},      {TAlarmPointState::ValueType, 0, 4, 204},
        {TAlarmPointState::ValueType, 0, 5, 105},      {TAlarmPointState::ValueType, 0, 7, -1},
        {TAlarmPointState::ValueType, 0, 6, -1},       {TAlarmPointState::ValueType, 2, 64, 802},
        {TAlarmPointState::ValueType, 7, 64, -1},      {TAlarmPointState::DiscreteType, 0, 3, 30},
        {TAlarmPointState::DiscreteType, 0, 7, 70},    {TAlarmPointState::DiscreteType, 0, 1, -1},
        {TAlarmPointState::DiscreteType, 7, 64, 70},   {TAlarmPointState::ControllerType, 0, 1, 12},
        {TAlarmPointState::ControllerType, 0, 2, 11},  {TAlarmPointState::ControllerType, 0, 3, 0},
        {TAlarmPointState::ControllerType, 2, 64, -1}, {TAlarmPointState::ControllerType, 0, 4, -1},
        {TTagValueKind::LatchedAlarm, 0, 1, -1},
    };
    for (const auto& c : cases) {
        TAlarmPoint point(1);
        point.SetType(c.Type);
        // The last digit of each level priority is its state, so 802 in the table can only have
        // come from state 2. The four priorities below differ from these and from one another, so
        // a mixed-up field shows.
        point.Settings.LevelPriorities = {901, 802, 303, 204, 105};
        point.Settings.DiscreteNormalPriority = 30;
        point.Settings.DiscreteAlarmPriority = 70;
        point.Settings.LastKnownValuePriority = 11;
        point.Settings.CommFailurePriority = 12;
        point.Runtime.NewState = c.NewState;
        SCOPED_TRACE(::testing::Message() << "type " << c.Type << ", state " << c.State);
        EXPECT_EQ(point.GetStatePriority(c.State), c.Priority);
        // The text form must agree with the number, -1 included. Making a std::string of it
        // compares characters and not pointers.
        EXPECT_EQ(std::string(point.GetStatePriorityText(c.State)), std::to_string(c.Priority));
    }
}

TEST(AlarmPointModel, StateComments)
{
    // NewState can stand in for the state asked for. State 6 takes the comment of NewState, so 6
    // with NewState 2 gives "c2". While the current state is 64, NewState also wins: asking for 1
    // with NewState 4 gives "c4", but with NewState 0 it stays "c1". Asking for 64 itself gives an
    // empty comment. Controller points use fixed texts, not the configured comments.
    const struct {
        int Type;
        int CurrentState;
        int NewState;
        int State;
        const wchar_t* Comment;
    } cases[] = {
        {TAlarmPointState::ValueType, 0, 0, 1, L"c1"},
        {TAlarmPointState::ValueType, 0, 0, 3, L"c3"},
        {TAlarmPointState::ValueType, 0, 0, 5, L"c5"},
        {TAlarmPointState::ValueType, 0, 0, 7, L""},
        {TAlarmPointState::ValueType, 0, 6, 6, L""},
        {TAlarmPointState::ValueType, 0, 2, 6, L"c2"},
        {TAlarmPointState::ValueType, 64, 4, 1, L"c4"},
        {TAlarmPointState::ValueType, 64, 0, 1, L"c1"},
        {TAlarmPointState::ValueType, 0, 4, 64, L""},
        {TAlarmPointState::DiscreteType, 0, 0, 3, L"normal"},
        {TAlarmPointState::DiscreteType, 0, 0, 7, L"alarm"},
        {TAlarmPointState::DiscreteType, 0, 0, 16, L""},
        {TAlarmPointState::DiscreteType, 0, 7, 6, L"alarm"},
        {TAlarmPointState::ControllerType, 0, 0, 1, L"Controller Status: Comm Failure"},
        {TAlarmPointState::ControllerType, 0, 0, 2, L"Controller Status: Last Known Valuer"},
        {TAlarmPointState::ControllerType, 0, 0, 3, L"Controller Status: Attached"},
        {TAlarmPointState::ControllerType, 0, 0, 4, L""},
        {TTagValueKind::String, 0, 0, 1, L"Unknown State"},
    };
    for (const auto& c : cases) {
        TAlarmPoint point(1);
        point.SetType(c.Type);
        // Levels count from 0 and states from 1, so the comment at index 1 is "c2" and the digit
        // names the state it belongs to.
        for (int level = 0; level < TAlarmPoint::LevelCount; ++level)
            point.LevelComments[level] =
                TVantikStringW((L"c" + std::to_wstring(level + 1)).c_str());
        point.DiscreteNormalComment = TVantikStringW(L"normal");
        point.DiscreteAlarmComment = TVantikStringW(L"alarm");
        point.Runtime.CurrentState = c.CurrentState;
        point.Runtime.NewState = c.NewState;
        SCOPED_TRACE(::testing::Message() << "type " << c.Type << ", current " << c.CurrentState
                                          << ", new " << c.NewState << ", state " << c.State);
        EXPECT_STREQ(point.GetStateComment(c.State), c.Comment);
    }
}

TEST(AlarmPointModel, ValuesRecordedOnEnteringStates)
{
    // TagValueType picks the snapshot array. A value point with an integer tag reads the integer
    // for state 1, "-17"; with type -1 it reads the float, "-1.250000". Discrete points turn the
    // integer into a word, so 1 at state 7 is "TRUE", but print a float tag as a number.
    // Controller points answer "N/A" without needing a snapshot.
    const struct {
        int Type;
        int TagValueType;
        int State;
        const char* Value;
    } cases[] = {
        {TAlarmPointState::ValueType, vtInteger, 1, "-17"},
        {TAlarmPointState::ValueType, vtDiscrete, 2, "0"},
        {TAlarmPointState::ValueType, vtDiscreteNoToggle, 4, "4"},
        {TAlarmPointState::ValueType, vtFloat, 5, "2.500000"},
        {TAlarmPointState::ValueType, -1, 1, "-1.250000"},
        {TAlarmPointState::DiscreteType, vtInteger, 7, "TRUE"},
        {TAlarmPointState::DiscreteType, vtDiscrete, 2, "FALSE"},
        {TAlarmPointState::DiscreteType, vtFloat, 7, "0.500000"},
        {TAlarmPointState::ControllerType, vtInteger, 1, "N/A"},
        {TAlarmPointState::ControllerType, vtInteger, 9, "N/A"},
        {TAlarmPointState::ValueType, vtInteger, 3, "Error in TAlarmPoint::GetValue()"},
        {TAlarmPointState::ValueType, vtInteger, 6, "Error in TAlarmPoint::GetValue()"},
        {TAlarmPointState::DiscreteType, vtInteger, 0, "Error in TAlarmPoint::GetValue()"},
    };
    for (const auto& c : cases) {
        TAlarmPoint point(1);
        point.SetType(c.Type);
        point.Runtime.TagValueType = c.TagValueType;
        // The snapshots are indexed by state, 0 to 7. The two arrays differ at the states read
        // below, so a value taken from the wrong one shows. State 9 in the table lies past their
        // end, so it must be answered without indexing them.
        point.Runtime.IntSnapshots = {0, -17, 0, 0, 4, 0, 0, 1};
        point.Runtime.FloatSnapshots = {0.0F, -1.25F, 0.0F, 0.0F, 0.0F, 2.5F, 0.0F, 0.5F};
        EXPECT_STREQ(point.GetValue(c.State), c.Value)
            << "type " << c.Type << ", value type " << c.TagValueType << ", state " << c.State;
    }
}

TEST(AlarmPointModel, WhetherNormalIsReported)
{
    TAlarmPoint point(1);
    // The two switches are set opposite ways, so the result tells which one was read: the level
    // switch for the value type of a new point, the discrete switch after the type changes.
    point.Settings.LevelEnabled[TAlarmPoint::NormalLevel] = 0;
    point.Settings.DiscreteNormalEnabled = 1;
    EXPECT_FALSE(point.IsNormalReported());
    point.SetType(TAlarmPointState::DiscreteType);
    EXPECT_TRUE(point.IsNormalReported());
    point.Settings.DiscreteNormalEnabled = 0;
    EXPECT_FALSE(point.IsNormalReported());
    point.SetType(TAlarmPointState::ControllerType);
    // Both switches are 0 by now, so a controller point reports normal regardless of them.
    EXPECT_TRUE(point.IsNormalReported());
    point.SetType(TTagValueKind::CurrentAlarm);
    EXPECT_FALSE(point.IsNormalReported());
}

TEST(AlarmPointModel, ValidStatesLieInZeroTo128)
{
    TAlarmPoint point(1);
    // Both ends of the range count as valid, and one bad state is enough to fail: 129 fails
    // through the current state alone, -1 and 200 through the new state alone.
    const struct {
        int Current;
        int New;
        bool Valid;
    } cases[] = {{0, 0, true}, {128, 64, true}, {129, 0, false}, {0, -1, false}, {3, 200, false}};
    for (const auto& c : cases) {
        point.Runtime.CurrentState = c.Current;
        point.Runtime.NewState = c.New;
        EXPECT_EQ(point.HasValidStates(), c.Valid) << c.Current << ", " << c.New;
    }
}

//
// Window and graphic links
//

TEST(AlarmPointModel, AWindowIsAddedOnceAndRemovedEverywhere)
{
    TAlarmPoint point(1);
    for (int id : {3, 8, 3, 5})
        point.AddAlarmWindowId(id);
    // The second 3 is ignored and the first keeps its place, so the ids stay in the order they
    // were first added.
    EXPECT_EQ(point.GetAlarmWindowIds(), (std::vector<int>{3, 8, 5}));
    EXPECT_TRUE(point.HasAlarmWindowId(8));
    EXPECT_FALSE(point.HasAlarmWindowId(4));
    point.RemoveAlarmWindowId(8);
    EXPECT_EQ(point.GetAlarmWindowIds(), (std::vector<int>{3, 5}));
    point.ClearAlarmWindowIds();
    EXPECT_TRUE(point.GetAlarmWindowIds().empty());
}

// A graphic is listed once however often it is linked, and leaves the list
// when unlinked.
TEST(AlarmPointModel, AGraphicIsLinkedOnce)
{
    // The graphics are declared before the point, so they are destroyed after it and its list
    // doesn't outlive what it points to.
    TGraphic first(0, 0, 10, 10);
    TGraphic second(0, 0, 10, 10);
    TAlarmPoint point(4);
    // Unlinking from a point that has no list must neither fail nor create one. The list comes
    // into being with the first link.
    point.UnlinkGraphic(&first);
    EXPECT_EQ(point.DependentGraphics(), nullptr);
    for (TGraphic* graphic : {&first, &second, &first})
        point.LinkGraphic(graphic);
    EXPECT_EQ(*point.DependentGraphics(), (std::vector<TGraphic*>{&first, &second}));
    point.UnlinkGraphic(&first);
    // Unlinking a graphic that is no longer listed does nothing, and the other entry stays.
    point.UnlinkGraphic(&first);
    EXPECT_EQ(*point.DependentGraphics(), std::vector<TGraphic*>{&second});
}

// Only the colour attributes that show this point go, and their graphics
// leave the list and are noted, so that their windows are saved; the others
// stay linked until the list is cleared.
TEST(AlarmPointModel, RemovingTheLinkedAttributesTakesOnlyThisPointsOnes)
{
    // The recorder has to be alive before the attributes are removed, or it would miss the graphic
    // that is noted.
    const LostBindingRecorder lost;
    TGraphic shows(0, 0, 10, 10);
    TGraphic showsOther(0, 0, 10, 10);
    TGraphic plain(0, 0, 10, 10);
    // The first graphic gets the id of the point under test, 4, and the second that of another
    // point, 5. The plain graphic gets no attribute, so the removal also meets one with nothing to
    // take.
    for (auto [graphic, id] : {std::pair{&shows, 4}, std::pair{&showsOther, 5}}) {
        auto* attr = new TDynAttrAlarmPoint(AlarmPointKind);
        attr->alarmPointId = id;
        graphic->GetOrCreateInterface().SetEngineAttr(attr);
    }
    TAlarmPoint point(4);
    // The list is installed directly, so that it can hold a null entry, which the removal must
    // step over without reading it.
    point.DependentGraphics() = new std::vector<TGraphic*>{&shows, &showsOther, &plain, nullptr};
    point.RemoveLinkedAttributes();
    EXPECT_EQ(shows.GetInterface()->GetEngineAttr(AlarmPointKind), nullptr);
    EXPECT_NE(showsOther.GetInterface()->GetEngineAttr(AlarmPointKind), nullptr);
    // The entries that stay keep their order, and the null entry is kept too.
    EXPECT_EQ(*point.DependentGraphics(), (std::vector<TGraphic*>{&showsOther, &plain, nullptr}));
    EXPECT_EQ(lost.Graphics(), std::vector<TGraphic*>{&shows});
    point.ClearLinkedGraphics();
    // Clearing empties the list but doesn't set its pointer to null, so it can still be read
    // through here.
    EXPECT_TRUE(point.DependentGraphics()->empty());
}

} // namespace alarm_point_model_test
