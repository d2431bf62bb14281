/*
 * Lists the project's runtime user groups with their member counts and carries out adding,
 * renaming, removing and viewing them. The group manager is the shared state: FillList walks it,
 * and each row's item data points to one of its groups, which GroupAt hands to the commands.
 * Adding appends one row and renaming rewrites one cell, while removing a group or viewing its
 * members rebuilds the list, since pointers or counts may have changed. The modify, delete and
 * view buttons follow the selection.
 */
#include "dialogs/security/LoginUserGroupsDialog.h"

#include "dialogs/security/AddUserGroupDialog.h"
#include "dialogs/security/LoginGroupMembersDialog.h"
#include "dialogs/security/QuietListFill.h"
#include "dialogs/security/SelectedRow.h"
#include "dynattr/DrawWindowSet.h"
#include "foundation/ui/MessageBox.h"
#include "resources/dialogs/security/GroupDialogsIds.h"
#include "security/LoginUserGroup.h"
#include "security/LoginUserGroupManager.h"
#include "ui/MMIInputDialog.h"

#include <cstring>
#include <cwchar>
#include <memory>
#include <string>

namespace {

constexpr int UserGroupsHelpContext = 171203;
// The name buffers hold 64 wide characters; the dialogs are given one less,
// so a name has at most 62.
constexpr int GroupNameBufferSize = 64;
constexpr int GroupNameSize = 63;
// The count column is as wide as its title with two spaces either side.
constexpr const char* CountColumnMeasure = "  User Count  ";

// The text's width on a device context of the window, as it comes (no font
// selected into it).
int TextWidth(HWND window, const char* text)
{
    // The device context is borrowed from the window and has to be released after measuring.
    const HDC dc = ::GetDC(window);
    SIZE extent = {};
    ::GetTextExtentPoint32A(dc, text, int(std::strlen(text)), &extent);
    ::ReleaseDC(window, dc);
    return extent.cx;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TLoginUserGroupsDialog, TMMIDialog)
    EV_BN_CLICKED(IDB_LOGIN_GROUPS_ADD, CmAddGroup),
    EV_BN_CLICKED(IDB_LOGIN_GROUPS_MODIFY, CmModifyGroup),
    EV_BN_CLICKED(IDB_LOGIN_GROUPS_DELETE, CmDeleteGroup),
    EV_BN_CLICKED(IDB_LOGIN_GROUPS_VIEW_USERS, CmViewUsers),
    EV_NOTIFY(IDL_LOGIN_GROUPS_LIST, LVN_ITEMCHANGED, EvSelectionChanged),
END_RESPONSE_TABLE;
// clang-format on

TLoginUserGroupsDialog::TLoginUserGroupsDialog(owl::TWindow* parent)
    : TMMIDialog(parent, IDD_LOGIN_USER_GROUPS), Groups(this, IDL_LOGIN_GROUPS_LIST)
{
    // The list may hold hundreds of groups, three messages each to fill.
    Groups.SetRouted(false);
}

int TLoginUserGroupsDialog::GetHelpContextId(int) const { return UserGroupsHelpContext; }

void TLoginUserGroupsDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    Groups.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES,
                            LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    // Measured first, because the name column gets what is left: a client 300 wide and a count
    // column of 80 give a name column of 220, so the two together fill the list exactly.
    const int countWidth = TextWidth(Handle, CountColumnMeasure);
    RECT client = {};
    ::GetClientRect(Groups.GetHandle(), &client);
    Groups.InsertColumn(0, "Group Name", client.right - client.left - countWidth, LVCFMT_CENTER);
    Groups.InsertColumn(1, "User Count", countWidth, LVCFMT_CENTER);
    FillList();
}

void TLoginUserGroupsDialog::FillList()
{
    // Lives to the end of the function, so it spans the clearing as well as the inserts.
    const TQuietListFill quiet(Groups);
    Groups.DeleteAllItems();
    if (TLoginUserGroupManager* manager = GetLoginUserGroupManager())
        for (TLoginUserGroup* group = manager->FirstGroup(); group != nullptr;
             group = manager->NextGroup())
            if (group->GetId() != TLoginUserGroup::ReservedId)
                InsertRow(*group);
    // The rebuilt list has no selected row, so no button may act on one.
    EnableGroupButtons(false);
}

void TLoginUserGroupsDialog::InsertRow(TLoginUserGroup& group)
{
    const wchar_t* name = group.GetName();
    // The row InsertItem returns, not the count passed in, is used for the second column, as it is
    // the index the item really got.
    const int row = Groups.InsertItem(Groups.GetItemCount(), name != nullptr ? name : L"",
                                      reinterpret_cast<LPARAM>(&group));
    // The count is a snapshot taken when the row is made; later member changes show only after a
    // refill.
    Groups.SetItemText(row, 1, std::to_string(group.GetMemberCount()).c_str());
}

void TLoginUserGroupsDialog::EnableGroupButtons(bool enable)
{
    for (const int id :
         {IDB_LOGIN_GROUPS_MODIFY, IDB_LOGIN_GROUPS_DELETE, IDB_LOGIN_GROUPS_VIEW_USERS})
        ::EnableWindow(GetDlgItem(id), enable ? TRUE : FALSE);
}

// Works only for a row that exists, and the pointer holds only while the manager still has the
// group.
TLoginUserGroup* TLoginUserGroupsDialog::GroupAt(int row) const
{
    return reinterpret_cast<TLoginUserGroup*>(Groups.GetItemData(row));
}

LRESULT TLoginUserGroupsDialog::EvSelectionChanged(NMHDR&)
{
    // The notification comes for deselected rows too, so the selection is asked for afresh; -1
    // means none.
    EnableGroupButtons(Groups.GetNextSelected() != -1);
    return 0;
}

void TLoginUserGroupsDialog::CmAddGroup()
{
    wchar_t name[GroupNameBufferSize] = L"";
    TLoginUserGroupManager* manager = GetLoginUserGroupManager();
    if (TAddUserGroupDialog(this, "Add Group", nullptr, GroupNameSize, name).Execute() == IDOK
        && manager != nullptr) {
        // The new group belongs to this function until the manager accepts it. If AddGroup
        // refuses, the unique_ptr destroys the group and no row appears.
        auto group = std::make_unique<TLoginUserGroup>(TLoginUserGroup::NewId);
        group->SetName(name);
        // Taken before release(), which empties the unique_ptr, so that InsertRow can still reach
        // the group.
        TLoginUserGroup& added = *group;
        if (manager->AddGroup(group.get())) {
            group.release();
            InsertRow(added);
        }
    }
    EnableGroupButtons(false);
}

// The group's name is edited in the input dialog's plain edit: its
// password-style edit would mask the name.
void TLoginUserGroupsDialog::CmModifyGroup()
{
    const int row = SelectedRowOrBalloon(Groups, "Modify Group", "Please Select a Group to Modify");
    if (row == -1)
        return;
    TLoginUserGroup& group = *GroupAt(row);
    wchar_t name[GroupNameBufferSize] = L"";
    // At most 63 characters are copied into a zeroed buffer of 64, so the text stays terminated: a
    // name of 70 characters arrives as its first 63. A group without a name starts the prompt
    // empty.
    if (group.GetName() != nullptr)
        std::wcsncpy(name, group.GetName(), GroupNameBufferSize - 1);
    TMMIInputDialog prompt(this, "Modify Group", "Enter Group Name", nullptr, GroupNameSize, name);
    if (prompt.Execute() == IDOK) {
        group.SetName(name);
        // The group is renamed in place, so the row's pointer and its count remain right and only
        // the first cell changes.
        Groups.SetItemText(row, 0, name);
    }
    EnableGroupButtons(false);
    MarkProjectDrawWindowsModified();
}

void TLoginUserGroupsDialog::CmDeleteGroup()
{
    const int row = SelectedRowOrBalloon(Groups, "Remove Group", "Please Select a Group to Remove");
    if (row == -1)
        return;
    TLoginUserGroup& group = *GroupAt(row);
    const wchar_t* name = group.GetName();
    const std::wstring question =
        std::wstring(L"Remove Group '") + (name != nullptr ? name : L"") + L"'?";
    if (ShowMessageBoxW(Handle, question.c_str(), L"Delete Group", MB_YESNO | MB_ICONQUESTION)
        == IDYES) {
        // The members are cleared while the group is still in the manager; after RemoveGroupById
        // the reference must not be used again.
        group.ClearMembers();
        if (TLoginUserGroupManager* manager = GetLoginUserGroupManager())
            manager->RemoveGroupById(group.GetId());
    }
    // Rebuilding drops the row whose item data points to the removed group.
    FillList();
    MarkProjectDrawWindowsModified();
}

void TLoginUserGroupsDialog::CmViewUsers()
{
    const int row = SelectedRowOrBalloon(Groups, "Show Users", "Please Select a Group");
    if (row == -1)
        return;
    // The id is passed rather than the pointer, as the members dialog finds the group itself.
    TLoginGroupMembersDialog(this, GroupAt(row)->GetId()).Execute();
    // Members may have been added or removed in there, so the counts are read again.
    FillList();
}
