#pragma once
// The Horizontal and Vertical Position attributes (kinds 7, 8): an offset
// from the graphic's designed place that follows the tag value linearly,
// from the left (up) movement at the left (top) end value to the right
// (down) movement at the right (bottom) end value; values at or beyond an
// end give that end's movement. The reference is the edge the offset is
// measured at. The texts keep what the user typed beside the numbers.
//
// The sliders (operator kinds 0, 1) are position attributes that the
// operator drags: they turn a dragged offset back into a value.

#include "dynattr/DynAttrGraphic.h"
#include "dynattr/LinearAttr.h"

class TDynAttrPosition : public TDynAttrGraphic {
  public:
    class Streamer : public owl::TStreamerFor<TDynAttrPosition> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    explicit TDynAttrPosition(int kind);
    explicit TDynAttrPosition(owl::streamable_init);

    TDynAttrPosition* Clone() const override;
    int IsA() const override { return TypeId::TDynAttrPosition; }
    const char* NameOf() const override { return "TDynAttrPosition"; }
    // Equal base attributes, texts, reference, movements, numbers and 64-bit
    // end values.
    bool IsEqual(const Object& other) const override;
    void AppendReport(THugeBufferW& report) const override;
    // Rotate (4).
    void GetLinkedEngineKinds(TIndexBitSet& kinds) const override;
    // The slider of the same axis.
    void GetLinkedOperatorKinds(TIndexBitSet& kinds) const override;
    // The base attribute and every field; false for a null source.
    bool AssignFrom(const TDynAttrPosition* source);

    // A value at or beyond an end gives that end's movement (-movementLeft
    // or movementRight) and reports a change only when the last accepted
    // value was not at that end as well; one between the ends is applied
    // when it passes the deadband. Equal ends give movementRight at or above
    // them and -movementLeft below. Int values take the float ends; 64-bit
    // values move in steps of 1 % of the travel.
    virtual void EvaluateInt64(const TInt64Value* value, int& offset, int& changed);
    virtual void EvaluateInt(int value, int& offset, int& changed);
    virtual void EvaluateFloat(float value, int& offset, int& changed);

    char valueAtLeftText[ValueTextSize] = "";
    char valueAtRightText[ValueTextSize] = "";
    char deadbandText[DeadbandTextSize] = "0";
    // Both positive distances.
    int movementLeft = -1;
    int movementRight = -1;
    // 0 the left (top) edge, 1 the centre, 2 the right (bottom) edge.
    int reference = 1;
    float valueAtLeft = 0.0F;
    float valueAtRight = 0.0F;
    float deadband = 0.0F;
    TInt64Value valueAtLeft64{0, 0};
    TInt64Value valueAtRight64{0, 0};

  protected:
    // The report's lines after the base report; the slider leaves out the
    // deadband.
    void AppendSettingLines(THugeBufferW& report, bool withDeadband) const;
    // The offset at a step past the left movement; sums beyond the int
    // range wrap.
    int OffsetAt(int step) const;
    // movementRight + movementLeft, as a float.
    float Travel() const;

  private:
    template <class Value, class Last, class Interpolate>
    void Evaluate(const Value& value, const Value& left, const Value& right, const Last& last,
                  Interpolate interpolate, int& offset, int& changed);
};

class TDynAttrSlider : public TDynAttrPosition {
  public:
    class Streamer : public owl::TStreamerFor<TDynAttrSlider> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // Kind 0 horizontal, 1 vertical.
    explicit TDynAttrSlider(int kind);
    explicit TDynAttrSlider(owl::streamable_init);

    TDynAttrSlider* Clone() const override;
    int IsA() const override { return TypeId::TDynAttrSlider; }
    const char* NameOf() const override { return "TDynAttrSlider"; }
    void AppendReport(THugeBufferW& report) const override;
    // The position attribute of the same axis (7 or 8).
    void GetLinkedEngineKinds(TIndexBitSet& kinds) const override;
    void GetLinkedOperatorKinds(TIndexBitSet& kinds) const override;

    // The value whose offset this is, the inverse of the position mapping:
    // the end value at or beyond a movement limit, linear between them.
    float ValueAtOffset(int offset) const;

    // Run-time state of the current drag, never streamed: the smallest and
    // largest values and the last value it reached.
    float MinimumSeen = 0.0F;
    float MaximumSeen = 0.0F;
    float LastValue = 0.0F;
};
