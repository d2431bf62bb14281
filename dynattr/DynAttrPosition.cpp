#include "dynattr/DynAttrPosition.h"

#include "dynattr/Int64Arithmetic.h"

#include <cmath>

namespace {

// The end's movement for a value at or beyond an end, whichever end is the
// larger. Equal ends put every value at or below them at the left end and
// every other value at the right end.
template <class Value, class Compare>
bool AtEnd(const Value& value, const Value& left, const Value& right, int movementLeft,
           int movementRight, Compare compare, int& offset)
{
    const int ends = compare(right, left);
    if ((ends > 0 && compare(value, right) >= 0) || (ends < 0 && compare(value, right) <= 0)) {
        offset = movementRight;
        return true;
    }
    if ((ends > 0 && compare(value, left) <= 0) || (ends < 0 && compare(value, left) >= 0)
        || (ends == 0 && compare(value, left) <= 0)) {
        offset = -movementLeft;
        return true;
    }
    if (ends == 0) {
        offset = movementRight;
        return true;
    }
    return false;
}

int OrderFloat(float a, float b) { return a < b ? -1 : (b < a ? 1 : 0); }

} // namespace

TDynAttrPosition::TDynAttrPosition(int kind) : TDynAttrGraphic(kind) {}

void TDynAttrPosition::EvaluateFloat(float value, int& offset, int& changed)
{
    if (!AtEnd(value, ValueAtLeft, ValueAtRight, MovementLeft, MovementRight, OrderFloat, offset))
        offset = static_cast<int>(
                     std::trunc(std::fabs((value - ValueAtLeft) / (ValueAtRight - ValueAtLeft))
                                * static_cast<float>(MovementRight + MovementLeft)))
            - MovementLeft;
    changed = Record(value, Offset, offset);
}

void TDynAttrPosition::EvaluateInt(int value, int& offset, int& changed)
{
    EvaluateFloat(static_cast<float>(value), offset, changed);
}

// Between the ends the offset moves in steps of a hundredth of the travel.
void TDynAttrPosition::EvaluateInt64(const TInt64Value* value, int& offset, int& changed)
{
    if (!AtEnd(*value, ValueAtLeft64, ValueAtRight64, MovementLeft, MovementRight, CompareInt64,
               offset)) {
        const TInt64Value percent = AbsInt64(
            DivideInt64(MultiplyInt64(SubtractInt64(*value, ValueAtLeft64), Int64FromInt(100)),
                        SubtractInt64(ValueAtRight64, ValueAtLeft64)));
        const float factor = static_cast<float>((MovementRight + MovementLeft) / 100.0);
        offset =
            static_cast<int>(std::trunc(static_cast<float>(static_cast<int>(percent.Low)) * factor))
            - MovementLeft;
    }
    changed = Record(*value, Offset, offset);
}

TDynAttrSlider::TDynAttrSlider(int kind) : TDynAttrPosition(kind) {}

float TDynAttrSlider::ValueForOffset(int offset) const
{
    if (offset >= MovementRight)
        return ValueAtRight;
    if (offset <= -MovementLeft)
        return ValueAtLeft;
    return static_cast<float>(offset + MovementLeft)
        / static_cast<float>(MovementRight + MovementLeft) * (ValueAtRight - ValueAtLeft)
        + ValueAtLeft;
}
