#pragma once
// TDynAttrTextInDialog: the editor of a Text In attribute, which shows its
// tag's value as the graphic's text. The tag, and how its value is read:
// Value shows a number with a deadband and a numerical format, Discrete one
// of two texts, String the text as it comes; and the edge of the graphic
// the text keeps. The value kind and justification buttons change the
// attribute at once; OK stores the deadband and the numerical format of a
// value, or the two texts of a discrete.

#include "dialogs/dynattr/EngineAttrDialog.h"
#include "owl/Edit.h"

class TDynAttrTextIn;

class TDynAttrTextInDialog : public TEngineAttrDialog {
  public:
    static constexpr int HelpContext = 89091;

    // The attribute is not owned; the dialog edits it in place.
    TDynAttrTextInDialog(owl::TWindow* parent, TDynAttrTextIn& attribute);
    ~TDynAttrTextInDialog() override;

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TDynAttrTextInDialog"; }

    // The tag part, then the value kind's controls enabled and the others
    // disabled; the tag value types the picker offers and OK accepts.
    void ShowTag() override;

  protected:
    void SetupWindow() override;
    void StoreTexts() override;
    bool CheckFields() override;

  private:
    // Switches the base's, and the attribute's, value kind.
    void SwitchValueKind(int kind);
    void CmValue();
    void CmDiscrete();
    void CmString();
    void CmJustification(UINT radioId);
    void OnFieldChange() { NotifyOwnerChanged(); }

    // The deadband, required as a number.
    bool CheckDeadband();
    // The On and Off texts stored; either empty is asked about.
    bool CheckDiscreteTexts();
    // The format selected, refused for a floating-point tag where it shows
    // the value's bits.
    bool CheckNumberFormat();
    // The format whose radio is selected; Exponential when none of the
    // others is.
    int SelectedNumberFormat() const;

    TDynAttrTextIn& Attribute;
    owl::TEdit DeadbandEdit;
    owl::TEdit OnEdit;
    owl::TEdit OffEdit;

    DECLARE_RESPONSE_TABLE(TDynAttrTextInDialog);
};
