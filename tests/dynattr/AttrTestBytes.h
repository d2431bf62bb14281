#pragma once
// Values, tags and record bytes the tests of the graphic attributes share.

#include "dynattr/DynAttrGraphic.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/text/Int64Value.h"
#include "graphics/color/MMIColor.h"
#include "tags/Quelan200Tag.h"
#include "tags/Tag.h"
#include "tags/TimerTag.h"

#include "support/StreamBytes.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace testing_support {

// A colour's value; all bits set for no colour.
inline COLORREF ValueOf(const TMMIColor* color)
{
    return color != nullptr ? color->GetValue() : 0xFFFFFFFF;
}

inline TInt64Value Big(std::int64_t value)
{
    const auto bits = static_cast<std::uint64_t>(value);
    return TInt64Value(static_cast<std::uint32_t>(bits >> 32), static_cast<std::uint32_t>(bits));
}

// Binds the attribute to a plain tag, whose record carries no data, so the
// base part of its record stays short.
inline void BindPlainTag(TDynAttrGraphic& attr) { attr.SetTag(new TTag); }

// Binds the attribute to a configured tag, so ResetLastValue puts the last
// value below every value.
inline void BindConfiguredTag(TDynAttrGraphic& attr) { attr.SetTag(new TTimerTag(1)); }

// Binds the attribute to a control-engine tag of the named item and its
// item type, such as a chart.
inline void BindEngineTag(TDynAttrGraphic& attr, const char* itemName, int itemType)
{
    auto* tag = new TQuelan200Tag;
    tag->SetName(itemName);
    tag->itemType = itemType;
    attr.SetTag(tag);
}

// A plain tag record: it carries no data.
inline const Bytes PlainTag = NewRecord("TTag", {});

// An attribute's data of the kind and flags, bound to a plain tag, then the
// rest.
inline Bytes AttrData(std::uint32_t kind, std::uint32_t flags, const Bytes& rest)
{
    return Concat({Word32(kind), PlainTag, Word32(flags), rest});
}

// The base part of an attribute bound to a plain tag, enabled, without
// permissions: the class version, then kind, tag, flags and no permission
// list.
inline Bytes BasePart(std::uint32_t kind)
{
    return Concat({Word32(1), Word32(kind), PlainTag, Word32(1), Word32(0)});
}

// A control-engine tag bound to no engine, of the item type and name (in a
// string of the capacity), with the fields the file version holds.
inline Bytes EngineTagRecord(std::uint32_t itemType = 0, const std::string& itemName = "",
                             std::uint32_t nameCapacity = 16)
{
    const auto atLeast = [](const char* since) { return CompareFileVersion(since) != fvOlder; };
    Bytes data = Concat({Word32(1),
                         Word32(0xFFFFFFFF),
                         Word32(0xFFFFFFFF),
                         Word32(itemType),
                         VantikStringPointer(itemName, nameCapacity),
                         Word32(0),
                         Word32(0xFFFFFFFF),
                         {0xFF},
                         Word32(0)});
    if (atLeast("0.5.3"))
        data = Concat(
            {data, {0x00}, Word32(0xFFFFFFFF), Word32(0xFFFFFFFF), Word32(0xFFFFFFFF), {0xFF}});
    if (atLeast("A4.0b"))
        data = Concat({data, Word32(0)});
    if (atLeast("A4.0m"))
        data = Concat({data, VantikStringPointer("")});
    if (atLeast("A8.0a"))
        data = Concat({data, VantikStringPointer(""), {0x00, 0x00}});
    if (atLeast("A8.0c"))
        data = Concat({data, VantikStringPointer("")});
    if (atLeast("A8.6b"))
        data = Concat({data, Word32(0xFFFFFFFF)});
    return NewRecord("TQuelan200Tag", data);
}

// The data of an 8-bit string's record: its buffer of capacity bytes holding
// the text; files older than "A8.6a" count the buffer in one byte.
inline Bytes TextRecordData(const std::string& text, std::uint32_t capacity = 16,
                            bool byteCount = false)
{
    Bytes buffer(capacity, 0);
    std::memcpy(buffer.data(), text.data(), text.size());
    const Bytes count = byteCount ? Bytes{static_cast<std::uint8_t>(capacity)} : Word32(capacity);
    return Concat({count, buffer});
}

} // namespace testing_support
