#pragma once
// The Horizontal and Vertical Position attributes (kinds 7, 8): an offset
// from the graphic's designed place that follows the tag value linearly,
// from the left (up) movement at the left (top) end value to the right
// (down) movement at the right (bottom) end value; values beyond an end
// give that end's movement. The anchor is the edge the offset is measured
// at.
//
// The sliders (operator kinds 0, 1) are position attributes that the
// operator drags: they turn a dragged offset back into a value.

#include "dynattr/DynAttrGraphic.h"

class TDynAttrPosition : public TDynAttrGraphic {
  public:
    explicit TDynAttrPosition(int kind);

    TDynAttrPosition* Clone() const override { return new TDynAttrPosition(*this); }
    int IsA() const override { return TypeId::TDynAttrPosition; }
    const char* NameOf() const override { return "TDynAttrPosition"; }

    // changed is 1 when the offset differs from the evaluation before.
    // Integer values take the float end values.
    void EvaluateInt64(const TInt64Value* value, int& offset, int& changed);
    void EvaluateInt(int value, int& offset, int& changed);
    void EvaluateFloat(float value, int& offset, int& changed);

    // 0 the left (top) edge, 1 the centre, 2 the right (bottom) edge.
    int Anchor = 1;
    // Both positive distances.
    int MovementLeft = -1;
    int MovementRight = -1;
    // The end values in the three value forms.
    float ValueAtLeft = 0.0F;
    float ValueAtRight = 0.0F;
    int ValueAtLeftInt = 0;
    int ValueAtRightInt = 0;
    TInt64Value ValueAtLeft64{0, 0};
    TInt64Value ValueAtRight64{0, 0};

  private:
    int Offset = 0;
};

class TDynAttrSlider : public TDynAttrPosition {
  public:
    // Kind 0 horizontal, 1 vertical.
    explicit TDynAttrSlider(int kind);

    TDynAttrSlider* Clone() const override { return new TDynAttrSlider(*this); }
    int IsA() const override { return TypeId::TDynAttrSlider; }
    const char* NameOf() const override { return "TDynAttrSlider"; }

    // The value whose offset this is: the end value at or beyond a movement
    // limit, linear between them.
    float ValueForOffset(int offset) const;

    // Seen during the current slide.
    float MinimumSeen = 0.0F;
    float MaximumSeen = 0.0F;
    float LastValue = 0.0F;
};
