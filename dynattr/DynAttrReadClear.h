#pragma once
// The Read and Clear attribute (operator-driven kind 11): the operator
// reads a value an I/O point accumulates or latches and clears it in the
// same action. The bound tag names the point, the chosen feature the value
// (a field kind of the tag: counts, time totals, latches, pulse measures,
// the period, the minimum and maximum). The latches show the On and Off
// texts, the other features a number in the number format.
//
// Each text holds at most TextLength characters; longer texts, from files
// or setters, are cut to that.

#include "dynattr/DynAttrGraphic.h"
#include "resources/TypeIds.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TDynAttrReadClear : public TDynAttrGraphic {
  public:
    class Streamer : public owl::TStreamerFor<TDynAttrReadClear> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    static constexpr std::size_t TextLength = 63;

    enum TNumberFormat : std::int16_t {
        nfDecimal = 0,
        nfHexadecimal = 1,
        nfBinary = 2,
        nfExponential = 3
    };

    // Kind 11 on an unbound control-engine tag; the ten features offered,
    // none chosen, "On" and "Off", Decimal.
    TDynAttrReadClear();
    // No tag, features or texts, Decimal, for the stream to fill.
    explicit TDynAttrReadClear(owl::streamable_init);

    // The header "Read and Clear:" and the tag description.
    void AppendReport(THugeBufferW& report) const override;
    // A new attribute with the default features, assigned from this one.
    TDynAttrReadClear* Clone() const override;
    int IsA() const override { return TypeId::TDynAttrReadClear; }
    const char* NameOf() const override { return "TDynAttrReadClear"; }
    // The base part, the feature, the number format and both texts; the
    // features offered are not compared.
    bool IsEqual(const Object& other) const override;
    // Text In (engine-driven kind 11) cannot stand beside it: that kind is
    // added to the set, which keeps the rest.
    void GetLinkedEngineKinds(TIndexBitSet& kinds) const override;
    // Excludes no operator-driven kind: the set stays as it is.
    void GetLinkedOperatorKinds(TIndexBitSet& kinds) const override;
    // The base part and the feature; the source's features when it has a
    // list; each text only when the source's is not empty; the number
    // format. A null source changes nothing.
    void AssignFrom(const TDynAttrReadClear* source);

    // A null or empty text changes nothing.
    void SetOnText(const wchar_t* text);
    void SetOffText(const wchar_t* text);
    void SetNumberFormat(std::int16_t format) { numberFormat = format; }

    // The ten features a new attribute offers, in the order they are listed.
    static const std::vector<int>& DefaultFeatures();
    // The features offered, in the order the editor lists them; none for an
    // attribute read from a file.
    const std::optional<std::vector<int>>& GetFeatures() const { return features; }
    const std::wstring& GetOnText() const { return onText; }
    const std::wstring& GetOffText() const { return offText; }
    std::int16_t GetNumberFormat() const { return numberFormat; }
    // The name of a feature: the name of the tag field kind it is.
    static std::wstring FeatureText(int feature);

    // The chosen feature, one of the features offered; -1 for none. The
    // editor sets it and the bound tag's field from it.
    int feature = -1;

  private:
    std::optional<std::vector<int>> features;
    std::wstring onText;
    std::wstring offText;
    std::int16_t numberFormat = nfDecimal;
};
