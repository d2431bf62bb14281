#pragma once
// TOperatorAttrDialog: the base of the dialogs that edit an operator-driven
// attribute bound to one tag (Send Value, Send Discrete, Send String, Read
// and Clear, notification). It binds the tag part to the attribute's tag,
// offers the control-engine tag, and keeps the owner from hearing of the
// changes the dialog makes while it fills its own controls: a derived
// dialog runs this set-up first, fills its controls, and ends with
// EndSetup, after which every user change it reports through
// NotifyChanged reaches the owner.

#include "dialogs/tags/DynAttrTagDialog.h"

class TDynamicAttr;

class TOperatorAttrDialog : public TDynAttrTagDialog {
  public:
    // The picker options go to the tag part as they are: the send value,
    // send discrete and read-and-clear dialogs pass 1, 0, 1; the send
    // string and notification dialogs 1, 0, 0.
    TOperatorAttrDialog(owl::TWindow* parent, const char* templateName, TDynamicAttr& attr,
                        int pickerOption1, int pickerOption2, int restrictedFields);

    // A user change: the owner is told, except while the dialog fills its
    // controls.
    void NotifyChanged();

  protected:
    // The tag part's set-up; changes are not reported from here on until
    // EndSetup.
    void SetupWindow() override;
    // Sets the value kind the attribute reads its tag by, applies it, and
    // reports changes from now on.
    void EndSetup(int valueKind);

  private:
    bool Filling = false;
};
