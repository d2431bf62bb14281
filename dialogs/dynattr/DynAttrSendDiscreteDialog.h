#pragma once
// TDynAttrSendDiscreteDialog: the dialog of the Send Discrete attribute. It
// edits the bound tag and either the fixed discrete action (Set, Clear,
// Toggle, Reverse, Direct) or the prompt the operator chooses in, with its
// message and the captions of its set and clear buttons. OK checks that the
// tag takes the fixed action; a tag that cannot toggle never offers Toggle.
// The dialog works on the opener's copy of the attribute and writes into it
// on OK.

#include "dialogs/dynattr/OperatorAttrDialog.h"
#include "owl/CheckBox.h"
#include "owl/Edit.h"

#include <array>

class TDynAttrSendDiscrete;

class TDynAttrSendDiscreteDialog : public TOperatorAttrDialog {
  public:
    static constexpr int HelpContext = 109569;

    TDynAttrSendDiscreteDialog(owl::TWindow* parent, TDynAttrSendDiscrete& attr);

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TDynAttrSendDiscreteDialog"; }

    // The base's, then the discrete types offered and, with the fixed
    // action, Toggle only for a tag that toggles.
    void ShowTag() override;
    // Enables the fixed actions or the prompt's fields, as the source says,
    // and tells the owner.
    virtual void UpdateControls();
    // The tag's checks, then with the fixed action whether the tag takes
    // it; stores the source, the action and the prompt's texts.
    bool CanClose() override;

  protected:
    void SetupWindow() override;

  private:
    // A configured tag that cannot toggle greys Toggle, moving a choice of
    // it to Set.
    void ApplyToggleRule();
    int CheckedAction() const;
    // False, after the balloon at the action's radio, when the tag refuses
    // the action.
    bool TagTakesAction(int action);
    void OnChanged() { NotifyOwnerChanged(); }

    TDynAttrSendDiscrete& Attr;
    owl::TRadioButton FixedRadio;
    owl::TRadioButton PromptRadio;
    // By action code: Set, Clear, Toggle, Reverse, Direct.
    std::array<owl::TRadioButton, 5> ActionRadios;
    owl::TEdit MessageEdit;
    owl::TEdit SetTextEdit;
    owl::TEdit ClearTextEdit;

    DECLARE_RESPONSE_TABLE(TDynAttrSendDiscreteDialog);
};
