#pragma once
// A control-engine tag: binds an attribute, point, pen or trigger to one item
// of a control engine's strategy, by engine and object id, by item type and
// name, and by field, element, bit or range of that item.

#include "dynattr/DOValue.h"
#include "resources/TypeIds.h"
#include "tags/Tag.h"

#include <array>
#include <cstdint>
#include <memory>

class THugeBufferW;
class TVantikString;

class TQuelan200Tag : public TTag {
  public:
    class Streamer : public owl::TStreamerFor<TQuelan200Tag> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    static constexpr int NoIndex = -1;
    static constexpr std::uint8_t NoBit = 255;
    static constexpr int HolderCount = 4;

    // Unbound: no engine, no object, item type 0, no field, element, bit or
    // range, empty names and item addresses. Every constructor binds the
    // value holders to the tag.
    TQuelan200Tag();
    // The names and item addresses are left to the stream.
    explicit TQuelan200Tag(owl::streamable_init);
    ~TQuelan200Tag() override;

    // Copies every member of the other tag; null changes nothing.
    void Assign(const TQuelan200Tag* other);
    TTag* Clone() const override;

    // The value type by item type and field (pointer variants 256..309 as
    // their base types).
    void GetValueType(TValueType& out) const override;

    // The tag's lines of a report: engine and tag name with field, element,
    // bit and range, then the tag type and the refresh group.
    void AppendReport(THugeBufferW& report) const;

    int IsA() const override { return TypeId::TQuelan200Tag; }
    const char* NameOf() const override { return "TQuelan200Tag"; }
    // Both tags name the same item the same way: every identifying member
    // equal.
    bool IsEqual(const Object& other) const override;

    // The item name; the caller keeps ownership of text.
    void SetName(const char* text);
    const char* GetName() const;
    void SetEngineName(const char* text);
    const char* GetEngineName() const;
    // The scanner item addresses, empty until built.
    const char* GetItemAddress() const;
    const char* GetSecondItemAddress() const;

    int engineId = NoIndex;
    int objectId = NoIndex;
    int itemType = 0;
    int fieldKind = 0;
    int pointFeature = 0;
    std::uint8_t bitIndex = NoBit;
    int elementIndex = NoIndex;
    int refreshGroup = 0;
    std::uint8_t stringWidth = 0;
    int tableLength = NoIndex;
    int rangeCount = NoIndex;
    int rangeStart = NoIndex;
    std::uint8_t attributeByte = 255;
    std::uint16_t itemDataType = 0;
    int unitId = NoIndex;

    // The value holders that receive the tag's values, in the order they
    // lie in the tag, bound to slots 3, 2, 1 and 0. Copying a tag leaves
    // them as they are.
    TDO_Value& GetHolder(int index) { return holders.at(static_cast<std::size_t>(index)); }

  private:
    void BindHolders();

    std::array<TDO_Value, HolderCount> holders;
    std::unique_ptr<TVantikString> name;
    std::unique_ptr<TVantikString> engineName;
    std::unique_ptr<TVantikString> itemAddress;
    std::unique_ptr<TVantikString> secondItemAddress;
};
