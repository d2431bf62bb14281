// The Windows credentials prompt: the domain it opens with, by what the
// account directory answers; the caption of the running permission check;
// and what it hands back, with whether the user is a runtime user the
// global list grants.

#include "dialogs/security/CredentialsDialog.h"

#include "foundation/system/SystemMessage.h"
#include "foundation/text/VantikStringW.h"
#include "resources/dialogs/security/CredentialsDialogIds.h"
#include "security/CredentialsCaption.h"
#include "security/GlobalPermissions.h"
#include "security/LoginUser.h"
#include "security/LoginUserGroup.h"
#include "security/LoginUserGroupManager.h"
#include "security/PermissionList.h"

#include "support/AccountDirectoryFake.h"
#include "support/DialogDriving.h"
#include "support/HtmlHelpRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/ScopedSingleton.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <lm.h>

#include <cstdint>
#include <cwchar>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using testing_support::AccountDirectoryFake;
using testing_support::IsShown;
using testing_support::Narrow;
using testing_support::Press;
using testing_support::TextOf;
using testing_support::WideTextOf;

namespace {

using CredentialsGroupGuard =
    testing_support::ScopedSingleton<TLoginUserGroupManager, GetLoginUserGroupManager,
                                     SetLoginUserGroupManager>;

// More users than one call answers: the controller says there are more.
std::vector<std::wstring> CredManyNames() { return std::vector<std::wstring>(150, L"Bob"); }

class CredentialsPrompt : public testing::Test {
  protected:
    void Open()
    {
        Dialog = std::make_unique<TCredentialsDialog>(nullptr, Buffer);
        ASSERT_TRUE(Dialog->Create());
    }
    HWND Item(int id) const { return Dialog->GetDlgItem(id); }
    std::vector<std::wstring> ServersAsked() const
    {
        std::vector<std::wstring> servers;
        for (const AccountDirectoryFake::TPageCall& page : Directory.Pages) {
            EXPECT_EQ(page.Level, 1u);
            EXPECT_EQ(page.Index, 0u);
            EXPECT_EQ(page.Wanted, 100u);
            servers.push_back(page.Server);
        }
        return servers;
    }

    AccountDirectoryFake Directory;
    MessageBoxRecorder Boxes;
    TCredentialsBuffer Buffer = {L"", L"old secret", L"OLD", 0};
    std::unique_ptr<TCredentialsDialog> Dialog;
};

} // namespace

// On a workstation in a workgroup the local users are the source: no box,
// an empty domain. The notice gives way to the user-name field, the
// password starts empty, the prompt is topmost under the check's caption.
TEST_F(CredentialsPrompt, AWorkgroupOpensWithAnEmptyDomain)
{
    Directory.Users[L""] = {L"Alice"};
    SetCredentialsCaption("Global Permission Verification");
    Open();
    SetCredentialsCaption(nullptr);
    EXPECT_TRUE(Boxes.Calls().empty());
    EXPECT_EQ(Directory.ControllerAskedFor, std::vector<std::wstring>{L"WORKGROUP"});
    EXPECT_EQ(ServersAsked(), std::vector<std::wstring>{L""});
    EXPECT_EQ(WideTextOf(Item(IDE_CREDENTIALS_DOMAIN)), L"");
    EXPECT_EQ(WideTextOf(Item(IDE_CREDENTIALS_PASSWORD)), L"");
    EXPECT_FALSE(IsShown(Item(IDT_CREDENTIALS_SEARCHING)));
    EXPECT_TRUE(IsShown(Item(IDE_CREDENTIALS_USER)));
    EXPECT_NE(GetWindowLongA(Dialog->GetHandle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_EQ(TextOf(Dialog->GetHandle()), "Global Permission Verification");

    HtmlHelpRecorder help;
    Press(*Dialog, IDHELP);
    ASSERT_EQ(help.Calls().size(), 1u);
    EXPECT_EQ(help.Calls()[0].Data, DWORD_PTR(501));
    Dialog->Destroy();

    Open();
    EXPECT_EQ(TextOf(Dialog->GetHandle()), "Enter Credentials");
}

// The domain stays when its controller answers for the users; the local
// computer is asked when there is none or it does not answer, and its
// answer empties the domain. A failed controller lookup is shown and asks
// no users.
TEST_F(CredentialsPrompt, TheDomainStaysWhileItsControllerAnswers)
{
    const struct {
        const char* Name;
        bool InGroup;
        DWORD ControllerStatus;
        bool ControllerAnswers;
        bool LocalAnswers;
        std::vector<std::wstring> ServersAsked;
        const wchar_t* Domain;
    } cases[] = {
        {"the controller answers", true, NERR_Success, true, true, {L"\\\\DC1"}, L"ACME"},
        {"the local computer answers", true, NERR_Success, false, true, {L"\\\\DC1", L""}, L""},
        {"neither answers", true, NERR_Success, false, false, {L"\\\\DC1", L""}, L"ACME"},
        {"the lookup fails", true, ERROR_BAD_NETPATH, true, true, {}, L"ACME"},
        {"no LAN group", false, NERR_Success, true, false, {L""}, L"OLD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Directory.HasGroup = c.InGroup;
        Directory.Group = L"ACME";
        Directory.ControllerStatus = c.ControllerStatus;
        Directory.Controller = L"\\\\DC1";
        Directory.Users.clear();
        if (c.ControllerAnswers)
            Directory.Users[L"\\\\DC1"] = CredManyNames();
        if (c.LocalAnswers)
            Directory.Users[L""] = {L"Alice"};
        Directory.Pages.clear();
        MessageBoxRecorder boxes;
        Open();
        EXPECT_EQ(ServersAsked(), c.ServersAsked);
        EXPECT_EQ(WideTextOf(Item(IDE_CREDENTIALS_DOMAIN)), c.Domain);
        if (c.ControllerStatus == NERR_Success) {
            EXPECT_TRUE(boxes.Calls().empty());
        } else {
            ASSERT_EQ(boxes.Calls().size(), 1u);
            EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Unable to find domain controller");
            EXPECT_EQ(Narrow(boxes.Calls()[0].Text), SystemMessageText(ERROR_BAD_NETPATH));
            EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
        }
        Dialog->Destroy();
    }
}

namespace {

// The project's runtime users, "Night" (7) a member of the group "Night
// Shift" that the global list grants, "Day" (8) granted nowhere.
struct CredProjectUsers : TRuntimeUserList {
    const std::vector<std::unique_ptr<TLoginUser>>& GetRuntimeUsers() const override
    {
        return Users;
    }
    std::vector<std::unique_ptr<TLoginUser>> Users;
};

CredProjectUsers CredUsers;
TPermissionList* CredGlobal = nullptr;

} // namespace

// OK hands back the user name, password and domain typed, each cut to 79
// characters, and marks a runtime user the global list grants through a
// group, by the exact name.
TEST_F(CredentialsPrompt, OkHandsBackTheTextsAndTheRuntimeUserFlag)
{
    CredUsers.Users.clear();
    for (const auto& [name, id] : {std::pair{L"Night", 7}, std::pair{L"Day", 8}}) {
        CredUsers.Users.push_back(
            std::make_unique<TLoginUser>(std::make_unique<TVantikStringW>(name)));
        CredUsers.Users.back()->SetId(id);
    }
    TLoginUserGroupManager manager;
    const CredentialsGroupGuard installed(manager);
    auto group = std::make_unique<TLoginUserGroup>(TLoginUserGroup::NewId);
    group->SetName(L"Night Shift");
    group->AddMember(CredUsers.Users[0].get());
    TLoginUserGroup* shift = group.get();
    ASSERT_TRUE(manager.AddGroup(group.release()));
    TPermissionList global;
    global.AddRuntimeGroup(shift, 1);
    CredGlobal = &global;
    SetProjectRuntimeUsersSource([]() -> const TRuntimeUserList* { return &CredUsers; });
    SetGlobalPermissionsSource([]() -> const TPermissionList* { return CredGlobal; });

    const struct {
        std::wstring User;
        std::wstring Expected;
        std::uint8_t Flag;
    } cases[] = {
        {L"Night", L"Night", 1},
        {L"night", L"night", 0},
        {L"Day", L"Day", 0},
        {std::wstring(100, L'u'), std::wstring(79, L'u'), 0},
    };
    for (const auto& c : cases) {
        Open();
        SetWindowTextW(Item(IDE_CREDENTIALS_USER), c.User.c_str());
        SetWindowTextW(Item(IDE_CREDENTIALS_PASSWORD), std::wstring(90, L'p').c_str());
        SetWindowTextW(Item(IDE_CREDENTIALS_DOMAIN), L"PLANTNET");
        Press(*Dialog, IDOK);
        EXPECT_EQ(Dialog->GetReturnValue(), IDOK);
        EXPECT_EQ(std::wstring(Buffer.UserName), c.Expected);
        EXPECT_EQ(std::wstring(Buffer.Password), std::wstring(79, L'p'));
        EXPECT_EQ(std::wstring(Buffer.Domain), L"PLANTNET");
        EXPECT_EQ(Buffer.RuntimeUser, c.Flag) << Narrow(c.User);
    }
    SetGlobalPermissionsSource(nullptr);
    SetProjectRuntimeUsersSource(nullptr);
    CredGlobal = nullptr;

    // Without a global list nobody is a granted runtime user; Cancel hands
    // nothing back.
    Open();
    SetWindowTextW(Item(IDE_CREDENTIALS_USER), L"Night");
    Press(*Dialog, IDOK);
    EXPECT_EQ(Buffer.RuntimeUser, 0);
    Open();
    SetWindowTextW(Item(IDE_CREDENTIALS_USER), L"Other");
    Press(*Dialog, IDCANCEL);
    EXPECT_EQ(std::wstring(Buffer.UserName), L"Night");
}
