#include "dynattr/DynAttrVisibleBlink.h"

#include "dynattr/AttrKinds.h"

TDynAttrVisibleBlink::TDynAttrVisibleBlink()
    : TDynAttrGraphic(VisibilityBlinkKind), States(vsVisible, vsInvisible, vsVisible)
{}

void TDynAttrVisibleBlink::EvaluateVisibilityFloat(float value, TVisibilityState& state,
                                                   int& changed)
{
    state = States.Lookup(value);
    Record(value, State, state);
    changed = 1;
}

void TDynAttrVisibleBlink::EvaluateVisibilityInt(int value, TVisibilityState& state, int& changed)
{
    state = States.Lookup(value);
    Record(value, State, state);
    changed = 1;
}

void TDynAttrVisibleBlink::EvaluateVisibilityInt64(const TInt64Value* value,
                                                   TVisibilityState& state, int& changed)
{
    state = States.Lookup(*value);
    Record(*value, State, state);
    changed = 1;
}
