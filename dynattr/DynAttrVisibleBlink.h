#pragma once
// The Visibility/Blink attribute (kind 3): a visibility state picked by the
// tag value. In discrete mode a non-zero value gives the On state and zero
// the Off state; otherwise the value's range gives its state. A deadband
// suppresses a value that lies closer than it to the value applied last.

#include "dynattr/DynAttrGraphic.h"
#include "dynattr/ValueRanges.h"
#include "dynattr/VisibilityState.h"

class TDynAttrVisibleBlink : public TDynAttrGraphic, public TValueRanges {
  public:
    // The base part, the value kind, the On and Off states, the cutoffs with
    // their texts, the five range states, the deadband with its text and
    // the 64-bit cutoffs.
    class Streamer : public owl::TStreamerFor<TDynAttrVisibleBlink, TDynAttrGraphic::Streamer> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // Value ranges, every range Visible; discrete: Visible on, Invisible off.
    TDynAttrVisibleBlink();
    // No value kind, states or texts, for the stream to fill.
    explicit TDynAttrVisibleBlink(owl::streamable_init);
    ~TDynAttrVisibleBlink() override;

    void AppendReport(THugeBufferW& report) const override;
    TDynAttrVisibleBlink* Clone() const override;
    int IsA() const override { return TypeId::TDynAttrVisibleBlink; }
    const char* NameOf() const override { return "TDynAttrVisibleBlink"; }
    // The base attributes, value kind, states, cutoffs and deadband; the int
    // cutoffs take no part.
    bool IsEqual(const Object& other) const override;
    // Everything; a null source changes nothing.
    virtual void AssignFrom(const TDynAttrVisibleBlink* source);

    // changed is 0, and the state left unwritten, for a value the deadband
    // suppresses; 1 otherwise.
    void EvaluateFloat(float value, int* state, int* changed);
    void EvaluateInt(int value, int* state, int* changed);
    void EvaluateInt64(const TInt64Value* value, int* state, int* changed);

    TVisibilityState onState;
    TVisibilityState offState;
    // Lowest range first.
    TVisibilityState rangeStates[RangeCount];

  private:
    // Whether the value lies the deadband away from the value applied last.
    bool Passes(double value) const;
    bool Passes(const TInt64Value& value) const;
    template <class Value>
    void Evaluate(const Value& value, int* state, int* changed);
};

// The state's name in the attribute's report: "Invisible", "Visible",
// "Slow Blink", "Medium Blink", "Fast Blink", and "Undefined" for any other
// state.
const char* VisibilityReportName(int state);
