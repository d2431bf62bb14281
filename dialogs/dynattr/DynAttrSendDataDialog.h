#pragma once
// TDynAttrSendDataDialog: the dialog of the Send Value attribute. It edits
// the bound tag, whether the value is fixed or asked of the operator, whether
// it is set or added as an offset, the fixed value, and the prompt's message
// and limits. Numbers are read by the tag's value type: 32-bit integers,
// 64-bit integers for the tags of 64-bit integer items, floats otherwise;
// each number may be typed in hexadecimal after "0x", which OK turns into
// decimal in the edit. The dialog works on the opener's copy of the
// attribute and writes into it on OK.

#include "dialogs/dynattr/OperatorAttrDialog.h"
#include "owl/CheckBox.h"
#include "owl/Edit.h"
#include "owl/Static.h"

#include <string>

class TDynAttrSendData;
class TInt64Value;

class TDynAttrSendDataDialog : public TOperatorAttrDialog {
  public:
    static constexpr int HelpContext = 100356;

    TDynAttrSendDataDialog(owl::TWindow* parent, TDynAttrSendData& attr);

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TDynAttrSendDataDialog"; }

    // Enables the fixed value or the prompt's fields, as the source says,
    // and tells the owner.
    virtual void UpdateControls();
    // Checks the numbers by the tag's value type and stores them, the source
    // and the destination; a refusal is a balloon at the field.
    bool CanClose() override;

  protected:
    void SetupWindow() override;

  private:
    // An edit's change, told to the owner (the table's handlers are the
    // class's own).
    void OnEditChanged();
    // A hexadecimal entry in the edit replaced by its decimal form; false,
    // after the balloon under the title, for an entry that is none. hex
    // tells whether there was one, value holds its 64-bit value.
    bool ConvertHexEntry(owl::TEdit& edit, const char* title, bool int64, bool& hex,
                         TInt64Value& value);
    // A 64-bit decimal entry into value and text; false, after the balloon,
    // for an empty entry, one that is no number and one out of range.
    bool ReadInt64Entry(owl::TEdit& edit, const char* requiredTitle, const char* highTitle,
                        const char* lowTitle, TInt64Value& value, std::string& text);
    bool ReadFixedValue(bool integer, bool int64);
    bool ReadPrompt(bool integer, bool int64);
    // The limits out of order: the balloon at the maximum.
    bool RefuseLimitsOrder();

    TDynAttrSendData& Attr;
    owl::TRadioButton FixedRadio;
    owl::TRadioButton PromptRadio;
    owl::TRadioButton SetRadio;
    owl::TRadioButton OffsetRadio;
    owl::TEdit ValueEdit;
    owl::TEdit MessageEdit;
    owl::TEdit MinimumEdit;
    owl::TEdit MaximumEdit;

    DECLARE_RESPONSE_TABLE(TDynAttrSendDataDialog);
};
