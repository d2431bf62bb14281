#pragma once
// TOperatorAttrDialog: the base of the dialogs that edit an operator-driven
// attribute bound to one tag (Send Value, Send Discrete, Send String, Read
// and Clear, notification). It binds the tag part to the attribute's tag and
// offers the control-engine tag. The tag part keeps the owner from hearing
// of the changes the dialog makes while it sets itself up; afterwards every
// user change the dialog reports (NotifyOwnerChanged) reaches the owner.

#include "dialogs/tags/DynAttrTagDialog.h"

#include <windows.h>

#include <string>

class TDynamicAttr;

class TOperatorAttrDialog : public TDynAttrTagDialog {
  public:
    // The picker options go to the tag part as they are: the send value,
    // send discrete and read-and-clear dialogs pass 1, 0, 1; the send
    // string and notification dialogs 1, 0, 0.
    TOperatorAttrDialog(owl::TWindow* parent, const char* templateName, TDynamicAttr& attr,
                        int pickerOption1, int pickerOption2, int restrictedFields);

  protected:
    // Sets the value kind the attribute reads its tag by and applies it: the
    // last step of a derived dialog's set-up.
    void EndSetup(int valueKind);
    // The first chars characters of a wide text in the control: what an
    // attribute keeps of a message or caption typed there.
    static std::wstring WideTextOf(HWND control, int chars);
};
