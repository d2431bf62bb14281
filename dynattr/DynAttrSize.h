#pragma once
// The Horizontal and Vertical Size attributes (kinds 5, 6): a percentage of
// the graphic's designed width or height that follows the tag value
// linearly from the minimum percent at the minimum value to the maximum
// percent at the maximum value; values beyond an end give that end's
// percent. The anchor says which edge stays in place.

#include "dynattr/DynAttrGraphic.h"

class TDynAttrSize : public TDynAttrGraphic {
  public:
    explicit TDynAttrSize(int kind);

    TDynAttrSize* Clone() const override { return new TDynAttrSize(*this); }
    int IsA() const override { return TypeId::TDynAttrSize; }
    const char* NameOf() const override { return "TDynAttrSize"; }

    // changed is 1 when the percent differs from the evaluation before.
    void EvaluateInt64(const TInt64Value* value, int& percent, int& changed);
    void EvaluateInt(int value, int& percent, int& changed);
    void EvaluateFloat(float value, int& percent, int& changed);

    // 0 keeps the left (top) edge, 1 the centre, 2 the right (bottom) edge.
    int Anchor = 1;
    int MaxPercent = -1;
    int MinPercent = -1;
    // The end values in the three value forms, in the order they are kept.
    float MaxValue = 0.0F;
    float MinValue = 0.0F;
    int MaxValueInt = 0;
    int MinValueInt = 0;
    TInt64Value MinValue64{0, 0};
    TInt64Value MaxValue64{0, 0};

  private:
    int Percent = 0;
};
