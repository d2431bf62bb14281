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
    const owl::uint32 low = is.ReadWord32();
    const owl::uint32 high = is.ReadWord32();
    return TInt64Value(high, low);
}

int SetInt64FromText(const char* text, TValue* value)
{
    if (text == nullptr)
        text = "";
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    VtkInt64FromDecimal(text, static_cast<int>(std::strlen(text)), &low, &high);
    const auto block = std::make_unique<TIntegerTable>();
    block->Count = 2;
    block->Elements[0] = static_cast<std::int32_t>(high);
    block->Elements[1] = static_cast<std::int32_t>(low);
    return value->SetIntegerTable(block.get());
}

namespace {

bool StoreReversed(SAFEARRAY* array, const TIntegerTable& table)
{
    for (LONG index = 0; index < table.Count; ++index) {
        LONG element = table.Elements[table.Count - 1 - index];
        if (FAILED(SafeArrayPutElement(array, &index, &element)))
            return false;
    }
    return true;
}

} // namespace

HRESULT Int64TableToVariant(const TValue* value, VARIANT* out)
{
    static const TIntegerTable Empty{};
    const TIntegerTable* table = value->GetIntegerTable();
    if (table == nullptr)
        table = &Empty;
    if (table->Count < 0 || table->Count > ValueTableCapacity)
        return E_INVALIDARG;
    SAFEARRAYBOUND bound{static_cast<ULONG>(table->Count), 0};
    SAFEARRAY* array = SafeArrayCreate(VT_I4, 1, &bound);
    if (array == nullptr)
        return E_OUTOFMEMORY;
    if (!StoreReversed(array, *table)) {
        SafeArrayDestroy(array);
        return E_INVALIDARG;
    }
    out->vt = VT_ARRAY | VT_I4;
    out->parray = array;
    return S_OK;
}
