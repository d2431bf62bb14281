#include "tags/Quelan200Tag.h"

#include "foundation/streams/FileVersion.h"
#include "foundation/text/Enumerations.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "owl/OwnedPointer.h"

#include <cstring>
#include <cwchar>
#include <string>

namespace {

const owl::TStreamRegistration<TQuelan200Tag> Registration;

// Versions that introduced fields of the stream record.
constexpr const char* ItemDetailsVersion = "0.5.3";
constexpr const char* PointFeatureVersion = "A4.0b";
constexpr const char* EngineNameVersion = "A4.0m";
constexpr const char* ItemAddressVersion = "A8.0a";
constexpr const char* SecondItemAddressVersion = "A8.0c";
constexpr const char* UnitIdVersion = "A8.6b";

// Old latch item types, stored today as digital input points with a latch
// field.
constexpr int OnLatchType = 22;
constexpr int OffLatchType = 23;
constexpr int DigitalInputPointType = 16;
constexpr int LatchOnField = 6;
constexpr int LatchOffField = 7;
// PID fields renumbered since.
constexpr int PidLoopType = 14;

// Pointer variants 256..309 follow the rules of their base types.
constexpr int PointerVariantBase = 256;

std::unique_ptr<TVantikString> CopyOf(const std::unique_ptr<TVantikString>& text)
{
    return text ? std::unique_ptr<TVantikString>(text->Clone()) : nullptr;
}

const char* TextOf(const std::unique_ptr<TVantikString>& text)
{
    return text && text->GetText() != nullptr ? text->GetText() : "";
}

bool SameText(const std::unique_ptr<TVantikString>& a, const std::unique_ptr<TVantikString>& b)
{
    return std::strcmp(TextOf(a), TextOf(b)) == 0;
}

bool In(int value, int first, int last) { return value >= first && value <= last; }

template <class... Codes>
bool OneOf(int value, Codes... codes)
{
    return ((value == codes) || ...);
}

// The value type of a tag of an item type and field: an element narrows a
// table to one cell, a bit narrows an integer to a discrete.
TValueType ValueTypeOf(int type, int field, bool hasElement, bool hasBit)
{
    if (OneOf(type, 1, 44))
        return hasBit ? vtDiscrete : vtInteger;
    if (OneOf(type, 2, 4, 41))
        return vtFloat;
    if (type == 3)
        return vtString;
    if (OneOf(type, 5, 45))
        return !hasElement ? vtIntegerTable : hasBit ? vtDiscrete : vtInteger;
    if (type == 6)
        return hasElement ? vtFloat : vtFloatTable;
    if (type == 7)
        return hasElement ? vtString : vtStringTable;
    if (OneOf(type, 8, 9, 38))
        return field == 14 ? vtDiscreteNoToggle : vtIoUnit;
    if (type == 10)
        return field == 16 ? vtDiscreteNoToggle : vtIoUnit;
    if (OneOf(type, 42, 43))
        return field == 76 ? vtDiscreteNoToggle : vtIoUnit;
    if (type == 11 || In(type, 32, 35))
        return In(field, 70, 72) ? vtDiscreteNoToggle : vtNull;
    if (OneOf(type, 12, 13, 15, 28, 30, 40, 52, 53)) {
        if (field == 1 || In(field, 100, 102))
            return vtFloat;
        return field == 2 ? vtDiscrete : vtIoPoint;
    }
    if (type == PidLoopType) {
        if (In(field, 77, 92) || OneOf(field, 96, 97))
            return vtFloat;
        if (OneOf(field, 93, 94))
            return vtDiscrete;
        return field == 95 ? vtInteger : vtPid;
    }
    if (In(type, 16, 27) || type == 39) {
        if (OneOf(field, 2, 6, 7))
            return vtDiscrete;
        if (OneOf(field, 3, 10, 110, 113, 114))
            return vtInteger;
        return OneOf(field, 4, 5, 8, 9, 11) ? vtFloat : vtIoPoint;
    }
    if (OneOf(type, 29, 31)) {
        if (field == 2)
            return vtDiscrete;
        return OneOf(field, 12, 13) ? vtFloat : vtNull;
    }
    if (type == 36)
        return field == 69 ? vtInteger : vtNull;
    if (type == 37) {
        if (OneOf(field, 53, 58, 59, 60, 61, 75, 130))
            return vtInteger;
        if (In(field, 54, 57) || OneOf(field, 127, 128))
            return vtString;
        return OneOf(field, 62, 63, 64, 74, 129) ? vtDiscrete : vtNull;
    }
    if (type == 46)
        return vtInteger;
    return vtNull;
}

// The string-table name of a code, empty for a code without one.
std::wstring StringTableName(int stringId)
{
    if (stringId < 0)
        return {};
    return TStringResourceW(stringId).GetText();
}

void AppendFormat(TVantikStringW& text, const wchar_t* format, int a, int b = 0)
{
    wchar_t cell[64];
    std::swprintf(cell, 64, format, a, b);
    text.Append(cell);
}

} // namespace

TQuelan200Tag::TQuelan200Tag()
    : name(std::make_unique<TVantikString>(16)), engineName(std::make_unique<TVantikString>(16)),
      itemAddress(std::make_unique<TVantikString>("")),
      secondItemAddress(std::make_unique<TVantikString>(""))
{
    BindHolders();
}

TQuelan200Tag::TQuelan200Tag(owl::streamable_init) : TTag(owl::streamableInit) { BindHolders(); }

void TQuelan200Tag::BindHolders()
{
    for (int i = 0; i < HolderCount; ++i)
        holders[static_cast<std::size_t>(i)].Bind(this, HolderCount - 1 - i);
}

TQuelan200Tag::~TQuelan200Tag() = default;

void TQuelan200Tag::Assign(const TQuelan200Tag* other)
{
    if (other == nullptr || other == this)
        return;
    engineId = other->engineId;
    objectId = other->objectId;
    itemType = other->itemType;
    fieldKind = other->fieldKind;
    pointFeature = other->pointFeature;
    bitIndex = other->bitIndex;
    elementIndex = other->elementIndex;
    refreshGroup = other->refreshGroup;
    stringWidth = other->stringWidth;
    tableLength = other->tableLength;
    rangeCount = other->rangeCount;
    rangeStart = other->rangeStart;
    attributeByte = other->attributeByte;
    itemDataType = other->itemDataType;
    unitId = other->unitId;
    name = CopyOf(other->name);
    engineName = CopyOf(other->engineName);
    itemAddress = CopyOf(other->itemAddress);
    secondItemAddress = CopyOf(other->secondItemAddress);
}

TTag* TQuelan200Tag::Clone() const
{
    auto* copy = new TQuelan200Tag;
    copy->Assign(this);
    return copy;
}

void TQuelan200Tag::GetValueType(TValueType& out) const
{
    const int type = itemType >= PointerVariantBase ? itemType - PointerVariantBase : itemType;
    out = ValueTypeOf(type, fieldKind, elementIndex != NoIndex, bitIndex != NoBit);
}

bool TQuelan200Tag::IsEqual(const Object& other) const
{
    const auto* tag = dynamic_cast<const TQuelan200Tag*>(&other);
    return tag != nullptr && objectId == tag->objectId && itemType == tag->itemType
        && engineId == tag->engineId && fieldKind == tag->fieldKind
        && pointFeature == tag->pointFeature && SameText(name, tag->name)
        && elementIndex == tag->elementIndex && bitIndex == tag->bitIndex
        && rangeCount == tag->rangeCount && rangeStart == tag->rangeStart
        && SameText(engineName, tag->engineName) && refreshGroup == tag->refreshGroup
        && tableLength == tag->tableLength && SameText(itemAddress, tag->itemAddress)
        && SameText(secondItemAddress, tag->secondItemAddress) && itemDataType == tag->itemDataType
        && unitId == tag->unitId;
}

void TQuelan200Tag::SetName(const char* text) { name = std::make_unique<TVantikString>(text); }

const char* TQuelan200Tag::GetName() const { return TextOf(name); }

void TQuelan200Tag::SetEngineName(const char* text)
{
    engineName = std::make_unique<TVantikString>(text);
}

const char* TQuelan200Tag::GetEngineName() const { return TextOf(engineName); }

const char* TQuelan200Tag::GetItemAddress() const { return TextOf(itemAddress); }

const char* TQuelan200Tag::GetSecondItemAddress() const { return TextOf(secondItemAddress); }

void TQuelan200Tag::AppendReport(THugeBufferW& report) const
{
    TVantikStringW text(GetEngineName());
    text.Append(L":");
    text.Append(GetName());
    if (fieldKind != 0) {
        text.Append(L".");
        text.Append(StringTableName(TagMemberKindStringId(fieldKind)).c_str());
    }
    if (elementIndex != NoIndex)
        AppendFormat(text, L" ElementIndex=%d.", elementIndex);
    if (bitIndex != NoBit)
        AppendFormat(text, L" BitIndex=%d.", bitIndex);
    if (rangeStart != NoIndex && rangeCount != NoIndex) {
        // The last element is counted in 64 bits: a file may hold any start
        // and count.
        const long long last = static_cast<long long>(rangeStart) + rangeCount - 1;
        text.Append(
            (L" (" + std::to_wstring(rangeStart) + L"-" + std::to_wstring(last) + L")").c_str());
    }
    TValueType type;
    GetValueType(type);
    text.Append(L"\r\nTag Type                      : ");
    text.Append(StringTableName(ValueTypeNameId(type)).c_str());
    AppendFormat(
        text, L" (%d)",
        static_cast<int>((static_cast<unsigned>(type) << 16) | static_cast<unsigned>(itemType)));
    // Refresh groups are named by the project's refresh-group list; a
    // project without one names none.
    text.Append(L"\r\n");
    report.Append(text);
}

void TQuelan200Tag::Streamer::Write(owl::opstream& os) const
{
    const TQuelan200Tag& tag = *Target();
    os.WriteBaseObject<TTag>(&tag);
    os.WriteWord32(static_cast<owl::uint32>(tag.engineId));
    os.WriteWord32(static_cast<owl::uint32>(tag.objectId));
    os << tag.itemType;
    os << static_cast<const TVantikString*>(tag.name.get());
    os << tag.fieldKind;
    os.WriteWord32(static_cast<owl::uint32>(tag.elementIndex));
    os.WriteByte(tag.bitIndex);
    os << tag.refreshGroup;
    os.WriteByte(tag.stringWidth);
    os.WriteWord32(static_cast<owl::uint32>(tag.tableLength));
    os.WriteWord32(static_cast<owl::uint32>(tag.rangeCount));
    os.WriteWord32(static_cast<owl::uint32>(tag.rangeStart));
    os.WriteByte(tag.attributeByte);
    os << tag.pointFeature;
    os << static_cast<const TVantikString*>(tag.engineName.get());
    os << static_cast<const TVantikString*>(tag.itemAddress.get());
    os.WriteWord16(tag.itemDataType);
    os << static_cast<const TVantikString*>(tag.secondItemAddress.get());
    os << tag.unitId;
}

void TQuelan200Tag::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TQuelan200Tag& tag = *Target();
    const auto older = [](const char* version) { return CompareFileVersion(version) == fvOlder; };
    is.ReadBaseObject<TTag>(&tag);
    tag.engineId = static_cast<int>(is.ReadWord32());
    tag.objectId = static_cast<int>(is.ReadWord32());
    is >> tag.itemType;
    tag.name = owl::ReadOwnedPointer<TVantikString>(is);
    is >> tag.fieldKind;
    tag.elementIndex = static_cast<int>(is.ReadWord32());
    tag.bitIndex = is.ReadByte();
    is >> tag.refreshGroup;
    if (older(ItemDetailsVersion)) {
        tag.stringWidth = 0;
        tag.tableLength = tag.rangeCount = tag.rangeStart = NoIndex;
        tag.attributeByte = 255;
    } else {
        tag.stringWidth = is.ReadByte();
        tag.tableLength = static_cast<int>(is.ReadWord32());
        tag.rangeCount = static_cast<int>(is.ReadWord32());
        tag.rangeStart = static_cast<int>(is.ReadWord32());
        tag.attributeByte = is.ReadByte();
    }
    tag.pointFeature = 0;
    if (!older(PointFeatureVersion))
        is >> tag.pointFeature;
    if (tag.itemType == OnLatchType || tag.itemType == OffLatchType) {
        tag.fieldKind = tag.itemType == OnLatchType ? LatchOnField : LatchOffField;
        tag.itemType = DigitalInputPointType;
    }
    tag.engineName = older(EngineNameVersion) ? std::make_unique<TVantikString>("")
                                              : owl::ReadOwnedPointer<TVantikString>(is);
    tag.itemDataType = 0;
    if (older(ItemAddressVersion)) {
        tag.itemAddress = std::make_unique<TVantikString>("");
    } else {
        tag.itemAddress = owl::ReadOwnedPointer<TVantikString>(is);
        tag.itemDataType = is.ReadWord16();
    }
    tag.secondItemAddress = older(SecondItemAddressVersion)
        ? std::make_unique<TVantikString>("")
        : owl::ReadOwnedPointer<TVantikString>(is);
    if (tag.itemType == PidLoopType) {
        if (tag.fieldKind == 73)
            tag.fieldKind = 77;
        else if (tag.fieldKind == 28)
            tag.fieldKind = 93;
    }
    tag.unitId = NoIndex;
    if (!older(UnitIdVersion))
        is >> tag.unitId;
}
