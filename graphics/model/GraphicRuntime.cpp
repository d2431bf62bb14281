// Run-time preparation of a graphic and the operations that apply its
// attributes' results: size, position, rotation, text and sliders.

#include "graphics/model/Graphic.h"

#include "alarms/AlarmPoint.h"
#include "controls/ButtonGraphic.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrAlarmPoint.h"
#include "dynattr/DynAttrInputContStat.h"
#include "dynattr/DynAttrPosition.h"
#include "dynattr/DynAttrRotate.h"
#include "dynattr/DynAttrSize.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/Int64Arithmetic.h"
#include "foundation/WrapArithmetic.h"
#include "foundation/system/ApplicationName.h"
#include "foundation/ui/MessageBox.h"
#include "graphics/label/MMILabel.h"
#include "graphics/model/RuntimeWindow.h"
#include "tags/Quelan200Tag.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace {

// The kinds that send values to the engines.
constexpr int ValueSendingKinds[] = {2, 3, 4, 7, 8};

// The item types of 64-bit integers.
constexpr int Int64ItemType = 44;
constexpr int Int64TableItemType = 45;

// The growth of the swept area on every side.
constexpr int ExtentMargin = 2;
// The rotation sweep takes this many steps over a float or int range, and
// this many over a 64-bit range.
constexpr float RotationSteps = 1000.0F;
constexpr int Int64RotationSteps = 10;

enum class TNumberForm { Float, Int, Int64 };

// The form of an attribute's range ends: float for float tags, 64-bit for
// the 64-bit items, else int. A tag that is no control-engine tag names no
// item and gives the int form.
TNumberForm NumberForm(const TDynamicAttr& attr)
{
    // The cast also yields null for an attribute without a tag, which therefore takes the int
    // form.
    const auto* tag = dynamic_cast<const TQuelan200Tag*>(attr.GetTag());
    if (tag == nullptr)
        return TNumberForm::Int;
    TValueType type = vtNull;
    tag->GetValueType(type);
    // The float test comes first, so the item type counts only for a tag whose value type is not
    // one of these.
    if (type == vtFloat || type == vtDouble || type == vtFloatTable)
        return TNumberForm::Float;
    if (tag->itemType == Int64ItemType || tag->itemType == Int64TableItemType)
        return TNumberForm::Int64;
    return TNumberForm::Int;
}

// Joins the type check and the enabled test: callers get null for a missing attribute, one of
// another type or a disabled one, and need no further check.
template <class Attr>
Attr* EnabledAttr(TDynamicAttr* attr)
{
    auto* typed = dynamic_cast<Attr*>(attr);
    return typed != nullptr && typed->IsEnabled() != 0 ? typed : nullptr;
}

// Direction in degrees and distance from the centre to a corner; a corner
// below the centre (y grows downwards) lies beyond 180 degrees.
void MeasureCorner(const TMMIPoint& corner, const TMMIPoint& centre, float& angle, float& radius)
{
    const int dx = WrapSub(corner.X, centre.X);
    const int dy = WrapSub(corner.Y, centre.Y);
    radius = static_cast<float>(
        std::sqrt(static_cast<double>(WrapAdd(WrapMul(dx, dx), WrapMul(dy, dy)))));
    // A corner on the centre has no direction; returning here also keeps the division below from
    // dividing by zero.
    if (radius == 0.0F) {
        angle = 0.0F;
        return;
    }
    // The arc cosine covers only 0 to 180 degrees and cannot tell above from below. For dx 3 and
    // dy -4 the radius is 5 and the angle about 53.13.
    angle = static_cast<float>(std::acos(dx / static_cast<double>(radius)) * 180.0 / 3.141592654);
    // Mirrors the angle into the lower half, the same as 360 minus the angle: dx 3 and dy 4 give
    // 90 - 53.13 + 270, about 306.87.
    if (dy > 0)
        angle = 90.0F - angle + 270.0F;
}

} // namespace

//
// Preparation
//

void TGraphic::PrepareRuntime(TRuntimeWindow* window)
{
    // A null window is reported before any state is touched, so the graphic stays as it was.
    if (window == nullptr) {
        ShowMessageBox(GetFocus(), "Unable to load Window", "Error", MB_ICONSTOP);
        return;
    }
    Rotating = 0;
    // The count is built up by addition at the end, so each preparation must start it from 0.
    InputAttributeCount = 0;
    for (TValue& value : RuntimeValues) {
        value.ClearData();
        value.SetNull();
    }
    if (Interface) {
        Interface->ForEachEngineAttr(
            [](TDynamicAttr* attr, void* user) {
                if (auto* graphicAttr = dynamic_cast<TDynAttrGraphic*>(attr))
                    graphicAttr->ResetLastValue();
                static_cast<TGraphic*>(user)->AddAttributeKind(attr->GetKind());
            },
            this);
        // The alarm point goes first. If BindControllers then binds the engine of an attribute's
        // tag, that engine replaces the alarm point's in BoundEngineId.
        BindAlarmPoint();
        BindControllers();
        // Created on the first preparation and reused on later ones. It must exist before the two
        // measuring steps below, which read its centre and write their results into it.
        if (!RuntimeData)
            RuntimeData = std::make_unique<TRuntimeDataMembers>(*this);
        RuntimeData->Window = window;
        ++window->ChangedCount;
        ClearFlags(ChangedFlag);
        // The corners have to be measured before ComputeRuntimeExtent, whose sweeps resize, move
        // and turn the graphic.
        MeasureRotation();
        ComputeRuntimeExtent();
    }
    BlinkMark = 0;
    LastVisibility = -1;
    if (Interface) {
        for (int kind : ValueSendingKinds)
            InputAttributeCount += Interface->CountOperatorAttrs(kind);
        // The window is told about operator input only when at least one value-sending attribute
        // was counted; the flag is not cleared here otherwise.
        if (InputAttributeCount > 0)
            window->SetOperatorInputFlag(1);
    }
}

bool TGraphic::BindController(int engineId)
{
    // An engine that is not found leaves EngineBound as it was, and the caller uses the result to
    // decide whether to record BoundEngineId.
    if (Links.LinkEngine(engineId) == nullptr)
        return false;
    EngineBound = 1;
    return true;
}

// The alarm point's own control engine is bound too. A graphic already
// linked to the point stays listed once.
void TGraphic::BindAlarmPoint()
{
    const auto* attr = dynamic_cast<TDynAttrAlarmPoint*>(Interface->GetEngineAttr(AlarmPointKind));
    TAlarmPoint* point = attr != nullptr ? Links.LinkPoint(attr->alarmPointId) : nullptr;
    if (point == nullptr)
        return;
    AlarmBound = 1;
    const auto* tag = dynamic_cast<const TQuelan200Tag*>(point->GetTag());
    // A point whose tag is missing or is no control-engine tag gives -1. BoundEngineId changes
    // only if an engine was really found and linked.
    const int engineId = tag != nullptr ? tag->engineId : -1;
    if (BindController(engineId))
        BoundEngineId = engineId;
}

// The engines of the status attribute, or else the engine of the first
// engine-driven attribute bound to one.
void TGraphic::BindControllers()
{
    if (const auto* attr =
            dynamic_cast<TDynAttrInputContStat*>(Interface->GetEngineAttr(ContStatKind))) {
        // The status attribute alone decides once it is present: even an empty list ends the
        // search here, and BoundEngineId is not set from it.
        for (int engineId : attr->engineIds)
            BindController(engineId);
        return;
    }
    const TQuelan200Tag* first = nullptr;
    Interface->ForEachEngineAttr(
        [](TDynamicAttr* attr, void* user) {
            // The visit cannot be stopped early, so later attributes are skipped by testing
            // whether a tag was already found. Only that first tag's engine is tried; if it is not
            // found, no other attribute is consulted.
            auto& found = *static_cast<const TQuelan200Tag**>(user);
            if (found == nullptr)
                found = dynamic_cast<const TQuelan200Tag*>(attr->GetTag());
        },
        &first);
    if (first != nullptr && BindController(first->engineId))
        BoundEngineId = first->engineId;
}

void TGraphic::MeasureRotation()
{
    const auto* attr = dynamic_cast<TDynAttrRotate*>(Interface->GetEngineAttr(RotateKind));
    if (attr == nullptr)
        return;
    Rotating = 1;
    // The anchors are distances from the graphic's centre to the pivot: a centre of 50, 50 with
    // anchors 10 and 0 turns about 60, 50. ApplyRotation forms its origin the same way, and the
    // two must agree.
    const TMMIPoint centre(WrapAdd(RuntimeData->Centre.X, attr->hAnchor),
                           WrapAdd(RuntimeData->Centre.Y, attr->vAnchor));
    MeasureCorner(Corner1, centre, RuntimeData->Angle1, RuntimeData->Radius1);
    MeasureCorner(Corner2, centre, RuntimeData->Angle2, RuntimeData->Radius2);
}

//
// The run-time extent
//

namespace {

// One axis of a position offset: the centre follows the reference range
// moved by the offset, and the graphic's start edge lands where the anchor
// (0 start, 1 centre, 2 end) keeps it on that range; 0 for any other anchor.
int PositionedStart(int offset, int anchor, int referenceStart, int referenceEnd,
                    int referenceExtent, int extent, int& centre)
{
    // The centre is stored for every anchor. Take offset 20, a reference range from 100 to 180 and
    // a graphic extent of 40: the centre becomes 20 + 100 + 40 = 160, and the start edge is 120
    // for anchor 0, 160 - 20 = 140 for anchor 1 and 200 - 40 = 160 for anchor 2.
    centre = WrapAdd(WrapAdd(offset, referenceStart), referenceExtent / 2);
    if (anchor == 0)
        return WrapAdd(offset, referenceStart);
    if (anchor == 1)
        return WrapSub(centre, extent / 2);
    if (anchor == 2)
        return WrapSub(WrapAdd(offset, referenceEnd), extent);
    return 0;
}

// One end of an attribute's range, evaluated in the form its tag's values
// take.
template <class Attr, class Result>
Result& EvaluateRangeEnd(Attr& attr, float asFloat, int asInt, const TInt64Value& as64,
                         Result& result)
{
    // The changed result is dropped on purpose of the sweep: both range ends are applied whether
    // or not the value differs from the one before.
    int changed = 0;
    switch (NumberForm(attr)) {
        case TNumberForm::Float:
            attr.EvaluateFloat(asFloat, result, changed);
            break;
        case TNumberForm::Int:
            attr.EvaluateInt(asInt, result, changed);
            break;
        case TNumberForm::Int64:
            attr.EvaluateInt64(&as64, result, changed);
            break;
    }
    return result;
}

} // namespace

// The corners, not the frame: a turned graphic covers its turned corners.
void TGraphic::UniteIntoAccumulator()
{
    TMathRect bounds;
    GetBounds(bounds);
    TMathRect united;
    // The union goes into a separate rectangle so that the accumulator is not overwritten while it
    // is still an operand. The area only grows during a sweep, which is how it comes to cover
    // every position visited.
    RuntimeData->Accumulator.Union(&bounds, united);
    RuntimeData->Accumulator = united;
}

// From the minimum end to the maximum end; a minimum percent above the
// maximum leaves the graphic at the minimum end.
template <class Attr, class Apply>
void TGraphic::SweepSize(Attr& attr, Apply apply)
{
    int percent = 0;
    auto applyAtMinimum = [&] {
        apply(EvaluateRangeEnd(attr, attr.minValue, attr.minValueInt, attr.minValue64, percent));
    };
    applyAtMinimum();
    UniteIntoAccumulator();
    apply(EvaluateRangeEnd(attr, attr.maxValue, attr.maxValueInt, attr.maxValue64, percent));
    UniteIntoAccumulator();
    // The graphic normally stays at the maximum end. With a minimum percent of 100 and a maximum
    // of 40 it goes back to the minimum end, and the position sweeps that follow read the size it
    // is left with.
    if (attr.minPercent > attr.maxPercent)
        applyAtMinimum();
}

// Int values take the float ends, which int values reach truncated.
template <class Attr, class Apply>
void TGraphic::SweepPosition(Attr& attr, Apply apply)
{
    int offset = 0;
    // The int form of 12.7 is 12. Both ends are applied in turn and the graphic is left at the
    // right-hand value, where the next sweep starts.
    apply(EvaluateRangeEnd(attr, attr.valueAtLeft, TruncateToInt(attr.valueAtLeft),
                           attr.valueAtLeft64, offset));
    UniteIntoAccumulator();
    apply(EvaluateRangeEnd(attr, attr.valueAtRight, TruncateToInt(attr.valueAtRight),
                           attr.valueAtRight64, offset));
    UniteIntoAccumulator();
}

// Steps over the range; a step too small to advance (equal ends, or a range
// too narrow for its steps) ends the walk, and the upper end is always
// evaluated last.
void TGraphic::SweepRotation()
{
    // Expects a rotation attribute to be present; ComputeRuntimeExtent has checked that before
    // calling.
    auto* attr = dynamic_cast<TDynAttrRotate*>(Interface->GetEngineAttr(RotateKind));
    float angle = 0.0F;
    int changed = 0;
    // Steps that report no change are skipped, which saves turning the graphic and uniting its
    // bounds again for the same angle.
    auto applyWhenChanged = [&] {
        if (changed != 0) {
            ApplyRotation(angle);
            UniteIntoAccumulator();
        }
    };
    const TNumberForm form = NumberForm(*attr);
    if (form == TNumberForm::Int64) {
        // The two ends may be given in either order, so they are sorted first; the walk below only
        // goes upwards.
        const bool ascending = CompareInt64(attr->valueAtMaxCcw64, attr->valueAtMaxCw64) <= 0;
        const TInt64Value lo = ascending ? attr->valueAtMaxCcw64 : attr->valueAtMaxCw64;
        const TInt64Value hi = ascending ? attr->valueAtMaxCw64 : attr->valueAtMaxCcw64;
        // Whole-number division: a range from 0 to 95 gives a step of 9, so the walk evaluates 0,
        // 9 and so on up to 90, and 95 follows separately. A range from 0 to 5 gives step 0, so
        // only 0 and 5 are evaluated.
        const TInt64Value step =
            DivideInt64(SubtractInt64(hi, lo), Int64FromInt(Int64RotationSteps));
        for (TInt64Value m = lo; CompareInt64(m, hi) <= 0;) {
            attr->EvaluateInt64(&m, angle, changed);
            applyWhenChanged();
            const TInt64Value next = AddInt64(m, step);
            if (CompareInt64(next, m) <= 0)
                break;
            m = next;
        }
        attr->EvaluateInt64(&hi, angle, changed);
        applyWhenChanged();
        return;
    }
    const bool isFloat = form == TNumberForm::Float;
    // Int ends are walked as floats too, and each step is truncated back to an int in evaluate.
    // From 0 to 10 the step is 0.01, so many neighbouring steps evaluate the same int.
    const float first = isFloat ? attr->valueAtMaxCcw : static_cast<float>(attr->valueAtMaxCcwInt);
    const float second = isFloat ? attr->valueAtMaxCw : static_cast<float>(attr->valueAtMaxCwInt);
    const float lo = std::min(first, second);
    const float hi = std::max(first, second);
    const float step = (hi - lo) / RotationSteps;
    auto evaluate = [&](float v) {
        if (isFloat)
            attr->EvaluateFloat(v, angle, changed);
        else
            attr->EvaluateInt(TruncateToInt(v), angle, changed);
        applyWhenChanged();
    };
    for (float v = lo; v <= hi;) {
        evaluate(v);
        const float next = v + step;
        // Adding a tiny step to a large float can give the same float again, which would loop
        // forever. The negated test also stops on a NaN, for which every comparison is false.
        if (!(next > v))
            break;
        v = next;
    }
    evaluate(hi);
}

void TGraphic::ComputeRuntimeExtent()
{
    if (!Interface || !RuntimeData)
        return;
    // The order matters, because each sweep starts from the state the one before left: size first,
    // then position, which reads the resulting width and height, and rotation last.
    if (auto* attr = EnabledAttr<TDynAttrSize>(Interface->GetEngineAttr(HorizontalSizeKind)))
        SweepSize(*attr, [&](int percent) { ApplyHorizontalSize(percent, attr->reference); });
    if (auto* attr = EnabledAttr<TDynAttrSize>(Interface->GetEngineAttr(VerticalSizeKind)))
        SweepSize(*attr, [&](int percent) { ApplyVerticalSize(percent, attr->reference); });
    if (auto* attr =
            EnabledAttr<TDynAttrPosition>(Interface->GetEngineAttr(HorizontalPositionKind)))
        SweepPosition(*attr, [&](int offset) { ApplyHorizontalPosition(offset, attr->reference); });
    if (auto* attr = EnabledAttr<TDynAttrPosition>(Interface->GetEngineAttr(VerticalPositionKind)))
        SweepPosition(*attr, [&](int offset) { ApplyVerticalPosition(offset, attr->reference); });
    if (auto* attr = EnabledAttr<TDynAttrRotate>(Interface->GetEngineAttr(RotateKind))) {
        // Only a rotation bound to a control-engine item has a range to
        // sweep; without one the extent stays as it is.
        if (dynamic_cast<const TQuelan200Tag*>(attr->GetTag()) == nullptr)
            return;
        SweepRotation();
    }
    // The margin is added once, after all sweeps: an area from 10 to 50 becomes 8 to 52 on that
    // axis.
    RuntimeData->Accumulator.Inflate(ExtentMargin, ExtentMargin);
    RuntimeData->Extent = RuntimeData->Accumulator;
}

void TGraphic::Refresh(int)
{
    // Works only after something has set ChangedFlag, and clears it again. The extent then becomes
    // the graphic's present bounds, replacing the swept area from the preparation.
    if (TestFlags(ChangedFlag) == 0)
        return;
    ClearFlags(ChangedFlag);
    if (RuntimeData)
        GetBounds(RuntimeData->Extent);
}

//
// Applying results
//

void TGraphic::RestoreReferenceSpan(int TMMIPoint::*coordinate, int length)
{
    // The member pointer selects X or Y, so one body serves both axes. The corner that was the
    // lower one in the reference stays put and the other is set from it. With length 40, a
    // reference running from 10 to 50 and Corner1 now at 20, Corner2 becomes 60; if the reference
    // runs from 50 to 10, Corner2 is the fixed one.
    const TMathRect& r = RuntimeData->ReferenceRect;
    if (r.SecondCorner().*coordinate >= r.FirstCorner().*coordinate)
        Corner2.*coordinate = WrapAdd(Corner1.*coordinate, length);
    else
        Corner1.*coordinate = WrapAdd(Corner2.*coordinate, length);
}

// Touches the X coordinates only, so a height set by the vertical size attribute survives.
void TGraphic::RestoreReferenceWidth()
{
    if (RuntimeData)
        RestoreReferenceSpan(&TMMIPoint::X, RuntimeData->ReferenceRect.Width());
}

void TGraphic::RestoreReferenceHeight()
{
    if (RuntimeData)
        RestoreReferenceSpan(&TMMIPoint::Y, RuntimeData->ReferenceRect.Height());
}

void TGraphic::ApplyHorizontalSize(int percent, int anchor)
{
    if (!RuntimeData)
        return;
    // The right edge and top must be read before the width is restored and scaled, since anchor 2
    // puts the graphic back against them.
    const int oldRight = Right();
    const int oldTop = Top();
    // Percentages refer to the reference width, not the present one. With a width of 80, 50
    // percent gives 40 and a later 100 percent gives 80 again; without this step the factors would
    // multiply.
    RestoreReferenceWidth();
    ScaleBy(percent, 100);
    int& centreX = RuntimeData->Centre.X;
    // Anchor 1 treats the stored centre as fixed and moves the graphic onto it. Anchors 0 and 2
    // work the other way round and store the centre that results, so later calls that use it find
    // the new place.
    if (anchor == 1) {
        MoveBy(TMMIPoint(WrapSub(centreX, WrapAdd(Left(), Width() / 2)), 0));
        return;
    }
    // With the right edge at 100 and a new width of 40, the left edge goes to 60.
    if (anchor == 2)
        MoveTo(TMMIPoint(WrapSub(oldRight, Width()), oldTop));
    if (anchor == 0 || anchor == 2)
        centreX = WrapAdd(Left(), Width() / 2);
}

void TGraphic::ApplyVerticalSize(int percent, int anchor)
{
    if (!RuntimeData)
        return;
    // The same scheme as for the width, turned to the other axis: the bottom edge is the one
    // anchor 2 keeps, and the left edge is passed back unchanged.
    const int oldLeft = Left();
    const int oldBottom = Bottom();
    RestoreReferenceHeight();
    ScaleBy(100, percent);
    int& centreY = RuntimeData->Centre.Y;
    if (anchor == 1) {
        MoveBy(TMMIPoint(0, WrapSub(centreY, WrapAdd(Top(), Height() / 2))));
        return;
    }
    if (anchor == 2)
        MoveTo(TMMIPoint(oldLeft, WrapSub(oldBottom, Height())));
    if (anchor == 0 || anchor == 2)
        centreY = WrapAdd(Top(), Height() / 2);
}

void TGraphic::ApplyHorizontalPosition(int offset, int anchor)
{
    if (!RuntimeData)
        return;
    // The offset counts from the reference rectangle, not from where the graphic stands, so
    // repeating a call with the same offset does not move it further. The stored centre is updated
    // through the last argument.
    const TMathRect& r = RuntimeData->ReferenceRect;
    const int left = PositionedStart(offset, anchor, r.Left(), r.Right(), r.Width(), Width(),
                                     RuntimeData->Centre.X);
    MoveTo(TMMIPoint(left, Top()));
}

void TGraphic::ApplyVerticalPosition(int offset, int anchor)
{
    if (!RuntimeData)
        return;
    const TMathRect& r = RuntimeData->ReferenceRect;
    const int top = PositionedStart(offset, anchor, r.Top(), r.Bottom(), r.Height(), Height(),
                                    RuntimeData->Centre.Y);
    MoveTo(TMMIPoint(Left(), top));
}

void TGraphic::ApplyRotation(float degrees)
{
    if (!RuntimeData)
        return;
    // The pivot starts from the stored centre, which the size and position operations may have
    // moved, and then takes the attribute's anchors.
    TMMIPoint origin(RuntimeData->Centre.X, RuntimeData->Centre.Y);
    if (Interface) {
        if (const auto* attr = dynamic_cast<TDynAttrRotate*>(Interface->GetEngineAttr(RotateKind)))
            origin.Set(WrapAdd(origin.X, attr->hAnchor), WrapAdd(origin.Y, attr->vAnchor));
    }
    // Back to the graphic as designed, unturned, then turned by the value.
    Corner1 = Frame1 = RuntimeData->UnturnedFrame.FirstCorner();
    Corner2 = Frame2 = RuntimeData->UnturnedFrame.SecondCorner();
    // With corners, frame and angle all reset, the value is an absolute turn: applying 30 and then
    // 40 ends at 40, not 70. The fraction is cut off, so 45.9 turns by 45.
    Angle = 0;
    Rotate(static_cast<int>(degrees), &origin);
    UpdateRotation();
}

void TGraphic::SetRuntimeText(const wchar_t* text, int anchor)
{
    ShowRuntimeText(text, nullptr, anchor);
}

void TGraphic::SetRuntimeText8(const TVantikString& text, int anchor)
{
    ShowRuntimeText(nullptr, text.GetText(), anchor);
}

void TGraphic::ShowRuntimeText(const wchar_t* wide, const char* narrow, int anchor)
{
    // Callers pass the text in one of the two forms and null for the other; a narrow text takes
    // precedence. Combo boxes and graphics without run-time data are left alone.
    if (GetTypeId() == TypeId::TDACombo || !RuntimeData)
        return;
    // Read before the text is set, because the label's new text can change its width.
    const int oldRight = Right();
    const int oldTop = Top();
    if (auto* button = dynamic_cast<TButtonGraphic*>(this)) {
        if (narrow != nullptr)
            button->SetTextA(narrow);
        else
            button->SetText(wide);
        // A button takes the text without being moved, so the anchor has no effect on it.
        return;
    }
    if (auto* label = dynamic_cast<TMMILabel*>(this)) {
        if (narrow != nullptr)
            label->SetLabelText(narrow);
        else
            label->SetLabelTextW(wide);
        const TRuntimeWindow* window = RuntimeData->Window;
        // The label must be measured after its text is set and before the anchoring below, which
        // relies on the new width: with an old right edge of 200 and a new width of 70, anchor 2
        // puts the left edge at 130.
        label->MeasureOnDisplay(window != nullptr ? window->GetGraphSpace() : nullptr);
    }
    int& centreX = RuntimeData->Centre.X;
    if (anchor == 1) {
        MoveBy(TMMIPoint(WrapSub(centreX, WrapAdd(Left(), Width() / 2)), 0));
        return;
    }
    if (anchor == 2)
        MoveTo(TMMIPoint(WrapSub(oldRight, Width()), oldTop));
    if (anchor == 0 || anchor == 2)
        centreX = WrapAdd(Left(), Width() / 2);
}

//
// Sliders
//

void TGraphic::SliderDrag(int sliderKind, const TMMIPoint& point)
{
    // The enabled flag is tested here, not in SliderMove, so the direct move calls do not depend
    // on it. The value the move returns is discarded.
    if (!Interface || TestFlags(EnabledFlag) == 0)
        return;
    if (sliderKind == HorizontalSliderKind || sliderKind == VerticalSliderKind)
        SliderMove(sliderKind, point);
}

TValue TGraphic::HorizontalSliderMove(const TMMIPoint& point)
{
    return SliderMove(HorizontalSliderKind, point);
}

TValue TGraphic::VerticalSliderMove(const TMMIPoint& point)
{
    return SliderMove(VerticalSliderKind, point);
}

TValue TGraphic::SliderMove(int sliderKind, const TMMIPoint& point)
{
    auto* slider = Interface
        ? EnabledAttr<TDynAttrSlider>(Interface->GetOperatorAttr(sliderKind, 0))
        : nullptr;
    // INT_MIN tells the caller that nothing moved, because there is no enabled slider of this kind
    // or no run-time data.
    if (slider == nullptr || !RuntimeData)
        return TValue(INT_MIN);
    const bool horizontal = sliderKind == HorizontalSliderKind;
    const TMathRect& r = RuntimeData->ReferenceRect;
    TMMIPoint centre;
    r.GetCenter(centre);
    const int at = horizontal ? point.X : point.Y;
    int offset = 0;
    // The offset is the distance from the reference's start, centre or end to the pointer: a left
    // edge of 100 and a pointer at 130 give 30. Any other reference value leaves it at 0.
    if (slider->reference == 0)
        offset = WrapSub(at, horizontal ? r.Left() : r.Top());
    else if (slider->reference == 1)
        offset = WrapSub(at, horizontal ? centre.X : centre.Y);
    else if (slider->reference == 2)
        offset = WrapSub(at, horizontal ? r.Right() : r.Bottom());
    // Both limits are distances, so the left one is negated. With limits of 30 and 50, an offset
    // of -45 becomes -30 and 70 becomes 50. This comes before the value is computed, so value and
    // position both stay within the travel.
    offset = offset < 0 ? std::max(offset, -slider->movementLeft)
                        : std::min(offset, slider->movementRight);
    const float value = slider->ValueAtOffset(offset);
    if (horizontal)
        ApplyHorizontalPosition(offset, slider->reference);
    else
        ApplyVerticalPosition(offset, slider->reference);
    // Refresh does nothing unless the flag is set, so it must be raised first for the extent to
    // follow the move.
    SetFlags(ChangedFlag);
    Refresh(0);
    slider->MinimumSeen = std::min(slider->MinimumSeen, value);
    slider->MaximumSeen = std::max(slider->MaximumSeen, value);
    slider->LastValue = value;
    TValueType type = vtNull;
    if (const TTag* tag = slider->GetTag())
        tag->GetValueType(type);
    // Integer tags get the value with its fraction cut off, while LastValue keeps the full float.
    // A slider without a tag returns the float.
    return type == vtInteger ? TValue(static_cast<int>(value)) : TValue(value);
}

TDynAttrSlider* TGraphic::BeginHorizontalSlide() { return BeginSlide(HorizontalSliderKind, true); }
TDynAttrSlider* TGraphic::EndHorizontalSlide() { return BeginSlide(HorizontalSliderKind, false); }
TDynAttrSlider* TGraphic::BeginVerticalSlide() { return BeginSlide(VerticalSliderKind, true); }
TDynAttrSlider* TGraphic::EndVerticalSlide() { return BeginSlide(VerticalSliderKind, false); }

// While the operator drags, the position attribute of the axis keeps still.
TDynAttrSlider* TGraphic::BeginSlide(int sliderKind, bool begin)
{
    if (!Interface)
        return nullptr;
    auto* slider = EnabledAttr<TDynAttrSlider>(Interface->GetOperatorAttr(sliderKind, 0));
    if (slider == nullptr)
        return nullptr;
    const int positionKind =
        sliderKind == HorizontalSliderKind ? HorizontalPositionKind : VerticalPositionKind;
    // Otherwise the position attribute could move the graphic away from the pointer during the
    // drag. The matching end call enables it again, so each begin needs its end.
    if (TDynamicAttr* position = Interface->GetEngineAttr(positionKind)) {
        if (begin)
            position->Disable();
        else
            position->Enable();
    }
    // Starting from the largest float lets the first value of the drag become the minimum. This
    // runs on the end call as well, so the values seen during a drag have to be read before it.
    slider->MinimumSeen = std::numeric_limits<float>::max();
    slider->MaximumSeen = std::numeric_limits<float>::min();
    return slider;
}

namespace {

// Shared by all graphics, since it describes the message box and not any one of them.
bool NoPermissionShowing = false;

} // namespace

void TGraphic::ShowNoPermission()
{
    // Raised before the box opens and lowered after it returns, so that code running while the box
    // is up can ask IsNoPermissionShowing.
    NoPermissionShowing = true;
    ShowMessageBox(GetFocus(), "You do not have permission to perform this operation",
                   ApplicationName(), MB_ICONSTOP);
    NoPermissionShowing = false;
}

bool TGraphic::IsNoPermissionShowing() { return NoPermissionShowing; }
