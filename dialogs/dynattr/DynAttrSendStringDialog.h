#pragma once
// TDynAttrSendStringDialog: the dialog of the Send String attribute. It
// edits the bound string tag and either the fixed text written or the
// prompt the operator types it in, with the prompt's message and whether
// the prompt hides what is typed. The dialog works on the opener's copy of
// the attribute and writes into it on OK; it checks nothing of the texts.

#include "dialogs/dynattr/OperatorAttrDialog.h"
#include "owl/CheckBox.h"
#include "owl/Edit.h"

class TDynAttrSendString;

class TDynAttrSendStringDialog : public TOperatorAttrDialog {
  public:
    static constexpr int HelpContext = 110593;

    TDynAttrSendStringDialog(owl::TWindow* parent, TDynAttrSendString& attr);

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TDynAttrSendStringDialog"; }

    // The base's, then the string types offered.
    void ShowTag() override;
    // Enables the fixed text or the prompt's fields, as the source says,
    // and tells the owner.
    virtual void UpdateControls();
    // The tag's checks, then the source, the fixed text (with the fixed
    // source only), the message and the hide flag.
    bool CanClose() override;

  protected:
    void SetupWindow() override;

  private:
    void OnChanged() { NotifyOwnerChanged(); }

    TDynAttrSendString& Attr;
    owl::TRadioButton FixedRadio;
    owl::TRadioButton PromptRadio;
    owl::TEdit FixedEdit;
    owl::TEdit MessageEdit;
    owl::TCheckBox HideBox;

    DECLARE_RESPONSE_TABLE(TDynAttrSendStringDialog);
};
