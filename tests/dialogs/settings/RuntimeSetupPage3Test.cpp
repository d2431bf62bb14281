// The runtime setup sheet's Security page over a project in a folder of its
// own with two users and two groups: the options and the INI header
// applied, the users taken from the runtime's file of changed users (and
// such a file refused whole), the groups added in a cancelled "Groups..."
// removed by identity, the global permissions, the password and the log
// file settings.

#include "dialogs/settings/RunTimeSetupSheet.h"

#include "dialogs/settings/RuntimeSetupPage3.h"
#include "foundation/streams/FileHeader.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/text/VantikStringW.h"
#include "logs/FileAccess.h"
#include "project/ConProject.h"
#include "project/LoginUserFiles.h"
#include "project/RunTimeSetup.h"
#include "resources/dialogs/security/PasswordDialogIds.h"
#include "resources/dialogs/security/SecurityDialogIds.h"
#include "resources/dialogs/settings/RunTimeSetupSheetIds.h"
#include "resources/dialogs/trends/FileAccessDialogIds.h"
#include "security/LoginUser.h"
#include "security/LoginUserGroup.h"
#include "security/LoginUserGroupManager.h"
#include "security/PermissionList.h"
#include "ui/PasswordScramble.h"

#include "support/DialogDriving.h"
#include "support/LoginUserTesting.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/StreamBytes.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// The project "Line.UUI" in a folder of its own; Ann 1 and Bob 2 are its
// runtime users, the groups Ops (Ann) and Admins (Bob); the sheet edits a
// copy of its options.
class RuntimeSecurityPage : public testing::Test {
  protected:
    RuntimeSecurityPage()
    {
        CurrentFileVersion->Assign(CurrentFormatVersion, 0);
        Project.ProjectFile->SetPath(Folder.In("Line.UUI").c_str());
        for (const auto& [name, id] : {std::pair{L"Ann", 1}, {L"Bob", 2}})
            Project.RunTimeSetup->AllowedUsers.push_back(MakeLoginUser(name, id));
        while (Manager().GetUserIdCounter() < 2)
            Manager().NextUserId();
        AddLoginGroup(L"Ops", {1});
        AddLoginGroup(L"Admins", {2});
        Copy.reset(Project.RunTimeSetup->Clone());
        SheetOnCopy =
            std::make_unique<TRunTimeSetupSheet>(nullptr, Copy.get(), Project.Drawings.get());
    }

    static TLoginUserGroupManager& Manager() { return *GetLoginUserGroupManager(); }

    // The sheet open on the Security page.
    HWND Open()
    {
        EXPECT_TRUE(SheetOnCopy->Create());
        const auto& pages = SheetOnCopy->GetPages();
        for (std::size_t tab = 0; tab < pages.size(); ++tab)
            if (dynamic_cast<TRuntimeSetupPage3*>(pages[tab]) != nullptr) {
                SheetOnCopy->SelectPage(int(tab));
                return pages[tab]->GetHandle();
            }
        return nullptr;
    }
    // The page's button pressed while the dialog with the caption is
    // answered by the action.
    void PressWith(HWND page, int button, const char* caption, WhenShown::Action action)
    {
        WhenShown driver(caption, std::move(action));
        Press(page, button);
        EXPECT_TRUE(driver.Done()) << caption;
    }
    bool Ok()
    {
        Press(*SheetOnCopy, IDOK);
        return !SheetOnCopy->IsWindow() && SheetOnCopy->GetReturnValue() == IDOK;
    }
    std::string ModifiedFile() const { return Folder.In("Line.UUI.mdklin"); }
    std::string IniFile() const { return Folder.In("Line.INI"); }

    TempFolder Folder{"rtsecurity"};
    TConProject Project;
    std::unique_ptr<TRunTimeSetup> Copy;
    std::unique_ptr<TRunTimeSetupSheet> SheetOnCopy;
};

} // namespace

// The options shown and applied: "Start Hidden" unchecks and disables
// "Prevent disabling"; applying always counts the users and sets the
// hidden security-dialog option; the missing INI file is made with its
// title and the header, 80 characters kept whole.
TEST_F(RuntimeSecurityPage, AppliesTheOptionsAndTheHeader)
{
    Copy->PreventEventLogDisabling = 1;
    Copy->EnableOperatorLog = 1;
    const HWND page = Open();
    EXPECT_TRUE(IsDlgButtonChecked(page, IDX_RTS_START_ENABLED));
    EXPECT_TRUE(IsDlgButtonChecked(page, IDX_RTS_PREVENT_DISABLING));
    EXPECT_TRUE(IsDlgButtonChecked(page, IDX_RTS_NO_SECURITY_DIALOG));
    EXPECT_FALSE(IsShown(GetDlgItem(page, IDX_RTS_INITIAL_LOGIN)));
    EXPECT_EQ(TextOf(GetDlgItem(page, IDE_RTS_HEADER)), "Runtime Operator Log File");
    EXPECT_EQ(TextOf(GetDlgItem(page, IDE_RTS_LOG_FILE)), Folder.In("Line.LOG"));

    Click(GetDlgItem(page, IDX_RTS_START_HIDDEN));
    EXPECT_FALSE(IsDlgButtonChecked(page, IDX_RTS_PREVENT_DISABLING));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDX_RTS_PREVENT_DISABLING)));
    const std::string header(80, 'H');
    SetWindowTextA(GetDlgItem(page, IDE_RTS_HEADER), (header + "cut").c_str());
    ASSERT_TRUE(Ok());

    EXPECT_EQ(Copy->StartEventLogEnabled, 0);
    EXPECT_EQ(Copy->StartEventLogHidden, 1);
    EXPECT_EQ(Copy->PreventEventLogDisabling, 0);
    EXPECT_EQ(Copy->DisableSecurityDialog, 1);
    EXPECT_EQ(Copy->AllowedUserCount, 2);
    wchar_t text[128] = {};
    const std::string iniPath = IniFile();
    const std::wstring ini(iniPath.begin(), iniPath.end());
    GetPrivateProfileStringW(L"INIT-RT", L"Header", L"", text, 128, ini.c_str());
    EXPECT_EQ(Narrow(text), header);
    GetPrivateProfileStringW(L"About This File:", L"Title", L"", text, 128, ini.c_str());
    EXPECT_EQ(Narrow(text), "Vantik Daskel Project Initialization File");
    EXPECT_EQ(ReadWholeFile(IniFile()).substr(0, 2), "\xFF\xFE");
}

// An INI file that cannot be written is told with the system's reason; the
// page still accepts.
TEST_F(RuntimeSecurityPage, HeaderWriteFailureIsTold)
{
    Folder.AddFolder("Line.INI");
    Open();
    MessageBoxRecorder boxes;
    EXPECT_TRUE(Ok());
    ASSERT_EQ(boxes.Calls().size(), 1u);
    const std::string text = Narrow(boxes.Calls()[0].Text);
    EXPECT_EQ(text.rfind("Unable to write to " + IniFile() + ".\n\n", 0), 0u) << text;
    EXPECT_GT(text.size(), IniFile().size() + 22);
}

// Checking "Prevent user exit" warns; unchecking does not.
TEST_F(RuntimeSecurityPage, PreventUserExitWarnsWhenChecked)
{
    const HWND page = Open();
    MessageBoxRecorder boxes;
    Click(GetDlgItem(page, IDX_RTS_PREVENT_EXIT));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Prevent User Exit");
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text).rfind("Selecting this option will result", 0), 0u);
    Click(GetDlgItem(page, IDX_RTS_PREVENT_EXIT));
    EXPECT_EQ(boxes.Calls().size(), 1u);
}

// Without the runtime's file, "Users..." shows the copy's users; OK makes
// them the reserved group's only members. With the file, its users are
// shown under the notice and OK installs them; the file stays for the
// sheet's caller to delete.
TEST_F(RuntimeSecurityPage, UsersFromTheOptionsOrTheRuntimesFile)
{
    const HWND page = Open();
    PressWith(page, IDB_RTS_USERS, "Runtime Users", [](HWND users) { Press(users, IDOK); });
    EXPECT_EQ(ListedLoginUsers(Copy->AllowedUsers), "Ann 1, Bob 2");
    const TLoginUserGroup* reserved = Manager().FindGroupById(0);
    ASSERT_NE(reserved, nullptr);
    EXPECT_EQ(reserved->GetMembers(), (std::set<std::int32_t>{1, 2}));
    EXPECT_FALSE(SheetOnCopy->TookRuntimeModifiedUsers());

    TLoginUserList changed;
    changed.push_back(MakeLoginUser(L"Cid", 3));
    ASSERT_TRUE(WriteUserFile(ModifiedFile().c_str(), changed));
    MessageBoxRecorder boxes;
    PressWith(page, IDB_RTS_USERS, "Runtime Users", [](HWND users) { Press(users, IDOK); });
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "User Data Modified");
    EXPECT_EQ(ListedLoginUsers(Copy->AllowedUsers), "Cid 3");
    EXPECT_EQ(Manager().FindGroupById(0)->GetMembers(), (std::set<std::int32_t>{3}));
    EXPECT_TRUE(SheetOnCopy->TookRuntimeModifiedUsers());
    EXPECT_FALSE(ReadWholeFile(ModifiedFile()).empty());
}

// A file of changed users that cannot be taken whole counts as absent: it
// is named in a message, the copy's users are shown, and it is kept.
TEST_F(RuntimeSecurityPage, RefusedFileOfChangedUsersCountsAsAbsent)
{
    TLoginUserList changed;
    changed.push_back(MakeLoginUser(L"Cid", 3));
    ASSERT_TRUE(WriteUserFile(ModifiedFile().c_str(), changed));
    const std::string whole = ReadWholeFile(ModifiedFile());
    const auto text = [](const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); };
    const struct {
        const char* What;
        std::string Content;
    } cases[] = {
        {"empty", ""},
        {"header only", text(Concat({Prefix, FileHeaderBytes("MMI File", fkProject, "A8.10a")}))},
        {"older than user lists",
         text(Concat({Prefix, FileHeaderBytes("MMI File", fkProject, "A8.0a"), Word32(3)}))},
        {"count 2^31",
         text(Concat(
             {Prefix, FileHeaderBytes("MMI File", fkProject, "A8.10a"), Word32(0x80000000u)}))},
        {"cut in a user", whole.substr(0, whole.size() - 6)},
        {"foreign header",
         text(Concat({Prefix, FileHeaderBytes("XYZ File", fkProject, "A8.10a"), Word32(0)}))},
    };
    const HWND page = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        WriteWholeFile(ModifiedFile(), c.Content);
        MessageBoxRecorder boxes;
        PressWith(page, IDB_RTS_USERS, "Runtime Users", [](HWND users) { Press(users, IDOK); });
        ASSERT_FALSE(boxes.Calls().empty());
        EXPECT_NE(Narrow(boxes.Calls().back().Text).find(ModifiedFile()), std::string::npos);
        EXPECT_EQ(ListedLoginUsers(Copy->AllowedUsers), "Ann 1, Bob 2");
        EXPECT_FALSE(SheetOnCopy->TookRuntimeModifiedUsers());
        EXPECT_EQ(ReadWholeFile(ModifiedFile()), c.Content);
    }
}

// Cancel in "Groups..." removes exactly the groups added in the dialog: a
// deletion, a rename and a later addition stay as the dialog left them but
// for the added group.
TEST_F(RuntimeSecurityPage, GroupsCancelRemovesOnlyTheAddedGroups)
{
    const HWND page = Open();
    PressWith(page, IDB_RTS_GROUPS, "Runtime User Groups", [](HWND groups) {
        Manager().RemoveGroupById(Manager().FindGroupByName(TVantikStringW(L"Admins"))->GetId());
        Manager().FindGroupByName(TVantikStringW(L"Ops"))->SetName(L"Operators");
        AddLoginGroup(L"Added", {1});
        Press(groups, IDCANCEL);
    });
    EXPECT_EQ(ListedLoginGroups(), "Operators 1");

    PressWith(page, IDB_RTS_GROUPS, "Runtime User Groups", [](HWND groups) {
        AddLoginGroup(L"Kept", {2});
        Press(groups, IDOK);
    });
    EXPECT_EQ(ListedLoginGroups(), "Operators 1 | Kept 2");
}

// OK in "User / Group Permissions..." with nothing granted but Everyone
// removes the global list; a granted user keeps one.
TEST_F(RuntimeSecurityPage, EveryoneAloneRemovesTheGlobalPermissions)
{
    std::unique_ptr<TPermissionList> granted = NewPermissionList();
    ASSERT_TRUE(granted);
    granted->AddRuntimeUser(Copy->AllowedUsers[0].get(), 1);
    ASSERT_TRUE(Copy->SetPermissions(granted.get()));
    const HWND page = Open();
    PressWith(page, IDB_RTS_PERMISSIONS, "Define Security Permissions",
              [](HWND security) { Press(security, IDOK); });
    ASSERT_NE(Copy->GetPermissions(), nullptr);
    EXPECT_EQ(*Copy->GetPermissions() == *granted, 1);

    PressWith(page, IDB_RTS_PERMISSIONS, "Define Security Permissions", [](HWND security) {
        Press(security, IDB_SECURITY_CLEAR_ALL);
        Press(security, IDOK);
    });
    EXPECT_EQ(Copy->GetPermissions(), nullptr);
}

// "Log To..." edits the project's operator log at once on OK (a NUL
// delimiter becoming a blank, the settings marked as the operator log's);
// Cancel leaves it.
TEST_F(RuntimeSecurityPage, LogToEditsTheProjectsLog)
{
    Project.RuntimeLog->SetDelimiter('\0');
    const HWND page = Open();
    const auto answer = [](const char* lines, int button) {
        return [lines, button](HWND dialog) {
            SetWindowTextA(GetDlgItem(dialog, IDE_FILE_LINES_BUFFERED), lines);
            Press(dialog, button);
        };
    };
    PressWith(page, IDB_RTS_LOG_TO, "Runtime Logging File Setup", answer("50", IDOK));
    EXPECT_EQ(Project.RuntimeLog->linesBuffered, 50);
    EXPECT_EQ(Project.RuntimeLog->GetDelimiter(), ' ');
    EXPECT_EQ(Project.RuntimeLog->runtimeOperatorLog, 1);
    PressWith(page, IDB_RTS_LOG_TO, "Runtime Logging File Setup", answer("7", IDCANCEL));
    EXPECT_EQ(Project.RuntimeLog->linesBuffered, 50);
}

// The add/modify password is stored scrambled; Cancel keeps it.
TEST_F(RuntimeSecurityPage, PasswordIsStoredScrambled)
{
    const HWND page = Open();
    const auto answer = [](const wchar_t* entry, int button) {
        return [entry, button](HWND dialog) {
            SetWindowTextW(GetDlgItem(dialog, IDE_PASSWORD), entry);
            SetWindowTextW(GetDlgItem(dialog, IDE_PASSWORD_CONFIRM), entry);
            Press(dialog, button);
        };
    };
    PressWith(page, IDB_RTS_PASSWORD, "Enter Password", answer(L"Line3", IDOK));
    PressWith(page, IDB_RTS_PASSWORD, "Enter Password", answer(L"Other", IDCANCEL));
    ASSERT_TRUE(Copy->AddModifyUserPassword);
    EXPECT_NE(Narrow(Copy->AddModifyUserPassword->GetText()), "Line3");
    TVantikStringW clear(16);
    UnscramblePasswordW(Copy->AddModifyUserPassword->GetText(), clear);
    EXPECT_EQ(Narrow(clear.GetText()), "Line3");
}
