#pragma once
// The Send Value attribute (operator-driven kind 2): the operator writes a
// number to the bound tag through the graphic, either a fixed value chosen
// here or one a prompt asks for between two limits. The value is set or
// added as an offset. The texts keep the numbers as typed (a hexadecimal
// entry keeps its "0x"); 64-bit integer tags use the 64-bit numbers, every
// other tag the floats.

#include "dynattr/DynAttrGraphic.h"
#include "dynattr/DynAttrSendTexts.h"
#include "foundation/text/Int64Value.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

class TDynAttrSendData : public TDynAttrGraphic {
  public:
    class Streamer : public owl::TStreamerFor<TDynAttrSendData> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // Kind 2, fixed data set as the value, every number 0, empty texts.
    TDynAttrSendData();
    // The same, for the stream to fill.
    explicit TDynAttrSendData(owl::streamable_init);
    ~TDynAttrSendData() override;

    // The header, the tag description, source and destination, then the
    // prompt's message and limits or the fixed value.
    void AppendReport(THugeBufferW& report) const override;
    TDynAttrSendData* Clone() const override;
    int IsA() const override { return TypeId::TDynAttrSendData; }
    const char* NameOf() const override { return "TDynAttrSendData"; }
    // The attribute base, then every field.
    bool IsEqual(const Object& other) const override;
    // The attribute base and every field; a null source changes nothing.
    void AssignFrom(const TDynAttrSendData* source);

    // Nonzero: prompt the operator ("Prompt for Data"); 0: the fixed value.
    int promptForData = 0;
    // Nonzero: add the value to the tag's ("Offset"); 0: set it.
    int offsetMode = 0;
    TSendTextA fixedText{16};
    float fixedValue = 0.0F;
    TInt64Value fixedInt64{0, 0};
    TSendTextA minText{16};
    float minValue = 0.0F;
    TSendTextA maxText{16};
    float maxValue = 0.0F;
    TInt64Value maxInt64{0, 0};
    TInt64Value minInt64{0, 0};
    // What the prompt says.
    TSendTextW message{31};
};

// Whether the attribute's settings are the 64-bit ones: its tag is a
// control-engine tag of a 64-bit integer or 64-bit integer table item.
bool SendsInt64(const TDynAttrGraphic& attr);
