#include "dynattr/DynAttrSize.h"

#include "dynattr/Int64Arithmetic.h"

#include <cmath>

TDynAttrSize::TDynAttrSize(int kind) : TDynAttrGraphic(kind) {}

void TDynAttrSize::EvaluateFloat(float value, int& percent, int& changed)
{
    if (value >= MaxValue)
        percent = MaxPercent;
    else if (value <= MinValue)
        percent = MinPercent;
    else
        percent = MinPercent
            + static_cast<int>(
                      std::trunc((value - MinValue) * static_cast<float>(MaxPercent - MinPercent)
                                 / (MaxValue - MinValue)));
    changed = Record(value, Percent, percent);
}

// The hundredth of the distance from the minimum is rounded to a float first.
void TDynAttrSize::EvaluateInt(int value, int& percent, int& changed)
{
    if (value >= MaxValueInt)
        percent = MaxPercent;
    else if (value <= MinValueInt)
        percent = MinPercent;
    else {
        const auto hundredth = static_cast<float>((value - MinValueInt) / 100.0);
        percent = MinPercent
            + static_cast<int>(std::trunc(static_cast<float>(MaxPercent - MinPercent) * hundredth
                                          / static_cast<float>(MaxValueInt - MinValueInt)
                                          * 100.0F));
    }
    changed = Record(value, Percent, percent);
}

void TDynAttrSize::EvaluateInt64(const TInt64Value* value, int& percent, int& changed)
{
    if (CompareInt64(*value, MaxValue64) >= 0)
        percent = MaxPercent;
    else if (CompareInt64(*value, MinValue64) <= 0)
        percent = MinPercent;
    else {
        const TInt64Value scaled =
            MultiplyInt64(SubtractInt64(*value, MinValue64), Int64FromInt(MaxPercent - MinPercent));
        const TInt64Value step = DivideInt64(scaled, SubtractInt64(MaxValue64, MinValue64));
        percent = MinPercent + static_cast<int>(step.Low);
    }
    changed = Record(*value, Percent, percent);
}
