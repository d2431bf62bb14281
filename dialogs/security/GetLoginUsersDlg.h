#pragma once
// TGetLoginUsersDlg: the runtime users. Adds, modifies, deletes and copies
// them, saves them to the external user file and its copy, and loads a user
// list file. Every step works on the dialog's own working list, made of
// copies of the caller's users; only OK writes the external files, applies
// the group and runtime-file changes and hands the list to the caller, who
// installs it. Cancel leaves the caller's users, the groups and the runtime
// files as they were.

#include "dialogs/security/LoginUserListChanges.h"
#include "foundation/text/VantikStringW.h"
#include "owl/ListViewCtrl.h"
#include "project/LoginUserFiles.h"
#include "ui/MMIDialog.h"

#include <string>
#include <vector>

class TRunTimeSetup;

class TGetLoginUsersDlg : public TMMIDialog {
  public:
    // users: the caller's list, which OK replaces with the working list.
    // hideSaveAndLoad hides Save... and Load...; runtimeModifiedNotice says
    // once, as the dialog opens, that the runtime changed the users.
    TGetLoginUsersDlg(owl::TWindow* parent, TLoginUserList& users, TRunTimeSetup& setup,
                      bool hideSaveAndLoad, bool runtimeModifiedNotice);
    ~TGetLoginUsersDlg() override;

    // Reads a user list file into the working list and the list view; false,
    // both as they were, when the file is refused.
    bool ReadUserFile(const char* path);
    // Writes the working list as a user list file; false, the old file as it
    // was, after the failure was told.
    bool WriteUserFile(const char* path) const;

    int GetHelpContextId(int controlId) const override;
    // Writes the external file and its copy when the runtime options keep the
    // users there (a failed write keeps the dialog open), then applies the
    // changes and hands the working list to the caller.
    bool CanClose() override;
    const char* NameOf() const override { return "TGetLoginUsersDlg"; }

  protected:
    void SetupWindow() override;

  private:
    // The external user file, else its copy, read as the dialog opens; each
    // failure told.
    void ReadExternalFiles();
    void FillList();
    void UpdateButtons();
    std::vector<TVantikStringW> UserNames() const;
    // The name with "-copy" appended until no user of the working list has
    // it.
    std::wstring FreeCopyName(const wchar_t* name) const;

    LRESULT EvNotifyFormat(WPARAM, LPARAM);
    LRESULT EvRowText(NMHDR& header);
    void CmAdd();
    void CmModify();
    void CmDelete();
    void CmCopy();
    void CmSave();
    void CmLoad();

    TLoginUserList& CallerUsers;
    TLoginUserList Users;
    TRunTimeSetup& Setup;
    bool HideSaveAndLoad;
    bool NoticePending;
    TLoginUserListChanges Changes;
    owl::TListViewCtrl List;

    DECLARE_RESPONSE_TABLE(TGetLoginUsersDlg);
};
