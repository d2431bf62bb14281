#pragma once
// The base of a graphic's dynamic attributes, engine-driven (a tag value
// changes the graphic) and operator-driven (the operator acts through the
// graphic). It adds to the dynamic attribute the value that an evaluation
// accepted last, and the operations every graphic attribute has: report,
// reset before run time, the kinds it excludes beside itself, and the copy
// of the base part.
//
// Evaluation contract of the kinds that map a number to a result: an
// evaluation answers changed = 1 when the caller should apply the result,
// and only then records the value as the last accepted one (an int or float
// as a double, a 64-bit value as such); a deadband is thus measured from the
// value last applied.

#include "dynattr/DynamicAttr.h"
#include "foundation/text/Int64Value.h"
#include "foundation/text/Value.h"
#include "resources/TypeIds.h"

#include <string>

class TIndexBitSet;
class TMMIColor;

class TDynAttrGraphic : public TDynamicAttr {
  public:
    // The record is the dynamic attribute's.
    class Streamer : public owl::TStreamerFor<TDynAttrGraphic, TDynamicAttr::Streamer> {
      public:
        using TStreamerFor::TStreamerFor;
    };

    // The last value set by ResetLastValue: the negative of the largest
    // float, below any first value by more than any deadband.
    static constexpr double ResetValue = -3.4028234663852886e38;

    // The base attribute (an unbound control-engine tag, enabled) of a
    // kind; a null last value and a 64-bit last value of 0.
    explicit TDynAttrGraphic(int kind);
    // No tag, for the stream to fill.
    explicit TDynAttrGraphic(owl::streamable_init);
    ~TDynAttrGraphic() override;

    // The base report: the tag description.
    virtual void AppendReport(THugeBufferW& report) const;
    int IsA() const override { return TypeId::TDynAttrGraphic; }
    const char* NameOf() const override { return "TDynAttrGraphic"; }
    // Never equal; every kind compares its own fields.
    bool IsEqual(const Object&) const override { return false; }

    // Before run time: a configured tag sets the last value to ResetValue;
    // otherwise nothing changes.
    virtual void ResetLastValue();
    // The engine-driven and operator-driven kinds that cannot stand beside
    // this attribute on one graphic: the base clears both sets.
    virtual void GetLinkedEngineKinds(TIndexBitSet& kinds) const;
    virtual void GetLinkedOperatorKinds(TIndexBitSet& kinds) const;
    // The dynamic attribute's copy from the source (kind, a clone of the
    // tag, flags, permissions, extra word); false for a null source. Every
    // kind's full copy starts with it.
    bool AssignBase(const TDynAttrGraphic* source);

    const TValue& GetLastValue() const { return LastValue; }
    // The last value as a double: 0 while it is null or not a number, with
    // no type box.
    double GetLastDouble() const;
    const TInt64Value& GetLastInt64Value() const { return LastInt64Value; }

  protected:
    // Records the value of an evaluation that reported a change.
    void AcceptValue(double value);
    void AcceptValue(const TInt64Value& value);
    // Kinds that keep other last values (texts, tables) take a copy of the
    // value, whatever type the last value held before.
    void AcceptValue(const TValue& value);

  private:
    void ClearLastValue();
    void SetLastDouble(double value);

    TValue LastValue;
    TInt64Value LastInt64Value{0, 0};
};

// The base part every kind's Streamer writes first: the class version word
// (read only from a versioned stream), then the dynamic attribute's record.
void ReadGraphicAttrBasePart(TDynAttrGraphic* attr, owl::ipstream& is);
void WriteGraphicAttrBasePart(const TDynAttrGraphic* attr, owl::opstream& os);

// A colour of an attribute, as an object pointer (null written as such). The
// caller owns the colour read; null when none was written or the stream
// failed.
TMMIColor* ReadColorPointer(owl::ipstream& is);
void WriteColorPointer(owl::opstream& os, const TMMIColor* color);

// Whether the tag is a control-engine tag of a chart (item type 36): readers
// note such charts in files older than the version that saved their state.
bool IsChartTag(const TTag* tag);

// Report lines of the kinds. The header "<kind's text>:\r\n": an engine-
// driven kind's text is string 5200 + kind, an operator-driven kind's
// 5100 + kind; nothing for a kind without a text.
void AppendEngineAttrHeader(THugeBufferW& report, int kind);
void AppendOperatorAttrHeader(THugeBufferW& report, int kind);
// One line "<indent blanks><label, blank-padded>: <value>\r\n": indent and
// label fill 30 columns, so the colon stands in the 31st ("  Setup By" and
// "Setup By" alike end in column 30). A longer label is not cut; the colon
// then follows it. Lines the kinds quote without the blank after the colon
// ("Cutoff Colors             :") are written as they stand.
void AppendLabelLine(THugeBufferW& report, int indent, const wchar_t* label, const wchar_t* value);
// "RGB(r, g, b)" of an attribute's colour, the components printed unsigned
// or, where a report prints them so, signed; zeros for a colour the stream
// left out.
std::string ColorReportText(const TMMIColor* color, bool signedComponents = false);
