#pragma once
// TEMailOptionsDialog: the recipients of alarm e-mail, in the To, Cc and
// Bcc lists of the alarming setup, and whether a mail may be edited before
// it is sent. A button beside each list adds an address; a double click
// changes one, and the Delete key removes the selected one after asking.
// The setup is written only at OK.

#include "owl/CheckBox.h"
#include "owl/ListBox.h"
#include "ui/MMIDialog.h"

class TAlarmingSetup;

class TEMailOptionsDialog : public TMMIDialog {
  public:
    // setup: not owned; its recipients and edit-before-send flag are
    // replaced at OK.
    TEMailOptionsDialog(owl::TWindow* parent, TAlarmingSetup* setup);

    const char* NameOf() const override { return "TEMailOptionsDialog"; }

  protected:
    void SetupWindow() override;
    bool CanClose() override;

  private:
    // An address's longest text, without the terminator.
    static constexpr int AddressLength = 254;

    void AddTo();
    void AddCc();
    void AddBcc();
    // Asks for a new address and appends it to the list, selected.
    void AddRecipient(owl::TListBox& list, const char* caption, const char* prompt);
    void ToDoubleClicked() { ModifyRecipient(&ToList); }
    void CcDoubleClicked() { ModifyRecipient(&CcList); }
    void BccDoubleClicked() { ModifyRecipient(&BccList); }
    // Asks for a new text of the list's selected address and puts it in
    // the address's place.
    void ModifyRecipient(owl::TListBox* list);
    // The lists' own procedures go back while the lists still exist.
    LRESULT EvDestroy(WPARAM, LPARAM);

    TAlarmingSetup* Setup;
    owl::TListBox ToList;
    owl::TListBox CcList;
    owl::TListBox BccList;
    owl::TCheckBox EditBeforeSend;

    DECLARE_RESPONSE_TABLE(TEMailOptionsDialog);
};
