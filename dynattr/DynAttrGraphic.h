#pragma once
// The base of a graphic's dynamic attributes: a dynamic attribute that
// evaluates tag values for the graphic it belongs to. It keeps the value it
// accepted last and whether it has evaluated anything since it was made or
// told to forget: the first evaluation after that always reports a change.

#include "dynattr/DynamicAttr.h"
#include "foundation/text/Int64Value.h"
#include "resources/TypeIds.h"

class TDynAttrGraphic : public TDynamicAttr {
  public:
    // The base attribute (an unbound control-engine tag, enabled) of a kind.
    explicit TDynAttrGraphic(int kind);

    TDynAttrGraphic* Clone() const override { return new TDynAttrGraphic(*this); }
    int IsA() const override { return TypeId::TDynAttrGraphic; }
    const char* NameOf() const override { return "TDynAttrGraphic"; }

    // Forgets the last evaluation, so that the next value is applied.
    void ResetLastValue() { Evaluated = false; }
    // The int or float value (as a double) and the 64-bit value last
    // evaluated.
    double GetLastValue() const { return LastValue; }
    const TInt64Value& GetLastInt64Value() const { return LastInt64Value; }

  protected:
    // A copy of the base attribute, the last value and the evaluated state.
    TDynAttrGraphic(const TDynAttrGraphic& other);

    // Records the value and the result; whether the result differs from the
    // one before (always so for the first evaluation).
    template <class Result>
    int Record(double value, Result& last, const Result& result)
    {
        LastValue = value;
        return Remember(last, result);
    }
    template <class Result>
    int Record(const TInt64Value& value, Result& last, const Result& result)
    {
        LastInt64Value = value;
        return Remember(last, result);
    }

    // The same for a result that no number gave.
    template <class Result>
    int Remember(Result& last, const Result& result)
    {
        const bool changed = !Evaluated || !(last == result);
        last = result;
        Evaluated = true;
        return changed ? 1 : 0;
    }

  private:
    bool Evaluated = false;
    double LastValue = 0.0;
    TInt64Value LastInt64Value{0, 0};
};
