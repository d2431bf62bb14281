#pragma once
// The Horizontal and Vertical Size attributes (kinds 5, 6): a percentage of
// the graphic's designed width or height that follows the tag value
// linearly from the minimum percent at the minimum value to the maximum
// percent at the maximum value; values at or beyond an end give that end's
// percent. The reference says which edge stays in place. The texts keep
// what the user typed beside the numbers.

#include "dynattr/DynAttrGraphic.h"
#include "dynattr/LinearAttr.h"

class TDynAttrSize : public TDynAttrGraphic {
  public:
    class Streamer : public owl::TStreamerFor<TDynAttrSize> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    explicit TDynAttrSize(int kind);
    explicit TDynAttrSize(owl::streamable_init);

    TDynAttrSize* Clone() const override;
    int IsA() const override { return TypeId::TDynAttrSize; }
    const char* NameOf() const override { return "TDynAttrSize"; }
    // Equal base attributes, texts, percents, reference, numbers and 64-bit
    // end values; the int forms take no part.
    bool IsEqual(const Object& other) const override;
    void AppendReport(THugeBufferW& report) const override;
    // Rotate (4).
    void GetLinkedEngineKinds(TIndexBitSet& kinds) const override;
    // The base attribute and every field, int forms included; false for a
    // null source.
    bool AssignFrom(const TDynAttrSize* source);

    // A value at or beyond an end gives that end's percent and reports a
    // change only when the last accepted value was not beyond it as well;
    // one between them is applied when it passes the deadband. Int values
    // use the int forms of the ends.
    void EvaluateInt64(const TInt64Value* value, int& percent, int& changed);
    void EvaluateInt(int value, int& percent, int& changed);
    void EvaluateFloat(float value, int& percent, int& changed);

    char maxValueText[ValueTextSize] = "";
    char minValueText[ValueTextSize] = "";
    char deadbandText[DeadbandTextSize] = "0";
    // 0 keeps the left (top) edge, 1 the centre, 2 the right (bottom) edge.
    int reference = 1;
    // Percent of the designed width or height at the maximum and minimum
    // values.
    int maxPercent = -1;
    int minPercent = -1;
    float maxValue = 0.0F;
    float minValue = 0.0F;
    float deadband = 0.0F;
    // The leading integers of the two value texts.
    int maxValueInt = 0;
    int minValueInt = 0;
    TInt64Value minValue64{0, 0};
    TInt64Value maxValue64{0, 0};

  private:
    // maxPercent - minPercent, as a float.
    float PercentRange() const;
    int PercentAt(long long step) const;
    template <class Value, class Last, class Interpolate>
    void Evaluate(const Value& value, const Value& max, const Value& min, const Last& last,
                  Interpolate interpolate, int& percent, int& changed);
};
