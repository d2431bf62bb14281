#include "dynattr/DynAttrRotate.h"

#include "dynattr/AttrKinds.h"
#include "dynattr/Int64Arithmetic.h"
#include "platform/VtkODInt64/VtkODInt64.h"

namespace {

// The end's angle for a value at or beyond an end, whichever end is the
// larger; false for a value between the ends.
template <class Value, class Compare>
bool Clamp(const Value& value, const Value& cw, const Value& ccw, float maxCw, float maxCcw,
           Compare compare, float& angle)
{
    const bool cwAbove = compare(cw, ccw) > 0;
    if (cwAbove ? compare(value, cw) >= 0 : compare(value, cw) <= 0) {
        angle = maxCw;
        return true;
    }
    if (cwAbove ? compare(value, ccw) <= 0 : compare(value, ccw) >= 0) {
        angle = -maxCcw;
        return true;
    }
    return false;
}

template <class Value>
int Order(const Value& a, const Value& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

TDynAttrRotate::TDynAttrRotate() : TDynAttrGraphic(RotateKind) {}

void TDynAttrRotate::EvaluateFloat(float value, float& angle, int& changed)
{
    if (!Clamp(value, ValueAtMaxCw, ValueAtMaxCcw, MaxCwRotation, MaxCcwRotation, Order<float>,
               angle))
        angle = MaxCwRotation
            - (value - ValueAtMaxCw) * (MaxCcwRotation + MaxCwRotation)
                / (ValueAtMaxCcw - ValueAtMaxCw);
    changed = Record(value, Angle, angle);
}

// The differences are taken as integers.
void TDynAttrRotate::EvaluateInt(int value, float& angle, int& changed)
{
    if (!Clamp(value, ValueAtMaxCwInt, ValueAtMaxCcwInt, MaxCwRotation, MaxCcwRotation, Order<int>,
               angle))
        angle = MaxCwRotation
            - static_cast<float>(value - ValueAtMaxCwInt) * (MaxCcwRotation + MaxCwRotation)
                / static_cast<float>(ValueAtMaxCcwInt - ValueAtMaxCwInt);
    changed = Record(value, Angle, angle);
}

void TDynAttrRotate::EvaluateInt64(const TInt64Value* value, float& angle, int& changed)
{
    if (!Clamp(*value, ValueAtMaxCw64, ValueAtMaxCcw64, MaxCwRotation, MaxCcwRotation, CompareInt64,
               angle))
        VtkInt64Interpolate(value->Low, value->High, ValueAtMaxCw64.Low, ValueAtMaxCw64.High,
                            ValueAtMaxCcw64.Low, ValueAtMaxCcw64.High, MaxCwRotation,
                            -MaxCcwRotation, &angle);
    changed = Record(*value, Angle, angle);
}
