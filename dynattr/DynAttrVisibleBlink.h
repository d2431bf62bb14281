#pragma once
// The Visibility/Blink attribute (kind 3): a visibility state picked by the
// tag value, discrete or by value ranges. Every value it evaluates is
// applied, also one that gives the state shown already.

#include "dynattr/DynAttrGraphic.h"
#include "dynattr/ValueRanges.h"
#include "dynattr/VisibilityState.h"

class TDynAttrVisibleBlink : public TDynAttrGraphic {
  public:
    // Range mode, every range Visible; discrete: Visible on, Invisible off.
    TDynAttrVisibleBlink();

    TDynAttrVisibleBlink* Clone() const override { return new TDynAttrVisibleBlink(*this); }
    int IsA() const override { return TypeId::TDynAttrVisibleBlink; }
    const char* NameOf() const override { return "TDynAttrVisibleBlink"; }

    // changed is always 1.
    void EvaluateVisibilityFloat(float value, TVisibilityState& state, int& changed);
    void EvaluateVisibilityInt(int value, TVisibilityState& state, int& changed);
    void EvaluateVisibilityInt64(const TInt64Value* value, TVisibilityState& state, int& changed);

    TValueRanges<TVisibilityState> States;

  private:
    TVisibilityState State = vsNone;
};
