#pragma once
// TLoginUserGroupsDialog: the project's runtime user groups with their
// member counts (the reserved group of all users is never listed), and the
// steps that add, rename and remove groups and show a group's members. Every
// confirmed step changes the project's group manager at once; the caller
// decides from the answer (IDOK or IDCANCEL) whether to keep the groups
// added meanwhile.

#include "owl/ListViewCtrl.h"
#include "ui/MMIDialog.h"

class TLoginUserGroup;

class TLoginUserGroupsDialog : public TMMIDialog {
  public:
    explicit TLoginUserGroupsDialog(owl::TWindow* parent);

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TLoginUserGroupsDialog"; }

  protected:
    // The base's set-up, the list's styles and columns, then the list.
    void SetupWindow() override;

  private:
    void FillList();
    void InsertRow(TLoginUserGroup& group);
    // Enables or disables the buttons that act on the selected group.
    void EnableGroupButtons(bool enable);
    TLoginUserGroup* GroupAt(int row) const;

    LRESULT EvSelectionChanged(NMHDR& header);
    void CmAddGroup();
    void CmModifyGroup();
    void CmDeleteGroup();
    void CmViewUsers();

    owl::TListViewCtrl Groups;

    DECLARE_RESPONSE_TABLE(TLoginUserGroupsDialog);
};
