/*
 * Joins a wide text and a dynamic object in one list entry. The copy constructor and assignment
 * share CopyParts, which copies both bases but not the owner; Clone adds the owner. The attribute
 * container and flags are streamed here, the text is not, and incoming tag values are sorted by
 * type to the handlers.
 */
#include "dynattr/StringDynamicObject.h"

#include "dynattr/DynObjInterface.h"
#include "foundation/text/VantikString.h"
#include "owl/OwnedPointer.h"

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
    auto* copy = new TStringDynamicObject(*this);
    // The copy constructor leaves the owner null, so it is set here.
    copy->Owner = Owner;
    return copy;
}

void TStringDynamicObject::WriteAttributePart(owl::opstream& os) const
{
    // ReadAttributePart takes these in the same order, and the flags as unsigned on both sides.
    os << static_cast<const TDynObjInterface*>(Interface.get());
    os << static_cast<unsigned>(Flags);
}

void TStringDynamicObject::ReadAttributePart(owl::ipstream& is)
{
    Interface = owl::ReadOwnedPointer<TDynObjInterface>(is);
    unsigned flags = 0;
    is >> flags;
    Flags = flags;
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
            // A String value without a string object reaches the handler as a null text, so an
            // override must accept null.
            OnStringValue(text != nullptr ? text->GetText() : nullptr, kind, index, timeStamp);
            break;
        }
        default:
            break;
    }
}

TDynamicObjectBase* TStringDynamicObject::AsDynamicObjectBase(TStringDynamicObject* entry)
{
    // The implicit conversion moves the pointer to the second base and keeps null as null; a
    // reinterpreting cast would point at the text part.
    return entry;
}
