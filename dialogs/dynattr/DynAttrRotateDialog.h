#pragma once
// TDynAttrRotateDialog: the editor of a Rotate attribute. The tag, always
// read as a current value; the two tag values at the extreme rotations,
// the extreme rotations in degrees, the anchor of the rotation as an
// offset from the graphic's centre (empty while not set), and a deadband.
// OK runs every check, so that the balloon left is that of the last field
// that failed; an end value outside the int range, or a 64-bit end value
// that fails, ends the checks at once.

#include "dialogs/dynattr/EngineAttrDialog.h"
#include "owl/Edit.h"

class TDynAttrRotate;

class TDynAttrRotateDialog : public TEngineAttrDialog {
  public:
    static constexpr int HelpContext = 101381;

    // The attribute is not owned; the dialog edits it in place.
    TDynAttrRotateDialog(owl::TWindow* parent, TDynAttrRotate& attribute);

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TDynAttrRotateDialog"; }

  protected:
    void SetupWindow() override;
    bool CheckFields() override;

  private:
    // The end values read as 64-bit integers; false at the first refusal.
    bool CheckInt64Ends();
    // The end values read as numbers and their int readings; false when an
    // int reading is out of range, which ends the checks. valid turns false
    // on any refusal.
    bool CheckNumberEnds(bool& valid);
    // Whether the two end values differ, in the form the tag gives them.
    bool EndsDiffer() const;
    void OnEdited() { NotifyOwnerChanged(); }

    TDynAttrRotate& Attribute;
    owl::TEdit ValueAtMaxCcwEdit;
    owl::TEdit ValueAtMaxCwEdit;
    owl::TEdit MaxCcwEdit;
    owl::TEdit MaxCwEdit;
    owl::TEdit AnchorHEdit;
    owl::TEdit AnchorVEdit;
    owl::TEdit DeadbandEdit;

    DECLARE_RESPONSE_TABLE(TDynAttrRotateDialog);
};
