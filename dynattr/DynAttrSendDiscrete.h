#pragma once
// The Send Discrete attribute (operator-driven kind 3): the operator sets,
// clears, toggles, reverses or directly drives the bound tag's on/off state
// through the graphic, with a fixed action chosen here or through a prompt
// with Set and Clear buttons.

#include "dynattr/DynAttrGraphic.h"
#include "dynattr/DynAttrSendTexts.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

class TDynAttrSendDiscrete : public TDynAttrGraphic {
  public:
    class Streamer : public owl::TStreamerFor<TDynAttrSendDiscrete> {
      public:
        using TStreamerFor::TStreamerFor;
        // A chart's state read from a file older than the saved chart
        // states is noted for the project's chart warning.
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    enum TAction : int { Set = 0, Clear = 1, Toggle = 2, Reverse = 3, Direct = 4 };

    // Kind 3, the fixed action Set, empty texts.
    TDynAttrSendDiscrete();
    // The same, for the stream to fill.
    explicit TDynAttrSendDiscrete(owl::streamable_init);
    ~TDynAttrSendDiscrete() override;

    // The header, the tag description, then the prompt's texts or the fixed
    // action.
    void AppendReport(THugeBufferW& report) const override;
    TDynAttrSendDiscrete* Clone() const override;
    int IsA() const override { return TypeId::TDynAttrSendDiscrete; }
    const char* NameOf() const override { return "TDynAttrSendDiscrete"; }
    // The attribute base, then every field.
    bool IsEqual(const Object& other) const override;
    // The attribute base and every field; a null source changes nothing.
    void AssignFrom(const TDynAttrSendDiscrete* source);

    // Nonzero: prompt the operator; 0: the fixed action.
    int promptForData = 0;
    // TAction; a report names any value past Reverse "Direct".
    int fixedAction = Set;
    TSendTextW message{31};
    // The captions of the prompt's buttons.
    TSendTextW setText{16};
    TSendTextW clearText{16};
};

// The report's word for a fixed action: "Set", "Clear", "Toggle",
// "Reverse", and "Direct" for every other number.
const wchar_t* SendDiscreteActionName(int action);
