#pragma once
// A wide text that is also a dynamic object: one entry of a combo box's
// list. The text is what the operator sees; the entry's own attribute
// container holds the operator-driven attributes that choosing the entry
// triggers. The entry keeps the wide string's identity (its type id and
// class name) and is no stream class of its own: its owner streams the
// text, the container and the flags word.

#include "dynattr/DynamicObjectBase.h"
#include "foundation/text/VantikStringW.h"

class TStringDynamicObject : public TVantikStringW, public TDynamicObjectBase {
  public:
    // An empty text in a buffer of 16 characters; no container, enabled.
    TStringDynamicObject();
    // The 8-bit text is taken in the ANSI code page.
    explicit TStringDynamicObject(const char* text);
    explicit TStringDynamicObject(const wchar_t* text);
    // The other's text, its flags and a copy of its container.
    TStringDynamicObject(const TStringDynamicObject& other);
    // The same two copies; nothing happens on self-assignment.
    TStringDynamicObject& operator=(const TStringDynamicObject& other);
    // The container goes first, then the text.
    ~TStringDynamicObject() override;

    // The copy, and the owner besides.
    TStringDynamicObject* Clone() const override;
    void Reserved() override {}

    // The object whose list holds the entry; not owned, null for none.
    TDynamicObjectBase* GetOwner() const { return Owner; }
    void SetOwner(TDynamicObjectBase* owner) { Owner = owner; }

    // The entry's part of its owner's record beside the text: the attribute
    // container as an object pointer (null for none), then the flags word.
    void WriteAttributePart(owl::opstream& os) const;
    void ReadAttributePart(owl::ipstream& is);

    // Hands an Integer or Discrete value to OnIntValue, a Float to
    // OnFloatValue and a String to OnStringValue; every other type is
    // dropped. The handlers of this class ignore what they get.
    void OnTagValue(TTag* source, TValue value, int kind, int index,
                    const FILETIME* timeStamp) override;

    // The entry's dynamic-object part; null for null.
    static TDynamicObjectBase* AsDynamicObjectBase(TStringDynamicObject* entry);

  private:
    void CopyParts(const TStringDynamicObject& other);

    TDynamicObjectBase* Owner = nullptr;
};
