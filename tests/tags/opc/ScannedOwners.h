#pragma once
// Receivers of scanned values that write down what reaches them, and groups
// of items bound to them, as the OPC client's delivery tests need them.

#include "dynattr/DynamicObjectBase.h"
#include "foundation/text/Int64Value.h"
#include "foundation/text/Value.h"
#include "foundation/text/VantikString.h"
#include "tags/opc/OpcGroup.h"
#include "tags/opc/OpcItem.h"
#include "tags/opc/OpcTestSupport.h"

#include <oleauto.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// One value as the owner received it.
struct ReceivedValue {
    std::string Operation; // "int", "float", "string", "int64", "tag"
    std::int64_t Integer = 0;
    float Float = 0;
    std::string Text;
    int ValueType = -1;            // of a tag value
    std::vector<std::string> Rows; // a tag value's table, as texts
    int Kind = 0;
    int Transaction = 0;
};

// The rows of a table value, each element as text.
inline std::vector<std::string> RowsOf(const TValue& value)
{
    std::vector<std::string> rows;
    switch (value.GetType()) {
        case vtIntegerTable:
            for (int i = 0; i < value.GetIntegerTable()->Count; ++i)
                rows.push_back(std::to_string(value.GetIntegerTable()->Elements[i]));
            break;
        case vtFloatTable:
            for (int i = 0; i < value.GetFloatTable()->Count; ++i)
                rows.push_back(std::to_string(value.GetFloatTable()->Elements[i]));
            break;
        case vtStringTable:
            for (int i = 0; i < value.GetCount(); ++i)
                rows.push_back(value.GetStringTable()[i]);
            break;
        default:
            break;
    }
    return rows;
}

// Records every typed value and refresh; Base is TDynamicObjectBase or a
// class derived from it.
template <class Base>
class Recording : public Base {
  public:
    using Base::Base;

    void OnIntValue(int value, int kind, int transaction, const FILETIME*) override
    {
        Add({"int", value, 0, "", -1, {}, kind, transaction});
    }
    void OnFloatValue(float value, int kind, int transaction, const FILETIME*) override
    {
        Add({"float", 0, value, "", -1, {}, kind, transaction});
    }
    void OnStringValue(const char* text, int kind, int transaction, const FILETIME*) override
    {
        Add({"string", 0, 0, text, -1, {}, kind, transaction});
    }
    void OnInt64Value(const TInt64Value* value, int kind, int transaction, const FILETIME*) override
    {
        const auto whole =
            static_cast<std::int64_t>((std::uint64_t{value->High} << 32) | value->Low);
        Add({"int64", whole, 0, "", -1, {}, kind, transaction});
    }
    void OnTagValue(TTag*, TValue value, int kind, int transaction, const FILETIME*) override
    {
        Add({"tag", 0, 0, "", value.GetType(), RowsOf(value), kind, transaction});
    }
    void Refresh(int) override { ++Refreshes; }

    std::vector<ReceivedValue> Values;
    // Counts the handled data changes; read while they run.
    std::atomic<int> Refreshes{0};

  private:
    void Add(ReceivedValue value) { Values.push_back(std::move(value)); }
};

class RecordingOwner : public Recording<TDynamicObjectBase> {
  public:
    void Reserved() override {}
};

// An item of the owner at the address, asked for in requestedType, on the
// engine; no secondary address unless given.
inline OpcItem* NewItem(TDynamicObjectBase* owner, std::uint16_t requestedType, const char* address,
                        int engineId = -1, const char* secondary = "")
{
    OpcItem* item = NewOpcItem(address, secondary, 0, owner);
    item->requestedType = requestedType;
    item->engineId = engineId;
    return item;
}

// A group that takes data changes: active, on the server, named name.
inline void MakeActive(OpcGroup& group, std::int32_t serverGroupHandle = 7)
{
    group.active = 1;
    group.serverGroupHandle = serverGroupHandle;
    group.serverHandle = 3;
}

// Variants that free what they hold.
struct Variant : VARIANT {
    Variant() { VariantInit(this); }
    ~Variant() { VariantClear(this); }
    Variant(const Variant& other) : VARIANT()
    {
        VariantInit(this);
        VariantCopy(this, const_cast<Variant*>(&other));
    }
    Variant& operator=(const Variant&) = delete;
};

inline Variant Int32Variant(std::int32_t value)
{
    Variant v;
    V_VT(&v) = VT_I4;
    V_I4(&v) = value;
    return v;
}

inline Variant FloatVariant(float value)
{
    Variant v;
    V_VT(&v) = VT_R4;
    V_R4(&v) = value;
    return v;
}

inline Variant TextVariant(const wchar_t* text)
{
    Variant v;
    V_VT(&v) = VT_BSTR;
    V_BSTR(&v) = SysAllocString(text);
    return v;
}

// A one-dimensional array of count elements of the type, filled by fill.
template <class Element, class Fill>
Variant ArrayVariant(VARTYPE elementType, ULONG count, Fill fill)
{
    Variant v;
    V_VT(&v) = static_cast<VARTYPE>(VT_ARRAY | elementType);
    V_ARRAY(&v) = SafeArrayCreateVector(elementType, 0, count);
    void* data = nullptr;
    SafeArrayAccessData(V_ARRAY(&v), &data);
    for (ULONG i = 0; i < count; ++i)
        fill(static_cast<Element*>(data)[i], i);
    SafeArrayUnaccessData(V_ARRAY(&v));
    return v;
}

inline Variant Int32Array(std::vector<std::int32_t> elements)
{
    return ArrayVariant<std::int32_t>(VT_I4, static_cast<ULONG>(elements.size()),
                                      [&](std::int32_t& e, ULONG i) { e = elements[i]; });
}

inline Variant FloatArray(std::vector<float> elements)
{
    return ArrayVariant<float>(VT_R4, static_cast<ULONG>(elements.size()),
                               [&](float& e, ULONG i) { e = elements[i]; });
}

inline Variant TextArray(std::vector<const wchar_t*> elements)
{
    return ArrayVariant<BSTR>(VT_BSTR, static_cast<ULONG>(elements.size()),
                              [&](BSTR& e, ULONG i) { e = SysAllocString(elements[i]); });
}

} // namespace testing_support
