#pragma once
// The Send String attribute (operator-driven kind 4): the operator writes a
// text to the bound tag through the graphic, a fixed 8-bit text chosen here
// or one a prompt asks for, optionally hiding what is typed.

#include "dynattr/DynAttrGraphic.h"
#include "dynattr/DynAttrSendTexts.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

class TDynAttrSendString : public TDynAttrGraphic {
  public:
    class Streamer : public owl::TStreamerFor<TDynAttrSendString> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // Kind 4, the fixed text, empty texts, characters shown.
    TDynAttrSendString();
    // The same, for the stream to fill.
    explicit TDynAttrSendString(owl::streamable_init);
    ~TDynAttrSendString() override;

    // The header, the tag description, then the prompt's message and
    // whether it hides the characters, or the fixed text.
    void AppendReport(THugeBufferW& report) const override;
    TDynAttrSendString* Clone() const override;
    int IsA() const override { return TypeId::TDynAttrSendString; }
    const char* NameOf() const override { return "TDynAttrSendString"; }
    // The attribute base, the fixed text, the message and the hide flag;
    // whether the attribute prompts is not compared.
    bool IsEqual(const Object& other) const override;
    // The attribute base and every field; a null source changes nothing.
    void AssignFrom(const TDynAttrSendString* source);

    // Nonzero: prompt the operator; 0: send the fixed text.
    int promptForData = 0;
    TSendTextA fixedString{128};
    TSendTextW message{32};
    // Nonzero: the prompt hides what the operator types.
    int hideCharacters = 0;
};
