// The runtime user group dialogs over a project's group manager: the group
// list (the reserved group never shown), adding with its duplicate rule,
// renaming, removing, the members of a group, and the users offered as new
// members; the balloons of a step without a selection, the questions asked,
// and the draw windows marked modified.

#include "dialogs/security/AddMembersToGroupDialog.h"
#include "dialogs/security/AddUserGroupDialog.h"
#include "dialogs/security/LoginGroupMembersDialog.h"
#include "dialogs/security/LoginUserGroupsDialog.h"

#include "dynattr/DrawWindowSet.h"
#include "foundation/text/VantikStringW.h"
#include "resources/dialogs/security/GroupDialogsIds.h"
#include "resources/foundation/DialogIds.h"
#include "security/LoginUser.h"
#include "security/LoginUserGroup.h"
#include "security/LoginUserGroupManager.h"

#include "support/BalloonRecorder.h"
#include "support/CountingDrawWindows.h"
#include "support/DialogDriving.h"
#include "support/HtmlHelpRecorder.h"
#include "support/ListViewText.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/ScopedSingleton.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

using testing_support::FindThreadWindowWithControl;
using testing_support::IsShown;
using testing_support::ListEntries;
using testing_support::ListViewCellText;
using testing_support::Narrow;
using testing_support::Press;
using testing_support::TextOf;
using testing_support::Type;
using testing_support::WhenShown;
using testing_support::Widen;
using testing_support::WideTextOf;

namespace {

// Runtime options with users 1 to 6, "user1" to "user6", listed in reverse
// name order so that a sorted list shows its own order.
class GroupTestUsers : public TRuntimeUserList {
  public:
    GroupTestUsers()
    {
        for (int id = 6; id >= 1; --id) {
            auto user = std::make_unique<TLoginUser>(
                std::make_unique<TVantikStringW>(("user" + std::to_string(id)).c_str()));
            user->SetId(id);
            Users.push_back(std::move(user));
        }
    }
    const std::vector<std::unique_ptr<TLoginUser>>& GetRuntimeUsers() const override
    {
        return Users;
    }
    TLoginUser* User(int id) const { return Users[std::size_t(6 - id)].get(); }

  private:
    std::vector<std::unique_ptr<TLoginUser>> Users;
};

// A project's group manager, bound to its runtime users, and its draw
// windows, installed for the life of the fixture.
class GroupDialogs : public testing::Test {
  protected:
    GroupDialogs() { Manager.SetRuntimeSetup(&Users); }

    // A new group with the name and members, through the manager.
    TLoginUserGroup& AddGroup(const wchar_t* name, std::initializer_list<int> members = {})
    {
        auto* group = new TLoginUserGroup(TLoginUserGroup::NewId);
        group->SetName(name);
        for (const int id : members)
            group->AddMember(Users.User(id));
        EXPECT_TRUE(Manager.AddGroup(group));
        return *group;
    }

    GroupTestUsers Users;
    TLoginUserGroupManager Manager;
    testing_support::ScopedSingleton<TLoginUserGroupManager, GetLoginUserGroupManager,
                                     SetLoginUserGroupManager>
        InstalledManager{Manager};
    testing_support::CountingDrawWindows Windows;
    testing_support::ScopedSingleton<TDrawWindowSet, ProjectDrawWindows, SetProjectDrawWindows>
        InstalledWindows{Windows};
};

// The texts of a list view's rows in one column, top to bottom.
std::vector<std::string> Column(HWND list, int column)
{
    std::vector<std::string> texts;
    const int count = int(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row)
        texts.push_back(Narrow(ListViewCellText(list, row, column)));
    return texts;
}

// Selects the row alone as a click would; the list view tells its dialog.
void SelectRow(HWND list, int row)
{
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
    ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

bool Enabled(HWND control) { return IsWindowEnabled(control) != FALSE; }

// A dialog open modelessly.
template <class TheDialog>
struct OpenGroupDialog {
    template <class... Args>
    explicit OpenGroupDialog(Args&&... args) : Dialog(nullptr, std::forward<Args>(args)...)
    {
        EXPECT_TRUE(Dialog.Create());
        Dialog.Show(SW_SHOW);
    }
    HWND Item(int id) const { return Dialog.GetDlgItem(id); }

    TheDialog Dialog;
};

using OpenGroups = OpenGroupDialog<TLoginUserGroupsDialog>;
using OpenMembers = OpenGroupDialog<TLoginGroupMembersDialog>;

// Runs the action on the thread's shown dialog that holds the control, while
// the action is alive. The groups and members dialogs share their ids, so
// they are found by caption instead.
WhenShown WhenShownWith(int controlId, std::string description, WhenShown::Action action)
{
    return WhenShown(
        std::move(description),
        [controlId] { return FindThreadWindowWithControl(GetCurrentThreadId(), controlId); },
        std::move(action));
}

} // namespace

// The list shows the groups the manager walks, sorted, with their member
// counts; the reserved group is not among them, wherever it stands. The buttons that act on a group
// follow the selection.
TEST_F(GroupDialogs, ListsTheGroupsButNotTheReservedOne)
{
    AddGroup(L"Operators", {1, 2, 3});
    AddGroup(L"Admins", {4});
    // The reserved group taken back stands last, where the group walk does
    // not pass it over.
    ASSERT_NE(Manager.RemoveGroupById(TLoginUserGroup::ReservedId), nullptr);
    ASSERT_TRUE(Manager.AddGroup(new TLoginUserGroup(TLoginUserGroup::ReservedId)));
    ASSERT_EQ(Manager.GetGroupCount(), 3);

    OpenGroups open;
    const HWND list = open.Item(IDL_LOGIN_GROUPS_LIST);
    EXPECT_EQ(TextOf(open.Dialog.GetHandle()), "Runtime User Groups");
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"Admins", "Operators"}));
    EXPECT_EQ(Column(list, 1), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(open.Dialog.GetHelpContextId(-1), 171203);
    const DWORD styles = ListView_GetExtendedListViewStyle(list);
    EXPECT_EQ(styles & (LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES),
              DWORD(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES));

    // The two columns fill the list, the count column wide enough for its
    // title with room to spare.
    RECT client = {};
    GetClientRect(list, &client);
    const int countWidth = ListView_GetColumnWidth(list, 1);
    EXPECT_EQ(ListView_GetColumnWidth(list, 0) + countWidth, client.right);
    EXPECT_GT(countWidth, ListView_GetStringWidth(list, "User Count"));

    const int groupButtons[] = {IDB_LOGIN_GROUPS_MODIFY, IDB_LOGIN_GROUPS_DELETE,
                                IDB_LOGIN_GROUPS_VIEW_USERS};
    for (const int id : groupButtons)
        EXPECT_FALSE(Enabled(open.Item(id))) << id;
    SelectRow(list, 1);
    for (const int id : groupButtons)
        EXPECT_TRUE(Enabled(open.Item(id))) << id;
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
    for (const int id : groupButtons)
        EXPECT_FALSE(Enabled(open.Item(id))) << id;
    EXPECT_TRUE(Enabled(open.Item(IDB_LOGIN_GROUPS_ADD)));

    HtmlHelpRecorder help;
    Press(open.Dialog, IDHELP);
    ASSERT_EQ(help.Calls().size(), 1u);
    EXPECT_EQ(help.Calls()[0].Data, DWORD_PTR(171203));
}

// The first group of a project gets id 1 and one row with the count "0";
// the reserved group comes with it and stays unlisted. Cancel adds nothing.
TEST_F(GroupDialogs, AddGroupTakesTheNameIntoTheManager)
{
    OpenGroups open;
    const HWND list = open.Item(IDL_LOGIN_GROUPS_LIST);
    for (const int answer : {IDCANCEL, IDOK}) {
        std::wstring caption;
        auto naming = WhenShownWith(IDE_ADD_USER_GROUP_NAME, "add group box", [&](HWND box) {
            caption = WideTextOf(box);
            SetDlgItemTextW(box, IDE_ADD_USER_GROUP_NAME, L"Shift \u00C5");
            Press(box, answer);
        });
        Press(open.Dialog, IDB_LOGIN_GROUPS_ADD);
        EXPECT_TRUE(naming.Done());
        EXPECT_EQ(caption, L"Add Group");
    }
    ASSERT_EQ(Manager.GetGroupCount(), 2);
    const TLoginUserGroup* added = Manager.FindGroupById(1);
    ASSERT_NE(added, nullptr);
    EXPECT_STREQ(added->GetName(), L"Shift \u00C5");
    ASSERT_EQ(ListView_GetItemCount(list), 1);
    EXPECT_EQ(ListViewCellText(list, 0, 0), L"Shift \u00C5");
    EXPECT_EQ(ListViewCellText(list, 0, 1), L"0");
    EXPECT_FALSE(Enabled(open.Item(IDB_LOGIN_GROUPS_DELETE)));
}

// A name that a group already has, case counting, is refused with a box
// captioned with the name and the dialog stays open; once the reserved group
// exists, its empty name is taken too.
TEST_F(GroupDialogs, AddGroupRefusesANameAGroupHas)
{
    const struct {
        const char* Name;
        bool WithGroups;
        bool Refused;
    } cases[] = {
        {"Operators", true, true},
        {"operators", true, false},
        {"", false, false},
        {"", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("name '") + c.Name + "'" + (c.WithGroups ? " with groups" : ""));
        TLoginUserGroupManager manager;
        const testing_support::ScopedSingleton<TLoginUserGroupManager, GetLoginUserGroupManager,
                                               SetLoginUserGroupManager>
            installed{manager};
        if (c.WithGroups) {
            auto* group = new TLoginUserGroup(TLoginUserGroup::NewId);
            group->SetName(L"Operators");
            ASSERT_TRUE(manager.AddGroup(group));
        }
        wchar_t name[64] = L"";
        OpenGroupDialog<TAddUserGroupDialog> open("Add Group", nullptr, 63, name);
        SetDlgItemTextA(open.Dialog.GetHandle(), IDE_ADD_USER_GROUP_NAME, c.Name);
        MessageBoxRecorder boxes;
        Press(open.Dialog, IDOK);
        EXPECT_STREQ(name, Widen(c.Name).c_str());
        if (!c.Refused) {
            EXPECT_EQ(open.Dialog.GetReturnValue(), IDOK);
            EXPECT_TRUE(boxes.Calls().empty());
            continue;
        }
        EXPECT_TRUE(IsWindow(open.Dialog.GetHandle()));
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text,
                  L"A group with this name already exists. Please try "
                  L"again with a different name");
        EXPECT_EQ(boxes.Calls()[0].Caption, Widen(c.Name));
        EXPECT_EQ(boxes.Calls()[0].Flags & (MB_TYPEMASK | MB_ICONMASK), UINT(MB_OK | MB_ICONERROR));
    }
}

// The name field takes one character less than the size given: 62 of the
// 63 that Add Group gives; the buffer's text is shown, and the 8-bit buffer
// serves when no wide one is given.
TEST(AddUserGroupDialog, TakesAtMostSizeLessOneCharacters)
{
    wchar_t wide[64] = L"Night";
    OpenGroupDialog<TAddUserGroupDialog> open("Add Group", nullptr, 63, wide);
    const HWND field = open.Item(IDE_ADD_USER_GROUP_NAME);
    EXPECT_EQ(TextOf(open.Item(IDT_ADD_USER_GROUP_LABEL)), "Group Name");
    EXPECT_EQ(WideTextOf(field), L"Night");
    SetWindowTextA(field, "");
    Type(field, std::string(70, 'g'));
    EXPECT_EQ(TextOf(field), std::string(62, 'g'));
    EXPECT_EQ(open.Dialog.GetHelpContextId(-1), 0);

    char narrow[8] = "Day";
    OpenGroupDialog<TAddUserGroupDialog> small("Name", narrow, 8);
    EXPECT_EQ(TextOf(small.Dialog.GetHandle()), "Name");
    EXPECT_EQ(TextOf(small.Item(IDE_ADD_USER_GROUP_NAME)), "Day");
    SetWindowTextA(small.Item(IDE_ADD_USER_GROUP_NAME), "Evening");
    Press(small.Dialog, IDOK);
    EXPECT_EQ(small.Dialog.GetReturnValue(), IDOK);
    EXPECT_STREQ(narrow, "Evening");
}

// A step that needs a group and finds none selected shows its balloon at
// the list and changes nothing: no question, no window marked.
TEST_F(GroupDialogs, StepsWithoutASelectionPointAtTheList)
{
    AddGroup(L"Operators", {1});
    OpenGroups open;
    const struct {
        int Button;
        const char* Title;
        const char* Text;
    } cases[] = {
        {IDB_LOGIN_GROUPS_MODIFY, "Modify Group", "Please Select a Group to Modify"},
        {IDB_LOGIN_GROUPS_DELETE, "Remove Group", "Please Select a Group to Remove"},
        {IDB_LOGIN_GROUPS_VIEW_USERS, "Show Users", "Please Select a Group"},
    };
    for (const auto& c : cases) {
        BalloonRecorder balloons;
        MessageBoxRecorder boxes;
        Press(open.Dialog, c.Button);
        balloons.ExpectOnlyError(open.Item(IDL_LOGIN_GROUPS_LIST), c.Title, c.Text);
        EXPECT_TRUE(boxes.Calls().empty());
    }
    EXPECT_EQ(Manager.GetGroupCount(), 2);
    EXPECT_STREQ(Manager.FindGroupById(1)->GetName(), L"Operators");
    EXPECT_EQ(Windows.Modified(), 0);
}

// Modify Group edits the name in the input dialog's plain edit, unmasked;
// OK renames the group even to another group's name. OK or Cancel, every
// draw window is marked modified.
TEST_F(GroupDialogs, ModifyGroupRenamesInAPlainEdit)
{
    AddGroup(L"Admins");
    AddGroup(L"Operators");
    OpenGroups open;
    const HWND list = open.Item(IDL_LOGIN_GROUPS_LIST);
    int marked = 0;
    for (const int answer : {IDCANCEL, IDOK}) {
        SelectRow(list, 1);
        std::wstring shown;
        bool plain = false;
        auto renaming = WhenShownWith(IDE_MMI_INPUT_TEXT, "input box", [&](HWND box) {
            const HWND edit = GetDlgItem(box, IDE_MMI_INPUT_TEXT);
            shown = WideTextOf(edit);
            plain = IsShown(edit) && !IsShown(GetDlgItem(box, IDE_MMI_INPUT_PASSWORD))
                && TextOf(box) == "Modify Group"
                && TextOf(GetDlgItem(box, IDT_MMI_INPUT_PROMPT)) == "Enter Group Name";
            SetWindowTextW(edit, L"Admins");
            Press(box, answer);
        });
        Press(open.Dialog, IDB_LOGIN_GROUPS_MODIFY);
        EXPECT_TRUE(renaming.Done());
        EXPECT_EQ(shown, L"Operators");
        EXPECT_TRUE(plain);
        EXPECT_EQ(Windows.Modified(), ++marked);
        EXPECT_FALSE(Enabled(open.Item(IDB_LOGIN_GROUPS_MODIFY)));
    }
    EXPECT_STREQ(Manager.FindGroupById(1)->GetName(), L"Admins");
    EXPECT_STREQ(Manager.FindGroupById(2)->GetName(), L"Admins");
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"Admins", "Admins"}));
}

// Delete Group asks first; Yes empties the group and takes it out of the
// manager. Yes or No, the list is filled again and every draw window is
// marked modified.
TEST_F(GroupDialogs, DeleteGroupAsksThenRemovesTheGroup)
{
    AddGroup(L"Admins", {1});
    AddGroup(L"Operators", {2, 3});
    OpenGroups open;
    const HWND list = open.Item(IDL_LOGIN_GROUPS_LIST);
    const struct {
        int Answer;
        std::vector<std::string> Rows;
        int Groups;
    } cases[] = {
        {IDNO, {"Admins", "Operators"}, 3},
        {IDYES, {"Admins"}, 2},
    };
    int marked = 0;
    for (const auto& c : cases) {
        SelectRow(list, 1);
        MessageBoxRecorder boxes({c.Answer});
        Press(open.Dialog, IDB_LOGIN_GROUPS_DELETE);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text, L"Remove Group 'Operators'?");
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Delete Group");
        EXPECT_EQ(boxes.Calls()[0].Flags & (MB_TYPEMASK | MB_ICONMASK),
                  UINT(MB_YESNO | MB_ICONQUESTION));
        EXPECT_EQ(Column(list, 0), c.Rows);
        EXPECT_EQ(Manager.GetGroupCount(), c.Groups);
        EXPECT_EQ(Windows.Modified(), ++marked);
        EXPECT_FALSE(Enabled(open.Item(IDB_LOGIN_GROUPS_DELETE)));
    }
    EXPECT_EQ(Manager.FindGroupById(2), nullptr);
    EXPECT_EQ(Manager.FindGroupById(1)->GetMemberCount(), 1);
}

// View Users... shows the group's members (users 3 and 5); Add User there
// offers every other user of the bound options. A member removed there
// shows in the group list's count afterwards.
TEST_F(GroupDialogs, ViewUsersShowsTheMembersAndRefreshesTheCounts)
{
    AddGroup(L"Operators", {3, 5});
    OpenGroups open;
    const HWND list = open.Item(IDL_LOGIN_GROUPS_LIST);
    SelectRow(list, 0);

    std::vector<std::string> members;
    std::vector<std::string> offered;
    WhenShown viewing("Operators", [&](HWND box) {
        members = Column(GetDlgItem(box, IDL_GROUP_MEMBERS_LIST), 0);
        WhenShown adding("Add User To Group", [&](HWND add) {
            offered = ListEntries(GetDlgItem(add, IDL_ADD_MEMBERS_USERS));
            Press(add, IDCANCEL);
        });
        Press(box, IDB_GROUP_MEMBERS_ADD);
        EXPECT_TRUE(adding.Done());
        SelectRow(GetDlgItem(box, IDL_GROUP_MEMBERS_LIST), 0);
        MessageBoxRecorder yes({IDYES});
        Press(box, IDB_GROUP_MEMBERS_REMOVE);
        Press(box, IDOK);
    });
    Press(open.Dialog, IDB_LOGIN_GROUPS_VIEW_USERS);
    EXPECT_TRUE(viewing.Done());
    EXPECT_EQ(members, (std::vector<std::string>{"user3", "user5"}));
    EXPECT_EQ(offered, (std::vector<std::string>{"user1", "user2", "user4", "user6"}));
    EXPECT_EQ(Column(list, 1), (std::vector<std::string>{"1"}));
    EXPECT_FALSE(Enabled(open.Item(IDB_LOGIN_GROUPS_VIEW_USERS)));
}

// The members dialog names its group, lists its members sorted and removes
// one after asking; No keeps it. Remove User follows the selection and
// points at the list without one.
TEST_F(GroupDialogs, MembersDialogRemovesAMemberAfterAsking)
{
    const TLoginUserGroup& group = AddGroup(L"Night Shift", {5, 2, 4});
    OpenMembers open(group.GetId());
    const HWND list = open.Item(IDL_GROUP_MEMBERS_LIST);
    EXPECT_EQ(TextOf(open.Dialog.GetHandle()), "Night Shift");
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"user2", "user4", "user5"}));
    EXPECT_EQ(open.Dialog.GetHelpContextId(-1), 171204);
    RECT client = {};
    GetClientRect(list, &client);
    EXPECT_EQ(ListView_GetColumnWidth(list, 0), client.right);

    const HWND remove = open.Item(IDB_GROUP_MEMBERS_REMOVE);
    EXPECT_FALSE(Enabled(remove));
    {
        BalloonRecorder balloons;
        Press(open.Dialog, IDB_GROUP_MEMBERS_REMOVE);
        balloons.ExpectOnlyError(list, "Remove User", "Please Select a User to Remove");
    }
    for (const int answer : {IDNO, IDYES}) {
        SelectRow(list, 1);
        EXPECT_TRUE(Enabled(remove));
        MessageBoxRecorder boxes({answer});
        Press(open.Dialog, IDB_GROUP_MEMBERS_REMOVE);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text, L"Remove user4 from this group?");
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Remove User");
        EXPECT_EQ(boxes.Calls()[0].Flags & (MB_TYPEMASK | MB_ICONMASK),
                  UINT(MB_YESNO | MB_ICONQUESTION));
        EXPECT_FALSE(Enabled(remove));
    }
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"user2", "user5"}));
    EXPECT_FALSE(group.HasMember(Users.User(4)));
    EXPECT_EQ(group.GetMemberCount(), 2);
}

// A group id that names no group any more shows an empty list under the
// template's caption, and Add User opens nothing.
TEST_F(GroupDialogs, MembersDialogOfAGroupRemovedMeanwhile)
{
    const TLoginUserGroup& group = AddGroup(L"Night Shift", {1});
    OpenMembers open(group.GetId() + 1);
    EXPECT_EQ(TextOf(open.Dialog.GetHandle()), "Runtime Group Members");
    EXPECT_EQ(ListView_GetItemCount(open.Item(IDL_GROUP_MEMBERS_LIST)), 0);
    WhenShown adding("Add User To Group", [](HWND add) { Press(add, IDCANCEL); });
    Press(open.Dialog, IDB_GROUP_MEMBERS_ADD);
    EXPECT_FALSE(adding.Done());
    EXPECT_EQ(group.GetMemberCount(), 1);
}

// OK makes every selected user a member; Cancel adds none. Without bound
// runtime options no user is offered.
TEST_F(GroupDialogs, AddMembersMakesTheSelectedUsersMembers)
{
    for (const int answer : {IDCANCEL, IDOK}) {
        TLoginUserGroup& group = AddGroup(L"Crew", {3, 5});
        OpenGroupDialog<TAddMembersToGroupDialog> open(group);
        const HWND users = open.Item(IDL_ADD_MEMBERS_USERS);
        ASSERT_EQ(ListEntries(users),
                  (std::vector<std::string>{"user1", "user2", "user4", "user6"}));
        EXPECT_EQ(TextOf(open.Dialog.GetHandle()), "Add User To Group");
        EXPECT_EQ(open.Dialog.GetHelpContextId(-1), 0);
        SendMessageA(users, LB_SETSEL, TRUE, 1);
        SendMessageA(users, LB_SETSEL, TRUE, 3);
        Press(open.Dialog, answer);
        EXPECT_EQ(open.Dialog.GetReturnValue(), answer);
        const bool added = answer == IDOK;
        EXPECT_EQ(group.HasMember(Users.User(2)), added);
        EXPECT_EQ(group.HasMember(Users.User(6)), added);
        EXPECT_EQ(group.GetMemberCount(), added ? 4 : 2);
    }

    Manager.SetRuntimeSetup(nullptr);
    TLoginUserGroup& group = AddGroup(L"Unbound");
    OpenGroupDialog<TAddMembersToGroupDialog> open(group);
    EXPECT_TRUE(ListEntries(open.Item(IDL_ADD_MEMBERS_USERS)).empty());
}
