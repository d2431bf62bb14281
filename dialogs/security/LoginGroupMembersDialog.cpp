/*
 * Shows the members of one runtime user group in a single-column list and lets the user add or
 * remove them. The dialog holds an id, not a group pointer, and FindGroup turns it into a group
 * again for each fill and command. FillList stores the user's pointer as its row's item data, and
 * CmRemoveUser reads it back from there. Adding rebuilds the whole list, while removing takes out
 * one row.
 */
#include "dialogs/security/LoginGroupMembersDialog.h"

#include "dialogs/security/AddMembersToGroupDialog.h"
#include "dialogs/security/SelectedRow.h"
#include "foundation/ui/MessageBox.h"
#include "resources/dialogs/security/GroupDialogsIds.h"
#include "security/LoginUser.h"
#include "security/LoginUserGroup.h"
#include "security/LoginUserGroupManager.h"

#include <string>

namespace {

constexpr int GroupMembersHelpContext = 171204;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TLoginGroupMembersDialog, TMMIDialog)
    EV_BN_CLICKED(IDB_GROUP_MEMBERS_ADD, CmAddUser),
    EV_BN_CLICKED(IDB_GROUP_MEMBERS_REMOVE, CmRemoveUser),
    EV_NOTIFY(IDL_GROUP_MEMBERS_LIST, LVN_ITEMCHANGED, EvSelectionChanged),
END_RESPONSE_TABLE;
// clang-format on

TLoginGroupMembersDialog::TLoginGroupMembersDialog(owl::TWindow* parent, std::int32_t groupId)
    : TMMIDialog(parent, IDD_LOGIN_GROUP_MEMBERS), GroupId(groupId),
      Members(this, IDL_GROUP_MEMBERS_LIST)
{}

int TLoginGroupMembersDialog::GetHelpContextId(int) const { return GroupMembersHelpContext; }

void TLoginGroupMembersDialog::SetupWindow()
{
    // The base's set-up comes first, because the calls below need the list's window handle.
    TMMIDialog::SetupWindow();
    Members.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES,
                             LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    RECT client = {};
    ::GetClientRect(Members.GetHandle(), &client);
    Members.InsertColumn(0, "User Name", client.right - client.left, LVCFMT_CENTER);
    FillList();
}

// Null both without a group manager and when the id is no longer known; callers treat the two
// alike.
TLoginUserGroup* TLoginGroupMembersDialog::FindGroup() const
{
    const TLoginUserGroupManager* manager = GetLoginUserGroupManager();
    return manager != nullptr ? manager->FindGroupById(GroupId) : nullptr;
}

void TLoginGroupMembersDialog::FillList()
{
    Members.DeleteAllItems();
    if (TLoginUserGroup* group = FindGroup()) {
        const wchar_t* name = group->GetName();
        ::SetWindowTextW(Handle, name != nullptr ? name : L"");
        // NextMember takes no position, so the walk's place is kept outside this loop and its body
        // must not start another walk of the group.
        for (TLoginUser* user = group->FirstMember(); user != nullptr; user = group->NextMember())
            Members.InsertItem(Members.GetItemCount(), user->GetNameText(),
                               reinterpret_cast<LPARAM>(user));
    }
    ::EnableWindow(GetDlgItem(IDB_GROUP_MEMBERS_REMOVE), FALSE);
}

LRESULT TLoginGroupMembersDialog::EvSelectionChanged(NMHDR&)
{
    ::EnableWindow(GetDlgItem(IDB_GROUP_MEMBERS_REMOVE), Members.GetNextSelected() != -1);
    return 0;
}

void TLoginGroupMembersDialog::CmAddUser()
{
    // The list is refilled whatever the answer, and without a group the refill empties it.
    if (TLoginUserGroup* group = FindGroup())
        TAddMembersToGroupDialog(this, *group).Execute();
    FillList();
}

void TLoginGroupMembersDialog::CmRemoveUser()
{
    const int row = SelectedRowOrBalloon(Members, "Remove User", "Please Select a User to Remove");
    if (row == -1)
        return;
    const auto* user = reinterpret_cast<const TLoginUser*>(Members.GetItemData(row));
    const std::wstring question =
        std::wstring(L"Remove ") + user->GetNameText() + L" from this group?";
    if (ShowMessageBoxW(Handle, question.c_str(), L"Remove User", MB_YESNO | MB_ICONQUESTION)
        == IDYES) {
        // Looked up only after the answer, so no group pointer is held while the question is open.
        if (TLoginUserGroup* group = FindGroup())
            group->RemoveMember(user);
        Members.DeleteItem(row);
    }
    ::EnableWindow(GetDlgItem(IDB_GROUP_MEMBERS_REMOVE), FALSE);
}
