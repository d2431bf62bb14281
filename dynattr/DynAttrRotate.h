#pragma once
// The Rotate attribute (kind 4): turns the graphic by an angle that follows
// the tag value linearly, from minus the largest counter-clockwise turn at
// one end value to the largest clockwise turn at the other, about the
// graphic's reference point moved by the anchor offsets. Values at or
// beyond an end give that end's angle. The texts keep what the user typed
// beside the numbers.

#include "dynattr/DynAttrGraphic.h"
#include "dynattr/LinearAttr.h"

class TDynAttrRotate : public TDynAttrGraphic {
  public:
    class Streamer : public owl::TStreamerFor<TDynAttrRotate> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    TDynAttrRotate();
    explicit TDynAttrRotate(owl::streamable_init);

    TDynAttrRotate* Clone() const override;
    int IsA() const override { return TypeId::TDynAttrRotate; }
    const char* NameOf() const override { return "TDynAttrRotate"; }
    // Equal base attributes, texts, anchors, numbers and 64-bit end values;
    // the int forms take no part.
    bool IsEqual(const Object& other) const override;
    void AppendReport(THugeBufferW& report) const override;
    // Positions and sizes (7, 8, 5, 6), and both sliders (0, 1).
    void GetLinkedEngineKinds(TIndexBitSet& kinds) const override;
    void GetLinkedOperatorKinds(TIndexBitSet& kinds) const override;
    // The base attribute and every field, int forms included; false for a
    // null source.
    bool AssignFrom(const TDynAttrRotate* source);

    // The angle in degrees, negative counter-clockwise. A value at or beyond
    // an end is always applied (changed 1); one between them only when it
    // passes the deadband. Int values use the int forms of the ends.
    void EvaluateInt64(const TInt64Value* value, float& angle, int& changed);
    void EvaluateInt(int value, float& angle, int& changed);
    void EvaluateFloat(float value, float& angle, int& changed);

    char valueAtMaxCcwText[ValueTextSize] = "";
    char valueAtMaxCwText[ValueTextSize] = "";
    char maxCcwRotationText[ValueTextSize] = "";
    char maxCwRotationText[ValueTextSize] = "";
    char deadbandText[DeadbandTextSize] = "0";
    // Offsets of the turning centre from the graphic's reference point.
    int hAnchor = -1;
    int vAnchor = -1;
    // The value at which the angle is -maxCcwRotation, and the one at which
    // it is +maxCwRotation; both rotations in degrees.
    float valueAtMaxCcw = 0.0F;
    float valueAtMaxCw = 0.0F;
    float maxCcwRotation = 0.0F;
    float maxCwRotation = 0.0F;
    float deadband = 0.0F;
    // The leading integers of the two value texts.
    int valueAtMaxCcwInt = 0;
    int valueAtMaxCwInt = 0;
    TInt64Value valueAtMaxCw64{0, 0};
    TInt64Value valueAtMaxCcw64{0, 0};

  private:
    template <class Value, class Last, class Interpolate>
    void Evaluate(const Value& value, const Value& cw, const Value& ccw, const Last& last,
                  Interpolate interpolate, float& angle, int& changed);
};
