#pragma once
// An int32 member that holds one code of a string-table enumeration, or -1
// (none) while it holds none. Setting a code outside the enumeration's range
// is refused and keeps the member as it was.

#include "foundation/text/Enumerations.h"

#include <cstdint>

template <const TStringEnumeration& Codes>
class TEnumerationMember {
  public:
    static constexpr int None = -1;

    // True when the code was stored.
    bool Set(int code) { return Codes.Set(Value, code) != 0; }
    int Get() const { return Value; }
    // The string id of the code held; -1 while none is held.
    int NameId() const { return Codes.StringId(Value); }

    bool operator==(const TEnumerationMember&) const = default;

  protected:
    constexpr TEnumerationMember() = default;
    constexpr explicit TEnumerationMember(int code) : Value(Codes.Contains(code) ? code : None) {}

  private:
    int Value = None;
};
