// The permission-list dialog: granting and denying an account of the local
// computer changes the list at once, Clear All replaces the list by a new
// one, and the configured users show in a box.

#include "dialogs/security/SecurityDialog.h"

#include "foundation/system/ApplicationName.h"
#include "resources/dialogs/security/SecurityDialogIds.h"
#include "security/PermissionList.h"

#include "support/DialogDriving.h"
#include "support/FailingObjectSecurity.h"
#include "support/HtmlHelpRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/PermissionKinds.h"
#include "support/NarrowText.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

using testing_support::Click;
using testing_support::FailingObjectSecurity;
using testing_support::CurrentUserName;
using testing_support::PermissionKinds;
using testing_support::ComboSelection;
using testing_support::Narrow;
using testing_support::Press;

namespace {

struct OpenSecurity {
    OpenSecurity() : List(std::make_unique<TPermissionList>()), Dialog(nullptr, List)
    {
        EXPECT_TRUE(Dialog.Create());
        Dialog.Show(SW_SHOW);
    }
    HWND Item(int id) const { return Dialog.GetDlgItem(id); }
    bool Checked(int id) const { return IsDlgButtonChecked(Dialog.GetHandle(), id) == BST_CHECKED; }
    // Chooses the account as the user does; false when it is not listed.
    bool ChooseAccount(const std::string& name) const
    {
        const HWND accounts = Item(IDC_SECURITY_ACCOUNTS);
        const LRESULT index =
            SendMessageA(accounts, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(name.c_str()));
        if (index == CB_ERR)
            return false;
        SendMessageA(accounts, CB_SETCURSEL, WPARAM(index), 0);
        SendMessageA(Dialog.GetHandle(), WM_COMMAND,
                     MAKEWPARAM(IDC_SECURITY_ACCOUNTS, CBN_SELENDOK), LPARAM(accounts));
        return true;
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
