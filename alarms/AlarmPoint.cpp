/*
 * Holds one alarm point's configuration and run-time state, answers questions about its states and
 * streams its record. Constructors build the members and reset the run time; then defaults, a copy
 * or the stream reader fill the rest. The reader takes the fields in the order the writer puts
 * them, filling in what older files lack, and afterwards derives the controller id and clears the
 * run-time marks. Times are kept in milliseconds and, for the run time, in ticks, and the two must
 * change together. Linked graphics are listed but not owned.
 */
#include "alarms/AlarmPoint.h"

#include "alarms/AlarmingSetup.h"
#include "alarms/LostBindingNotice.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrAlarmPoint.h"
#include "dynattr/DynAttrGraphic.h"
#include "dynattr/DynObjInterface.h"
#include "foundation/StoredEqual.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/streams/VersionedText.h"
#include "foundation/system/ProgramMode.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/text/Value.h"
#include "graphics/model/Graphic.h"
#include "owl/OwnedPointer.h"
#include "owl/Window.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

const owl::TStreamRegistration<TAlarmPoint> AlarmPointRegistration;

// The file versions that introduced the record's later fields.
constexpr const char* PointAlarmNotificationVersion = "A4.0j";
constexpr const char* PointConditionVersion = "A4.0p";
constexpr const char* PointControllerVersion = "A4.0q";
constexpr const char* PointControllerPrioritiesVersion = "A4.0s";
constexpr const char* PointTimesVersion = "A8.0c";
constexpr const char* PointDialogSoundVersion = "A8.2a";
constexpr const char* PointSwitchesVersion = "A8.3n";
// Names and comments wide, and the sound path relative to the project.
constexpr const char* PointWideTextVersion = "A8.5o";
// The relative sound path embedded; before, an object of its own.
constexpr const char* PointRelativePathVersion = "A8.6a";
// Files older than this may notify chart states the old way.
constexpr const char* PointChartStateVersion = "A9.2a";

// The no-value markers the run-time paths test for.
constexpr std::int32_t PointNoIntValue = 2147483647;
// Two to the power 31 is exact as a float, whereas 2147483647 is not and would round up to this
// same value.
constexpr float PointNoFloatValue = 2147483648.0F;

// Version gate for the read steps. When it answers true the fields are not in the file and must be
// given values without reading, or everything after them would be read from the wrong place.
bool PointFileIsOlder(const char* version) { return CompareFileVersion(version) == fvOlder; }

// Guards the arrays that have one entry per state slot: with an index outside them the time
// setters do nothing and the time getters return 0.
bool IsPointStateSlot(int state) { return state >= 0 && state < TAlarmPoint::StateSlotCount; }

// The states whose entry values are recorded.
bool IsPointRecordedState(int state)
{
    // Normal, silenced, acknowledged and warning are left out, so GetValue has no entry value to
    // show for them.
    return state == TAlarmPointState::HiHiState || state == TAlarmPointState::HiState
        || state == TAlarmPointState::LoState || state == TAlarmPointState::LoLoState
        || state == TAlarmPointState::InAlarmState;
}

// The alarming setup's switches that new points and older files take;
// 0 without a project.
std::int32_t SetupMessageBoxForAlarms()
{
    const TAlarmingSetup* setup = GetProjectAlarmingSetup();
    return setup != nullptr ? setup->Options.MessageBoxForAlarms : 0;
}

std::int32_t SetupShowWarningState()
{
    const TAlarmingSetup* setup = GetProjectAlarmingSetup();
    return setup != nullptr ? setup->Options.ShowWarningState : 0;
}

// A notification as a new point has it: disabled, with an unbound tag.
void ResetPointNotification(TDynAttrNotification& notification)
{
    // Copying from a fresh notification clears whatever the old one held. Disabling comes last so
    // that the result is disabled whatever the copy brought along.
    const TDynAttrNotification unbound;
    notification.CopyFrom(&unbound);
    notification.Disable();
}

std::uint32_t PointTicksOf(std::uint32_t milliseconds)
{
    // Whole ticks only, rounded down: a time of two and a half ticks gives 2, and one shorter than
    // a tick gives 0.
    return milliseconds / TAlarmPoint::MillisecondsPerTick;
}

} // namespace

TAlarmPoint::TAlarmPoint(int id) : Id(id)
{
    // The order matters. SetDefaults assigns into the limit tags, so BuildMembers must have
    // created them, and ResetRuntime replaces the whole run-time record, so it must run before
    // SetDefaults sets the tick counts in it.
    BuildMembers();
    ResetRuntime();
    SetDefaults();
}

TAlarmPoint::TAlarmPoint(owl::streamable_init init) : TDynamicAttr(init)
{
    // No defaults are applied here: whoever uses this constructor must follow it with a stream
    // read or CopyFrom, which fill in the configuration.
    BuildMembers();
    ResetRuntime();
}

// The dialogs go before the members they read, and detached, so none
// reaches the point once it is gone.
TAlarmPoint::~TAlarmPoint()
{
    for (int state = 0; state < StateSlotCount; ++state)
        CloseMessageDialog(state);
    // Frees only the list. The graphics it points to are not deleted with the point.
    delete Dependents;
}

// The notifications, the condition tag and the limit tags start without
// texts or tags of their own: the defaults, the stream or a copy fill them,
// and a point made for a copy does not build what the copy replaces.
void TAlarmPoint::BuildMembers()
{
    for (auto& tag : LimitTags)
        tag = std::make_unique<TQuelan200Tag>(owl::streamableInit);
    for (TDynAttrNotification* notification : Notifications())
        notification->Disable();
}

std::array<TDynAttrNotification*, 3> TAlarmPoint::Notifications()
{
    // Pointers to the point's own members, good only as long as the point lives. They let loops
    // treat the three notifications alike.
    return {&AckNotification, &AlarmNotification, &ClearNotification};
}

void TAlarmPoint::SetDefaults()
{
    // Id, the alarm window ids and the linked graphics are left as they are; only the
    // configuration and the ticks derived from it are set.
    Name = TVantikStringW();
    for (TDynAttrNotification* notification : Notifications())
        ResetPointNotification(*notification);
    // The whole block is reset first and the two switches from the project's alarming setup
    // follow; the other way round they would be lost.
    Settings = TSettings{};
    Settings.ShowDialogWhenAlarmed = SetupMessageBoxForAlarms();
    Settings.ShowWarningState = SetupShowWarningState();
    AlarmType.Set(TTagValueKind::CurrentValue);
    // One empty tag is the source for the condition tag and all the limit tags. It is assigned
    // into the existing limit tags, which therefore must not be null.
    const TQuelan200Tag empty;
    ConditionTag.Assign(&empty);
    for (auto& tag : LimitTags)
        tag->Assign(&empty);
    ControllerName = TVantikString("");
    ControllerId = -1;
    DiscreteAlarmComment = TVantikStringW();
    DiscreteNormalComment = TVantikStringW();
    LimitTexts.fill(TVantikString("0"));
    LevelComments.fill(TVantikStringW());
    SoundFile = TVantikString("");
    RelativeSoundPath = TVantikString("");
    for (int state = 0; state < StateSlotCount; ++state) {
        // Going through the setters clears the milliseconds and the ticks together.
        SetPersistenceTime(0, state);
        SetReAlarmTime(0, state);
    }
}

void TAlarmPoint::ResetRuntime()
{
    Runtime = TRuntime{};
    for (int state = 0; state < StateSlotCount; ++state)
        CloseMessageDialog(state);
}

// CopyFrom sets every field the defaults would, so the copy starts from the
// streaming constructor and skips applying them.
TAlarmPoint* TAlarmPoint::Clone() const
{
    auto* copy = new TAlarmPoint(owl::streamableInit);
    copy->CopyFrom(this);
    // The caller owns the copy and must delete it.
    return copy;
}

int TAlarmPoint::CopyFrom(const TAlarmPoint* source)
{
    // Returns 0 for a null source, with the point unchanged, and 1 otherwise. Dependents is not
    // copied, so graphics stay listed with the point they were linked to; TakeGraphicLinks moves
    // them. A new field must be added here too, since Clone relies on this method alone.
    if (source == nullptr)
        return 0;
    // Copying a point onto itself counts as success and skips assigning each tag and notification
    // from itself.
    if (source == this)
        return 1;
    TDynamicAttr::Assign(source);
    AlarmType = source->AlarmType;
    AckNotification.CopyFrom(&source->AckNotification);
    AlarmNotification.CopyFrom(&source->AlarmNotification);
    ClearNotification.CopyFrom(&source->ClearNotification);
    Name = source->Name;
    Id = source->Id;
    Settings = source->Settings;
    ConditionTag.Assign(&source->ConditionTag);
    ControllerName = source->ControllerName;
    ControllerId = source->ControllerId;
    DiscreteAlarmComment = source->DiscreteAlarmComment;
    DiscreteNormalComment = source->DiscreteNormalComment;
    LimitTexts = source->LimitTexts;
    LevelComments = source->LevelComments;
    // Each point owns its limit tags, so the contents are assigned and not the pointers. Sharing a
    // pointer would have both points delete the same tag.
    for (int limit = 0; limit < LimitCount; ++limit)
        LimitTags[limit]->Assign(source->LimitTags[limit].get());
    SoundFile = source->SoundFile;
    // An emptied path is copied too: a copy edited back into its point must
    // not bring the old file back.
    RelativeSoundPath = source->RelativeSoundPath;
    // The times are copied directly, without the setters, because the matching ticks arrive with
    // Runtime two lines below. Copying one without the other would leave them out of step.
    PersistenceTimes = source->PersistenceTimes;
    ReAlarmTimes = source->ReAlarmTimes;
    Runtime = source->Runtime;
    AlarmWindowIds = source->AlarmWindowIds;
    return 1;
}

bool TAlarmPoint::IsEqual(const Object& other) const
{
    const auto* point = dynamic_cast<const TAlarmPoint*>(&other);
    // The configuration is compared through the stored record, so a field that Write puts out
    // takes part without being named here. Only run-time fields, which the record does not carry,
    // need the tests below.
    if (point == nullptr || !StoresSameAs(*this, *point))
        return false;
    const TRuntime& mine = Runtime;
    const TRuntime& theirs = point->Runtime;
    // States, ticks, counters and silencing count as a difference in both program modes; the
    // snapshots and acknowledgements further down count only outside the configurator.
    if (mine.CurrentState != theirs.CurrentState || mine.NewState != theirs.NewState
        || mine.PendingState != theirs.PendingState
        || mine.PersistenceTicks != theirs.PersistenceTicks
        || mine.ReAlarmTicks != theirs.ReAlarmTicks
        || mine.PersistenceCounter != theirs.PersistenceCounter
        || mine.ReAlarmCounter != theirs.ReAlarmCounter || mine.Silenced != theirs.Silenced
        || mine.SilencedState != theirs.SilencedState)
        return false;
    // The configurator's copies differ in these only by what the run time
    // recorded, which is no change of the configuration.
    if (IsConfiguratorMode())
        return true;
    return mine.IntSnapshots == theirs.IntSnapshots && mine.FloatSnapshots == theirs.FloatSnapshots
        && mine.Recorded == theirs.Recorded && mine.Acknowledged == theirs.Acknowledged
        && mine.StateAcknowledged == theirs.StateAcknowledged
        && mine.DetailedRowIndexes == theirs.DetailedRowIndexes;
}

//
// State vocabulary
//

const char* TAlarmPoint::GetStateName(int state, int acknowledgedState) const
{
    // Controller points reuse the level states under other names: the state that reads "HiHi" on a
    // value point reads "Comm Failure" here. The second argument matters only when the state is
    // the acknowledged one.
    const bool controller = GetType() == ControllerType;
    switch (state) {
        case HiHiState:
            return controller ? "Comm Failure" : "HiHi";
        case HiState:
            return controller ? "Last Known Value" : "Hi";
        case NormalState:
            return controller ? "Attached" : "Normal";
        case LoState:
            return "Lo";
        case LoLoState:
            return "LoLo";
        case InAlarmState:
            return "In Alarm";
        case SilencedState:
            return "Silenced";
        case AcknowledgedState:
            // For example, an acknowledged state with HiState as the second argument gives "ACK
            // Hi" on a value point and "ACK Last Known Value" on a controller point.
            switch (acknowledgedState) {
                case HiHiState:
                    return controller ? "ACK Comm Failure" : "ACK HiHi";
                case HiState:
                    return controller ? "ACK Last Known Value" : "ACK Hi";
                case NormalState:
                    return "ACK Normal???";
                case LoState:
                    return "ACK Lo";
                case LoLoState:
                    return "ACK LoLo";
                case InAlarmState:
                    return "ACK In Alarm";
                default:
                    return "ACK";
            }
        default:
            return controller ? "ACK Control Engine Status" : "Unknown State";
    }
}

int AlarmStateFromName(const char* text)
{
    // A null, empty or unknown text gives 0.
    if (text == nullptr)
        return 0;
    // Only the prefix is compared, so "ACK", "ACK Hi" and "ACK Comm Failure" all give the
    // acknowledged state. Which state was acknowledged is not recovered.
    if (std::strncmp(text, "ACK", 3) == 0)
        return TAlarmPointState::AcknowledgedState;
    static const struct {
        const char* Name;
        int State;
    } names[] = {
        {"HiHi", TAlarmPointState::HiHiState},         {"Hi", TAlarmPointState::HiState},
        {"Normal", TAlarmPointState::NormalState},     {"Lo", TAlarmPointState::LoState},
        {"LoLo", TAlarmPointState::LoLoState},         {"In Alarm", TAlarmPointState::InAlarmState},
        {"Silenced", TAlarmPointState::SilencedState},
    };
    // Whole names are compared, case included, so "Hi" does not match "HiHi". The names special to
    // controller points are not in the table: "Comm Failure" gives 0.
    for (const auto& name : names) {
        if (std::strcmp(text, name.Name) == 0)
            return name.State;
    }
    // None of the names above starts with W, so the first letter is enough to tell a warning.
    return text[0] == 'W' ? TAlarmPointState::WarningState : 0;
}

int TAlarmPoint::GetStatePriority(int state) const
{
    // The result is -1 where the point's type has no priority for the state, which keeps it apart
    // from the 0 of an attached controller.
    switch (GetType()) {
        case ControllerType:
            if (state == CommFailureState)
                return Settings.CommFailurePriority;
            if (state == LastKnownValueState)
                return Settings.LastKnownValuePriority;
            return state == AttachedState ? 0 : -1;
        case DiscreteType:
            // A warning has no priority of its own and takes that of the state it warns of. With
            // NewState at InAlarmState, a warning returns DiscreteAlarmPriority.
            if (state == WarningState)
                state = Runtime.NewState;
            if (state == NormalState)
                return Settings.DiscreteNormalPriority;
            return state == InAlarmState ? Settings.DiscreteAlarmPriority : -1;
        case ValueType:
            if (state == WarningState)
                state = Runtime.NewState;
            // The level arrays are indexed by state minus one, so the range test must come first.
            // A warning whose NewState is not a level ends up at -1.
            return state >= HiHiState && state <= LoLoState ? Settings.LevelPriorities[state - 1]
                                                            : -1;
        default:
            return -1;
    }
}

const char* TAlarmPoint::GetStatePriorityText(int state) const
{
    // One buffer serves every point, and the next call overwrites it: a caller who needs the text
    // longer must copy it. The longest 32-bit number takes 11 characters and the terminator, so 16
    // bytes are enough.
    static char text[16];
    std::snprintf(text, sizeof text, "%d", GetStatePriority(state));
    return text;
}

const wchar_t* TAlarmPoint::GetStateComment(int state) const
{
    // A point whose window shows a warning answers for the state it warns
    // of; an acknowledgement answers for the state acknowledged.
    if (Runtime.CurrentState == WarningState && Runtime.NewState != 0)
        state = Runtime.NewState;
    // When NewState is itself the acknowledged state there is nothing to replace it with, and the
    // state goes on unchanged.
    if (state == AcknowledgedState && Runtime.NewState != AcknowledgedState)
        state = Runtime.NewState;
    switch (GetType()) {
        case ValueType:
            return state >= HiHiState && state <= LoLoState ? TextOrEmpty(LevelComments[state - 1])
                                                            : L"";
        case ControllerType:
            if (state == CommFailureState)
                return L"Controller Status: Comm Failure";
            if (state == LastKnownValueState)
                return L"Controller Status: Last Known Valuer";
            return state == AttachedState ? L"Controller Status: Attached" : L"";
        case DiscreteType:
            if (state == NormalState)
                return TextOrEmpty(DiscreteNormalComment);
            return state == InAlarmState ? TextOrEmpty(DiscreteAlarmComment) : L"";
        default:
            return L"Unknown State";
    }
}

const char* TAlarmPoint::GetValue(int state) const
{
    // Shared by all points and overwritten by the next call that formats a value, so the text must
    // be copied to be kept.
    static char text[64];
    if (GetType() == ControllerType)
        return "N/A";
    if (!IsPointRecordedState(state))
        return "Error in TAlarmPoint::GetValue()";
    // The tag's value type decides which snapshot array is read: the integer one for integer and
    // discrete types, the float one for the rest. The number is the one recorded for the state,
    // not the tag's present value.
    const int valueType = Runtime.TagValueType;
    const std::string value =
        valueType == vtInteger || valueType == vtDiscrete || valueType == vtDiscreteNoToggle
        ? FormatIntValue(Runtime.IntSnapshots[state])
        : FormatFloatValue(Runtime.FloatSnapshots[state]);
    std::snprintf(text, sizeof text, "%s", value.c_str());
    return text;
}

std::string TAlarmPoint::FormatIntValue(std::int32_t value) const
{
    if (GetType() == ControllerType)
        return "N/A";
    // Any value other than 0 reads as TRUE, so both 1 and -1 do.
    if (GetType() == DiscreteType)
        return value != 0 ? "TRUE" : "FALSE";
    return std::to_string(value);
}

std::string TAlarmPoint::FormatFloatValue(float value) const
{
    if (GetType() == ControllerType)
        return "N/A";
    // The longest finite float needs a sign, 39 digits, a point and six decimals, 47 characters in
    // all, so nothing is cut off.
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return text;
}

bool TAlarmPoint::IsNormalReported() const
{
    // Value and discrete points each have a switch for this; controller points have none and
    // always report their return.
    switch (GetType()) {
        case ValueType:
            return Settings.LevelEnabled[NormalLevel] != 0;
        case DiscreteType:
            return Settings.DiscreteNormalEnabled != 0;
        case ControllerType:
            return true;
        default:
            return false;
    }
}

bool TAlarmPoint::HasValidStates() const
{
    // Tests the range only, with 0 and 128 included; a number in between passes even if no state
    // has it.
    const auto valid = [](int state) { return state >= 0 && state <= 128; };
    return valid(Runtime.CurrentState) && valid(Runtime.NewState);
}

//
// Window and graphic links
//

void TAlarmPoint::AddAlarmWindowId(int windowId)
{
    // Adding keeps ids unique, though a list read from a file may already hold duplicates.
    if (!HasAlarmWindowId(windowId))
        AlarmWindowIds.push_back(windowId);
}

// Removes every copy of the id, so a duplicate kept from a file does not survive its window.
void TAlarmPoint::RemoveAlarmWindowId(int windowId) { std::erase(AlarmWindowIds, windowId); }

bool TAlarmPoint::HasAlarmWindowId(int windowId) const
{
    return std::find(AlarmWindowIds.begin(), AlarmWindowIds.end(), windowId)
        != AlarmWindowIds.end();
}

void TAlarmPoint::LinkGraphic(TGraphic* graphic)
{
    // The list is made on the first link, so null means that nothing was ever linked or that
    // another point took the list. Everything that walks it must allow for null.
    if (Dependents == nullptr)
        Dependents = new std::vector<TGraphic*>;
    if (std::find(Dependents->begin(), Dependents->end(), graphic) == Dependents->end())
        Dependents->push_back(graphic);
}

void TAlarmPoint::UnlinkGraphic(TGraphic* graphic)
{
    // The graphic's pointer is only compared here, never followed. Unlinking one that is not
    // listed does nothing.
    if (Dependents != nullptr)
        std::erase(*Dependents, graphic);
}

void TAlarmPoint::ClearLinkedGraphics()
{
    if (Dependents != nullptr)
        Dependents->clear();
}

void TAlarmPoint::TakeGraphicLinks(TAlarmPoint* other)
{
    // Without this test the list would be deleted below and then taken back from the same point as
    // a pointer to freed memory.
    if (other == this)
        return;
    // The window ids are copied and stay with the other point as well, whereas the list of
    // graphics moves. A null argument empties both here.
    if (other != nullptr)
        AlarmWindowIds = other->AlarmWindowIds;
    else
        AlarmWindowIds.clear();
    delete Dependents;
    // The other point is left with a null list, so only one of the two deletes it.
    Dependents = other != nullptr ? std::exchange(other->Dependents, nullptr) : nullptr;
}

// Unlinking shortens the list: the walk runs over a copy of it.
void TAlarmPoint::RemoveLinkedAttributes()
{
    if (Dependents == nullptr)
        return;
    const std::vector<TGraphic*> linked = *Dependents;
    for (TGraphic* graphic : linked) {
        TDynObjInterface* container = graphic != nullptr ? graphic->GetInterface() : nullptr;
        if (container == nullptr)
            continue;
        const auto* attr =
            dynamic_cast<TDynAttrAlarmPoint*>(container->GetEngineAttr(AlarmPointKind));
        // A graphic may since have been bound to another point. Its attribute is removed only if
        // it still names this point's id; otherwise the graphic is left alone, along with its
        // entry in the list.
        if (attr == nullptr || attr->alarmPointId != Id)
            continue;
        // The attribute pointer must not be used after this; the steps below work on the graphic
        // only.
        container->DeleteEngineAttr(AlarmPointKind);
        // A point taken out of the database is no longer found by id, so
        // the graphic's own update could not reach this list.
        UnlinkGraphic(graphic);
        graphic->UpdateAttributeLinks();
        NoteLostBinding(*graphic);
    }
}

//
// Persistence and re-alarm times
//

void TAlarmPoint::SetPersistenceTime(std::uint32_t milliseconds, int state)
{
    if (!IsPointStateSlot(state))
        return;
    // The milliseconds are kept exactly as given, since they are what the file stores and the
    // getter returns. The rounded ticks exist only for the run time.
    PersistenceTimes[state] = milliseconds;
    Runtime.PersistenceTicks[state] = PointTicksOf(milliseconds);
}

void TAlarmPoint::SetReAlarmTime(std::uint32_t milliseconds, int state)
{
    if (!IsPointStateSlot(state))
        return;
    ReAlarmTimes[state] = milliseconds;
    Runtime.ReAlarmTicks[state] = PointTicksOf(milliseconds);
}

std::uint32_t TAlarmPoint::GetPersistenceTime(int state) const
{
    // Returns the time as it was set, not the ticks turned back into milliseconds, so nothing is
    // lost to rounding.
    return IsPointStateSlot(state) ? PersistenceTimes[state] : 0;
}

std::uint32_t TAlarmPoint::GetReAlarmTime(int state) const
{
    return IsPointStateSlot(state) ? ReAlarmTimes[state] : 0;
}

// An index out of range throws here, unlike in the time getters. The reference can be written
// through although the method is const, because the tag is held by pointer.
TQuelan200Tag& TAlarmPoint::GetLimitTag(int limit) const { return *LimitTags.at(limit); }

//
// Stream record
//

namespace {

// An int32 word (two bytes in streams without a version prefix).
std::int32_t ReadPointInt(owl::ipstream& is)
{
    int value = 0;
    is >> value;
    return value;
}

// Four bytes whatever the stream's version.
std::int32_t ReadPointRawInt(owl::ipstream& is)
{
    return static_cast<std::int32_t>(is.ReadWord32());
}

float ReadPointFloat(owl::ipstream& is)
{
    float value = 0.0F;
    is >> value;
    return value;
}

// A comment: an embedded wide string, or in older files an 8-bit one whose
// text, when not empty, replaces the comment.
void ReadPointComment(owl::ipstream& is, TVantikStringW& comment)
{
    if (!PointFileIsOlder(PointWideTextVersion)) {
        is >> comment;
        return;
    }
    TVantikString text(owl::streamableInit);
    is >> text;
    if (text.Length() > 0)
        comment = TVantikStringW(text.GetText());
}

// A string pointer; null reads as an empty string.
TVantikString ReadPointStringPointer(owl::ipstream& is)
{
    // The string read is owned here and freed once its text has been copied into the result.
    const std::unique_ptr<TVantikString> text = owl::ReadOwnedPointer<TVantikString>(is);
    return text ? *text : TVantikString("");
}

} // namespace

void TAlarmPoint::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TAlarmPoint& point = *Target();
    // The later steps work on the fields just read: the controller is found by its name and the
    // chart check looks at the notifications. They are skipped when the record breaks off at the
    // window ids. The version argument is not used, as the layout follows the file version.
    if (!ReadFields(is, point))
        return;
    ResolveController(point);
    ClearRuntime(point);
    NoteChartStates(point);
}

bool TAlarmPoint::Streamer::ReadFields(owl::ipstream& is, TAlarmPoint& point)
{
    // The order of these calls is the layout of the record and must match Write. Moving one, or
    // letting one read more or less than was written, shifts every field after it.
    ReadIdentity(is, point);
    ReadLevels(is, point);
    // Only this step reports failure, because the count it reads decides how much is allocated and
    // how many numbers are read.
    if (!ReadWindowIds(is, point))
        return false;
    ReadCondition(is, point);
    ReadClearAndController(is, point);
    ReadFailurePriorities(is, point);
    ReadStateTimes(is, point);
    ReadAlarmedActions(is, point);
    ReadSwitches(is, point);
    ReadSoundPath(is, point);
    return true;
}

void TAlarmPoint::Streamer::ReadIdentity(owl::ipstream& is, TAlarmPoint& point)
{
    TSettings& settings = point.Settings;
    ReadDynamicAttrBasePart(&point, is);
    is >> point.AckNotification;
    if (!PointFileIsOlder(PointAlarmNotificationVersion))
        is >> point.AlarmNotification;
    else
        ResetPointNotification(point.AlarmNotification);
    point.AlarmType.Set(ReadPointInt(is));

    const std::unique_ptr<TVantikStringW> name = ReadVersionedText(is, PointWideTextVersion);
    // The name is stored through a pointer; null becomes an empty name.
    point.Name = name ? *name : TVantikStringW();
    point.Id = ReadPointInt(is);
    settings.AlarmWhen = ReadPointInt(is);
    settings.DiscreteAlarmPriority = ReadPointInt(is);
    ReadPointComment(is, point.DiscreteAlarmComment);
    settings.DiscreteNormalPriority = ReadPointInt(is);
    ReadPointComment(is, point.DiscreteNormalComment);
    settings.DiscreteNormalEnabled = ReadPointInt(is);
}

void TAlarmPoint::Streamer::ReadLevels(owl::ipstream& is, TAlarmPoint& point)
{
    TSettings& settings = point.Settings;
    // The levels in order; Normal has no limit.
    for (int level = 0; level < LevelCount; ++level) {
        if (level != NormalLevel) {
            // Closes the gap that Normal leaves among the limits. With Normal at level 2, levels 0
            // and 1 use limits 0 and 1, while levels 3 and 4 use limits 2 and 3. Write does the
            // same sum.
            const int limit = level < NormalLevel ? level : level - 1;
            settings.FloatLimits[limit] = ReadPointFloat(is);
            settings.IntLimits[limit] = ReadPointRawInt(is);
            is >> point.LimitTexts[limit];
        }
        settings.LevelPriorities[level] = ReadPointInt(is);
        ReadPointComment(is, point.LevelComments[level]);
        settings.LevelEnabled[level] = ReadPointInt(is);
    }
}

bool TAlarmPoint::Streamer::ReadWindowIds(owl::ipstream& is, TAlarmPoint& point)
{
    // A list read is kept as stored, duplicates included.
    const std::int32_t count = ReadPointInt(is);
    // Failing the stream makes the Good test below stop a negative count before the cast would
    // turn it into a huge unsigned one.
    if (count < 0)
        is.SetState(owl::pstream::failbit);
    // Cleared before the checks, so that a failed read leaves an empty list and not the previous
    // one.
    point.AlarmWindowIds.clear();
    // The stream must still hold that many numbers before memory is reserved for them, so a
    // damaged count cannot ask for gigabytes. A count of 1000 needs 4000 bytes, or 2000 in a
    // stream without a version.
    if (!is.Good() || !is.Holds(static_cast<std::uint64_t>(count), is.GetVersion() != 0 ? 4 : 2))
        return false;
    point.AlarmWindowIds.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        point.AlarmWindowIds.push_back(ReadPointInt(is));
    return true;
}

void TAlarmPoint::Streamer::ReadCondition(owl::ipstream& is, TAlarmPoint& point)
{
    TSettings& settings = point.Settings;
    if (PointFileIsOlder(PointConditionVersion)) {
        // Such a file has no condition fields, so nothing is read. The point is always enabled, no
        // limit is taken from a tag and none can be adjusted by the operator.
        settings.AlwaysEnabled = 1;
        const TQuelan200Tag empty;
        point.ConditionTag.Assign(&empty);
        settings.ConditionOperator = GreaterThan;
        settings.ConditionValue = 0.0F;
        settings.Deadband = 0.0F;
        settings.UseLimitTag.fill(0);
        settings.OperatorAdjustable.fill(0);
        // The tags made by BuildMembers have no texts of their own, so they are replaced by
        // ordinarily constructed ones.
        for (auto& tag : point.LimitTags)
            tag = std::make_unique<TQuelan200Tag>();
        return;
    }
    settings.AlwaysEnabled = ReadPointInt(is);
    is >> point.ConditionTag;
    settings.ConditionOperator = ReadPointInt(is);
    settings.ConditionValue = ReadPointFloat(is);
    settings.Deadband = ReadPointFloat(is);
    // One word for each limit, and all of these come before the first of the adjustable words.
    // Joining the two loops would mix up the fields.
    for (std::int32_t& use : settings.UseLimitTag)
        use = ReadPointInt(is);
    for (std::int32_t& adjustable : settings.OperatorAdjustable)
        adjustable = ReadPointInt(is);
    // A missing tag, or one of another kind, is an empty one: every point
    // has its four limit tags.
    for (auto& tag : point.LimitTags) {
        tag = owl::ReadOwnedPointer<TQuelan200Tag>(is);
        if (!tag)
            tag = std::make_unique<TQuelan200Tag>();
    }
}

void TAlarmPoint::Streamer::ReadClearAndController(owl::ipstream& is, TAlarmPoint& point)
{
    if (PointFileIsOlder(PointControllerVersion)) {
        ResetPointNotification(point.ClearNotification);
        return;
    }
    is >> point.ClearNotification;
    point.ControllerName = ReadPointStringPointer(is);
}

void TAlarmPoint::Streamer::ReadFailurePriorities(owl::ipstream& is, TAlarmPoint& point)
{
    TSettings& settings = point.Settings;
    const bool older = PointFileIsOlder(PointControllerPrioritiesVersion);
    // Both fields came with the same version, so one test serves them. Separate statements keep
    // the reads in stream order, last known value first.
    settings.LastKnownValuePriority = older ? 99998 : ReadPointInt(is);
    settings.CommFailurePriority = older ? 99999 : ReadPointInt(is);
}

void TAlarmPoint::Streamer::ReadStateTimes(owl::ipstream& is, TAlarmPoint& point)
{
    const bool timed = !PointFileIsOlder(PointTimesVersion);
    for (int state = 0; state < StateSlotCount; ++state) {
        // Persistence comes before re-alarm for each state. Two statements fix that order, which
        // reading both as arguments of one call would not.
        const std::uint32_t persistence = timed ? is.ReadWord32() : 0;
        const std::uint32_t reAlarm = timed ? is.ReadWord32() : 0;
        // The file holds milliseconds only. The setter derives the ticks as well, and for files
        // without times it clears both.
        point.SetPersistenceTime(persistence, state);
        point.SetReAlarmTime(reAlarm, state);
    }
}

void TAlarmPoint::Streamer::ReadAlarmedActions(owl::ipstream& is, TAlarmPoint& point)
{
    TSettings& settings = point.Settings;
    if (PointFileIsOlder(PointDialogSoundVersion)) {
        // Older files have no switch of their own, so the project's setup decides about the
        // dialog; the sound stays off.
        settings.ShowDialogWhenAlarmed = SetupMessageBoxForAlarms();
        point.SoundFile = TVantikString("");
        settings.PlaySoundWhenAlarmed = 0;
        return;
    }
    settings.ShowDialogWhenAlarmed = ReadPointInt(is);
    point.SoundFile = ReadPointStringPointer(is);
    settings.PlaySoundWhenAlarmed = ReadPointInt(is);
}

void TAlarmPoint::Streamer::ReadSwitches(owl::ipstream& is, TAlarmPoint& point)
{
    TSettings& settings = point.Settings;
    if (PointFileIsOlder(PointSwitchesVersion)) {
        // Both are switched on because files from A8.0c on may hold times without these switches,
        // and those times must keep their effect. In still older files the times are 0.
        settings.PersistenceEnabled = 1;
        settings.ReAlarmEnabled = 1;
        settings.ShowWarningState = SetupShowWarningState();
        return;
    }
    settings.PersistenceEnabled = ReadPointInt(is);
    settings.ReAlarmEnabled = ReadPointInt(is);
    settings.ShowWarningState = ReadPointInt(is);
}

void TAlarmPoint::Streamer::ReadSoundPath(owl::ipstream& is, TAlarmPoint& point)
{
    // There are three layouts: before A8.5o neither the switch nor the path is stored, from then
    // until A8.6a the path is an object behind a pointer, and from A8.6a on it is embedded.
    if (PointFileIsOlder(PointWideTextVersion)) {
        point.Settings.SoundPathRelative = 0;
        return;
    }
    point.Settings.SoundPathRelative = ReadPointInt(is);
    if (!PointFileIsOlder(PointRelativePathVersion)) {
        is >> point.RelativeSoundPath;
        return;
    }
    const std::unique_ptr<TVantikString> path = owl::ReadOwnedPointer<TVantikString>(is);
    // A null or empty path leaves the point's own path as it was.
    if (path && path->Length() > 0)
        point.RelativeSoundPath.CopyFrom(path.get());
}

void TAlarmPoint::Streamer::ResolveController(TAlarmPoint& point)
{
    // The id is not stored but looked up by name at each load. It stays -1 when the name is empty,
    // when there is no controller list or when no controller has that name.
    point.ControllerId = -1;
    if (point.ControllerName.Length() == 0)
        return;
    const TControllerList* engines = GetControllerList();
    const TController* engine =
        engines != nullptr ? engines->FindByName(point.ControllerName.GetText()) : nullptr;
    if (engine != nullptr)
        point.ControllerId = engine->GetId();
}

void TAlarmPoint::Streamer::ClearRuntime(TAlarmPoint& point)
{
    // Only selected fields are cleared. Resetting the whole run-time record here would also wipe
    // the ticks that ReadStateTimes has just derived from the stored times.
    point.Runtime.Recorded.fill(0);
    point.Runtime.StateAcknowledged.fill(0);
    point.Runtime.ValueKind = -1;
    point.Runtime.NotifyInt = PointNoIntValue;
    point.Runtime.NotifyFloat = PointNoFloatValue;
}

void TAlarmPoint::Streamer::NoteChartStates(TAlarmPoint& point)
{
    // Older files may write chart states through notifications, which the
    // charts now keep themselves: the project warns about those charts.
    if (!PointFileIsOlder(PointChartStateVersion))
        return;
    for (TDynAttrNotification* notification : point.Notifications()) {
        const int action = notification->notificationAction;
        // Only enabled notifications count, and only those with one of these three actions. The
        // chart test comes last and must stay ahead of the cast, which relies on the tag having
        // passed it.
        if (notification->IsEnabled() != 0
            && (action == TDynAttrNotification::naClear || action == TDynAttrNotification::naToggle
                || action == TDynAttrNotification::naDiscreteSet)
            && IsChartTag(notification->GetTag()))
            NoteChartStateWarning(
                static_cast<const TQuelan200Tag*>(notification->GetTag())->GetName());
    }
}

void TAlarmPoint::Streamer::Write(owl::opstream& os) const
{
    // Always writes the newest layout. A new field belongs at the end, with a version constant and
    // a gate in the matching read step, so that existing files can still be read.
    const TAlarmPoint& point = *Target();
    const TSettings& settings = point.Settings;
    WriteDynamicAttrBasePart(&point, os);
    os << point.AckNotification;
    os << point.AlarmNotification;
    os << point.AlarmType.Get();
    // Written as a pointer, not embedded, because the reader expects an object that may be null.
    // The same holds for the controller name and the sound file below.
    os << &point.Name;
    os << point.Id;
    os << settings.AlarmWhen;
    os << settings.DiscreteAlarmPriority;
    os << point.DiscreteAlarmComment;
    os << settings.DiscreteNormalPriority;
    os << point.DiscreteNormalComment;
    os << settings.DiscreteNormalEnabled;
    for (int level = 0; level < LevelCount; ++level) {
        if (level != NormalLevel) {
            const int limit = level < NormalLevel ? level : level - 1;
            os << settings.FloatLimits[limit];
            // Written as four raw bytes because ReadPointRawInt expects them at any stream
            // version. The cast keeps the bits, so -1 goes out as 4294967295 and comes back as -1.
            os.WriteWord32(static_cast<std::uint32_t>(settings.IntLimits[limit]));
            os << point.LimitTexts[limit];
        }
        os << settings.LevelPriorities[level];
        os << point.LevelComments[level];
        os << settings.LevelEnabled[level];
    }
    // The alarm windows list themselves here; a comparison leaves them out,
    // as the windows, not the point's editors, own them.
    if (!os.Compares()) {
        // The cast gives the count the width of an int, which is what ReadPointInt takes back.
        os << static_cast<int>(point.AlarmWindowIds.size());
        for (const int windowId : point.AlarmWindowIds)
            os << windowId;
    }
    os << settings.AlwaysEnabled;
    os << point.ConditionTag;
    os << settings.ConditionOperator;
    os << settings.ConditionValue;
    os << settings.Deadband;
    for (const std::int32_t use : settings.UseLimitTag)
        os << use;
    for (const std::int32_t adjustable : settings.OperatorAdjustable)
        os << adjustable;
    for (const auto& tag : point.LimitTags)
        os << static_cast<const TQuelan200Tag*>(tag.get());
    // Stands here and not beside the other two notifications because it joined the record later,
    // after the condition fields.
    os << point.ClearNotification;
    os << &point.ControllerName;
    os << settings.LastKnownValuePriority;
    os << settings.CommFailurePriority;
    // The number of state slots is part of the layout: changing it would make existing files
    // unreadable without a new version gate.
    for (int state = 0; state < StateSlotCount; ++state) {
        os.WriteWord32(point.PersistenceTimes[state]);
        os.WriteWord32(point.ReAlarmTimes[state]);
    }
    os << settings.ShowDialogWhenAlarmed;
    os << &point.SoundFile;
    os << settings.PlaySoundWhenAlarmed;
    os << settings.PersistenceEnabled;
    os << settings.ReAlarmEnabled;
    os << settings.ShowWarningState;
    os << settings.SoundPathRelative;
    os << point.RelativeSoundPath;
}
