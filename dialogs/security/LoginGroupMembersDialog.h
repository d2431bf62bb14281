#pragma once
// TLoginGroupMembersDialog: the members of one runtime user group, named in
// the caption, with Add User and Remove User. The group is looked up by its
// id for every step, so a group removed meanwhile shows an empty list and is
// changed no more. Every step acts on the group at once.

#include "owl/ListViewCtrl.h"
#include "ui/MMIDialog.h"

#include <cstdint>

class TLoginUserGroup;

class TLoginGroupMembersDialog : public TMMIDialog {
  public:
    TLoginGroupMembersDialog(owl::TWindow* parent, std::int32_t groupId);

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TLoginGroupMembersDialog"; }

  protected:
    // The base's set-up, the list's styles and column, then the list.
    void SetupWindow() override;

  private:
    TLoginUserGroup* FindGroup() const;
    // One row per member; the caption names the group when it is found.
    void FillList();

    LRESULT EvSelectionChanged(NMHDR& header);
    void CmAddUser();
    void CmRemoveUser();

    std::int32_t GroupId;
    owl::TListViewCtrl Members;

    DECLARE_RESPONSE_TABLE(TLoginGroupMembersDialog);
};
