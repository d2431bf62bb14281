#pragma once
// One axis binding of an XY plot's pen, its X or its Y: a dynamic attribute
// whose tag is the table tag giving the pen's coordinates on that axis. It
// also keeps the subscription id that tells the plot which pen and axis a
// value belongs to (100 + pen for X, 200 + pen for Y), the axis letter,
// whether the pen is in use and, at run time only, the latest table
// contents as floats.

#include "dynattr/DynamicAttr.h"

#include <memory>
#include <vector>

class TXYPlot;

class TXYValue : public TDynamicAttr {
  public:
    // The dynamic attribute's part, the subscription id (int32), the axis
    // letter (one byte) and, from "A5.0d", the in-use flag (int32).
    class Streamer : public owl::TStreamerFor<TXYValue> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // The dynamic attribute's defaults, no values, not in use.
    TXYValue(int id, char axis, TXYPlot* owner);
    // Every own field zero, for the stream to fill.
    explicit TXYValue(owl::streamable_init);
    ~TXYValue() override;

    // A value made with id -1, axis 'X' and no owner, then CopyFrom: a clone
    // carries no run-time values.
    TXYValue* Clone() const override;
    int IsA() const override { return TypeId::TXYValue; }
    const char* NameOf() const override { return "TXYValue"; }

    // The attribute part, id, axis and in-use flag of the source; the owner
    // becomes null; the values are copied only when both hold a vector. A
    // null source changes nothing.
    void CopyFrom(const TXYValue* source);
    // Equal attribute parts, ids, axes and in-use flags. (IsEqual compares
    // the attribute part only.)
    bool IsSameAs(const TXYValue* other) const;

    int GetId() const { return Id; }
    char GetAxis() const { return Axis; }
    TXYPlot* GetOwner() const { return Owner; }
    void SetOwner(TXYPlot* owner) { Owner = owner; }
    int IsInUse() const { return InUse; }
    void SetInUse(int inUse) { InUse = inUse; }

    // The latest table contents, null until the first run-time value.
    std::vector<float>* GetValues() const { return Values.get(); }
    // A vector of count zeros in place of any held before.
    void MakeValues(int count);

  private:
    std::unique_ptr<std::vector<float>> Values;
    int Id = 0;
    char Axis = 0;
    TXYPlot* Owner = nullptr;
    int InUse = 0;
};
