#pragma once
// TSecurityDialog: edits one permission list. The user picks an account
// source (the computer's domain or workgroup, the local computer, or the
// project's runtime users and groups), then an account of it, and grants or
// denies it; every Grant, Deny and Clear All changes the list at once, so OK
// and Cancel only close the dialog with their result. Callers hand it a
// working copy of an owner's list and decide after OK whether to install
// it. Windows accounts come from the installed account directory.

#include "owl/CheckBox.h"
#include "security/AccountLookups.h"
#include "ui/MMIDialog.h"

#include <memory>
#include <string>
#include <vector>

class TLoginUser;
class TLoginUserGroup;
class TPermissionList;
class TRuntimeUserList;

class TSecurityDialog : public TMMIDialog {
  public:
    // The list stays the caller's; Clear All replaces it by a new one (or
    // by none when one cannot be made). The runtime users offered are those
    // of the runtime options given, else the open project's.
    TSecurityDialog(owl::TWindow* parent, std::unique_ptr<TPermissionList>& list,
                    const TRuntimeUserList* runtimeOptions = nullptr);

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TSecurityDialog"; }

  protected:
    // The base's set-up, then the account sources, the accounts of the first
    // source, and neither choice checked.
    void SetupWindow() override;

  private:
    // A runtime account offered: the item data of its entry tells which of
    // the two it is, so that a user and a group of one name each get
    // granted as chosen.
    struct TRuntimeAccount {
        TLoginUser* User;
        TLoginUserGroup* Group;
    };

    // The LAN group, "Local Computer" and "Runtime Users / Groups", the
    // first chosen; then the domain's controller.
    void FillSources();
    // The accounts of the chosen source, the first chosen.
    void FillAccounts();
    void FillRuntimeAccounts();
    void FillWindowsAccounts(const std::wstring& source);
    // Grants or denies the chosen account; nothing without one or without a
    // list.
    void Apply(bool grant);
    void ApplyWindowsAccount(const std::wstring& account, bool grant);
    void CmGrant() { Apply(true); }
    void CmDeny() { Apply(false); }
    void CmAccountChosen();
    void CmShowUsers();
    void CmClearAll();

    std::unique_ptr<TPermissionList>& List;
    const TRuntimeUserList* RuntimeOptions;
    // The dialog's account lookups: each step that looks accounts up answers
    // from them.
    TAccountLookups Lookups{AccountResolver()};
    // The controller of the computer's domain; empty when none was found.
    std::wstring DomainController;
    // The runtime accounts listed, in the order they were added.
    std::vector<TRuntimeAccount> RuntimeAccounts;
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
