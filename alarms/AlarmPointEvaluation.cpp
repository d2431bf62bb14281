// The alarm point at run time: evaluation of values into state codes, the
// persistence and re-alarm counts, and the effects of a committed state
// change, an acknowledgement and a silence.

#include "alarms/AlarmDataBase.h"
#include "alarms/AlarmLogger.h"
#include "alarms/AlarmNotificationRequests.h"
#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointEvents.h"
#include "alarms/AlarmingSetup.h"
#include "foundation/WrapArithmetic.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/text/Value.h"
#include "graphics/model/Graphic.h"
#include "tags/OpcScanning.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Atomic because the sink and the maker may be replaced while another thread reads them. Users
// load the pointer once into a local and test that copy, so it cannot turn null between the test
// and the call.
std::atomic<TAlarmPointEvents*> ConnectedEvents{nullptr};
std::atomic<TAlarmPointMessageMaker> MessageMaker{nullptr};

// These two numbers mean "no value" in the evaluation, so a genuine integer of 2147483647 is
// treated as missing as well.
constexpr std::int32_t NoIntValue = 2147483647;
constexpr float NoFloatValue = 2147483648.0F;

// The comparison is made in double because a float cannot hold 2147483647.5. The largest float
// below 2147483648 is 2147483520, so the test is true from 2147483648 upwards.
bool IsNoFloatValue(float value) { return static_cast<double>(value) > 2147483647.5; }

// Guards the per-state tick arrays against codes outside their slots.
bool IsStateSlot(int state) { return state >= 0 && state < TAlarmPoint::StateSlotCount; }

// The states whose entry values are recorded and acknowledged one by one.
bool IsEntryState(int state)
{
    return state == TAlarmPointState::HiHiState || state == TAlarmPointState::HiState
        || state == TAlarmPointState::LoState || state == TAlarmPointState::LoLoState
        || state == TAlarmPointState::InAlarmState;
}

// The held number of a value holder as an integer and a float; false when
// the holder holds none.
bool HeldNumber(const TValue& value, int& intValue, float& floatValue)
{
    const int type = value.GetType();
    if (type == vtInteger || type == vtDiscrete || type == vtDiscreteNoToggle) {
        intValue = value.GetInteger();
        // Integers beyond 16777216 may be rounded here, as a float has 24 significant bits:
        // 16777217 becomes 16777216.
        floatValue = static_cast<float>(intValue);
        return true;
    }
    if (type == vtFloat) {
        floatValue = value.GetFloat();
        intValue = TruncateToInt(floatValue);
        return true;
    }
    return false;
}

// Level is a TLevelTest::TagLevel, not a limit index. With four holders level 3 (HiHi) reads the
// first and level 0 (LoLo) the last. CopyRuntimeValues computes the same index.
const TValue& LimitHolderValue(const TQuelan200Tag& tag, int level)
{
    // The holders lie in the tag bound to slots 3, 2, 1, 0.
    return *tag.GetHolder(TQuelan200Tag::HolderCount - 1 - level).GetValue();
}

int TagValueType(const TTag* tag)
{
    // Stays vtNull for a missing tag, so callers that look for integer or discrete types fall
    // through to their float case.
    TValueType type = vtNull;
    if (tag != nullptr)
        tag->GetValueType(type);
    return type;
}

bool IsBlankName(const char* name) { return name == nullptr || *name == '\0'; }

// The target takes the number the source holds; nothing when it holds none.
void CopyHeldNumber(const TValue& source, TValue& target)
{
    int intValue = 0;
    float floatValue = 0.0F;
    if (!HeldNumber(source, intValue, floatValue))
        return;
    // The old content is cleared only after the source proved to hold a number, so an empty source
    // leaves the target's last number in place.
    target.ClearData();
    target.SetNull();
    if (source.GetType() == vtFloat)
        target.SetFloat(floatValue);
    else
        target.SetInteger(intValue);
}

// One tested limit level: its limit and level slots, its state and the
// value slot of its limit tag.
struct TLevelTest {
    // Index into UseLimitTag, IntLimits and FloatLimits, and the argument of GetLimitTag. It is
    // kept apart from Level, which indexes LevelEnabled.
    int Limit;
    int Level;
    int State;
    // Also the bit number of the limit's tag in the expected and reported limit masks.
    int TagLevel;
    bool Upper;
};

// The first level that matches wins, so the outer level of each pair stands before the inner one.
// With LoLo 10 and Lo 20 a value of 5 satisfies both, and must meet LoLo first to be reported as
// LoLo.
constexpr TLevelTest LevelTests[] = {
    {TAlarmPoint::HiHiLimit, TAlarmPoint::HiHiLevel, TAlarmPointState::HiHiState, 3, true},
    {TAlarmPoint::HiLimit, TAlarmPoint::HiLevel, TAlarmPointState::HiState, 2, true},
    {TAlarmPoint::LoLoLimit, TAlarmPoint::LoLoLevel, TAlarmPointState::LoLoState, 0, false},
    {TAlarmPoint::LoLimit, TAlarmPoint::LoLevel, TAlarmPointState::LoState, 1, false},
};

// Whether the value lies in the level: entering compares with the limit
// exactly, staying takes the deadband beyond it (in float).
template <class Number>
bool InLevel(const TLevelTest& test, Number value, Number limit, int currentState, float deadband)
{
    // With a HiHi limit of 100 and a deadband of 5, a point enters HiHi at 100 and stays there
    // down to 95. A value of 97 therefore keeps HiHi, but does not enter it from another state.
    // This stops flicker around the limit.
    if (currentState != test.State)
        return test.Upper ? value >= limit : value <= limit;
    const float v = static_cast<float>(value);
    const float l = static_cast<float>(limit);
    return test.Upper ? v >= l - deadband : v <= l + deadband;
}

// The value a notification writes: an integer for an integer tag, a float
// for any other; a discrete tag takes 1 for the ON choice, else 0, when
// the discrete choice counts.
TNotificationValue NotificationValueOf(const TDynAttrNotification& notification,
                                       bool discreteChoice)
{
    // A notification without a tag has type vtNull and takes the float form at the end.
    const int type = TagValueType(notification.GetTag());
    if (discreteChoice && type == vtDiscrete)
        return {notification.discreteSetFlag != 0 ? 1 : 0, 0.0F, 1};
    if (type == vtInteger)
        return {TruncateToInt(notification.notificationValue), 0.0F, 1};
    return {0, notification.notificationValue, 0};
}

// The level the value lies in, from HiHi down to LoLo, Normal when none;
// 0 when a limit or the value is missing. A disabled Lo level ends the
// downward tests: LoLo is only reached through Lo.
template <class Number, class TLimitOf, class TIsMissing>
int LevelStateOf(const TAlarmPoint& point, Number value, TLimitOf limitOf, TIsMissing isMissing)
{
    for (const TLevelTest& test : LevelTests) {
        if (point.Settings.LevelEnabled[test.Level] == 0) {
            if (test.Limit == TAlarmPoint::LoLimit)
                break;
            continue;
        }
        const Number limit = limitOf(test);
        // One missing limit ends the whole evaluation instead of skipping its level, since a lower
        // level or Normal could be a wrong answer while a higher limit is unknown. The 0 means
        // undecided and is handled apart from NormalState, as in Silence.
        if (isMissing(limit) || isMissing(value))
            return 0;
        if (InLevel(test, value, limit, point.Runtime.CurrentState, point.Settings.Deadband))
            return test.State;
    }
    return TAlarmPointState::NormalState;
}

} // namespace

void SetAlarmPointEvents(TAlarmPointEvents* events) { ConnectedEvents.store(events); }

TAlarmPointEvents* GetAlarmPointEvents() { return ConnectedEvents.load(); }

void SetAlarmPointMessageMaker(TAlarmPointMessageMaker maker) { MessageMaker.store(maker); }

TAlarmPointMessageMaker GetAlarmPointMessageMaker() { return MessageMaker.load(); }

//
// Evaluation
//

int TAlarmPoint::GetLimitTagInt(const TQuelan200Tag& tag, int level)
{
    int intValue = 0;
    float floatValue = 0.0F;
    // A limit tag holding a float gives its truncated number, so an integer value is compared with
    // a whole limit.
    return HeldNumber(LimitHolderValue(tag, level), intValue, floatValue) ? intValue : NoIntValue;
}

float TAlarmPoint::GetLimitTagFloat(const TQuelan200Tag& tag, int level)
{
    int intValue = 0;
    float floatValue = 0.0F;
    return HeldNumber(LimitHolderValue(tag, level), intValue, floatValue) ? floatValue
                                                                          : NoFloatValue;
}

bool TAlarmPoint::IsEnableConditionMet() const
{
    // The order of the checks sets the defaults: a point without a usable condition tag counts as
    // enabled, while one whose tag is configured but has delivered no number yet counts as not
    // enabled.
    if (Settings.AlwaysEnabled == 1)
        return true;
    if (IsBlankName(ConditionTag.GetName()) || !ConditionTag.IsConfigured())
        return true;
    int held = 0;
    float heldFloat = 0.0F;
    if (!HeldNumber(*ConditionValue.GetValue(), held, heldFloat))
        return false;
    int intValue = 0;
    float floatValue = 0.0F;
    // The five comparisons below read floatValue, while IsOn and IsOff read intValue. An integer
    // tag fills both; for the other types the number not filled stays 0.
    switch (TagValueType(&ConditionTag)) {
        case vtInteger:
            intValue = held;
            floatValue = static_cast<float>(held);
            break;
        case vtDiscrete:
        case vtDiscreteNoToggle:
            intValue = held;
            break;
        default:
            floatValue = heldFloat;
            break;
    }
    const float constant = Settings.ConditionValue;
    switch (Settings.ConditionOperator) {
        case GreaterThan:
            return floatValue > constant;
        case EqualTo:
            return floatValue == constant;
        case LessThan:
            return floatValue < constant;
        case GreaterOrEqual:
            return floatValue >= constant;
        case LessOrEqual:
            return floatValue <= constant;
        case IsOn:
            return intValue != 0;
        case IsOff:
            return intValue == 0;
        // An unknown operator does not block the point.
        default:
            return true;
    }
}

// The value is reduced to on or off and compared with the alarming side. With AlarmWhen 1 any
// nonzero value alarms; with AlarmWhen 0 a value of 0 does. A point of another type gives 0, no
// state.
int TAlarmPoint::EvaluateDiscrete(std::int64_t value) const
{
    if (GetType() != DiscreteType)
        return 0;
    const bool alarmsWhenOn = Settings.AlarmWhen == 1;
    return (value != 0) == alarmsWhenOn ? InAlarmState : NormalState;
}

int TAlarmPoint::EvaluateInt(int value) const
{
    // Holds evaluation back until the expected limit tags have reported. If bits 3 and 2 are
    // expected and only 3 has arrived, the masks differ and the result is 0. With no limit tags
    // both masks can be empty, which compares equal at once.
    if (Runtime.ReportedLimitMask.Load() != Runtime.ExpectedLimitMask.Load())
        return 0;
    // An unmet condition brings a point that already has a state back to Normal. A point whose
    // CurrentState is still 0 is not forced there and goes on to the tests below.
    if (Runtime.CurrentState != 0 && !IsEnableConditionMet())
        return NormalState;
    if (GetType() == DiscreteType)
        return EvaluateDiscrete(value);
    if (GetType() != ValueType)
        return 0;
    return LevelStateOf(
        *this, value,
        [this](const TLevelTest& test) {
            // The limit is fetched anew for each test, so a change in a limit tag counts from the
            // next evaluation on.
            return Settings.UseLimitTag[test.Limit] != 0
                ? GetLimitTagInt(GetLimitTag(test.Limit), test.TagLevel)
                : Settings.IntLimits[test.Limit];
        },
        [](int number) { return number == NoIntValue; });
}

// Follows the same gates as EvaluateInt, but a discrete point gets 0 here, as its states come from
// integers alone.
int TAlarmPoint::EvaluateFloat(float value) const
{
    if (Runtime.ReportedLimitMask.Load() != Runtime.ExpectedLimitMask.Load())
        return 0;
    if (Runtime.CurrentState != 0 && !IsEnableConditionMet())
        return NormalState;
    if (GetType() != ValueType)
        return 0;
    return LevelStateOf(
        *this, value,
        [this](const TLevelTest& test) {
            return Settings.UseLimitTag[test.Limit] != 0
                ? GetLimitTagFloat(GetLimitTag(test.Limit), test.TagLevel)
                : Settings.FloatLimits[test.Limit];
        },
        [](float number) { return IsNoFloatValue(number); });
}

//
// Bookkeeping
//

void TAlarmPoint::RecordStateValue(int intValue, float floatValue, int isInteger, int state)
{
    // The first value after entry is kept: later values in the same state find the mark set and
    // change nothing until it is cleared by ResetStateRecords or by silencing. The state test also
    // guards the indexing.
    if (!IsEntryState(state) || Runtime.Recorded[state] != 0)
        return;
    // Both forms are stored whichever was delivered, so a reader of the snapshots need not know
    // the value's type.
    Runtime.IntSnapshots[state] = isInteger != 0 ? intValue : TruncateToInt(floatValue);
    Runtime.FloatSnapshots[state] = isInteger != 0 ? static_cast<float>(intValue) : floatValue;
    Runtime.Recorded[state] = 1;
}

void TAlarmPoint::NoteDiscreteAlarmEntry(std::int64_t value, int state)
{
    if (state != InAlarmState || Runtime.Recorded[state] != 0)
        return;
    // Any nonzero value is kept as 1, so a delivered 7 does not show up as 7 in the snapshot.
    const int bit = value != 0 ? 1 : 0;
    Runtime.IntSnapshots[state] = bit;
    Runtime.FloatSnapshots[state] = static_cast<float>(bit);
    Runtime.Recorded[state] = 1;
}

// Clears what belongs to single states. CurrentState, NewState and the point-wide Acknowledged
// flag keep their values.
void TAlarmPoint::ResetStateRecords()
{
    Runtime.Recorded.fill(0);
    Runtime.IntSnapshots.fill(0);
    Runtime.FloatSnapshots.fill(0.0F);
    Runtime.StateAcknowledged.fill(0);
    Runtime.SilencedState = 0;
}

// The marks are copied without the entry snapshots, and CurrentState also stays the target's own.
void TAlarmPoint::CopyAckState(const TAlarmPoint* source)
{
    if (source == nullptr)
        return;
    Runtime.Recorded = source->Runtime.Recorded;
    Runtime.Acknowledged = source->Runtime.Acknowledged;
    Runtime.StateAcknowledged = source->Runtime.StateAcknowledged;
    Runtime.NewState = source->Runtime.NewState;
    Runtime.WindowState = source->Runtime.WindowState;
}

void TAlarmPoint::MarkLimitTagReported(int level)
{
    // The level must be numbered as TLevelTest::TagLevel, the numbering SubscribeLimitTags uses;
    // otherwise the two masks would not come to match and the point would stay unevaluated.
    if (level >= 0 && level < LimitCount)
        Runtime.ReportedLimitMask.SetBit(level);
}

void TAlarmPoint::SubscribeLimitTags()
{
    for (const TLevelTest& test : LevelTests) {
        // A bit is expected only for a limit that is enabled, taken from a tag and bound to a
        // configured one. Expecting a tag that cannot deliver would keep EvaluateInt and
        // EvaluateFloat at 0 for good.
        if (Settings.LevelEnabled[test.Level] == 0 || Settings.UseLimitTag[test.Limit] == 0)
            continue;
        const TQuelan200Tag& tag = GetLimitTag(test.Limit);
        if (IsBlankName(tag.GetName()) || !tag.IsConfigured())
            continue;
        Runtime.ExpectedLimitMask.SetBit(test.TagLevel);
    }
}

void TAlarmPoint::SubscribeNotificationTags()
{
    TAlarmTagSubscription* subscription = GetAlarmTagSubscription();
    if (subscription == nullptr)
        return;
    // The point acts on its notifications' tags by writing them; the values
    // they deliver are dropped.
    const auto drop = [](TValue* value, void*) { delete value; };
    const TDynAttrNotification* kinds[] = {&AlarmNotification, &AckNotification,
                                           &ClearNotification};
    // The loop index goes to the subscription as the kind: 0 for alarm, 1 for acknowledge, 2 for
    // clear. The order of the array above therefore matters.
    for (int kind = 0; kind < 3; ++kind) {
        // The cast also gives null when the notification has no tag, so the one null test below
        // covers both that and a tag of another class.
        const auto* tag = dynamic_cast<const TQuelan200Tag*>(kinds[kind]->GetTag());
        if (kinds[kind]->IsEnabled() == 0 || tag == nullptr || IsBlankName(tag->GetName())
            || !tag->IsConfigured())
            continue;
        subscription->Subscribe(*tag, drop, std::make_unique<TValue>(), kind, this);
    }
}

void TAlarmPoint::CopyRuntimeValues(const TAlarmPoint* source)
{
    if (source == nullptr)
        return;
    // Copies the four limit values whether or not their levels are enabled. It does not touch the
    // masks; CopyLimitMasks carries those.
    for (const TLevelTest& test : LevelTests) {
        const int holder = TQuelan200Tag::HolderCount - 1 - test.TagLevel;
        CopyHeldNumber(*source->GetLimitTag(test.Limit).GetHolder(holder).GetValue(),
                       *GetLimitTag(test.Limit).GetHolder(holder).GetValue());
    }
    CopyHeldNumber(*source->ConditionValue.GetValue(), *ConditionValue.GetValue());
    Runtime.FirstRowFlag = source->Runtime.FirstRowFlag;
}

// Builds text such as "Level >= 10.00", or "Level >= 10" when the tag is an integer. A blank tag
// name leaves the caller's string as it was, so it should come in with the text wanted for that
// case.
void TAlarmPoint::DescribeEnableCondition(std::string& out) const
{
    const char* name = ConditionTag.GetName();
    if (IsBlankName(name))
        return;
    static constexpr const char* Operators[] = {">", "=", "<", ">=", "<=", " = ON", " = OFF"};
    const int op = Settings.ConditionOperator;
    out = name;
    out += ' ';
    out += op >= 0 && op <= IsOff ? Operators[op] : "??";
    // The ON and OFF operators and unknown codes take no constant.
    if (op < GreaterThan || op > LessOrEqual)
        return;
    // Large enough for any finite float: 39 digits, a point, two decimals, a sign and the leading
    // blank come to 44 characters.
    char constant[64];
    if (TagValueType(&ConditionTag) == vtInteger)
        std::snprintf(constant, sizeof constant, " %d", TruncateToInt(Settings.ConditionValue));
    else
        std::snprintf(constant, sizeof constant, " %.2f",
                      static_cast<double>(Settings.ConditionValue));
    out += constant;
}

// Both masks go together, because evaluation depends on their being equal; copying one alone could
// block the target or release it too early.
void TAlarmPoint::CopyLimitMasks(TAlarmPoint* target) const
{
    if (target == nullptr)
        return;
    target->Runtime.ExpectedLimitMask = Runtime.ExpectedLimitMask;
    target->Runtime.ReportedLimitMask = Runtime.ReportedLimitMask;
}

// Replaces a value close to the last one let through by that earlier value. With a deadband of 5
// and 100 kept, 103 becomes 100, while 105 passes and is kept in turn. Since the comparison is
// with the kept value, a slow drift still gets through once it adds up.
void TAlarmPoint::ApplyDeadband(int* intValue, float* floatValue, int isInteger)
{
    if (Settings.Deadband == 0.0F || GetType() == DiscreteType)
        return;
    if (isInteger != 0) {
        // Widened to 64 bits because the difference of two integers of opposite sign can exceed 32
        // bits.
        const std::int64_t distance =
            std::abs(static_cast<std::int64_t>(Runtime.LastFilteredInt) - *intValue);
        // A kept value of 0 means none yet, so nothing is held at 0. The deadband loses its
        // fraction here, so one below 1 never holds an integer back.
        if (Runtime.LastFilteredInt != 0 && distance < TruncateToInt(Settings.Deadband))
            *intValue = Runtime.LastFilteredInt;
        else
            Runtime.LastFilteredInt = *intValue;
        return;
    }
    if (Runtime.LastFilteredFloat != 0.0F
        && std::fabs(Runtime.LastFilteredFloat - *floatValue) < Settings.Deadband)
        *floatValue = Runtime.LastFilteredFloat;
    else
        Runtime.LastFilteredFloat = *floatValue;
}

//
// Persistence and re-alarm
//

std::uint32_t TAlarmPoint::GetPersistenceTicks(int state) const
{
    // A code outside the slots has no ticks, so a count against it is complete at once.
    return IsStateSlot(state) ? Runtime.PersistenceTicks[state] : 0;
}

std::uint32_t TAlarmPoint::GetReAlarmTicks(int state) const
{
    return IsStateSlot(state) ? Runtime.ReAlarmTicks[state] : 0;
}

// Decides whether NewState has lasted long enough. The result is true only when a count completes;
// a state without times is committed at once but returns false, so callers must also look at
// Committed.
bool TAlarmPoint::ApplyPersistence()
{
    const int state = Runtime.NewState;
    // A re-alarm time alone is enough to send the state through the count below, even with no
    // persistence time.
    if (GetPersistenceTime(state) == 0 && GetReAlarmTime(state) == 0) {
        Runtime.CurrentState = state;
        Runtime.Committed = 1;
        Runtime.PersistenceCounter = 1;
        return false;
    }
    if (Runtime.PendingState == state) {
        // The call that first sees the state sets the counter to 1 without testing it. With 3
        // ticks the second and third calls raise it to 3 and the fourth returns true. CurrentState
        // is not changed on this path; CommitValue does that.
        if (static_cast<std::uint32_t>(Runtime.PersistenceCounter) >= GetPersistenceTicks(state)) {
            Runtime.PersistenceCounter = 1;
            Runtime.PendingState = 0;
            Runtime.Committed = 1;
            return true;
        }
        ++Runtime.PersistenceCounter;
        Runtime.Committed = 0;
        return false;
    }
    // A different state starts the count over, so a value swinging between two states commits
    // neither while it keeps swinging.
    Runtime.PendingState = state;
    Runtime.PersistenceCounter = 1;
    Runtime.Committed = 0;
    return false;
}

// Counts calls spent in CurrentState. From a counter of 1 with 3 ticks, two calls return false and
// the third returns true.
bool TAlarmPoint::IsReAlarmDue()
{
    const int state = Runtime.CurrentState;
    if (GetReAlarmTime(state) == 0) {
        Runtime.ReAlarmCounter = 1;
        Runtime.Committed = 1;
        return false;
    }
    if (static_cast<std::uint32_t>(Runtime.ReAlarmCounter) >= GetReAlarmTicks(state)) {
        Runtime.Committed = 1;
        Runtime.FirstRowFlag = 0;
        Runtime.SecondRowFlag = 0;
        return true;
    }
    ++Runtime.ReAlarmCounter;
    return false;
}

//
// State changes
//

TNotificationValue TAlarmPoint::NotificationValue(const TDynAttrNotification& notification)
{
    // Lets the discrete ON or OFF choice count. ReportValueToWindows passes false instead, so
    // there a discrete tag gets the notification's number as a float.
    return NotificationValueOf(notification, true);
}

void TAlarmPoint::ColorLinkedGraphics(int state)
{
    if (Dependents == nullptr)
        return;
    for (TGraphic* graphic : *Dependents)
        if (graphic != nullptr)
            graphic->ApplyAlarmPointColor(state, this);
}

void TAlarmPoint::CloseMessageDialog(int state)
{
    // The slot is emptied before the window closes, so code that runs during the close finds no
    // dialog here. The local pointer deletes the message on return.
    std::unique_ptr<TAlarmPointMessage> dialog = std::move(MessageDialogs[state]);
    if (dialog == nullptr)
        return;
    // Detached first, so that closing the window cannot call back into the point.
    dialog->DetachPoint();
    dialog->CloseMessage();
}

// Stored before its window is made, so that a message handled while the
// window is set up finds the slot taken.
void TAlarmPoint::OpenMessageDialog(int state)
{
    const TAlarmPointMessageMaker maker = GetAlarmPointMessageMaker();
    if (maker == nullptr)
        return;
    // The message is made with the integer 1, the value shown for a point that is on.
    MessageDialogs[state] = maker(*this, 1, 0.0F, 1, state);
    if (MessageDialogs[state] != nullptr)
        MessageDialogs[state]->Open();
}

// Released, not reset: the dialog is already being deleted.
void TAlarmPoint::ForgetMessageDialog(const TAlarmPointMessage* dialog, int state)
{
    // Compared by address because the slot may by now be empty or hold a newer dialog, which must
    // stay. The state test comes first to keep the index in range.
    if (dialog != nullptr && IsEntryState(state) && MessageDialogs[state].get() == dialog)
        static_cast<void>(MessageDialogs[state].release());
}

// Takes NewState over as the current state and, when it differs and a project is open, tells the
// log, the notifications and the windows. With no change or no project only the kept values and
// CurrentState are written.
void TAlarmPoint::ReportValueToWindows(std::int64_t value)
{
    const int delivered = value != 0 ? 1 : 0;
    TAlarmPointEvents* events = GetAlarmPointEvents();
    const int newState = Runtime.NewState;
    const int currentState = Runtime.CurrentState;
    if (newState != currentState && OpenProject() != nullptr) {
        // A new state needs its own acknowledgement, whatever happened to the last one.
        Runtime.Acknowledged = 0;
        const TAlarmingSetup* setup = GetProjectAlarmingSetup();
        if (setup != nullptr && setup->Options.MessageBoxForAlarms != 0
            && newState != NormalState) {
            if (newState == InAlarmState && MessageDialogs[InAlarmState] == nullptr
                && IsEnableConditionMet())
                OpenMessageDialog(InAlarmState);
            if (currentState == InAlarmState && Runtime.StateAcknowledged[InAlarmState] != 0)
                CloseMessageDialog(InAlarmState);
        }
        // A return to Normal while persistence is still counting is not
        // logged.
        const bool persistenceCounting =
            GetPersistenceTime(currentState) != 0 && Runtime.PersistenceCounter != 1;
        if (events != nullptr) {
            if (!(persistenceCounting && newState == NormalState))
                events->LogAlarmEvent(*this, newState, newState, delivered, 0.0F, 1);
            // Entering any state other than Normal uses the alarm notification; returning to
            // Normal uses the clear one.
            const TDynAttrNotification& notification =
                newState != NormalState ? AlarmNotification : ClearNotification;
            if (notification.IsEnabled() != 0)
                events->WriteNotification(notification, NotificationValueOf(notification, false));
        }
        if (TAlarmDataBase* windows = GetAlarmDataBase())
            for (int windowId : AlarmWindowIds)
                windows->RouteValue(windowId, delivered, 0.0F, 1, this);
    }
    Runtime.NotifyInt = delivered;
    Runtime.NotifyFloat = static_cast<float>(delivered);
    // Written last, as the comparisons and calls above rely on the state being left.
    Runtime.CurrentState = newState;
}

// Routes the value to the windows on each call, changed state or not, and writes neither log nor
// notification. The number is kept in both forms for the requests Silence posts later.
void TAlarmPoint::CommitValue(int intValue, float floatValue, int isInteger)
{
    if (TAlarmDataBase* windows = GetAlarmDataBase())
        for (int windowId : AlarmWindowIds)
            windows->RouteValue(windowId, intValue, floatValue, isInteger, this);
    Runtime.NotifyInt = isInteger != 0 ? intValue : TruncateToInt(floatValue);
    Runtime.NotifyFloat = isInteger != 0 ? static_cast<float>(intValue) : floatValue;
    Runtime.CurrentState = Runtime.NewState;
}

void TAlarmPoint::Acknowledge(int state)
{
    if (OpenProject() == nullptr || Runtime.Silenced != 0)
        return;
    // An entry state is checked against its own flag, and state 0 against the point-wide one, so a
    // repeated acknowledgement is neither logged nor written twice. Other codes pass this test.
    if (IsEntryState(state) ? Runtime.StateAcknowledged[state] != 0
                            : state == 0 && Runtime.Acknowledged != 0)
        return;
    Runtime.Acknowledged = 1;
    TAlarmPointEvents* events = GetAlarmPointEvents();
    if (events != nullptr) {
        if (AckNotification.IsEnabled() != 0)
            events->WriteNotification(AckNotification, NotificationValue(AckNotification));
        events->LogAlarmEvent(*this, AcknowledgedState, state, 0, 0.0F, 0);
    }
    if (TAlarmDataBase* windows = GetAlarmDataBase())
        for (int windowId : AlarmWindowIds)
            windows->RouteAcknowledge(windowId, this, state);
    ColorLinkedGraphics(AcknowledgedState);
    TAlarmingSetup* setup = GetProjectAlarmingSetup();
    // The sound is handled here only when no alarm window is attached to the point, and only in
    // the mode that plays until acknowledged.
    if (setup != nullptr && AlarmWindowIds.empty()
        && setup->AlarmSound.GetPlayMode() == TAlarmSound::PlayUntilAcknowledged) {
        setup->AlarmSound.SetAcknowledged(1);
        setup->AlarmSound.StopForPoint(this);
    }
    // Either the project option or the point's own setting is enough to have the state's dialog
    // closed.
    const bool dialogs = (setup != nullptr && setup->Options.MessageBoxForAlarms != 0)
        || Settings.ShowDialogWhenAlarmed != 0;
    if (dialogs && IsEntryState(state))
        CloseMessageDialog(state);
}

void TAlarmPoint::Silence(int state, bool silence)
{
    // The silenced flag is set even with no project open; everything after the project test is
    // skipped then. Acknowledge does nothing while the flag is set.
    SetSilenced(silence ? 1 : 0);
    if (silence)
        Runtime.SilencedState = Runtime.CurrentState;
    if (OpenProject() == nullptr)
        return;
    TAlarmPointEvents* events = GetAlarmPointEvents();
    // Silencing is logged as SilencedState with the real state second; lifting it logs the state
    // in both places.
    if (events != nullptr)
        events->LogAlarmEvent(*this, silence ? SilencedState : state, state, 0, 0.0F, 0);
    if (TAlarmDataBase* windows = GetAlarmDataBase())
        for (int windowId : AlarmWindowIds)
            windows->RouteSilence(windowId, this, silence, state);
    ColorLinkedGraphics(silence ? SilencedState : state);
    TAlarmingSetup* setup = GetProjectAlarmingSetup();
    TAlarmSound* sound = setup != nullptr ? &setup->AlarmSound : nullptr;
    if (sound != nullptr && AlarmWindowIds.empty()
        && sound->GetPlayMode() == TAlarmSound::PlayUntilAcknowledged)
        sound->SetAcknowledged(silence ? 1 : 0);
    // Silencing ends here. What follows is for lifting it, when the point announces its present
    // state again.
    if (silence) {
        if (sound != nullptr && sound->GetPlayMode() == TAlarmSound::PlayContinuously)
            sound->StopForPoint(this);
        return;
    }
    // The request is posted, not written here, and points into this point. That is why
    // ReceiveNotificationRequest looks the point up before using it.
    const auto request = [this](const TDynAttrNotification& notification) {
        auto posted = std::make_unique<TNotificationRequest>();
        posted->Point = this;
        posted->Notification = &notification;
        posted->IntValue = Runtime.NotifyInt;
        posted->FloatValue = Runtime.NotifyFloat;
        posted->IsInteger = Runtime.ValueIsInteger;
        PostNotificationRequest(std::move(posted));
    };
    // State 0 sends nothing, as the point has no evaluated state to announce. An alarm state asks
    // for the alarm notification and Normal for the clear one.
    const int current = Runtime.CurrentState;
    if (current != 0 && current != NormalState && AlarmNotification.IsEnabled() != 0)
        request(AlarmNotification);
    if (current == NormalState) {
        if (sound != nullptr && Runtime.WindowState != 0)
            sound->StopForPoint(this);
        if (ClearNotification.IsEnabled() != 0 && Runtime.Silenced == 0)
            request(ClearNotification);
    }
}

void TAlarmPoint::SendNotification(const TNotificationRequest& request)
{
    // Scanning is tested again because it may have stopped since the request was posted.
    if (request.Notification == nullptr || opcScanning == 0)
        return;
    if (TAlarmPointEvents* events = GetAlarmPointEvents(); events != nullptr)
        events->WriteNotification(*request.Notification, NotificationValue(*request.Notification));
}
