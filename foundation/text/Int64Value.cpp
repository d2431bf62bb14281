/*
 * Moves 64-bit values between streams, decimal text, integer tables and OLE arrays as two 32-bit
 * halves. The order of the halves differs by form: streams and arrays hold the low half first,
 * tables the high half. Both variant functions share one helper that builds the array.
 */
#include "foundation/text/Int64Value.h"

#include "foundation/text/Value.h"
#include "owl/ObjStream.h"
#include "platform/VtkODInt64/VtkODInt64.h"

#include <oleauto.h>

#include <cstring>
#include <memory>

void WriteInt64Value(owl::opstream& os, const TInt64Value& value)
{
    os.WriteWord32(value.Low);
    os.WriteWord32(value.High);
}

TInt64Value ReadInt64Value(owl::ipstream& is)
{
    // Separate statements fix the reading order; as constructor arguments the two reads could run
    // in either order.
    const owl::uint32 low = is.ReadWord32();
    const owl::uint32 high = is.ReadWord32();
    return TInt64Value(high, low);
}

TInt64Value Int64FromText(const char* text)
{
    if (text == nullptr)
        text = "";
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    VtkInt64FromDecimal(text, static_cast<int>(std::strlen(text)), &low, &high);
    return TInt64Value(high, low);
}

int SetInt64FromText(const char* text, TValue* value)
{
    const TInt64Value parsed = Int64FromText(text);
    const auto block = std::make_unique<TIntegerTable>();
    block->Count = 2;
    // 4294967298 is stored as {1, 2}, high half first; Int64TableToVariant reverses it, giving {2,
    // 1}.
    block->Elements[0] = static_cast<std::int32_t>(parsed.High);
    block->Elements[1] = static_cast<std::int32_t>(parsed.Low);
    return value->SetIntegerTable(block.get());
}

namespace {

// out becomes a VT_ARRAY | VT_I4 variant of count elements, element i
// being elementAt(i). A recipe download makes one for each of thousands of
// 64-bit values: the array is a vector (descriptor and elements in one
// block) and its elements are stored under one lock.
template <class TElementAt>
HRESULT IntegerArrayVariant(LONG count, TElementAt elementAt, VARIANT* out)
{
    SAFEARRAY* array = SafeArrayCreateVector(VT_I4, 0, static_cast<ULONG>(count));
    if (array == nullptr)
        return E_OUTOFMEMORY;
    LONG* elements = nullptr;
    if (FAILED(SafeArrayAccessData(array, reinterpret_cast<void**>(&elements)))) {
        SafeArrayDestroy(array);
        return E_INVALIDARG;
    }
    for (LONG index = 0; index < count; ++index)
        elements[index] = elementAt(index);
    SafeArrayUnaccessData(array);
    // Set only after every step has succeeded. The previous content of out is overwritten without
    // being released, so out must own nothing on entry; the new array then belongs to the caller.
    out->vt = VT_ARRAY | VT_I4;
    out->parray = array;
    return S_OK;
}

} // namespace

HRESULT Int64TableToVariant(const TValue* value, VARIANT* out)
{
    static const TIntegerTable Empty{};
    const TIntegerTable* table = value->GetIntegerTable();
    if (table == nullptr)
        table = &Empty;
    // The count is checked before it sizes the array and indexes Elements.
    if (table->Count < 0 || table->Count > ValueTableCapacity)
        return E_INVALIDARG;
    return IntegerArrayVariant(
        table->Count, [table](LONG index) { return LONG{table->Elements[table->Count - 1 - index]}; },
        out);
}

HRESULT Int64ToVariant(const TInt64Value& value, VARIANT* out)
{
    return IntegerArrayVariant(
        2,
        [&value](LONG index) { return static_cast<LONG>(index == 0 ? value.Low : value.High); },
        out);
}
