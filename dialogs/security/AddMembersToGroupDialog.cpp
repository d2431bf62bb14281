/*
 * Lists the runtime users outside the group, each row carrying its user's pointer as item data. On
 * OK the selected rows are turned back into users through that pointer and added to the group.
 */
#include "dialogs/security/AddMembersToGroupDialog.h"

#include "resources/dialogs/security/GroupDialogsIds.h"
#include "security/LoginUser.h"
#include "security/LoginUserGroup.h"
#include "security/LoginUserGroupManager.h"

TAddMembersToGroupDialog::TAddMembersToGroupDialog(owl::TWindow* parent, TLoginUserGroup& group)
    : TMMIDialog(parent, IDD_ADD_MEMBERS_TO_GROUP), Group(group), Users(this, IDL_ADD_MEMBERS_USERS)
{}

void TAddMembersToGroupDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    const TLoginUserGroupManager* manager = GetLoginUserGroupManager();
    const TRuntimeUserList* setup = manager != nullptr ? manager->GetRuntimeSetup() : nullptr;
    if (setup == nullptr)
        return;
    for (const auto& user : setup->GetRuntimeUsers()) {
        if (Group.HasMember(user.get()))
            continue;
        const int entry = Users.AddString(user->GetNameText());
        // The row holds a plain pointer, so the setup's users must stay alive while the dialog is
        // open. A failed insertion gives a negative index and gets no data.
        if (entry >= 0)
            Users.SetItemData(entry, reinterpret_cast<LPARAM>(user.get()));
    }
}

bool TAddMembersToGroupDialog::CanClose()
{
    if (!TMMIDialog::CanClose())
        return false;
    for (const int entry : Users.GetSelIndexes())
        Group.AddMember(reinterpret_cast<const TLoginUser*>(Users.GetItemData(entry)));
    return true;
}
