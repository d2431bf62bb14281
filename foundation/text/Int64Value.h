#pragma once
// 64-bit integers as the system passes them around: two 32-bit halves, the
// low half first (the memory image of a little-endian 64-bit integer), and
// their forms inside typed values and OLE variants.

#include <windows.h>
#include <oaidl.h>

#include <cstdint>

class TValue;

namespace owl {
class ipstream;
class opstream;
} // namespace owl

class TInt64Value {
  public:
    TInt64Value(std::uint32_t high, std::uint32_t low) : Low(low), High(high) {}

    bool operator==(const TInt64Value& other) const
    {
        return Low == other.Low && High == other.High;
    }
    bool operator!=(const TInt64Value& other) const { return !(*this == other); }

    std::uint32_t Low;
    std::uint32_t High;
};

// A value in a record: two uint32 words, the low half first.
void WriteInt64Value(owl::opstream& os, const TInt64Value& value);
TInt64Value ReadInt64Value(owl::ipstream& is);

// Parses a decimal text with the 64-bit integer library.
TInt64Value Int64FromText(const char* text);

// Parses a decimal text with the 64-bit integer library and stores it in the
// value as the Integer Table {lead 0, count 2, high half, low half}; answers
// the setter's result.
int SetInt64FromText(const char* text, TValue* value);

// out becomes a VT_ARRAY | VT_I4 variant holding the value's Integer Table
// elements in reverse order (the last element at index 0). S_OK;
// E_OUTOFMEMORY when the array cannot be made; E_INVALIDARG when the table's
// count is out of range or an element cannot be stored. On failure out is
// left as it was.
HRESULT Int64TableToVariant(const TValue* value, VARIANT* out);

// out becomes a VT_ARRAY | VT_I4 variant of the value's two halves, the low
// half at index 0: what Int64TableToVariant gives for the value stored by
// SetInt64FromText, without the value's table blocks. S_OK; E_OUTOFMEMORY
// or E_INVALIDARG as there, out then left as it was.
HRESULT Int64ToVariant(const TInt64Value& value, VARIANT* out);
