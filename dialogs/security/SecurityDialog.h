#pragma once
// TSecurityDialog: edits one permission list. The user picks an account of
// the local computer and grants or denies it; every Grant, Deny and Clear
// All changes the list at once, so OK and Cancel only close the dialog with
// their result. Callers hand it a working copy of an owner's list and decide
// after OK whether to install it.

#include "owl/CheckBox.h"
#include "ui/MMIDialog.h"

#include <memory>

class TPermissionList;

class TSecurityDialog : public TMMIDialog {
  public:
    // The list stays the caller's; Clear All replaces it by a new one (or
    // by none when one cannot be made).
    TSecurityDialog(owl::TWindow* parent, std::unique_ptr<TPermissionList>& list);

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TSecurityDialog"; }

  protected:
    // The base's set-up, then the account sources, the accounts of the first
    // source, and neither choice checked.
    void SetupWindow() override;

  private:
    // The local computer's user accounts and local groups.
    void FillAccounts();
    // Grants or denies the chosen account; nothing without one or without a
    // list.
    void Apply(bool grant);
    void CmGrant() { Apply(true); }
    void CmDeny() { Apply(false); }
    void CmAccountChosen();
    void CmShowUsers();
    void CmClearAll();

    std::unique_ptr<TPermissionList>& List;
    owl::TRadioButton Grant;
    owl::TRadioButton Deny;

    DECLARE_RESPONSE_TABLE(TSecurityDialog);
};

// The Security command of an owner's dialog: the security dialog on a copy
// of the owner's list (a new list when the owner has none). Answers the
// edited copy after OK when the owner has no list or the copy differs from
// it; else null. A list that cannot be made is reported ("Could not create
// security object") and answers null.
std::unique_ptr<TPermissionList> EditPermissionsCopy(owl::TWindow* parent,
                                                     const TPermissionList* held);
