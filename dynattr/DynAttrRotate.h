#pragma once
// The Rotate attribute (kind 4): turns the graphic by an angle that follows
// the tag value linearly, from minus the largest counter-clockwise turn at
// one end value to the largest clockwise turn at the other, about the
// graphic's centre moved by the anchor offsets. Values beyond an end give
// that end's angle.

#include "dynattr/DynAttrGraphic.h"

class TDynAttrRotate : public TDynAttrGraphic {
  public:
    TDynAttrRotate();

    TDynAttrRotate* Clone() const override { return new TDynAttrRotate(*this); }
    int IsA() const override { return TypeId::TDynAttrRotate; }
    const char* NameOf() const override { return "TDynAttrRotate"; }

    // The angle in degrees, negative counter-clockwise; changed is 1 when it
    // differs from the angle of the evaluation before.
    void EvaluateInt64(const TInt64Value* value, float& angle, int& changed);
    void EvaluateInt(int value, float& angle, int& changed);
    void EvaluateFloat(float value, float& angle, int& changed);

    // Offsets of the turning centre from the graphic's centre.
    int HAnchor = -1;
    int VAnchor = -1;
    // The end values in the three value forms.
    float ValueAtMaxCcw = 0.0F;
    float ValueAtMaxCw = 0.0F;
    int ValueAtMaxCcwInt = 0;
    int ValueAtMaxCwInt = 0;
    TInt64Value ValueAtMaxCw64{0, 0};
    TInt64Value ValueAtMaxCcw64{0, 0};
    // Degrees, both positive.
    float MaxCcwRotation = 0.0F;
    float MaxCwRotation = 0.0F;

  private:
    float Angle = 0.0F;
};
