#pragma once
// The Line, Fill and Text Color attributes (kinds 0, 1, 2): a colour picked
// by the tag value, discrete or by value ranges.

#include "dynattr/DynAttrGraphic.h"
#include "dynattr/ValueRanges.h"

#include <windows.h>

class TDynAttrColor : public TDynAttrGraphic {
  public:
    // Range mode, every colour black.
    explicit TDynAttrColor(int kind);

    TDynAttrColor* Clone() const override { return new TDynAttrColor(*this); }
    int IsA() const override { return TypeId::TDynAttrColor; }
    const char* NameOf() const override { return "TDynAttrColor"; }

    // The colour for the value; changed is 1 when it differs from the
    // colour of the evaluation before.
    void EvaluateInt64(const TInt64Value* value, COLORREF& result, int& changed);
    void EvaluateInt(int value, COLORREF& result, int& changed);
    void EvaluateFloat(float value, COLORREF& result, int& changed);

    // The colour of the last evaluation.
    COLORREF GetColor() const { return Color; }

    TValueRanges<COLORREF> Colors;

  private:
    COLORREF Color = RGB(0, 0, 0);
};
