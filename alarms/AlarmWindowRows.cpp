// The alarm window at run time: its private copies of the points it shows,
// and the rows that their values, acknowledgements and silence changes
// make in the view: one Summary row per point in alarm, one Detailed row
// per alarm state of a point (or its Warning row), one History row per
// event. All of it runs on the user-interface thread.

#include "alarms/AlarmHistoryLog.h"
#include "alarms/AlarmLogger.h"
#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmRowRecords.h"
#include "alarms/AlarmWindow.h"
#include "alarms/AlarmWindowHost.h"
#include "alarms/AlarmingSetup.h"
#include "foundation/WrapArithmetic.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/text/TimeDate.h"

#include <algorithm>
#include <cwchar>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace {

using daskel::detail::AnsiToWide;
using daskel::detail::WideToAnsi;
using TRowsColumn = TAlarmColumnFormat::TColumn;

// No row. GetRowRecord finds no record for a negative index, so DeleteRow and the update methods
// do nothing when they are handed this.
constexpr int RowsNoRow = -1;
// A placeholder index for a row whose record is not yet in RowRecords. It is negative, so it finds
// no record, yet differs from RowsNoRow; InsertRow replaces it with the real index, or with
// RowsNoRow when there is no list view.
constexpr int RowsBeingAdded = -2;
// The rows' order by no column is known.
constexpr int RowsNoOrder = -1;
// A silence change shows this state on the rows.
constexpr int RowsSilencedState = 16;
// Window states after which a History row repeats an unchanged state.
constexpr int RowsWarningWindowState = 64;
constexpr int RowsSilencedWindowState = 32;

// Looks the point up by id at each use instead of keeping a pointer, since points can leave the
// database while the window runs. Null means that there is no database or no such point, and
// callers test for it.
TAlarmPoint* RowsDatabasePoint(int pointId)
{
    const TAlarmPointDataBase* database = GetAlarmPointDataBase();
    return database != nullptr ? database->FindById(pointId) : nullptr;
}

// Whether the database still holds this very point, found without
// touching it: a queued value may name a point deleted since.
bool RowsDatabaseHoldsPoint(const TAlarmPoint* point)
{
    // ForEach takes a plain function and a user pointer, so the lambda can capture nothing; what
    // is wanted and what was found travel in this struct.
    struct TSearch {
        const TAlarmPoint* Wanted;
        bool Found;
    } search{point, false};
    if (const TAlarmPointDataBase* database = GetAlarmPointDataBase())
        database->ForEach(
            [](TAlarmPoint* candidate, void* user) {
                auto* s = static_cast<TSearch*>(user);
                // The callback returns nothing and so cannot end the walk. A hit must therefore be
                // kept, or the next candidate would overwrite it with false.
                s->Found = s->Found || candidate == s->Wanted;
            },
            &search);
    return search.Found;
}

// The project's alarm sound when its play mode lets alarm windows start
// and stop it (continuously, or until acknowledged).
TAlarmSound* RowsWindowDrivenSound()
{
    TAlarmingSetup* setup = GetProjectAlarmingSetup();
    if (setup == nullptr)
        return nullptr;
    const int mode = setup->AlarmSound.GetPlayMode();
    return mode == TAlarmSound::PlayContinuously || mode == TAlarmSound::PlayUntilAcknowledged
        ? &setup->AlarmSound
        : nullptr;
}

// Without a setup the answer is PlayOnce. A caller that gets PlayUntilAcknowledged therefore knows
// that a setup exists, and uses GetProjectAlarmingSetup() without testing it for null.
int RowsSoundPlayMode()
{
    const TAlarmingSetup* setup = GetProjectAlarmingSetup();
    return setup != nullptr ? setup->AlarmSound.GetPlayMode() : TAlarmSound::PlayOnce;
}

// Leaves the sound's acknowledged flag alone, unlike RowsStartSoundForNewRow.
// AnnounceSilenceChange sets that flag itself afterwards.
void RowsStartSound(TAlarmPoint& copy)
{
    if (TAlarmSound* sound = RowsWindowDrivenSound())
        sound->StartForPoint(&copy);
}

// A row for a new alarm starts the sound anew.
void RowsStartSoundForNewRow(TAlarmPoint& copy)
{
    if (TAlarmSound* sound = RowsWindowDrivenSound()) {
        sound->StartForPoint(&copy);
        sound->SetAcknowledged(0);
    }
}

void RowsStopSound(TAlarmPoint& copy)
{
    if (TAlarmSound* sound = RowsWindowDrivenSound())
        sound->StopForPoint(&copy);
}

// Stops the sound for a copy that has a state.
void RowsStopSoundOfState(TAlarmPoint& copy)
{
    if (copy.Runtime.CurrentState != 0)
        RowsStopSound(copy);
}

// The state that the copy's own evaluation gives this value. IsInteger decides which half of the
// value counts; the other half is ignored.
int RowsEvaluatedState(const TAlarmPoint& copy, const TAlarmRowValue& value)
{
    return value.IsInteger ? copy.EvaluateInt(value.Int) : copy.EvaluateFloat(value.Float);
}

// Judges the priority of the state the value evaluates to, not of the state a row is about to
// show. The limit itself passes: with a filter of 5, priority 5 gets a row and priority 4 does
// not.
bool RowsPassPriorityFilter(const TAlarmPoint& copy, const TAlarmRowValue& value)
{
    return copy.GetStatePriority(RowsEvaluatedState(copy, value))
        >= GetAlarmWindowHost().PriorityFilter();
}

bool RowsIsIntegerValueKind(int kind)
{
    return kind == vtInteger || kind == vtDiscrete || kind == vtDiscreteNoToggle;
}

// The copy's value kind, read from its tag the first time it is needed.
void RowsReadValueKind(TAlarmPoint& copy)
{
    // The kind -1 means not read yet. Without a tag vtNull is stored, which is no integer kind, so
    // RowsKeptValue then marks the value as a float.
    if (copy.Runtime.ValueKind != -1)
        return;
    TValueType type = vtNull;
    if (const TTag* tag = copy.GetTag())
        tag->GetValueType(type);
    copy.Runtime.ValueKind = type;
}

// The value the copy keeps, in the form of its value kind.
TAlarmRowValue RowsKeptValue(const TAlarmPoint& copy)
{
    // OnAlarmPointValue stores both halves with every value it accepts, so whichever half the kind
    // selects has been filled. The kind must have been read with RowsReadValueKind before.
    return {copy.Runtime.NotifyInt, copy.Runtime.NotifyFloat,
            RowsIsIntegerValueKind(copy.Runtime.ValueKind)};
}

std::wstring RowValueText(const TAlarmPoint& point, const TAlarmRowValue& value)
{
    const std::string text =
        value.IsInteger ? point.FormatIntValue(value.Int) : point.FormatFloatValue(value.Float);
    return AnsiToWide(text.c_str());
}

std::wstring RowStateNameText(const TAlarmPoint& point, int state, int acknowledgedState)
{
    return AnsiToWide(point.GetStateName(state, acknowledgedState));
}

std::wstring RowPriorityText(const TAlarmPoint& point, int state)
{
    return AnsiToWide(point.GetStatePriorityText(state));
}

std::wstring RowCommentText(const TAlarmPoint& point, int state)
{
    // A wide string must not be built from a null pointer, so a state without a comment gets an
    // empty text.
    const wchar_t* comment = point.GetStateComment(state);
    return comment != nullptr ? comment : L"";
}

// A new row's Time, Date and Name texts.
TAlarmRowTexts NewRowTexts(const TAlarmPoint& point)
{
    // One reading of the clock serves both columns. Two readings around midnight could pair the
    // old day's time with the new day's date.
    const TTimeDate now;
    TAlarmRowTexts texts;
    texts[TAlarmColumnFormat::Time] = AlarmTimeText(now);
    texts[TAlarmColumnFormat::Date] = AlarmDateText(now);
    texts[TAlarmColumnFormat::Name] = point.GetWideName();
    return texts;
}

// The record's text slot of each column, in column order.
constexpr int RowRecordSlots[TAlarmColumnFormat::ColumnCount] = {
    ListViewItemStruct::TimeText,  ListViewItemStruct::DateText,     ListViewItemStruct::NameText,
    ListViewItemStruct::StateText, ListViewItemStruct::PriorityText, ListViewItemStruct::ValueText,
    ListViewItemStruct::CommentText};

// Texts of a row longer than this are cut for the sort's comparison.
constexpr std::size_t RowsCompareTextLength = 255;

// The History keys are Time texts, compared by code unit.
bool CompareHistoryKeys(const std::array<wchar_t, 9>& a, const std::array<wchar_t, 9>& b)
{
    return std::wcscmp(a.data(), b.data()) < 0;
}

std::array<wchar_t, 9> RowsHistoryKeyOf(const std::wstring& time)
{
    // The array starts as zeros and at most 8 characters are copied, so the ninth stays the
    // terminator that wcscmp needs. "12:34:56" fits exactly; a longer text such as "12:34:56 PM"
    // is keyed by its first 8 characters.
    std::array<wchar_t, 9> key{};
    std::wcsncpy(key.data(), time.c_str(), key.size() - 1);
    return key;
}

// The database's points by name, the first of each name as FindByName
// finds it: a log of many lines looks each name up at once.
using TRowsPointsByName = std::unordered_map<std::wstring, const TAlarmPoint*>;

// The map holds pointers to the database's own points, so it is meant for one pass, as in
// LoadHistory, and must not outlive a change to the database.
TRowsPointsByName RowsIndexPointsByName(const TAlarmPointDataBase& database)
{
    TRowsPointsByName points;
    database.ForEach(
        [](TAlarmPoint* point, void* user) {
            // emplace leaves an existing entry alone, which is what makes the first point of a
            // repeated name win. A point without a name is entered under the empty text.
            static_cast<TRowsPointsByName*>(user)->emplace(TextOrEmpty(point->Name), point);
        },
        &points);
    return points;
}

} // namespace

//
// Copies and events
//

TAlarmPoint* TAlarm::FindPointCopy(int pointId) const
{
    const auto found = CopiesById.find(pointId);
    return found != CopiesById.end() ? found->second : nullptr;
}

// The map holds plain pointers to what Copies owns, so it has to be rebuilt whenever a copy is
// added or dropped; otherwise FindPointCopy would hand out a deleted point. The copies are held by
// unique_ptr, so growth of the vector alone does not move them.
void TAlarm::IndexPointCopies()
{
    CopiesById.clear();
    for (const std::unique_ptr<TAlarmPoint>& copy : Copies)
        CopiesById.emplace(copy->GetId(), copy.get());
}

// Builds the window's run-time state from nothing: old rows go first, then fresh copies of the
// database's points are made and indexed, and last the values that arrived too early are replayed.
// The replay needs the copies and the sort direction, so it cannot come sooner. Ids the database
// does not know get no copy.
void TAlarm::PrepareRuntime(TRuntimeWindow* window)
{
    TGraphic::PrepareRuntime(window);
    // Rows refer to the copies they replace.
    DeleteAllRows();
    Copies.clear();
    for (int pointId : PointIds) {
        if (const TAlarmPoint* point = RowsDatabasePoint(pointId)) {
            auto copy = std::make_unique<TAlarmPoint>(0);
            copy->CopyFrom(point);
            Copies.push_back(std::move(copy));
        }
    }
    IndexPointCopies();
    // Unless the order is locked ascending, the window starts descending, so that by Time the
    // newest row stands on top.
    SortDescending = SortLock == LockAscending ? 0 : 1;
    // Set before the replay: from here on OnAlarmPointValue drops a value that has no copy instead
    // of queueing it again.
    Prepared = 1;
    // The queue is moved to a local first, so the loop does not depend on PendingValues while
    // OnAlarmPointValue runs. The clear is needed because a moved-from vector is not guaranteed to
    // be empty.
    const std::vector<TPendingValue> pending = std::move(PendingValues);
    PendingValues.clear();
    for (const TPendingValue& value : pending) {
        // The pointer is compared by address alone, and this has to happen before the GetId call
        // below reads the point.
        if (!RowsDatabaseHoldsPoint(value.Point))
            continue;
        if (TAlarmPoint* copy = FindPointCopy(value.Point->GetId()))
            copy->CopyRuntimeValues(value.Point);
        // Replayed with reset: the copy's state becomes 0, so the state that CopyRuntimeValues may
        // just have brought over does not make this value look unchanged and leave it without a
        // row.
        OnAlarmPointValue(value.IntValue, value.FloatValue, value.IsInteger != 0, value.Point,
                          true);
    }
}

// Takes one value of a database point, works out the copy's new state and lets the rule of the
// current view turn the change into rows. A value can end here without effect: when the point has
// no copy in this window, when the database no longer has it, or when it is a Warning that is not
// to be shown.
void TAlarm::OnAlarmPointValue(int intValue, float floatValue, bool isInteger, TAlarmPoint* point,
                               bool reset)
{
    if (point == nullptr)
        return;
    TAlarmPoint* copy = FindPointCopy(point->GetId());
    if (copy == nullptr) {
        // Before PrepareRuntime there are no copies, so the value waits in the queue. Afterwards a
        // missing copy means that this window does not show the point, and the value is dropped.
        if (Prepared == 0)
            PendingValues.push_back({point, intValue, floatValue, isInteger ? 1 : 0});
        return;
    }
    TAlarmPoint::TRuntime& runtime = copy->Runtime;
    if (FirstValue != 0) {
        FirstValue = 0;
        runtime.CurrentState = TAlarmPointState::NormalState;
    }
    TAlarmPoint* databasePoint = RowsDatabasePoint(copy->GetId());
    if (databasePoint == nullptr)
        return;
    // The count is not advanced here; the copy takes it over from the database point with each
    // value.
    runtime.ReAlarmCounter = databasePoint->Runtime.ReAlarmCounter;
    databasePoint->CopyLimitMasks(copy);
    // State 0 stands for no state yet and differs from NormalState. The rules see a change from 0
    // even to a state that was shown before, while a History view makes no row for a step from 0
    // to Normal.
    if (reset)
        runtime.CurrentState = 0;
    // The value as delivered: the point has logged and routed this one.
    const TRowValue value{intValue, floatValue, isInteger};
    int newState = RowsEvaluatedState(*copy, value);
    // While the enable condition is not met, a new alarm is replaced by the state the copy already
    // has, so the rules see no change. A return to Normal is let through, so that a row can still
    // go away.
    if (newState != 0 && newState != TAlarmPointState::NormalState && !copy->IsEnableConditionMet())
        newState = runtime.CurrentState;
    runtime.FirstRowFlag = databasePoint->Runtime.FirstRowFlag;
    runtime.SecondRowFlag = databasePoint->Runtime.FirstRowFlag;
    copy->Settings.ShowWarningState = databasePoint->Settings.ShowWarningState;
    // While the first-row flag is set, whatever is not Normal counts as a Warning. If Warnings are
    // not shown, the method leaves before CurrentState and the kept value are stored, so a later
    // value is compared with the state from before the Warning.
    if (newState != TAlarmPointState::NormalState && runtime.FirstRowFlag != 0) {
        newState = TAlarmPointState::WarningState;
        if (copy->Settings.ShowWarningState == 0)
            return;
        runtime.WindowState = TAlarmPointState::WarningState;
    }
    switch (View) {
        case SummaryView:
            ApplySummaryRule(*copy, *databasePoint, newState, value);
            break;
        case DetailedView:
            ApplyDetailedRule(*copy, *databasePoint, newState, value);
            break;
        default:
            ApplyHistoryRule(*copy, newState, value);
            break;
    }
    // Stored after the rule has run, because the rules compare newState with the state before it.
    // This also replaces any state a row method stored meanwhile, and it happens even when the
    // priority filter kept the row away.
    runtime.CurrentState = newState;
    // Both halves are filled whatever form came in: an integer 7 is kept as 7 and 7.0, a float 7.9
    // as 7 and 7.9. RowsKeptValue relies on this.
    runtime.NotifyInt = isInteger ? intValue : TruncateToInt(floatValue);
    runtime.NotifyFloat = isInteger ? static_cast<float>(intValue) : floatValue;
}

// A point has at most one Summary row. It is added on leaving Normal, rewritten when the alarm
// state changes and removed on return to Normal. An unchanged state touches the row in two cases:
// an acknowledged alarm that is due to alarm again, and a Warning, whose row follows every value.
void TAlarm::ApplySummaryRule(TAlarmPoint& copy, TAlarmPoint& point, int newState,
                              const TRowValue& value)
{
    TAlarmPoint::TRuntime& runtime = copy.Runtime;
    const int current = runtime.CurrentState;
    if (newState == current) {
        const bool warning = newState == TAlarmPointState::WarningState;
        if ((runtime.Acknowledged != 0 && copy.IsReAlarmDue()) || warning) {
            runtime.SecondRowFlag = 0;
            UpdateSummaryRow(copy, newState, value, newState);
            runtime.Acknowledged = 0;
            point.Runtime.SecondRowFlag = 0;
            point.ColorLinkedGraphics(newState);
        }
        return;
    }
    // RemoveSummaryRow reads Acknowledged to decide whether the host and the sound still have to
    // be told, so the flag is cleared after it.
    if (newState == TAlarmPointState::NormalState) {
        RemoveSummaryRow(copy);
        runtime.Acknowledged = 0;
        if (runtime.DropRowFlag != 0)
            RowsStopSound(copy);
        return;
    }
    // An acknowledgement belongs to the state it was given for, so a new state starts
    // unacknowledged.
    runtime.Acknowledged = 0;
    if (!RowsPassPriorityFilter(copy, value))
        return;
    // A point can be in alarm without a row: if its first state was below the priority filter,
    // that state was stored but nothing was added. The test of the row index catches this when a
    // later state passes.
    if (current == TAlarmPointState::NormalState || runtime.SummaryRowIndex == RowsNoRow)
        AddSummaryRow(copy, newState, value);
    else
        UpdateSummaryRow(copy, newState, value, newState);
}

// A point can have a row for each of its states at once. A state's row stays after the point has
// left the state, until it is acknowledged; the Warning row is the exception and goes or is
// converted as soon as the Warning ends.
void TAlarm::ApplyDetailedRule(TAlarmPoint& copy, TAlarmPoint& point, int newState,
                               const TRowValue& value)
{
    TAlarmPoint::TRuntime& runtime = copy.Runtime;
    const int current = runtime.CurrentState;
    if (newState == current) {
        // Each further Warning value replaces the row by a new one, which gives it the present
        // time and value.
        if (newState == TAlarmPointState::WarningState) {
            RemoveDetailedRow(copy, TAlarmPointState::WarningState);
            AddDetailedRow(copy, TAlarmPointState::WarningState, value);
        } else if (IsDetailedRowState(newState) && runtime.StateAcknowledged[newState] != 0
                   && copy.IsReAlarmDue()) {
            // RemoveDetailedRow deletes this row because its state is acknowledged, and clears
            // that mark along the way, so the row added next stands as a new, unacknowledged
            // alarm.
            runtime.SecondRowFlag = 0;
            RemoveDetailedRow(copy, newState);
            if (RowsPassPriorityFilter(copy, value)) {
                AddDetailedRow(copy, newState, value);
                point.ColorLinkedGraphics(newState);
            }
        }
        return;
    }
    runtime.Acknowledged = 0;
    if (newState == TAlarmPointState::NormalState && current == TAlarmPointState::WarningState)
        RemoveDetailedRow(copy, TAlarmPointState::WarningState);
    // Recorded keeps a state from getting a second row while its first is still listed. Two cases
    // get past it: a Warning, and InAlarmState right after a reset, when current is 0.
    const bool wantsRow =
        (IsDetailedRowState(newState) && newState != TAlarmPointState::InAlarmState
         && runtime.Recorded[newState] == 0)
        || newState == TAlarmPointState::WarningState
        || (newState == TAlarmPointState::InAlarmState
            && (current == 0 || runtime.Recorded[newState] == 0));
    if (wantsRow && RowsPassPriorityFilter(copy, value)) {
        // A shown Warning becomes the row of the state it turned into.
        if (current == TAlarmPointState::WarningState)
            UpdateDetailedRow(copy, newState, value, newState);
        else
            AddDetailedRow(copy, newState, value);
    }
    // The state just left was acknowledged earlier, so its row has served its purpose. One not yet
    // acknowledged stays listed, and OnAcknowledge removes it later.
    if (IsDetailedRowState(current) && runtime.StateAcknowledged[current] != 0)
        RemoveDetailedRow(copy, current);
    if (current != TAlarmPointState::NormalState
        && runtime.NewState == TAlarmPointState::NormalState && runtime.DropRowFlag != 0) {
        runtime.DropRowFlag = 0;
        RemoveDetailedRow(copy, current);
        RowsStopSound(copy);
    }
}

// Rows here are events and are never rewritten, so the rule only decides whether to add one. An
// unchanged state is passed on as well: AddHistoryRow drops it unless the window state calls for a
// repeat.
void TAlarm::ApplyHistoryRule(TAlarmPoint& copy, int newState, const TRowValue& value)
{
    const int current = copy.Runtime.CurrentState;
    if (newState != current)
        copy.Runtime.Acknowledged = 0;
    // A point that is Normal with its first value has had no event worth a row.
    if (current == 0 && newState == TAlarmPointState::NormalState)
        return;
    if (RowsPassPriorityFilter(copy, value))
        AddHistoryRow(copy, newState, value, newState, false);
}

// Shows an acknowledgement of acknowledgedState, which need not be the state the point is in now.
// History gets a row of its own for it, Detailed marks or removes that state's row, and Summary
// reacts only if it is the current state.
void TAlarm::OnAcknowledge(int pointId, int acknowledgedState)
{
    TAlarmPoint* copy = FindPointCopy(pointId);
    const TAlarmPoint* point = RowsDatabasePoint(pointId);
    if (copy == nullptr || point == nullptr)
        return;
    // Has to come before RowsKeptValue, which chooses between the integer and the float half by
    // this kind.
    RowsReadValueKind(*copy);
    const int playMode = RowsSoundPlayMode();
    if (playMode == TAlarmSound::PlayUntilAcknowledged) {
        GetProjectAlarmingSetup()->AlarmSound.SetAcknowledged(1);
        RowsStopSound(*copy);
    }
    const TRowValue kept = RowsKeptValue(*copy);
    const int current = copy->Runtime.CurrentState;
    switch (View) {
        case HistoryView:
            AddHistoryRow(*copy, TAlarmPointState::AcknowledgedState, kept, acknowledgedState,
                          false);
            break;
        case DetailedView:
            GetAlarmWindowHost().OnAlarmCleared(*this);
            // In continuous play the sound goes on if an older state was acknowledged, since the
            // point's present alarm still calls for it.
            if (playMode == TAlarmSound::PlayContinuously && current != 0
                && acknowledgedState == point->Runtime.CurrentState)
                RowsStopSound(*copy);
            UpdateDetailedRow(*copy, TAlarmPointState::AcknowledgedState, kept, acknowledgedState);
            // The update above marked the state acknowledged, which lets RemoveDetailedRow delete
            // its row. If a point went from state A to state B, acknowledging A takes A's row
            // away, while acknowledging B leaves B's row in place, shown as acknowledged.
            if (acknowledgedState != current)
                RemoveDetailedRow(*copy, acknowledgedState);
            break;
        default:
            // The single Summary row stands for the current state, so an acknowledgement of an
            // earlier one has nothing to change.
            if (acknowledgedState != current)
                break;
            GetAlarmWindowHost().OnAlarmCleared(*this);
            RowsStopSoundOfState(*copy);
            copy->Runtime.Acknowledged = 1;
            UpdateSummaryRow(*copy, TAlarmPointState::AcknowledgedState, kept, acknowledgedState);
            break;
    }
}

// Shows on the rows that a point was silenced or un-silenced; state is the point's real state,
// while shownState is what the row displays. If the real state is Normal, the row goes instead.
// The copy's silenced mark is changed last, since RemoveDetailedRow still has to see the old one.
void TAlarm::OnSilenceChanged(int pointId, bool silenced, int state)
{
    // Done before the points are looked up, so the flag follows the change even when this window
    // has no copy of the point.
    if (RowsSoundPlayMode() == TAlarmSound::PlayUntilAcknowledged)
        GetProjectAlarmingSetup()->AlarmSound.SetAcknowledged(silenced ? 1 : 0);
    TAlarmPoint* copy = FindPointCopy(pointId);
    TAlarmPoint* point = RowsDatabasePoint(pointId);
    if (copy == nullptr || point == nullptr)
        return;
    TAlarmPoint::TRuntime& runtime = copy->Runtime;
    // Un-silencing shows the point as it is now, so the copy takes the database point's latest
    // value before RowsKeptValue reads it. The alarm counts as unacknowledged again on both
    // points.
    if (!silenced) {
        runtime.NotifyInt = point->Runtime.NotifyInt;
        runtime.NotifyFloat = point->Runtime.NotifyFloat;
        runtime.Acknowledged = 0;
        point->Runtime.Acknowledged = 0;
        GetAlarmPointDataBase()->OnPointSilenced(point);
    }
    RowsReadValueKind(*copy);
    const TRowValue kept = RowsKeptValue(*copy);
    const int current = runtime.CurrentState;
    const int shownState = silenced ? RowsSilencedState : state;
    if (View == HistoryView) {
        // Un-silencing shows the state again even when it did not change.
        AddHistoryRow(*copy, shownState, kept, state, !silenced);
    } else if (state == TAlarmPointState::NormalState) {
        GetAlarmWindowHost().OnAlarmCleared(*this);
        // Without this mark RemoveDetailedRow might keep the row and only stop the sound; here the
        // row has to go because the point is back to Normal.
        if (IsDetailedRowState(current))
            runtime.StateAcknowledged[current] = 1;
        if (View == DetailedView) {
            RemoveDetailedRow(*copy, current);
            EnableButton(SilenceButton, true);
            EnableButton(UnsilenceButton, true);
        } else {
            RemoveSummaryRow(*copy);
        }
        copy->ResetStateRecords();
        runtime.CurrentState = TAlarmPointState::NormalState;
    } else if (View == DetailedView) {
        AnnounceSilenceChange(*copy, silenced);
        // The point changed state while it was silenced, so the row shown belongs to the old
        // state. It is removed and a new one is added for the present state.
        if (!silenced && state != current) {
            RemoveDetailedRow(*copy, state);
            EnableButton(SilenceButton, true);
            EnableButton(UnsilenceButton, true);
            // Must follow RemoveDetailedRow: while the copy is silenced, that method removes the
            // row of CurrentState, the one on show, whatever state it is given. It is set here
            // because this branch returns before the common line at the end.
            copy->SetSilenced(0);
            runtime.CurrentState = state;
            AddDetailedRow(*copy, state, kept);
            return;
        }
        UpdateDetailedRow(*copy, shownState, kept, state);
        EnableButton(SilenceButton, !silenced);
        EnableButton(UnsilenceButton, silenced);
    } else {
        AnnounceSilenceChange(*copy, silenced);
        UpdateSummaryRow(*copy, shownState, kept, state);
    }
    copy->SetSilenced(silenced ? 1 : 0);
}

// Tells the host and starts or stops the sound to match. The acknowledged flag is set at the end
// for both directions, because RowsStartSound does not clear it.
void TAlarm::AnnounceSilenceChange(TAlarmPoint& copy, bool silenced)
{
    if (silenced) {
        GetAlarmWindowHost().OnAlarmCleared(*this);
        RowsStopSoundOfState(copy);
    } else {
        GetAlarmWindowHost().OnAlarmShown(*this);
        RowsStartSound(copy);
    }
    if (TAlarmSound* sound = RowsWindowDrivenSound())
        sound->SetAcknowledged(silenced ? 1 : 0);
}

// Puts the copy back to no state, so that the next value is treated as a change. Returns null if
// the window does not show the point.
TAlarmPoint* TAlarm::ResetPointState(int pointId)
{
    TAlarmPoint* copy = FindPointCopy(pointId);
    if (copy != nullptr)
        copy->Runtime.CurrentState = 0;
    return copy;
}

// Points the rows at another object for the same point. The old object must still exist, since its
// id is read through the rows. History rows store the id instead of a pointer and need nothing.
void TAlarm::RefreshPointRows(TAlarmPoint* point)
{
    if (point == nullptr || View == HistoryView)
        return;
    const int count = GetRowCount();
    for (int row = 0; row < count; ++row) {
        ListViewItemStruct* record = GetRowRecord(row);
        if (auto* summary = dynamic_cast<CurrentPointStruct*>(record)) {
            if (summary->Point->GetId() == point->GetId())
                summary->Point = point;
        } else if (auto* detailed = dynamic_cast<DetailedPointStruct*>(record)) {
            if (detailed->Point->GetId() == point->GetId())
                detailed->Point = point;
        }
    }
    // The records write their indexes into the point they refer to, so this also gives the new
    // object the indexes of its rows.
    RenumberRows();
}

// Takes ownership of fresh, which must not be null. If the window has no copy with that id, fresh
// is simply destroyed. The new copy goes to the end of Copies; lookups go by id, so the order
// there does not matter.
void TAlarm::ReplacePointCopy(std::unique_ptr<TAlarmPoint> fresh)
{
    const int pointId = fresh->GetId();
    const auto old = std::find_if(Copies.begin(), Copies.end(),
                                  [pointId](const auto& copy) { return copy->GetId() == pointId; });
    if (old == Copies.end())
        return;
    // The old copy lives until the rows no longer refer to it.
    const std::unique_ptr<TAlarmPoint> replaced = std::move(*old);
    Copies.erase(old);
    Copies.push_back(std::move(fresh));
    IndexPointCopies();
    RefreshPointRows(Copies.back().get());
}

//
// Summary rows
//

void TAlarm::AddSummaryRow(TAlarmPoint& copy, int state, const TRowValue& value)
{
    if (state == 0 || state == TAlarmPointState::NormalState || copy.Name.IsBlank())
        return;
    copy.Runtime.CurrentState = state;
    GetAlarmWindowHost().OnAlarmShown(*this);
    if (state != TAlarmPointState::AcknowledgedState)
        RowsStartSoundForNewRow(copy);
    // Marks the row as on its way; InsertRow puts the real index in through the record.
    copy.Runtime.SummaryRowIndex = RowsBeingAdded;
    const int evaluated = RowsEvaluatedState(copy, value);
    TRowTexts texts = NewRowTexts(copy);
    texts[TAlarmColumnFormat::Value] = RowValueText(
        copy, state == TAlarmPointState::AcknowledgedState ? RowsKeptValue(copy) : value);
    texts[TAlarmColumnFormat::State] = RowStateNameText(copy, evaluated, 0);
    texts[TAlarmColumnFormat::Priority] = RowPriorityText(copy, evaluated);
    texts[TAlarmColumnFormat::Comment] = RowCommentText(copy, evaluated);
    // The record now belongs to InsertRow, which keeps it in RowRecords or deletes it if there is
    // no list view, so it must not be used here afterwards.
    InsertRow(FindInsertPosition(texts), new CurrentPointStruct(&copy), texts);
    ResortRows();
    RepaintRows();
}

// Rewrites the point's row in place. state is what the row shows, perhaps acknowledged or
// silenced; textState is the alarm state behind it, which supplies the priority.
void TAlarm::UpdateSummaryRow(TAlarmPoint& copy, int state, const TRowValue& value, int textState)
{
    // The stored index may be stale: after a row was inserted on top, the row that calls itself 3
    // is really at 4. Without this the texts would go to a neighbour.
    RenumberMovedRows();
    copy.CopyAckState(RowsDatabasePoint(copy.GetId()));
    TAlarmPoint::TRuntime& runtime = copy.Runtime;
    const bool acknowledgement = state == TAlarmPointState::AcknowledgedState;
    // An acknowledgement leaves CurrentState at AcknowledgedState, so the next value of the same
    // alarm looks like a change to ApplySummaryRule. This test keeps such a value from overwriting
    // the acknowledged row. Acknowledgements and silence changes themselves must get through.
    if (runtime.NewState == runtime.WindowState && runtime.Acknowledged != 0 && !acknowledgement
        && state != RowsSilencedState)
        return;
    runtime.CurrentState = state;
    if (state != TAlarmPointState::WarningState)
        EnableButton(AckButton, true);
    if (!acknowledgement)
        if (TAlarmSound* sound = RowsWindowDrivenSound())
            sound->SetAcknowledged(0);
    const int row = runtime.SummaryRowIndex;
    ListViewItemStruct* record = GetRowRecord(row);
    if (record == nullptr)
        return;
    const TRowTexts now = NewRowTexts(copy);
    SetRowText(row, *record, TAlarmColumnFormat::Time, now[TAlarmColumnFormat::Time]);
    SetRowText(row, *record, TAlarmColumnFormat::Date, now[TAlarmColumnFormat::Date]);
    SetRowText(row, *record, TAlarmColumnFormat::State, RowStateNameText(copy, state, textState));
    SetRowText(row, *record, TAlarmColumnFormat::Priority, RowPriorityText(copy, textState));
    SetRowText(row, *record, TAlarmColumnFormat::Comment, RowCommentText(copy, state));
    // An acknowledgement brings no new value, so the row keeps the one it shows.
    if (!acknowledgement)
        SetRowText(row, *record, TAlarmColumnFormat::Value, RowValueText(copy, value));
    // An acknowledged row keeps its place until the next sort, even though its texts changed;
    // other updates may move it at once.
    if (acknowledgement)
        RenumberRows();
    else
        ResortRows();
    RepaintRows();
}

void TAlarm::RemoveSummaryRow(TAlarmPoint& copy)
{
    RenumberMovedRows();
    // For an acknowledged alarm the host was told and the sound stopped when it was acknowledged,
    // so neither is repeated.
    if (copy.Runtime.Acknowledged == 0) {
        GetAlarmWindowHost().OnAlarmCleared(*this);
        RowsStopSoundOfState(copy);
    }
    DeleteRow(copy.Runtime.SummaryRowIndex);
    copy.Runtime.SummaryRowIndex = RowsNoRow;
    EnableButton(AckButton, true);
    RenumberRows();
    RepaintRows();
}

//
// Detailed rows
//

void TAlarm::AddDetailedRow(TAlarmPoint& copy, int state, const TRowValue& value)
{
    TAlarmPoint::TRuntime& runtime = copy.Runtime;
    const bool warning = state == TAlarmPointState::WarningState;
    const int evaluated = RowsEvaluatedState(copy, value);
    // A Warning row has WarningState as its state and carries the alarm state the value evaluates
    // to separately; its texts are taken from that evaluated state.
    auto* record = new DetailedPointStruct(&copy, state);
    if (warning) {
        record->IsWarning = 1;
        record->WarningState = evaluated;
    }
    if (state != TAlarmPointState::AcknowledgedState)
        RowsStartSoundForNewRow(copy);
    GetAlarmWindowHost().OnAlarmShown(*this);
    copy.RecordStateValue(value.Int, value.Float, value.IsInteger ? 1 : 0, state);
    TRowTexts texts = NewRowTexts(copy);
    texts[TAlarmColumnFormat::Value] = RowValueText(
        copy, state == TAlarmPointState::AcknowledgedState ? RowsKeptValue(copy) : value);
    texts[TAlarmColumnFormat::State] =
        warning ? RowStateNameText(copy, evaluated, 0) : RowStateNameText(copy, state, 0);
    texts[TAlarmColumnFormat::Priority] = RowPriorityText(copy, warning ? evaluated : state);
    texts[TAlarmColumnFormat::Comment] = RowCommentText(copy, evaluated);
    // The record takes its index: the Warning row as the point's warning
    // row, any other as its state's row.
    InsertRow(FindInsertPosition(texts), record, texts);
    // Lets ApplyDetailedRule know that this state is listed, so that it does not add a second row.
    // RemoveDetailedRow clears it again.
    if (IsDetailedRowState(state))
        runtime.Recorded[state] = 1;
}

// Rewrites the row that stands for rowState so that it shows state. If that state has no row but
// the point is in Warning, the Warning row is taken and converted into it.
void TAlarm::UpdateDetailedRow(TAlarmPoint& copy, int state, const TRowValue& value, int rowState)
{
    RenumberMovedRows();
    TAlarmPoint::TRuntime& runtime = copy.Runtime;
    int row = RowsNoRow;
    if (IsDetailedRowState(rowState)) {
        // Any update other than an acknowledgement clears the mark, so a re-shown alarm has to be
        // acknowledged anew.
        runtime.StateAcknowledged[rowState] = state == TAlarmPointState::AcknowledgedState;
        row = runtime.DetailedRowIndexes[rowState];
    } else if (rowState == TAlarmPointState::NormalState && ListView != nullptr) {
        // Normal has no row of its own to look up, so the first selected row of the list is used.
        row = static_cast<int>(SendMessageW(ListView, LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                            MAKELPARAM(LVNI_SELECTED, 0)));
    }
    // Still true while a Warning is turning into another state, because OnAlarmPointValue stores
    // the new state only after the rule has returned.
    const bool warningShown = runtime.CurrentState == TAlarmPointState::WarningState;
    if (GetRowRecord(row) == nullptr && warningShown)
        row = runtime.WarningRowIndex;
    auto* record = dynamic_cast<DetailedPointStruct*>(GetRowRecord(row));
    if (record == nullptr)
        return;
    const TRowTexts now = NewRowTexts(copy);
    SetRowText(row, *record, TAlarmColumnFormat::Time, now[TAlarmColumnFormat::Time]);
    SetRowText(row, *record, TAlarmColumnFormat::Date, now[TAlarmColumnFormat::Date]);
    if (record->IsWarning != 0 && warningShown) {
        // The Warning row becomes the row of the state it shows now.
        record->SetRowIndex(RowsNoRow);
        record->IsWarning = 0;
        record->WarningState = state;
        if (state != TAlarmPointState::AcknowledgedState)
            SetRowText(row, *record, TAlarmColumnFormat::Value, RowValueText(copy, value));
        if (IsDetailedRowState(rowState))
            runtime.Recorded[rowState] = 1;
    }
    SetRowText(row, *record, TAlarmColumnFormat::State, RowStateNameText(copy, state, rowState));
    record->State = rowState;
    // The record may stand for another state now.
    RenumberRows();
    if (state != TAlarmPointState::AcknowledgedState)
        ResortRows();
    if (warningShown)
        RemoveDetailedRow(copy, TAlarmPointState::WarningState);
    RepaintRows();
}

// Takes away the row of a state, but only if the state is acknowledged, the point is silenced or
// the drop flag is set. Otherwise the row stays for the user to acknowledge, and just the host and
// the sound are told that the alarm is over.
void TAlarm::RemoveDetailedRow(TAlarmPoint& copy, int state)
{
    RenumberMovedRows();
    TAlarmPoint::TRuntime& runtime = copy.Runtime;
    // A silenced point has one row on show, that of its current state, so the state passed in
    // gives way to it.
    if (copy.IsSilenced() != 0)
        state = runtime.CurrentState;
    if (state == TAlarmPointState::WarningState && runtime.WarningRowIndex != RowsNoRow) {
        DeleteRow(runtime.WarningRowIndex);
        runtime.WarningRowIndex = RowsNoRow;
        RenumberRows();
        GetAlarmWindowHost().OnAlarmCleared(*this);
        return;
    }
    if (IsDetailedRowState(state)) {
        if (runtime.StateAcknowledged[state] != 0 || copy.IsSilenced() != 0
            || runtime.DropRowFlag != 0) {
            DeleteRow(runtime.DetailedRowIndexes[state]);
            runtime.DetailedRowIndexes[state] = RowsNoRow;
            // With both marks cleared, the state can get a fresh, unacknowledged row the next time
            // it occurs.
            runtime.Recorded[state] = 0;
            runtime.StateAcknowledged[state] = 0;
        } else {
            GetAlarmWindowHost().OnAlarmCleared(*this);
            RowsStopSoundOfState(copy);
        }
    }
    RenumberRows();
}

//
// History rows
//

void TAlarm::AddHistoryRow(TAlarmPoint& copy, int state, const TRowValue& value, int textState,
                           bool forced)
{
    if (copy.Name.IsBlank())
        return;
    if (state == TAlarmPointState::NormalState && !copy.IsNormalReported())
        return;
    const TAlarmPoint* point = RowsDatabasePoint(copy.GetId());
    // Without a list view InsertRow would delete the record, and HistoryOrder would be left with a
    // pointer to it.
    if (point == nullptr || ListView == nullptr)
        return;
    copy.CopyAckState(point);
    TAlarmPoint::TRuntime& runtime = copy.Runtime;
    // The same state again makes no new row, except during a Warning or silenced window state, or
    // when an un-silencing forces it.
    if (state == runtime.CurrentState && runtime.WindowState != RowsWarningWindowState
        && runtime.WindowState != RowsSilencedWindowState && !forced)
        return;
    if (state == TAlarmPointState::NormalState)
        runtime.WindowState = TAlarmPointState::NormalState;
    ++HistoryRowsAdded;
    // Room is made before the new row goes in, so the limit holds afterwards: with MaxLines 100
    // and 100 rows listed, the oldest goes and the count is 100 again.
    MakeRoomForHistoryRow();

    auto* record = new HistoryPointStruct;
    record->State = 0;
    record->PointId = copy.GetId();
    record->StateCode = point->Runtime.NewState;
    const bool acknowledgement = state == TAlarmPointState::AcknowledgedState;
    const bool warning = state == TAlarmPointState::WarningState;
    const bool reAlarmingAcknowledgement = acknowledgement && copy.Settings.ShowWarningState != 0
        && copy.GetReAlarmTime(textState) != 0;
    record->WarningMark =
        (point->Runtime.FirstRowFlag != 0 || warning || reAlarmingAcknowledgement) ? 1 : 0;
    if ((state & RowsSilencedState) != 0)
        record->WarningMark = 0;

    const int evaluated = RowsEvaluatedState(copy, value);
    TRowTexts texts = NewRowTexts(copy);
    // An acknowledgement shows the value the database point has for the acknowledged state, not
    // the one it has now.
    texts[TAlarmColumnFormat::Value] =
        acknowledgement ? AnsiToWide(point->GetValue(textState)) : RowValueText(copy, value);
    texts[TAlarmColumnFormat::State] =
        warning ? RowStateNameText(copy, evaluated, 0) : RowStateNameText(copy, state, textState);
    texts[TAlarmColumnFormat::Priority] = RowPriorityText(copy, textState);
    texts[TAlarmColumnFormat::Comment] = RowCommentText(copy, warning ? evaluated : state);
    record->RowIndex = RowsBeingAdded;
    InsertRow(FindInsertPosition(texts), record, texts);
    // This list stays in order of arrival however the view is sorted, so its front is the oldest
    // row, the one MakeRoomForHistoryRow removes.
    HistoryOrder.push_back(record);
    AddHistoryKey(texts[TAlarmColumnFormat::Time]);
    EnableButton(ClearButton, true);
}

// Makes a row from a line of the log, with the texts as they were written instead of the present
// time and value. It neither renumbers nor repaints; LoadHistory does both once after the last
// line.
void TAlarm::AddHistoryRowFromLog(const TAlarmPoint& point, const TAlarmLogLine& line)
{
    // The order of the fields in a log line. The assertion ties it to the parser's name field, so
    // a change on one side alone does not compile.
    enum TLogField { LogTime, LogDate, LogName, LogValue, LogState, LogPriority, LogComment };
    static_assert(LogName == AlarmLogNameField);
    ++HistoryRowsAdded;
    MakeRoomForHistoryRow();
    auto* record = new HistoryPointStruct;
    record->PointId = point.GetId();
    record->StateCode = AlarmStateFromName(WideToAnsi(line[LogState].c_str()).c_str());
    TRowTexts texts;
    texts[TAlarmColumnFormat::Time] = line[LogTime];
    texts[TAlarmColumnFormat::Date] = line[LogDate];
    texts[TAlarmColumnFormat::Name] = line[LogName];
    texts[TAlarmColumnFormat::Value] = line[LogValue];
    texts[TAlarmColumnFormat::State] = line[LogState];
    texts[TAlarmColumnFormat::Priority] = line[LogPriority];
    texts[TAlarmColumnFormat::Comment] = line[LogComment];
    AddHistoryKey(line[LogTime]);
    // Each line goes on top, so that the file's last line ends up first.
    InsertRow(0, record, texts);
    HistoryOrder.push_back(record);
}

// Fills an empty or running History view from the current alarm log. Lines are matched to points
// by name, and only points this window shows are taken. If the file cannot be read or there is no
// database, the view stays as it is.
void TAlarm::LoadHistory()
{
    if (View != HistoryView || ListView == nullptr)
        return;
    TAlarmLogSource source;
    std::string bytes;
    if (!GetAlarmWindowHost().CurrentAlarmLog(source) || !ReadAlarmLogFile(source.Path, bytes))
        return;
    const TAlarmPointDataBase* database = GetAlarmPointDataBase();
    if (database == nullptr)
        return;
    struct TLoadedLine {
        const TAlarmPoint* Point;
        const TAlarmLogLine* Line;
    };
    // The entries of shown point into this vector, so it must stay alive and unchanged until the
    // rows are made.
    const std::vector<TAlarmLogLine> lines = ParseAlarmLog(bytes, source.Delimiter);
    const TRowsPointsByName points = RowsIndexPointsByName(*database);
    const std::unordered_set<int> shownIds(PointIds.begin(), PointIds.end());
    std::vector<TLoadedLine> shown;
    for (const TAlarmLogLine& line : lines) {
        const auto point = points.find(line[AlarmLogNameField]);
        if (point != points.end() && shownIds.contains(point->second->GetId()))
            shown.push_back({point->second, &line});
    }
    // Only the newest maxLines rows would stay: the older ones are counted
    // but never made.
    const std::size_t kept =
        std::min(shown.size(), static_cast<std::size_t>(std::max(MaxLines, 0)));
    HistoryRowsAdded += static_cast<std::int32_t>(shown.size() - kept);
    // The list learns of the rows once, after the last.
    for (std::size_t i = shown.size() - kept; i < shown.size(); ++i)
        AddHistoryRowFromLog(*shown[i].Point, *shown[i].Line);
    RenumberRows();
    if (kept > 0)
        EnableButton(ClearButton, true);
    RepaintRows();
}

void TAlarm::MakeRoomForHistoryRow()
{
    // DeleteRow also takes the record out of HistoryOrder, so the list gets shorter with each pass
    // and the loop ends.
    while (!HistoryOrder.empty() && static_cast<int>(HistoryOrder.size()) >= MaxLines) {
        HistoryPointStruct* oldest = HistoryOrder.front();
        const auto row = std::find(RowRecords.begin(), RowRecords.end(), oldest);
        // Without a row DeleteRow would not be reached, so the entry has to be dropped here or the
        // loop would never end.
        if (row == RowRecords.end()) {
            HistoryOrder.pop_front();
            continue;
        }
        // The key is made from the record's text, so it has to go before DeleteRow frees the
        // record.
        RemoveHistoryKey(TextOrEmpty(oldest->Texts[ListViewItemStruct::TimeText]));
        DeleteRow(static_cast<int>(row - RowRecords.begin()));
    }
}

void TAlarm::AddHistoryKey(const std::wstring& time)
{
    const std::array<wchar_t, 9> key = RowsHistoryKeyOf(time);
    // Keeps the keys sorted, which the binary searches depend on. A key equal to others goes
    // behind them; duplicates are kept, one for each row.
    HistoryKeys.insert(
        std::upper_bound(HistoryKeys.begin(), HistoryKeys.end(), key, CompareHistoryKeys), key);
}

void TAlarm::RemoveHistoryKey(const std::wstring& time)
{
    const std::array<wchar_t, 9> key = RowsHistoryKeyOf(time);
    const auto found =
        std::lower_bound(HistoryKeys.begin(), HistoryKeys.end(), key, CompareHistoryKeys);
    // lower_bound gives the first key that is not smaller, which may be a larger one; the second
    // comparison makes sure that it is equal. One key is erased, so other rows of the same time
    // keep theirs.
    if (found != HistoryKeys.end() && !CompareHistoryKeys(key, *found))
        HistoryKeys.erase(found);
}

//
// The list view's rows
//

int TAlarm::FindInsertPosition(const TRowTexts& texts) const
{
    const int count = GetRowCount();
    const auto key = static_cast<TRowsColumn>(SortKey);
    const bool byTime = key == TAlarmColumnFormat::Time || key == TAlarmColumnFormat::Date;
    // SortKey is checked against the column range before it is used as an index. The result is -1
    // for an unknown key as well as for a column that is not shown.
    const int column = key >= 0 && key < TAlarmColumnFormat::ColumnCount ? ColumnIndex[key] : -1;
    // A new row is taken as the newest, so by time it goes to the top or the bottom without any
    // comparison.
    if (byTime || column < 0)
        return SortDescending != 0 ? 0 : count;
    // Stops at the first row that belongs after the new one; equal rows are passed, so the new row
    // lands below them. With the names Boiler, Pump, Tank in ascending order, another Pump goes to
    // row 2.
    for (int row = 0; row < count; ++row) {
        int order = CompareAlarmColumnTexts(key, texts[key].c_str(), GetRowText(row, key));
        if (SortDescending != 0)
            order = -order;
        if (order < 0)
            return row;
    }
    return count;
}

void TAlarm::InsertRow(int position, ListViewItemStruct* record, const TRowTexts& texts)
{
    // The record is owned here from the call on. With no list to show it, the point is told that
    // it has no row before the record is deleted.
    if (ListView == nullptr) {
        record->SetRowIndex(RowsNoRow);
        delete record;
        return;
    }
    // Has to run before RowRecords changes, because it matches the list's selected row numbers to
    // the records standing there now.
    RowsChanging();
    const int row = std::clamp(position, 0, GetRowCount());
    RowRecords.insert(RowRecords.begin() + row, record);
    // Only the new row gets its index; the rows below it have moved by one and stay stale until
    // RenumberRows.
    record->SetRowIndex(row);
    for (int column = 0; column < TAlarmColumnFormat::ColumnCount; ++column)
        KeepRowText(row, *record, static_cast<TRowsColumn>(column), texts[column]);
}

void TAlarm::KeepRowText(int row, ListViewItemStruct& record, TColumn column,
                         const std::wstring& text)
{
    if (const int slot = RowRecordSlots[column]; slot >= 0)
        record.Texts[slot].Assign(text.c_str(), 0);
    // A new text in the column the rows are sorted by can put the row out of order. The known
    // order is then given up, so that RowsStandSortedBy no longer reports it.
    if (column == OrderedKind && !RowStandsInOrder(row))
        OrderedKind = RowsNoOrder;
}

void TAlarm::SetRowText(int row, ListViewItemStruct& record, TColumn column,
                        const std::wstring& text)
{
    KeepRowText(row, record, column, text);
    // Rows the list is still to be told of are all repainted then.
    if (ColumnIndex[column] >= 0 && ListView != nullptr && !RowsUntold)
        SendMessageW(ListView, LVM_REDRAWITEMS, static_cast<WPARAM>(row), row);
}

const wchar_t* TAlarm::GetRowText(int row, TColumn column) const
{
    const ListViewItemStruct* record = GetRowRecord(row);
    if (record == nullptr || ColumnIndex[column] < 0)
        return L"";
    return TextOrEmpty(record->Texts[RowRecordSlots[column]]);
}

// Finds which kind of text the list's column shows by searching ColumnIndex backwards. Negative
// columns are refused first, since hidden kinds have a negative index there and would match.
const wchar_t* TAlarm::CellText(int row, int column) const
{
    const auto* kind = std::find(ColumnIndex.begin(), ColumnIndex.end(), column);
    if (column < 0 || kind == ColumnIndex.end())
        return L"";
    return GetRowText(row, static_cast<TRowsColumn>(kind - ColumnIndex.begin()));
}

// The one place that checks row numbers: negative indexes and those past the end give null, which
// callers treat as no row.
ListViewItemStruct* TAlarm::GetRowRecord(int row) const
{
    return row >= 0 && row < GetRowCount() ? RowRecords[static_cast<std::size_t>(row)] : nullptr;
}

int TAlarm::GetRowCount() const { return static_cast<int>(RowRecords.size()); }

// Removes the row and frees its record once nothing refers to it any more: the saved marks, the
// point's index and HistoryOrder. The point must still exist, since the record writes to it. Rows
// below keep stale indexes until they are renumbered.
void TAlarm::DeleteRow(int row)
{
    ListViewItemStruct* record = GetRowRecord(row);
    if (record == nullptr)
        return;
    RowsChanging();
    RowRecords.erase(RowRecords.begin() + row);
    ForgetRowMarks(record);
    record->SetRowIndex(RowsNoRow);
    if (auto* history = dynamic_cast<HistoryPointStruct*>(record))
        std::erase(HistoryOrder, history);
    delete record;
}

// The records go without telling the point copies, which may be gone: the
// list view, asked to delete its rows, must not have them renumbered first.
void TAlarm::DeleteAllRows()
{
    RowsMoved = false;
    RowsUntold = false;
    UntoldMarks = {};
    if (ListView != nullptr)
        SendMessageW(ListView, LVM_DELETEALLITEMS, 0, 0);
    for (ListViewItemStruct* record : RowRecords)
        delete record;
    RowRecords.clear();
    HistoryOrder.clear();
    HistoryKeys.clear();
}

void TAlarm::RenumberRows()
{
    for (std::size_t row = 0; row < RowRecords.size(); ++row)
        RowRecords[row]->SetRowIndex(static_cast<int>(row));
    RowsMoved = false;
}

// Renumbering is put off until an index is needed, so a series of insertions or removals costs one
// pass. Methods that look a row up by a stored index call this first.
void TAlarm::RenumberMovedRows()
{
    if (RowsMoved)
        RenumberRows();
}

// Sorts copies of the texts and puts the records back in the new order. Text beyond 255 characters
// does not count: two rows that differ only later are treated as equal and keep their order.
void TAlarm::SortRows(TColumn kind)
{
    struct TKeyedRow {
        ListViewItemStruct* Record;
        std::wstring Text;
    };
    std::vector<TKeyedRow> rows;
    rows.reserve(RowRecords.size());
    for (int row = 0; row < GetRowCount(); ++row) {
        const std::wstring_view text = GetRowText(row, kind);
        rows.push_back({RowRecords[static_cast<std::size_t>(row)],
                        std::wstring(text.substr(0, RowsCompareTextLength))});
    }
    const bool descending = SortDescending != 0;
    std::stable_sort(rows.begin(), rows.end(), [&](const TKeyedRow& a, const TKeyedRow& b) {
        const int order = CompareAlarmColumnTexts(kind, a.Text.c_str(), b.Text.c_str());
        // Turning the sign round, rather than reversing the sorted rows, leaves equal rows in
        // their present order in both directions.
        return (descending ? -order : order) < 0;
    });
    RowsChanging();
    std::transform(rows.begin(), rows.end(), RowRecords.begin(),
                   [](const TKeyedRow& row) { return row.Record; });
}

TAlarm::TRowMarks TAlarm::ReadRowMarks() const
{
    TRowMarks marks;
    if (ListView == nullptr)
        return marks;
    marks.FocusedRow = static_cast<int>(
        SendMessageW(ListView, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    marks.Focused = GetRowRecord(marks.FocusedRow);
    // Knowing the count ends the search with the last selected row; otherwise one more query would
    // have to run through the rest of the list.
    auto left = static_cast<int>(SendMessageW(ListView, LVM_GETSELECTEDCOUNT, 0, 0));
    for (int row = -1; left > 0; --left) {
        row = static_cast<int>(
            SendMessageW(ListView, LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED));
        if (row < 0)
            break;
        // Both are needed later: the numbers say where the list has its marks, the records say
        // which rows should have them after the move.
        marks.SelectedRows.push_back(row);
        marks.Selected.push_back(GetRowRecord(row));
    }
    return marks;
}

// Must be called before each change of RowRecords. The first call of a series saves the marks;
// later calls leave them alone, because by then the row numbers of the list no longer fit the
// records.
void TAlarm::RowsChanging()
{
    if (!RowsUntold && ListView != nullptr) {
        // The marks as the list view shows them before the change.
        UntoldMarks = ReadRowMarks();
        RowsUntold = true;
        // The list is told at the latest when the program next waits for
        // messages.
        PostMessageW(ListView, WM_NULL, 0, 0);
    }
    RowsMoved = true;
}

void TAlarm::TellListOfRows()
{
    RenumberMovedRows();
    if (!RowsUntold)
        return;
    // The flag and the marks are cleared before ShowRows sends its messages, so a change made
    // while the list handles them starts a new round with marks of its own.
    RowsUntold = false;
    const TRowMarks marks = std::move(UntoldMarks);
    UntoldMarks = {};
    ShowRows(marks);
}

void TAlarm::ForgetRowMarks(const ListViewItemStruct* record)
{
    // The entry becomes null instead of being erased. Selected thus stays non-empty, and ShowRows
    // still clears the mark that the deleted row left at its old position; null matches no record.
    std::replace(UntoldMarks.Selected.begin(), UntoldMarks.Selected.end(), record,
                 static_cast<const ListViewItemStruct*>(nullptr));
    if (UntoldMarks.Focused == record)
        UntoldMarks.Focused = nullptr;
}

// The list remembers selection and focus by row number, so after a move the marks would sit on the
// wrong rows. This sets the new count and then moves the marks to where their records stand now.
void TAlarm::ShowRows(const TRowMarks& marks) const
{
    if (ListView == nullptr)
        return;
    SendMessageW(ListView, LVM_SETITEMCOUNT, RowRecords.size(), LVSICF_NOSCROLL);
    const auto mark = [this](int row, UINT state, UINT mask) {
        LVITEMW item{};
        item.stateMask = mask;
        item.state = state;
        SendMessageW(ListView, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&item));
    };
    if (!marks.Selected.empty()) {
        // Only the rows whose mark changes are told: a new row above a run
        // of selected rows changes two.
        const std::unordered_set<const ListViewItemStruct*> records(marks.Selected.begin(),
                                                                   marks.Selected.end());
        std::vector<bool> wasSelected(RowRecords.size());
        for (int row : marks.SelectedRows)
            if (static_cast<std::size_t>(row) < wasSelected.size())
                wasSelected[static_cast<std::size_t>(row)] = true;
        for (std::size_t row = 0; row < RowRecords.size(); ++row) {
            const bool selected = records.contains(RowRecords[row]);
            // If rows 2, 3 and 4 were selected and a row came in above them, 3, 4 and 5 should be:
            // row 2 is cleared, row 5 is set, and 3 and 4 need no message.
            if (selected != wasSelected[row])
                mark(static_cast<int>(row), selected ? LVIS_SELECTED : 0, LVIS_SELECTED);
        }
    }
    if (marks.FocusedRow < 0)
        return;
    const auto focused = std::find(RowRecords.begin(), RowRecords.end(), marks.Focused);
    const auto row = static_cast<int>(focused - RowRecords.begin());
    // The focused record was deleted, so the row that has taken its number must not inherit the
    // focus.
    if (focused == RowRecords.end()) {
        if (static_cast<std::size_t>(marks.FocusedRow) < RowRecords.size())
            mark(marks.FocusedRow, 0, LVIS_FOCUSED);
    } else if (row != marks.FocusedRow) {
        mark(row, LVIS_FOCUSED, LVIS_FOCUSED);
    }
}

bool TAlarm::RowsStandSortedBy(TColumn kind) const
{
    return kind == OrderedKind && SortDescending == OrderedDescending;
}

// Only the Time and Date orders are remembered, together with the direction they were made in,
// since SortDescending can change before the next sort. After a sort by another column no order
// counts as known.
void TAlarm::NoteRowsSortedBy(TColumn kind)
{
    const bool tracked = kind == TAlarmColumnFormat::Time || kind == TAlarmColumnFormat::Date;
    OrderedKind = tracked ? kind : RowsNoOrder;
    OrderedDescending = SortDescending;
}

// The list view's sort is stable, so rows whose neighbours are in order
// stay where they are.
bool TAlarm::RowStandsInOrder(int row) const
{
    // OrderedKind must be a real column here; KeepRowText makes sure of it by comparing it with
    // the column it writes.
    const auto kind = static_cast<TRowsColumn>(OrderedKind);
    const int slot = RowRecordSlots[kind];
    const auto inOrder = [&](int upper, int lower) {
        const int order = CompareAlarmColumnTexts(
            kind, TextOrEmpty(RowRecords[static_cast<std::size_t>(upper)]->Texts[slot]),
            TextOrEmpty(RowRecords[static_cast<std::size_t>(lower)]->Texts[slot]));
        // Equal texts count as in order, which matches the stable sort: it would not swap them.
        return (OrderedDescending != 0 ? -order : order) <= 0;
    };
    // The first row has no neighbour above and the last none below, so that side is skipped.
    return (row == 0 || inOrder(row - 1, row))
        && (row + 1 >= GetRowCount() || inOrder(row, row + 1));
}

void TAlarm::RepaintRows() const
{
    // Rows the list is still to be told of are all repainted then.
    if (ListView != nullptr && !RowsUntold)
        InvalidateRect(ListView, nullptr, TRUE);
}

void TAlarm::EnableButton(HWND button, bool enable) const
{
    if (button != nullptr)
        EnableWindow(button, enable ? TRUE : FALSE);
}
