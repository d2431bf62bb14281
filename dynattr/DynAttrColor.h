#pragma once
// The Line, Fill and Text Color attributes (kinds 0, 1, 2): one of the
// attribute's own colours picked by the tag value. In discrete mode a
// non-zero value gives the On colour and zero the Off colour; otherwise the
// value's range gives its colour. A deadband, from the second evaluation
// after the attribute was made or read on, lowers every cutoff by that much,
// so that a value close below a cutoff already takes the colour above it.
// Every evaluation is applied.

#include "dynattr/DynAttrGraphic.h"
#include "dynattr/ValueRanges.h"
#include "graphics/color/MMIColor.h"

#include <cstdint>
#include <memory>

class TDynAttrColor : public TDynAttrGraphic, public TValueRanges {
  public:
    // The base part, the value kind, the On and Off colours, the cutoffs
    // with their texts, the five range colours, the deadband with its text
    // and the 64-bit cutoffs.
    class Streamer : public owl::TStreamerFor<TDynAttrColor, TDynAttrGraphic::Streamer> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // Value ranges, every colour black.
    explicit TDynAttrColor(int kind);
    // No value kind, colours or texts, for the stream to fill.
    explicit TDynAttrColor(owl::streamable_init);
    ~TDynAttrColor() override;

    void AppendReport(THugeBufferW& report) const override;
    TDynAttrColor* Clone() const override;
    int IsA() const override { return TypeId::TDynAttrColor; }
    const char* NameOf() const override { return "TDynAttrColor"; }
    // The base attributes, value kind, discrete colours, cutoffs, range
    // colours and deadband; neither the int cutoffs nor the first-evaluation
    // mark take part.
    bool IsEqual(const Object& other) const override;

    // The result is one of the attribute's own colours (null only when a
    // stream held none); changed is always 1.
    virtual void EvaluateInt64(const TInt64Value* value, TMMIColor** result, int* changed);
    virtual void EvaluateInt(int value, TMMIColor** result, int* changed);
    virtual void EvaluateFloat(float value, TMMIColor** result, int* changed);
    // Everything but the first-evaluation mark, the colours as copies; a
    // null source changes nothing.
    virtual void AssignFrom(const TDynAttrColor* source);

    std::unique_ptr<TMMIColor> onColor;
    std::unique_ptr<TMMIColor> offColor;
    // Lowest range first.
    std::unique_ptr<TMMIColor> rangeColors[RangeCount];
    // Set when made and when read; the first evaluation in value-range mode
    // clears it and takes no deadband.
    std::uint8_t firstEvaluation = 1;

  private:
    template <class Value>
    TMMIColor* Pick(const Value& value);
};
