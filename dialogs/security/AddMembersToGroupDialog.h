#pragma once
// TAddMembersToGroupDialog: offers the runtime users that are not yet
// members of a group, taken from the runtime options bound to the project's
// group manager (none while no options are bound); OK makes every selected
// user a member.

#include "owl/ListBox.h"
#include "ui/MMIDialog.h"

class TLoginUserGroup;

class TAddMembersToGroupDialog : public TMMIDialog {
  public:
    // The group is borrowed.
    TAddMembersToGroupDialog(owl::TWindow* parent, TLoginUserGroup& group);

    bool CanClose() override;
    const char* NameOf() const override { return "TAddMembersToGroupDialog"; }

  protected:
    // The base's set-up, then the users offered.
    void SetupWindow() override;

  private:
    TLoginUserGroup& Group;
    owl::TListBox Users;
};
