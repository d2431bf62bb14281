/*
 * Turns a value into an offset between -movementLeft and movementRight, and for the slider turns
 * such an offset back into a value. EvaluateFloat and EvaluateInt64 share Evaluate and differ in
 * the ends they compare with and in how they interpolate. Evaluate also looks at the last value
 * and calls AcceptValue only for a change, so the result of a call depends on the calls before it.
 * The slider reuses the position's fields and record, but reports no deadband and links to other
 * kinds.
 */
#include "dynattr/DynAttrPosition.h"

#include "dynattr/AttrKinds.h"
#include "dynattr/Int64Arithmetic.h"
#include "foundation/WrapArithmetic.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/IndexBitSet.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

const owl::TStreamRegistration<TDynAttrPosition> PositionRegistration;
const owl::TStreamRegistration<TDynAttrSlider> SliderRegistration;

// The vertical kinds use the same fields as the horizontal ones: the "left" fields then mean the
// top, the "right" ones the bottom.
bool IsVertical(int kind) { return kind == VerticalPositionKind || kind == VerticalSliderKind; }

// The end a value has reached. Equal ends take every value: at or above
// them the right end, below them the left end.
template <class Value>
TRangeEnd PositionEnd(const Value& value, const Value& left, const Value& right)
{
    // Settling equal ends here also keeps the interpolation from dividing by a zero span, since
    // Evaluate interpolates only when no end is reached. With both ends 50, the value 50 gives the
    // right end and 49 the left.
    if (Order(left, right) == 0)
        return Order(value, right) >= 0 ? TRangeEnd::Toward : TRangeEnd::From;
    return ReachedEnd(value, right, left);
}

} // namespace

TDynAttrPosition::TDynAttrPosition(int kind) : TDynAttrGraphic(kind) {}

TDynAttrPosition::TDynAttrPosition(owl::streamable_init init) : TDynAttrGraphic(init) {}

TDynAttrPosition* TDynAttrPosition::Clone() const
{
    auto* copy = new TDynAttrPosition(GetKind());
    copy->AssignFrom(this);
    return copy;
}

bool TDynAttrPosition::IsEqual(const Object& other) const
{
    const auto* attr = dynamic_cast<const TDynAttrPosition*>(&other);
    // The typed texts are compared as well as the numbers, so "10" and "10.0" make two attributes
    // unequal even when the values match.
    return attr != nullptr && TDynamicAttr::IsEqual(other)
        && std::strcmp(valueAtLeftText, attr->valueAtLeftText) == 0
        && std::strcmp(valueAtRightText, attr->valueAtRightText) == 0
        && std::strcmp(deadbandText, attr->deadbandText) == 0 && reference == attr->reference
        && movementLeft == attr->movementLeft && movementRight == attr->movementRight
        && valueAtLeft == attr->valueAtLeft && valueAtRight == attr->valueAtRight
        && deadband == attr->deadband && valueAtLeft64 == attr->valueAtLeft64
        && valueAtRight64 == attr->valueAtRight64;
}

void TDynAttrPosition::AppendReport(THugeBufferW& report) const
{
    AppendEngineAttrHeader(report, GetKind());
    TDynAttrGraphic::AppendReport(report);
    AppendSettingLines(report, true);
}

void TDynAttrPosition::AppendSettingLines(THugeBufferW& report, bool withDeadband) const
{
    const bool vertical = IsVertical(GetKind());
    AppendLabelLine(report, 0, vertical ? L"Value at Top" : L"Value at Left",
                    ReportText(valueAtLeftText).c_str());
    AppendLabelLine(report, 0, vertical ? L"Value at Bottom" : L"Value at Right",
                    ReportText(valueAtRightText).c_str());
    AppendLabelLine(report, 0, vertical ? L"Movement Up" : L"Movement Left",
                    std::to_wstring(movementLeft).c_str());
    AppendLabelLine(report, 0, vertical ? L"Movement Down" : L"Movement Right",
                    std::to_wstring(movementRight).c_str());
    AppendLabelLine(report, 0, L"Reference", ReferenceName(GetKind(), reference));
    if (withDeadband)
        AppendLabelLine(report, 0, L"Deadband", DeadbandReportText(deadband).c_str());
}

void TDynAttrPosition::GetLinkedEngineKinds(TIndexBitSet& kinds) const
{
    // Empties the set first, so kinds the caller had put in are lost and only RotateKind comes
    // out.
    kinds.ClearAll();
    kinds.Set(RotateKind);
}

void TDynAttrPosition::GetLinkedOperatorKinds(TIndexBitSet& kinds) const
{
    kinds.ClearAll();
    if (GetKind() == HorizontalPositionKind)
        kinds.Set(HorizontalSliderKind);
    else if (GetKind() == VerticalPositionKind)
        kinds.Set(VerticalSliderKind);
}

bool TDynAttrPosition::AssignFrom(const TDynAttrPosition* source)
{
    if (!AssignBase(source))
        return false;
    std::memcpy(valueAtLeftText, source->valueAtLeftText, sizeof valueAtLeftText);
    std::memcpy(valueAtRightText, source->valueAtRightText, sizeof valueAtRightText);
    std::memcpy(deadbandText, source->deadbandText, sizeof deadbandText);
    movementLeft = source->movementLeft;
    movementRight = source->movementRight;
    reference = source->reference;
    valueAtLeft = source->valueAtLeft;
    valueAtRight = source->valueAtRight;
    deadband = source->deadband;
    valueAtLeft64 = source->valueAtLeft64;
    valueAtRight64 = source->valueAtRight64;
    return true;
}

// Always sets changed, but leaves offset as the caller had it when the value is between the ends
// and fails the deadband test. At an end, offset is written, yet changed is 0 if the last value
// had already reached that end. An unchanged value is not accepted, so the next one is still
// measured against the older last value and small steps can add up past the deadband.
template <class Value, class Last, class Interpolate>
void TDynAttrPosition::Evaluate(const Value& value, const Value& left, const Value& right,
                                const Last& last, Interpolate interpolate, int& offset,
                                int& changed)
{
    changed = 1;
    const TRangeEnd end = PositionEnd(value, left, right);
    if (end != TRangeEnd::None) {
        offset = end == TRangeEnd::Toward ? movementRight : OffsetAt(0);
        if (PositionEnd(last, static_cast<Last>(left), static_cast<Last>(right)) == end)
            changed = 0;
    } else if (PassesDeadband(value, last, deadband)) {
        offset = interpolate();
    } else {
        changed = 0;
    }
    if (changed != 0)
        AcceptValue(value);
}

// Steps count from the left end: with movementLeft 20, step 0 gives -20 and step 25 gives 5.
// Working in long long keeps the subtraction itself from overflowing.
int TDynAttrPosition::OffsetAt(int step) const
{
    return static_cast<int>(static_cast<long long>(step) - movementLeft);
}

// The whole way from left to right: movements of 20 and 80 give 100. The sum is taken in long long
// because two large movements could overflow an int.
float TDynAttrPosition::Travel() const
{
    return static_cast<float>(static_cast<long long>(movementRight) + movementLeft);
}

void TDynAttrPosition::EvaluateFloat(float value, int& offset, int& changed)
{
    Evaluate(
        value, valueAtLeft, valueAtRight, GetLastDouble(),
        [&] {
            // With ends 0 and 200, movements 20 and 80 and a value of 50, a quarter of 100 steps
            // is 25 and the offset is 5. Ends that fall from left to right work too, as both
            // differences are then negative.
            return OffsetAt(TruncateToInt(
                std::fabs((value - valueAtLeft) / (valueAtRight - valueAtLeft)) * Travel()));
        },
        offset, changed);
}

// Whole values are measured against the float ends and the float path's last value, not the 64-bit
// ones.
void TDynAttrPosition::EvaluateInt(int value, int& offset, int& changed)
{
    EvaluateFloat(static_cast<float>(value), offset, changed);
}

// The percentage of the way from the left end is a whole number, so the
// offset moves in steps of 1 % of the travel.
void TDynAttrPosition::EvaluateInt64(const TInt64Value* value, int& offset, int& changed)
{
    Evaluate(
        *value, valueAtLeft64, valueAtRight64, GetLastInt64Value(),
        [&] {
            // Multiplying by 100 before dividing keeps the percentage: with ends 0 and 200, a
            // value of 51 gives 5100 / 200 = 25, while 51 / 200 would already be 0.
            const TInt64Value percent = AbsInt64(
                DivideInt64(MultiplyInt64(SubtractInt64(*value, valueAtLeft64), Int64FromInt(100)),
                            SubtractInt64(valueAtRight64, valueAtLeft64)));
            const auto factor = static_cast<float>(Travel() / 100.0);
            return OffsetAt(TruncateToInt(static_cast<float>(percent.Low) * factor));
        },
        offset, changed);
}

void TDynAttrPosition::Streamer::Write(owl::opstream& os) const
{
    const TDynAttrPosition& attr = *Target();
    WriteGraphicAttrBasePart(&attr, os);
    for (const char* text : {attr.valueAtLeftText, attr.valueAtRightText, attr.deadbandText})
        os.WriteString(text);
    // The right movement goes before the left one, the reverse of the order used for the values,
    // and Read has to match.
    os << attr.reference << attr.movementRight << attr.movementLeft;
    os << attr.valueAtLeft << attr.valueAtRight << attr.deadband;
    WriteInt64Ends(os, attr.valueAtLeft64, attr.valueAtRight64);
}

void TDynAttrPosition::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TDynAttrPosition& attr = *Target();
    ReadGraphicAttrBasePart(&attr, is);
    ReadFieldText(is, attr.valueAtLeftText);
    ReadFieldText(is, attr.valueAtRightText);
    ReadFieldText(is, attr.deadbandText);
    is >> attr.reference >> attr.movementRight >> attr.movementLeft;
    is >> attr.valueAtLeft >> attr.valueAtRight >> attr.deadband;
    ReadInt64Ends(is, attr.valueAtLeft64, attr.valueAtRight64);
}

TDynAttrSlider::TDynAttrSlider(int kind) : TDynAttrPosition(kind) {}

TDynAttrSlider::TDynAttrSlider(owl::streamable_init init) : TDynAttrPosition(init) {}

TDynAttrSlider* TDynAttrSlider::Clone() const
{
    auto* copy = new TDynAttrSlider(GetKind());
    copy->AssignFrom(this);
    return copy;
}

void TDynAttrSlider::AppendReport(THugeBufferW& report) const
{
    AppendOperatorAttrHeader(report, GetKind());
    TDynAttrGraphic::AppendReport(report);
    AppendSettingLines(report, false);
}

// A slider names only the position kind of its own direction, the counterpart of the link a
// position gives in GetLinkedOperatorKinds.
void TDynAttrSlider::GetLinkedEngineKinds(TIndexBitSet& kinds) const
{
    kinds.ClearAll();
    if (GetKind() == HorizontalSliderKind)
        kinds.Set(HorizontalPositionKind);
    else if (GetKind() == VerticalSliderKind)
        kinds.Set(VerticalPositionKind);
}

void TDynAttrSlider::GetLinkedOperatorKinds(TIndexBitSet& kinds) const { kinds.ClearAll(); }

float TDynAttrSlider::ValueAtOffset(int offset) const
{
    // The two end tests also guard the division below: if the travel is 0, movementRight equals
    // -movementLeft and one of the tests takes any offset.
    if (offset >= movementRight)
        return valueAtRight;
    if (offset <= -static_cast<long long>(movementLeft))
        return valueAtLeft;
    // The reverse of the position's interpolation: with movements 20 and 80 and ends 0 and 200,
    // offset 5 is 25 of 100 steps and gives 50.
    return static_cast<float>(static_cast<long long>(offset) + movementLeft) / Travel()
        * (valueAtRight - valueAtLeft)
        + valueAtLeft;
}

// Its own version word, then the whole position record.
void TDynAttrSlider::Streamer::Write(owl::opstream& os) const
{
    os.WriteBaseObject<TDynAttrPosition>(Target());
}

void TDynAttrSlider::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    is.ReadBaseObject<TDynAttrPosition>(Target());
}
