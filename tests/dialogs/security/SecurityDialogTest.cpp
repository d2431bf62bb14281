// The permission-list dialog: granting and denying an account of the local
// computer changes the list at once, Clear All replaces the list by a new
// one, and the configured users show in a box.

#include "dialogs/security/SecurityDialog.h"

#include "foundation/system/ApplicationName.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/text/VantikStringW.h"
#include "resources/dialogs/security/SecurityDialogIds.h"
#include "security/LoginUser.h"
#include "security/LoginUserGroup.h"
#include "security/LoginUserGroupManager.h"
#include "security/PermissionList.h"

#include "support/AccountDirectoryFake.h"
#include "support/AccountTableTesting.h"

#include "support/DialogDriving.h"
#include "support/FailingObjectSecurity.h"
#include "support/HtmlHelpRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/PermissionKinds.h"
#include "support/ScopedSingleton.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cwchar>
#include <memory>
#include <set>
#include <string>
#include <vector>

using testing_support::Click;
using testing_support::FailingObjectSecurity;
using testing_support::CurrentUserName;
using testing_support::PermissionKinds;
using testing_support::ComboSelection;
using testing_support::Narrow;
using testing_support::Press;

namespace {

// Chooses the combo box's entry at the index as the user does: the dialog
// hears of the choice made.
void SecChooseAt(HWND dialog, int id, LRESULT index)
{
    const HWND combo = GetDlgItem(dialog, id);
    SendMessageA(combo, CB_SETCURSEL, WPARAM(index), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK), LPARAM(combo));
}

// The same by the entry's text; false when it is not listed.
bool SecChoose(HWND dialog, int id, const std::string& text)
{
    const LRESULT index =
        SendDlgItemMessageA(dialog, id, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text.c_str()));
    if (index == CB_ERR)
        return false;
    SecChooseAt(dialog, id, index);
    return true;
}

struct OpenSecurity {
    OpenSecurity() : List(std::make_unique<TPermissionList>()), Dialog(nullptr, List)
    {
        EXPECT_TRUE(Dialog.Create());
        Dialog.Show(SW_SHOW);
    }
    HWND Item(int id) const { return Dialog.GetDlgItem(id); }
    bool Checked(int id) const { return IsDlgButtonChecked(Dialog.GetHandle(), id) == BST_CHECKED; }
    bool ChooseAccount(const std::string& name) const
    {
        return SecChoose(Dialog.GetHandle(), IDC_SECURITY_ACCOUNTS, name);
    }

    std::unique_ptr<TPermissionList> List;
    TSecurityDialog Dialog;
};

} // namespace

// The local computer is the source; the current user is among its
// accounts. Each click grants or denies at once, and choosing an account
// clears both choices.
TEST(SecurityDialog, GrantAndDenyChangeTheListAtOnce)
{
    OpenSecurity open;
    EXPECT_EQ(ComboSelection(open.Item(IDC_SECURITY_SOURCE)), "Local Computer");
    ASSERT_TRUE(open.ChooseAccount(CurrentUserName()));

    const struct {
        int Button;
        const char* Kinds;
    } clicks[] = {
        {IDR_SECURITY_DENY, "DG"},
        {IDR_SECURITY_DENY, "DDG"},
        {IDR_SECURITY_GRANT, "DGG"},
    };
    for (const auto& click : clicks) {
        Click(open.Item(click.Button));
        EXPECT_EQ(PermissionKinds(*open.List), click.Kinds);
        EXPECT_TRUE(open.Checked(click.Button));
    }
    ASSERT_TRUE(open.ChooseAccount(CurrentUserName()));
    EXPECT_FALSE(open.Checked(IDR_SECURITY_GRANT));
    EXPECT_FALSE(open.Checked(IDR_SECURITY_DENY));
}

// Clear All puts a new list in the caller's place, whose configured users
// name nobody; OK and Cancel only close.
TEST(SecurityDialog, ClearAllReplacesTheListByANewOne)
{
    for (const int answer : {IDOK, IDCANCEL}) {
        OpenSecurity open;
        ASSERT_TRUE(open.ChooseAccount(CurrentUserName()));
        Click(open.Item(IDR_SECURITY_DENY));
        ASSERT_EQ(PermissionKinds(*open.List), "DG");
        Press(open.Dialog, IDB_SECURITY_CLEAR_ALL);
        ASSERT_NE(open.List.get(), nullptr);
        EXPECT_EQ(PermissionKinds(*open.List), "G");

        MessageBoxRecorder boxes;
        Press(open.Dialog, IDB_SECURITY_SHOW_USERS);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Configured Users");
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text), "Granted:\nDenied:\n");

        Press(open.Dialog, answer);
        EXPECT_EQ(open.Dialog.GetReturnValue(), answer);
        EXPECT_EQ(PermissionKinds(*open.List), "G");
    }
}

// When no list can be made, Clear All leaves the caller's place empty and
// an edit of a copy ends before its dialog opens; both say so.
TEST(SecurityDialog, NoListCanBeMade)
{
    OpenSecurity open;
    MessageBoxRecorder boxes;
    const FailingObjectSecurity failing;
    EXPECT_EQ(EditPermissionsCopy(&open.Dialog, open.List.get()), nullptr);
    Press(open.Dialog, IDB_SECURITY_CLEAR_ALL);
    EXPECT_EQ(open.List, nullptr);
    ASSERT_EQ(boxes.Calls().size(), 2u);
    for (const TMessageBoxCall& box : boxes.Calls()) {
        EXPECT_EQ(Narrow(box.Text), "Could not create security object");
        EXPECT_EQ(Narrow(box.Caption), ApplicationName());
        EXPECT_EQ(box.Flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
    }
    EXPECT_EQ(boxes.Calls()[0].Owner, open.Dialog.GetHandle());
}

TEST(SecurityDialog, HelpOpensItsTopic)
{
    OpenSecurity open;
    HtmlHelpRecorder help;
    Press(open.Dialog, IDHELP);
    ASSERT_EQ(help.Calls().size(), 1u);
    EXPECT_EQ(help.Calls()[0].Data, DWORD_PTR(5502));
}

// The same dialog over a fake network account directory and a table of
// accounts on the computer "PLANT7": the account sources, the accounts of
// each, the controller lookup and the runtime users and groups.
namespace {

using testing_support::AccountDirectoryFake;
using testing_support::AccountTable;
using testing_support::ComboEntries;

using SecurityGroupGuard =
    testing_support::ScopedSingleton<TLoginUserGroupManager, GetLoginUserGroupManager,
                                     SetLoginUserGroupManager>;

struct SecRuntimeUsers : TRuntimeUserList {
    const std::vector<std::unique_ptr<TLoginUser>>& GetRuntimeUsers() const override
    {
        return Users;
    }
    TLoginUser& Add(const wchar_t* name, std::int32_t id)
    {
        Users.push_back(std::make_unique<TLoginUser>(std::make_unique<TVantikStringW>(name)));
        Users.back()->SetId(id);
        return *Users.back();
    }
    std::vector<std::unique_ptr<TLoginUser>> Users;
};

// The directory, the accounts and the recorder are in place before the
// dialog opens, as its set-up asks them.
class SecurityOverFakes : public testing::Test {
  protected:
    void Open(const TRuntimeUserList* options = nullptr)
    {
        List = std::make_unique<TPermissionList>();
        Dialog = std::make_unique<TSecurityDialog>(nullptr, List, options);
        ASSERT_TRUE(Dialog->Create());
    }
    HWND Item(int id) const { return Dialog->GetDlgItem(id); }
    void ChooseAt(int id, LRESULT index) const { SecChooseAt(Dialog->GetHandle(), id, index); }
    void Choose(int id, const std::string& text) const
    {
        EXPECT_TRUE(SecChoose(Dialog->GetHandle(), id, text)) << text;
    }
    std::vector<std::string> Accounts() const { return ComboEntries(Item(IDC_SECURITY_ACCOUNTS)); }
    std::vector<AccountDirectoryFake::TPageCall> PagesOfLevel(DWORD level) const
    {
        std::vector<AccountDirectoryFake::TPageCall> pages;
        for (const AccountDirectoryFake::TPageCall& page : Directory.Pages)
            if (page.Level == level)
                pages.push_back(page);
        return pages;
    }

    AccountDirectoryFake Directory;
    AccountTable Table;
    MessageBoxRecorder Boxes;
    std::unique_ptr<TPermissionList> List;
    std::unique_ptr<TSecurityDialog> Dialog;
};

std::vector<std::wstring> SecNumberedNames(const wchar_t* prefix, int count)
{
    std::vector<std::wstring> names;
    for (int i = 0; i < count; ++i) {
        wchar_t name[32];
        swprintf(name, 32, L"%ls%03d", prefix, i);
        names.push_back(name);
    }
    return names;
}

} // namespace

// The sources are sorted and the first is chosen: a workgroup named before
// "Local Computer" comes first. Its controller is looked up, and a domain
// without one (2453) is no error; a computer in no LAN group asks for none.
TEST_F(SecurityOverFakes, TheAlphabeticallyFirstSourceIsChosen)
{
    const struct {
        bool InGroup;
        const wchar_t* Group;
        std::vector<std::string> Sources;
        std::vector<std::wstring> ControllerAskedFor;
    } cases[] = {
        {true, L"ACME", {"ACME", "Local Computer", "Runtime Users / Groups"}, {L"ACME"}},
        {true,
         L"WORKGROUP",
         {"Local Computer", "Runtime Users / Groups", "WORKGROUP"},
         {L"WORKGROUP"}},
        {false, L"", {"Local Computer", "Runtime Users / Groups"}, {}},
    };
    for (const auto& with : cases) {
        Directory.HasGroup = with.InGroup;
        Directory.Group = with.Group;
        Directory.ControllerAskedFor.clear();
        Open();
        EXPECT_EQ(ComboEntries(Item(IDC_SECURITY_SOURCE)), with.Sources);
        EXPECT_EQ(ComboSelection(Item(IDC_SECURITY_SOURCE)), with.Sources[0]);
        EXPECT_EQ(Directory.ControllerAskedFor, with.ControllerAskedFor);
        EXPECT_TRUE(Boxes.Calls().empty());
        Dialog->Destroy();
    }
}

// Any other answer of the controller lookup is shown with the system's
// text, and the dialog goes on with the accounts of the local computer.
TEST_F(SecurityOverFakes, AFailedControllerLookupIsShown)
{
    Directory.ControllerStatus = ERROR_BAD_NETPATH;
    Directory.Users[L""] = {L"Alice"};
    Open();
    ASSERT_EQ(Boxes.Calls().size(), 1u);
    const TMessageBoxCall& box = Boxes.Calls()[0];
    EXPECT_EQ(Narrow(box.Caption), "Unable to find domain controller");
    EXPECT_EQ(Narrow(box.Text), SystemMessageText(ERROR_BAD_NETPATH));
    EXPECT_FALSE(Narrow(box.Text).empty());
    EXPECT_EQ(box.Flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
    EXPECT_EQ(box.Owner, Dialog->GetHandle());
    Choose(IDC_SECURITY_SOURCE, "WORKGROUP");
    EXPECT_EQ(Accounts(), std::vector<std::string>{"Alice"});
}

// With a controller, the domain's users come from it 100 at a time, each
// call going on at the last entry's next index while more data follow, and
// its global groups join them; the local computer lists its own users,
// its local groups and the global groups it answers.
TEST_F(SecurityOverFakes, EachSourceListsItsAccounts)
{
    Directory.Group = L"ACME";
    Directory.ControllerStatus = NERR_Success;
    Directory.Controller = L"\\\\DC1";
    Directory.Users[L"\\\\DC1"] = SecNumberedNames(L"u", 250);
    Directory.GlobalGroups[L"\\\\DC1"] = {L"Domain Admins"};
    Directory.Users[L"PLANT7"] = {L"Alice", L"Carl"};
    Directory.GlobalGroups[L"PLANT7"] = {L"Plant Staff"};
    Directory.LocalGroupNames = {L"Guests", L"Administrators"};
    Open();

    EXPECT_EQ(Accounts().size(), 251u);
    EXPECT_EQ(Accounts().front(), "Domain Admins");
    EXPECT_EQ(ComboSelection(Item(IDC_SECURITY_ACCOUNTS)), "Domain Admins");
    const std::vector<AccountDirectoryFake::TPageCall> users = PagesOfLevel(1);
    ASSERT_EQ(users.size(), 3u);
    for (std::size_t i = 0; i < users.size(); ++i) {
        EXPECT_EQ(users[i].Server, L"\\\\DC1");
        EXPECT_EQ(users[i].Index, DWORD(100 * i));
        EXPECT_EQ(users[i].Wanted, 100u);
    }

    Choose(IDC_SECURITY_SOURCE, "Local Computer");
    EXPECT_EQ(
        Accounts(),
        (std::vector<std::string>{"Administrators", "Alice", "Carl", "Guests", "Plant Staff"}));
    EXPECT_EQ(PagesOfLevel(1).back().Server, L"PLANT7");
}

// Without a controller the domain entry lists the local computer's users
// and no global groups are asked for; an enumeration that fails ends its
// accounts silently; an empty list offers nothing to grant.
TEST_F(SecurityOverFakes, AccountsWithoutAControllerOrAfterAFailure)
{
    Directory.Users[L""] = SecNumberedNames(L"u", 250);
    Directory.FailAfter = 100;
    Open();
    Choose(IDC_SECURITY_SOURCE, "WORKGROUP");
    EXPECT_EQ(Accounts().size(), 100u);
    EXPECT_TRUE(PagesOfLevel(3).empty());
    Choose(IDC_SECURITY_SOURCE, "Local Computer");
    EXPECT_TRUE(Accounts().empty());
    EXPECT_TRUE(PagesOfLevel(3).empty());

    Click(Item(IDR_SECURITY_GRANT));
    Click(Item(IDR_SECURITY_DENY));
    EXPECT_EQ(PermissionKinds(*List), "G");
    EXPECT_TRUE(Boxes.Calls().empty());
}

// A Windows account of the domain entry sets the list's domain, one of the
// local computer clears it; an account that cannot be resolved is refused
// with a message naming it.
TEST_F(SecurityOverFakes, AWindowsAccountIsAddedInItsSourcesDomain)
{
    Directory.Group = L"PLANTNET";
    Directory.Users[L""] = {L"Operators", L"Zed"};
    Directory.Users[L"PLANT7"] = {L"Alice"};
    Open();
    Choose(IDC_SECURITY_SOURCE, "PLANTNET");
    Choose(IDC_SECURITY_ACCOUNTS, "Operators");
    Click(Item(IDR_SECURITY_GRANT));
    EXPECT_EQ(PermissionKinds(*List), "GG");
    ASSERT_NE(List->GetDomain(), nullptr);
    EXPECT_EQ(std::wstring(List->GetDomain()->GetText()), L"PLANTNET");
    EXPECT_EQ(Table.AskedNames().back(), L"PLANTNET\\Operators");

    Choose(IDC_SECURITY_ACCOUNTS, "Zed");
    Click(Item(IDR_SECURITY_DENY));
    ASSERT_EQ(Boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(Boxes.Calls()[0].Text), "Deny Access failed for Zed");
    EXPECT_EQ(Narrow(Boxes.Calls()[0].Caption), ApplicationName());
    EXPECT_EQ(PermissionKinds(*List), "GG");

    Choose(IDC_SECURITY_SOURCE, "Local Computer");
    Choose(IDC_SECURITY_ACCOUNTS, "Alice");
    Click(Item(IDR_SECURITY_DENY));
    EXPECT_EQ(PermissionKinds(*List), "DGG");
    EXPECT_EQ(List->GetDomain()->Length(), 0);
    EXPECT_EQ(Table.AskedNames().back(), L"PLANT7\\Alice");
}

// While the dialog is open each account is asked for once, however often it
// is granted, denied or shown; the next dialog asks again.
TEST_F(SecurityOverFakes, ADialogAsksForEachAccountOnce)
{
    Directory.Users[L"PLANT7"] = {L"Alice"};
    for (std::size_t dialog = 1; dialog <= 2; ++dialog) {
        SCOPED_TRACE(dialog);
        Open();
        Choose(IDC_SECURITY_SOURCE, "Local Computer");
        Choose(IDC_SECURITY_ACCOUNTS, "Alice");
        Click(Item(IDR_SECURITY_GRANT));
        Click(Item(IDR_SECURITY_DENY));
        Click(Item(IDR_SECURITY_GRANT));
        for (int shown = 0; shown < 2; ++shown)
            Press(*Dialog, IDB_SECURITY_SHOW_USERS);
        EXPECT_EQ(PermissionKinds(*List), "GG");
        EXPECT_EQ(Table.AskedNames(), std::vector<std::wstring>(dialog, L"PLANT7\\Alice"));
        EXPECT_EQ(Table.AskedSids(),
                  std::vector<std::vector<BYTE>>(dialog, testing_support::AliceSid));
        Dialog->Destroy();
    }
}

// The runtime users of the options given (else the open project's) and
// the groups but the reserved one, sorted together. A user and a group of
// one name are each granted as chosen; a granted user stays denied too.
TEST_F(SecurityOverFakes, RuntimeAccountsAreGrantedByTheirKind)
{
    TLoginUserGroupManager manager;
    const SecurityGroupGuard installed(manager);
    auto reserved = std::make_unique<TLoginUserGroup>(TLoginUserGroup::ReservedId);
    reserved->SetName(L"Reserved");
    ASSERT_TRUE(manager.AddGroup(reserved.release()));
    for (const wchar_t* name : {L"Shift", L"Admins"}) {
        auto group = std::make_unique<TLoginUserGroup>(TLoginUserGroup::NewId);
        group->SetName(name);
        ASSERT_TRUE(manager.AddGroup(group.release()));
    }
    const std::int32_t shiftGroup = manager.FindGroupByName(TVantikStringW(L"Shift"))->GetId();
    SecRuntimeUsers given;
    given.Add(L"Pump", 1);
    given.Add(L"Shift", 2);
    Open(&given);
    Choose(IDC_SECURITY_SOURCE, "Runtime Users / Groups");
    EXPECT_EQ(Accounts(), (std::vector<std::string>{"Admins", "Pump", "Shift", "Shift"}));

    const LRESULT first =
        SendMessageA(Item(IDC_SECURITY_ACCOUNTS), CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM("Shift"));
    ChooseAt(IDC_SECURITY_ACCOUNTS, first);
    Click(Item(IDR_SECURITY_GRANT));
    EXPECT_EQ(List->GetGrantedUsers().size() + List->GetGrantedGroups().size(), 1u);
    ChooseAt(IDC_SECURITY_ACCOUNTS, first + 1);
    Click(Item(IDR_SECURITY_GRANT));
    EXPECT_EQ(List->GetGrantedUsers(), std::set<std::uint32_t>{2});
    EXPECT_EQ(List->GetGrantedGroups(), std::set<std::int32_t>{shiftGroup});

    Choose(IDC_SECURITY_ACCOUNTS, "Pump");
    Click(Item(IDR_SECURITY_DENY));
    Click(Item(IDR_SECURITY_GRANT));
    EXPECT_EQ(List->GetDeniedUsers(), std::set<std::uint32_t>{1});
    EXPECT_EQ(List->GetGrantedUsers(), (std::set<std::uint32_t>{1, 2}));
    Dialog->Destroy();

    static SecRuntimeUsers project;
    project.Users.clear();
    project.Add(L"Night", 7);
    SetProjectRuntimeUsersSource([]() -> const TRuntimeUserList* { return &project; });
    Open();
    Choose(IDC_SECURITY_SOURCE, "Runtime Users / Groups");
    SetProjectRuntimeUsersSource(nullptr);
    EXPECT_EQ(Accounts(), (std::vector<std::string>{"Admins", "Night", "Shift"}));
}
