// Tag values reaching a played graphic: each is evaluated by the graphic's
// engine-driven attribute of the value's kind, the result is applied, and a
// graphic whose picture changed grows its window's dirty rectangle and is
// counted once until the window repaints.

#include "graphics/model/Graphic.h"

#include "alarms/AlarmPoint.h"
#include "controls/ButtonGraphic.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrAlarmPoint.h"
#include "dynattr/DynAttrColor.h"
#include "dynattr/DynAttrInputContStat.h"
#include "dynattr/DynAttrPosition.h"
#include "dynattr/DynAttrRotate.h"
#include "dynattr/DynAttrSize.h"
#include "dynattr/DynAttrTextIn.h"
#include "dynattr/DynAttrVisibleBlink.h"
#include "dynattr/DynObjInterface.h"
#include "graphics/color/MMIColor.h"
#include "graphics/label/MMILabel.h"
#include "graphics/model/RuntimeWindow.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/DrawWindowTag.h"

#include <algorithm>
#include <cwchar>
#include <utility>

namespace {

// Text changes may draw just outside the bounds.
constexpr int TextMargin = 2;

// A null text equals an empty one, so a graphic showing no text does not count as changed when its
// new display text is empty.
bool SameText(const wchar_t* a, const wchar_t* b)
{
    return std::wcscmp(a != nullptr ? a : L"", b != nullptr ? b : L"") == 0;
}

// A number value's evaluation in its form, for the attributes that have
// the three forms; the out-arguments go as the attribute takes them.
struct TFloatForm {
    float Value;
    // Out is deduced and forwarded because the attribute classes disagree: colour and visibility
    // take addresses for their results, while rotation, size and position are handed the variables
    // themselves.
    template <class Attr, class... Out>
    void Evaluate(Attr& attr, Out&&... out) const
    {
        attr.EvaluateFloat(Value, std::forward<Out>(out)...);
    }
    void Format(TDynAttrTextIn& attr, int& changed) const { attr.EvaluateFloat(Value, changed); }
};

struct TIntForm {
    int Value;
    template <class Attr, class... Out>
    void Evaluate(Attr& attr, Out&&... out) const
    {
        attr.EvaluateInt(Value, std::forward<Out>(out)...);
    }
    // A discrete attribute turns the number into text through its own evaluator, so the test has
    // to come before the call. The float form has no such choice.
    void Format(TDynAttrTextIn& attr, int& changed) const
    {
        if (attr.IsDiscrete())
            attr.EvaluateDiscrete(Value, changed);
        else
            attr.EvaluateInt(Value, changed);
    }
};

// Keeps the caller's pointer rather than a copy, so the value must outlive the form. Format
// dereferences it, which is why OnInt64Value turns null away first.
struct TInt64Form {
    const TInt64Value* Value;
    template <class Attr, class... Out>
    void Evaluate(Attr& attr, Out&&... out) const
    {
        attr.EvaluateInt64(Value, std::forward<Out>(out)...);
    }
    void Format(TDynAttrTextIn& attr, int& changed) const
    {
        if (attr.IsDiscrete())
            attr.EvaluateDiscreteInt64(*Value, changed);
        else
            attr.EvaluateInt64(*Value, changed);
    }
};

} // namespace

//
// The frame of the value callbacks
//

template <class Step>
bool TGraphic::UpdateFromValue(int kind, int grow, Step step)
{
    // The result tells only that the graphic is enabled and has its runtime data. It is true even
    // when no attribute of the kind exists or nothing changed, and callers that refresh on true
    // rely on no more than that.
    if (!Interface || TestFlags(EnabledFlag) == 0 || !RuntimeData)
        return false;
    // Read before the step, since afterwards a flag raised by this value could not be told from
    // one still standing from an earlier value.
    const bool changedAtEntry = TestFlags(ChangedFlag) != 0;
    TDynamicAttr* attr = Interface->GetEngineAttr(kind);
    if (attr != nullptr && attr->IsEnabled() != 0)
        step(attr);
    // Runs even when the step was skipped: a graphic still flagged from before adds its present
    // bounds again.
    MarkDirty(changedAtEntry, grow);
    return true;
}

void TGraphic::MarkDirty(bool changedAtEntry, int grow)
{
    TRuntimeWindow* window = RuntimeData->Window;
    if (TestFlags(ChangedFlag) == 0 || window == nullptr)
        return;
    TMathRect bounds;
    GetBounds(bounds);
    bounds.Inflate(grow, grow);
    TMathRect dirty;
    // With nothing counted, the window's old rectangle is dropped and a new one starts from these
    // bounds. Otherwise the two are joined: a span of 10 to 20 with a dirty span of 40 to 50 gives
    // 10 to 50.
    if (window->ChangedCount == 0)
        dirty = bounds;
    else
        window->DirtyRect.Union(&bounds, dirty);
    dirty.Union(&RuntimeData->Extent, window->DirtyRect);
    // Only a flag raised during this call is counted, so three values reaching one graphic while
    // its flag stays set add one, not three.
    if (!changedAtEntry)
        ++window->ChangedCount;
}

template <class Apply>
void TGraphic::ApplyGeometry(Apply apply)
{
    // The corners are copied before the change and compared after it, so a new angle, size or
    // offset that leaves both corners where they were does not raise the flag here.
    const TMMIPoint first = Corner1;
    const TMMIPoint second = Corner2;
    apply();
    if (!first.IsEqual(Corner1) || !second.IsEqual(Corner2))
        SetFlags(ChangedFlag);
}

void TGraphic::ApplyTextIn(const TDynAttrTextIn& attr, bool latch, bool buttonText,
                           bool alwaysChanged)
{
    if (latch)
        TextChangedLatch = 1;
    // The comparison must precede SetRuntimeText, which replaces the text being compared. A combo
    // skips it. A graphic that is neither a label nor an accepted button compares as showing
    // nothing, so a non-empty display text marks it changed.
    if (GetTypeId() != TypeId::TDACombo) {
        const wchar_t* shown = nullptr;
        if (const auto* button = buttonText ? dynamic_cast<TButtonGraphic*>(this) : nullptr)
            shown = button->GetText();
        else if (const auto* label = dynamic_cast<TMMILabel*>(this))
            shown = label->GetWideText();
        if (!SameText(attr.GetDisplayText(), shown))
            SetFlags(ChangedFlag);
    }
    SetRuntimeText(attr.GetDisplayText(), attr.justification);
    // Raises the flag even when the texts matched. The 64-bit path passes false and relies on the
    // comparison above.
    if (alwaysChanged)
        SetFlags(ChangedFlag);
}

template <class Form>
bool TGraphic::ApplyNumber(const Form& form, int kind, bool tracksBlink, bool buttonText,
                           bool alwaysChanged)
{
    // The attribute's class picks the branch, and kind then separates the uses sharing a class:
    // fill from text colour, horizontal from vertical. Results are applied only under the
    // evaluator's changed flag, because the initial zeros are not real angles, sizes or offsets.
    return UpdateFromValue(kind, 0, [&](TDynamicAttr* attr) {
        int changed = 0;
        if (auto* color = dynamic_cast<TDynAttrColor*>(attr)) {
            TMMIColor* result = nullptr;
            form.Evaluate(*color, &result, &changed);
            if (kind == FillColorKind && changed != 0)
                SetFlags(ChangedFlag);
            else if (kind == TextColorKind)
                TextChangedLatch = 0;
        } else if (auto* visibility = dynamic_cast<TDynAttrVisibleBlink*>(attr)) {
            int state = vsNone;
            form.Evaluate(*visibility, &state, &changed);
            if (changed == 0)
                return;
            // The test needs the previous state, so LastVisibility is stored last. Starting from
            // vsNone, a first state sets the mark to 1, the same state again sets it to 0, and a
            // different state leaves the mark as it was.
            if (tracksBlink) {
                if (LastVisibility == vsNone)
                    BlinkMark = 1;
                else if (LastVisibility == state)
                    BlinkMark = 0;
                LastVisibility = state;
            }
            RuntimeData->Visibility = state;
        } else if (auto* rotate = dynamic_cast<TDynAttrRotate*>(attr)) {
            float angle = 0.0F;
            form.Evaluate(*rotate, angle, changed);
            if (changed != 0)
                ApplyGeometry([&] { ApplyRotation(angle); });
        } else if (auto* size = dynamic_cast<TDynAttrSize*>(attr)) {
            int percent = 0;
            form.Evaluate(*size, percent, changed);
            if (changed != 0)
                ApplyGeometry([&] {
                    if (kind == HorizontalSizeKind)
                        ApplyHorizontalSize(percent, size->reference);
                    else
                        ApplyVerticalSize(percent, size->reference);
                });
        } else if (auto* position = dynamic_cast<TDynAttrPosition*>(attr)) {
            int offset = 0;
            form.Evaluate(*position, offset, changed);
            if (changed != 0)
                ApplyGeometry([&] {
                    if (kind == HorizontalPositionKind)
                        ApplyHorizontalPosition(offset, position->reference);
                    else
                        ApplyVerticalPosition(offset, position->reference);
                });
        } else if (auto* text = dynamic_cast<TDynAttrTextIn*>(attr)) {
            form.Format(*text, changed);
            // Latches the change, unlike the string callbacks, which pass false for the latch.
            if (changed != 0)
                ApplyTextIn(*text, true, buttonText, alwaysChanged);
        }
    });
}

void TGraphic::OnFloatValue(float value, int kind, int, const FILETIME*)
{
    ApplyNumber(TFloatForm{value}, kind, true, true, true);
}

void TGraphic::OnIntValue(int value, int kind, int, const FILETIME*)
{
    ApplyNumber(TIntForm{value}, kind, false, true, true);
}

void TGraphic::OnInt64Value(const TInt64Value* value, int kind, int, const FILETIME*)
{
    if (value == nullptr)
        return;
    // Refreshes whenever the frame ran, changed or not. The float and int callbacks only mark the
    // window and do not refresh.
    if (ApplyNumber(TInt64Form{value}, kind, false, false, false))
        Refresh(0);
}

void TGraphic::OnStringValue(const char* text, int kind, int, const FILETIME*)
{
    if (kind != TextInKind)
        return;
    // The margin widens the dirty bounds on each side: a span of 10 to 50 becomes 8 to 52.
    UpdateFromValue(kind, TextMargin, [&](TDynamicAttr* attr) {
        auto* textIn = dynamic_cast<TDynAttrTextIn*>(attr);
        int changed = 0;
        if (textIn != nullptr)
            textIn->EvaluateString(text, changed);
        // A failed cast leaves changed at 0, so textIn is not null past this test.
        if (changed != 0)
            ApplyTextIn(*textIn, false, true, true);
    });
}

void TGraphic::OnWideStringValue(const wchar_t* text, int kind, int, const FILETIME*)
{
    if (kind != TextInKind)
        return;
    UpdateFromValue(kind, TextMargin, [&](TDynamicAttr* attr) {
        auto* textIn = dynamic_cast<TDynAttrTextIn*>(attr);
        int changed = 0;
        if (textIn != nullptr)
            textIn->EvaluateWideString(text, changed);
        if (changed != 0)
            ApplyTextIn(*textIn, false, true, true);
    });
}

//
// Notifications and pushes
//

// The value's copy is destroyed on return.
void TGraphic::OnTagValue(TTag* source, TValue value, int kind, int, const FILETIME*)
{
    if (source == nullptr || !RuntimeData)
        return;
    if (source->IsA() == TypeId::TTimerTag) {
        // Each timer value flips the phase, so two of them restore it. This path raises the flag
        // and refreshes directly, without going through MarkDirty, so the window's count and
        // rectangle are not touched here.
        Flags ^= BlinkPhaseFlag;
        SetFlags(ChangedFlag);
        Refresh(0);
    } else if (const auto* tag = dynamic_cast<const TDrawWindowTag*>(source)) {
        if (tag->windowId == TDrawWindowTag::PointKind && value.GetType() == vtPoint) {
            if (const TMMIPoint* point = value.GetPoint())
                SliderDrag(kind, *point);
        }
    }
}

// A silenced point shows only its Silenced colour.
void TGraphic::ApplyAlarmPointColor(int state, TAlarmPoint* point)
{
    const bool updated = UpdateFromValue(AlarmPointKind, 0, [&](TDynamicAttr* attr) {
        auto* alarm = dynamic_cast<TDynAttrAlarmPoint*>(attr);
        if (alarm == nullptr)
            return;
        // State 0 is evaluated as the normal state. The lambda captures the parameter by
        // reference, so the test on SilencedState below sees the replaced value too.
        if (state == 0)
            state = TAlarmPointState::NormalState;
        TMMIColor* colour = nullptr;
        int changed = 0;
        alarm->EvaluateAlarmState(state, point, &colour, &changed);
        // A null point counts as not silenced. For a silenced point in the normal state the colour
        // is still evaluated but not set.
        const bool silenced = point != nullptr && point->IsSilenced() != 0;
        if (changed == 1 && (!silenced || state == TAlarmPointState::SilencedState))
            SetFillColor(colour);
    });
    if (updated)
        Refresh(0);
}

// The worst status is the largest; engines the list does not hold count
// for nothing. The engines' status words must be current before the call.
void TGraphic::ApplyEngineStatusColor()
{
    // UpdateFromValue returns true even without a status attribute, so without this test a graphic
    // that has no attributes would be refreshed for nothing.
    if (!HasRuntimeAttributes())
        return;
    const bool updated = UpdateFromValue(ContStatKind, 0, [&](TDynamicAttr* attr) {
        const auto* status = dynamic_cast<TDynAttrInputContStat*>(attr);
        if (status == nullptr)
            return;
        // Starting at 0 makes 0 the result for a missing list, no engines or only unknown ones.
        // Statuses 2 and 5 with an unknown engine between them give 5.
        int worst = 0;
        if (const TControllerList* list = GetControllerList())
            for (int engineId : status->engineIds)
                if (const TController* controller = list->FindById(engineId))
                    worst = std::max(worst, controller->GetStatus());
        TMMIColor* colour = nullptr;
        int found = 0;
        status->GetStatusColor(worst, &colour, &found);
        // The colour pointer, not found, decides whether there is anything to apply.
        if (colour == nullptr)
            return;
        SetFillColor(colour);
        SetFlags(ChangedFlag);
        if (RuntimeData->Window != nullptr)
            RuntimeData->Window->InvalidateAll();
    });
    if (updated)
        Refresh(0);
}

bool TGraphic::HasRuntimeAttributes() const
{
    if (!Interface)
        return false;
    // Presence is enough, enabled or not. Engine kinds have one attribute slot each, while
    // operator kinds are counted, so the two ranges need separate loops.
    for (int kind = 0; kind < EngineAttrKindCount; ++kind)
        if (Interface->GetEngineAttr(kind) != nullptr)
            return true;
    for (int kind = 0; kind < OperatorAttrKindLimit; ++kind)
        if (Interface->CountOperatorAttrs(kind) > 0)
            return true;
    return false;
}
