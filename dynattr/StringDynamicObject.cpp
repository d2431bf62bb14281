#include "dynattr/StringDynamicObject.h"

#include "foundation/text/VantikString.h"

TStringDynamicObject::TStringDynamicObject() = default;

TStringDynamicObject::TStringDynamicObject(const char* text) : TVantikStringW(text) {}

TStringDynamicObject::TStringDynamicObject(const wchar_t* text) : TVantikStringW(text) {}

TStringDynamicObject::TStringDynamicObject(const TStringDynamicObject& other)
    : TVantikStringW(), TDynamicObjectBase()
{
    CopyParts(other);
}

TStringDynamicObject& TStringDynamicObject::operator=(const TStringDynamicObject& other)
{
    if (this != &other)
        CopyParts(other);
    return *this;
}

TStringDynamicObject::~TStringDynamicObject() = default;

// The text copy frees this buffer when the other has none.
void TStringDynamicObject::CopyParts(const TStringDynamicObject& other)
{
    TVantikStringW::CopyFrom(&other);
    TDynamicObjectBase::CopyFrom(&other);
}

TStringDynamicObject* TStringDynamicObject::Clone() const
{
    return new TStringDynamicObject(*this);
}

void TStringDynamicObject::OnTagValue(TTag*, TValue value, int kind, int index,
                                      const FILETIME* timeStamp)
{
    switch (value.GetType()) {
        case vtInteger:
        case vtDiscrete:
        case vtDiscreteNoToggle:
            OnIntValue(value.GetInteger(), kind, index, timeStamp);
            break;
        case vtFloat:
            OnFloatValue(value.GetFloat(), kind, index, timeStamp);
            break;
        case vtString: {
            const TVantikString* text = value.GetString();
            OnStringValue(text != nullptr ? text->GetText() : nullptr, kind, index, timeStamp);
            break;
        }
        default:
            break;
    }
}

TDynamicObjectBase* TStringDynamicObject::AsDynamicObjectBase(TStringDynamicObject* entry)
{
    return entry;
}
