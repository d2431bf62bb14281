#pragma once
// Values and record bytes the tests of the rotate, size, position and slider
// attributes share.

#include "dynattr/DynAttrGraphic.h"
#include "foundation/text/Int64Value.h"
#include "tags/Tag.h"
#include "tags/TimerTag.h"

#include "support/StreamBytes.h"

#include <cstdint>
#include <cstring>

namespace testing_support {

inline TInt64Value Big(std::int64_t value)
{
    const auto bits = static_cast<std::uint64_t>(value);
    return TInt64Value(static_cast<std::uint32_t>(bits >> 32), static_cast<std::uint32_t>(bits));
}

// A float as its four raw bytes.
inline Bytes FloatBytes(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return Word32(bits);
}

// A 64-bit value as the records hold it: low half, then high half.
inline Bytes Int64Bytes(std::int64_t value)
{
    const auto bits = static_cast<std::uint64_t>(value);
    return Concat(
        {Word32(static_cast<std::uint32_t>(bits)), Word32(static_cast<std::uint32_t>(bits >> 32))});
}

// Binds the attribute to a plain tag, whose record carries no data, so the
// base part of its record stays short.
inline void BindPlainTag(TDynAttrGraphic& attr) { attr.SetTag(new TTag); }

// Binds the attribute to a configured tag, so ResetLastValue puts the last
// value below every value.
inline void BindConfiguredTag(TDynAttrGraphic& attr) { attr.SetTag(new TTimerTag(1)); }

// The base part of an attribute bound to a plain tag, enabled, without
// permissions: the class version, then kind, tag, flags and no permission
// list.
inline Bytes BasePart(std::uint32_t kind)
{
    return Concat({Word32(1), Word32(kind), NewRecord("TTag", {}), Word32(1), Word32(0)});
}

} // namespace testing_support
