// The runtime users dialog over a project with three users, two groups and
// the users' runtime files: the external file and its copy read as it
// opens, Add, Modify, Delete and Copy on the working list only, Cancel
// leaving the caller's users, the groups and the files as they were, OK
// applying it all, Load refusing old and cut files, and every failed write
// of OK and Save... told with the old file kept.

#include "dialogs/security/GetLoginUsersDlg.h"

#include "dynattr/DrawWindowSet.h"
#include "foundation/streams/FileHeader.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/File.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "project/ConProject.h"
#include "project/RunTimeSetup.h"
#include "resources/dialogs/security/AddLoginUserDialogIds.h"
#include "resources/dialogs/security/GetLoginUsersDlgIds.h"
#include "security/LoginUser.h"
#include "security/LoginUserGroup.h"
#include "security/LoginUserGroupManager.h"
#include "ui/FileDialogs.h"

#include "support/BalloonRecorder.h"
#include "support/CountingDrawWindows.h"
#include "support/DialogDriving.h"
#include "support/FailingFileOperations.h"
#include "support/FileNameDialogAnswer.h"
#include "support/ListViewText.h"
#include "support/LoginUserTesting.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/PathRefusal.h"
#include "support/ScopedSingleton.h"
#include "support/StreamBytes.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace testing_support;

namespace {

// The configurator's project in a folder of its own with Ann 1, Bob 2 and Cid 3 in its
// runtime options and in the caller's list; group Ops holds Ann and Bob,
// Admins Bob; each user has a runtime file in the project's folder; the
// next user id is 4.
class LoginUsersDialog : public testing::Test {
  protected:
    LoginUsersDialog()
    {
        CurrentFileVersion->Assign(CurrentFormatVersion, 0);
        Project.ProjectFile->SetPath(Folder.In("Line.UUI").c_str());
        for (const auto& [name, id] : {std::pair{L"Ann", 1}, {L"Bob", 2}, {L"Cid", 3}}) {
            Caller.push_back(MakeLoginUser(name, id));
            Setup().AllowedUsers.push_back(MakeLoginUser(name, id));
            WriteWholeFile(UserRuntimeFileName(Folder.Path().c_str(), id), "runtime");
        }
        while (Manager().GetUserIdCounter() < 3)
            Manager().NextUserId();
        AddLoginGroup(L"Ops", {1, 2});
        AddLoginGroup(L"Admins", {2});
    }

    TRunTimeSetup& Setup() const { return *Project.RunTimeSetup; }
    static TLoginUserGroupManager& Manager() { return *GetLoginUserGroupManager(); }

    // The runtime files left in the project's folder.
    std::set<std::string> RuntimeFiles() const
    {
        std::set<std::string> files;
        for (const std::string& name : Folder.Entries())
            if (name.ends_with(".dklinh"))
                files.insert(name);
        return files;
    }

    // The external user file and its copy in the project's folder, kept by
    // the runtime options.
    void KeepUsersExternally(const std::string& file, const std::string& copy)
    {
        Setup().UsersInExternalFile = 1;
        const TVantikString fileText(file.c_str());
        const TVantikString copyText(copy.c_str());
        Project.SetLoginUserFile(&fileText);
        Project.SetLoginUserBackupFile(&copyText);
    }

    TempFolder Folder{"loginusers"};
    TConProject Project;
    CountingDrawWindows Windows;
    ScopedSingleton<TDrawWindowSet, ProjectDrawWindows, SetProjectDrawWindows> InstalledWindows{
        Windows};
    TLoginUserList Caller;
    const std::set<std::string> AllRuntimeFiles{"1.dklinh", "2.dklinh", "3.dklinh"};
    const std::string Untouched = "Ann 1, Bob 2, Cid 3";
    const std::string StartGroups = "Ops 1 2 | Admins 2";
};

// The dialog open, modeless, on the fixture's caller list and runtime
// options.
struct LoginUsersOpen {
    LoginUsersOpen(TLoginUserList& users, TRunTimeSetup& setup, bool hide = false,
                   bool notice = false)
        : Dialog(nullptr, users, setup, hide, notice)
    {
        EXPECT_TRUE(Dialog.Create());
        Dialog.Show(SW_SHOW);
    }
    HWND Item(int id) const { return Dialog.GetDlgItem(id); }
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        const HWND list = Item(IDL_LOGIN_USERS_LIST);
        for (int row = 0; row < ListView_GetItemCount(list); ++row)
            rows.push_back(Narrow(ListViewCellText(list, row, 0)));
        return rows;
    }
    void Select(int row) const
    {
        const HWND list = Item(IDL_LOGIN_USERS_LIST);
        ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
        ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
    }
    // "e" or "d" for Modify..., Delete..., Copy..., Save... and Load....
    std::string Buttons() const
    {
        std::string state;
        for (const int id : {IDB_LOGIN_USERS_MODIFY, IDB_LOGIN_USERS_DELETE, IDB_LOGIN_USERS_COPY,
                             IDB_LOGIN_USERS_SAVE, IDB_LOGIN_USERS_LOAD})
            state += IsWindowEnabled(Item(id)) ? "e" : "d";
        return state;
    }
    bool Close(int id)
    {
        Press(Dialog, id);
        return !Dialog.IsWindow();
    }
    // Deletes the row, the question answered OK.
    void Delete(int row)
    {
        Select(row);
        MessageBoxRecorder boxes;
        Press(Dialog, IDB_LOGIN_USERS_DELETE);
    }
    void Copy(int row)
    {
        Select(row);
        Press(Dialog, IDB_LOGIN_USERS_COPY);
    }
    // Renames the row's user in the modify dialog.
    void Rename(int row, const wchar_t* name)
    {
        Select(row);
        const WhenShown modify(
            "the modify user dialog",
            [] { return FindThreadWindowWithControl(GetCurrentThreadId(), IDX_ADDLOGINUSER_ROW2); },
            [name](HWND dialog) {
                SetDlgItemTextW(dialog, IDE_ADDLOGINUSER_NAME, name);
                SetDlgItemTextW(dialog, IDE_ADDLOGINUSER_PASSWORD, L"pw");
                SetDlgItemTextW(dialog, IDE_ADDLOGINUSER_VERIFY, L"pw");
                Press(dialog, IDOK);
            });
        Press(Dialog, IDB_LOGIN_USERS_MODIFY);
        EXPECT_TRUE(modify.Done());
    }

    TGetLoginUsersDlg Dialog;
};

// A user list file's bytes: an old version's header and a count, and a
// file cut inside its first user.
std::string LoginUsersOldFile()
{
    const Bytes bytes =
        Concat({Prefix, FileHeaderBytes("MMI File", fkProject, "A8.0a"), Word32(0)});
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

TEST_F(LoginUsersDialog, OpensOnTheCallersUsers)
{
    LoginUsersOpen open(Caller, Setup());
    EXPECT_EQ(TextOf(open.Dialog.GetHandle()), "Runtime Users");
    EXPECT_EQ(open.Rows(), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
    EXPECT_EQ(open.Buttons(), "eeeee");
    EXPECT_EQ(open.Dialog.GetHelpContextId(-1), 171205);
    const HWND list = open.Item(IDL_LOGIN_USERS_LIST);
    EXPECT_EQ(ListView_GetExtendedListViewStyle(list) & (LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT),
              DWORD(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT));
    RECT client = {};
    GetClientRect(list, &client);
    EXPECT_EQ(ListView_GetColumnWidth(list, 0), client.right);

    // A name outside the code page shows whole.
    TLoginUserList wide;
    wide.push_back(MakeLoginUser(L"\u0141ukasz", 9));
    LoginUsersOpen wideOpen(wide, Setup());
    EXPECT_EQ(ListViewCellText(wideOpen.Item(IDL_LOGIN_USERS_LIST), 0, 0), L"\u0141ukasz");

    // With no users only Add... and Load... act; the runtime-modified notice
    // comes once, as the dialog opens.
    TLoginUserList none;
    MessageBoxRecorder boxes;
    LoginUsersOpen empty(none, Setup(), false, true);
    EXPECT_EQ(empty.Buttons(), "dddde");
    ASSERT_EQ(boxes.Calls().size(), 1U);
    EXPECT_EQ(boxes.Calls()[0].Caption, L"User Data Modified");
    EXPECT_EQ(boxes.Calls()[0].Text,
              L"User data has been modified in Runtime.\nIf user data has previously been saved "
              L"to external files, these files have not been updated.\nPlease save the data "
              L"yourself.");
    EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));

    LoginUsersOpen hidden(Caller, Setup(), true);
    EXPECT_FALSE(IsShown(hidden.Item(IDB_LOGIN_USERS_SAVE)));
    EXPECT_FALSE(IsShown(hidden.Item(IDB_LOGIN_USERS_LOAD)));
    EXPECT_TRUE(IsShown(hidden.Item(IDB_LOGIN_USERS_COPY)));
    EXPECT_EQ(boxes.Calls().size(), 1U);
}

// The external file is read as the dialog opens, else its copy, each
// failure told; with both unreadable the caller's users are shown.
TEST_F(LoginUsersDialog, ReadsTheExternalFileOrItsCopyAsItOpens)
{
    const std::string file = Folder.In("users.dklin");
    const std::string copy = Folder.In("spare.dklin");
    const std::string gone = Folder.In("gone.dklin");
    TLoginUserList fileUsers;
    fileUsers.push_back(MakeLoginUser(L"Dora", 7));
    ASSERT_TRUE(WriteUserFile(file.c_str(), fileUsers));
    fileUsers.push_back(MakeLoginUser(L"Eve", 8));
    ASSERT_TRUE(WriteUserFile(copy.c_str(), fileUsers));
    const std::wstring fileFailed = L"Unable to load names from file: " + Widen(gone)
        + L"\nPossible reason: File or data is missing or corrupt.";
    const std::wstring copyFailed = L"Unable to load names from backup file: " + Widen(gone)
        + L"\nPossible reason: File or data is missing or corrupt.\n\nAttempting to load local "
          L"data.";
    const struct {
        const char* Name;
        std::string File;
        std::string Copy;
        std::vector<std::string> Rows;
        std::vector<std::wstring> Boxes;
    } cases[] = {
        {"the file", file, copy, {"Dora"}, {}},
        {"the copy",
         gone,
         copy,
         {"Dora", "Eve"},
         {fileFailed + L"\n\nWill try to load data from backup location"}},
        {"neither",
         gone,
         gone,
         {"Ann", "Bob", "Cid"},
         {fileFailed + L"\n\nWill try to load data from backup location", copyFailed}},
        {"no copy to try", gone, "", {"Ann", "Bob", "Cid"}, {fileFailed}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        KeepUsersExternally(c.File, c.Copy);
        MessageBoxRecorder boxes;
        LoginUsersOpen open(Caller, Setup());
        EXPECT_EQ(open.Rows(), c.Rows);
        std::vector<std::wstring> texts;
        for (const TMessageBoxCall& box : boxes.Calls()) {
            texts.push_back(box.Text);
            EXPECT_EQ(box.Caption, L"Load Error");
            EXPECT_EQ(box.Flags & MB_ICONMASK, UINT(MB_ICONERROR));
        }
        EXPECT_EQ(texts, c.Boxes);
    }
}

// Modify, Delete, Copy and Add work on the dialog's list alone: Cancel
// leaves the caller's users, the groups, the runtime files and the runtime
// options as they were.
TEST_F(LoginUsersDialog, CancelLeavesEverythingAsItWas)
{
    const struct {
        const char* Name;
        void (*Act)(LoginUsersOpen&);
        std::vector<std::string> Rows;
    } cases[] = {
        {"Modify", [](LoginUsersOpen& open) { open.Rename(0, L"Anna"); }, {"Anna", "Bob", "Cid"}},
        {"Delete", [](LoginUsersOpen& open) { open.Delete(1); }, {"Ann", "Cid"}},
        {"Copy", [](LoginUsersOpen& open) { open.Copy(1); }, {"Ann", "Bob", "Cid", "Bob-copy"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        LoginUsersOpen open(Caller, Setup());
        c.Act(open);
        EXPECT_EQ(open.Rows(), c.Rows);
        EXPECT_TRUE(open.Close(IDCANCEL));
        EXPECT_EQ(ListedLoginUsers(Caller), Untouched);
        EXPECT_EQ(ListedLoginUsers(Setup().AllowedUsers), Untouched);
        EXPECT_EQ(ListedLoginGroups(), StartGroups);
        EXPECT_EQ(RuntimeFiles(), AllRuntimeFiles);
        EXPECT_EQ(Windows.Modified(), 0);
    }
}

// OK hands the working list to the caller: the modified user's runtime file
// goes, the deleted user leaves its groups and loses its file, the draw
// windows are marked modified, and the runtime options keep their users for
// the caller to replace.
TEST_F(LoginUsersDialog, OkAppliesTheChangesAndHandsOverTheList)
{
    LoginUsersOpen open(Caller, Setup());
    open.Rename(2, L"Cyd");
    open.Delete(1);
    EXPECT_EQ(open.Rows(), (std::vector<std::string>{"Ann", "Cyd"}));
    EXPECT_TRUE(open.Close(IDOK));
    EXPECT_EQ(ListedLoginUsers(Caller), "Ann 1, Cyd 3");
    EXPECT_EQ(ListedLoginUsers(Setup().AllowedUsers), Untouched);
    EXPECT_EQ(ListedLoginGroups(), "Ops 1 | Admins");
    EXPECT_EQ(RuntimeFiles(), std::set<std::string>{"1.dklinh"});
    EXPECT_EQ(Windows.Modified(), 1);

    // An OK that changes nothing marks no window.
    LoginUsersOpen again(Caller, Setup());
    EXPECT_TRUE(again.Close(IDOK));
    EXPECT_EQ(Windows.Modified(), 1);
}

// A name already taken is refused in modify mode, letter case aside.
TEST_F(LoginUsersDialog, ModifyRefusesAnotherUsersName)
{
    BalloonRecorder balloons;
    LoginUsersOpen open(Caller, Setup());
    open.Select(0);
    const WhenShown modify(
        "the modify user dialog",
        [] { return FindThreadWindowWithControl(GetCurrentThreadId(), IDX_ADDLOGINUSER_ROW2); },
        [](HWND dialog) {
            SetDlgItemTextW(dialog, IDE_ADDLOGINUSER_NAME, L"BOB");
            SetDlgItemTextW(dialog, IDE_ADDLOGINUSER_PASSWORD, L"pw");
            SetDlgItemTextW(dialog, IDE_ADDLOGINUSER_VERIFY, L"pw");
            Press(dialog, IDOK);
            EXPECT_TRUE(IsWindow(dialog));
            Press(dialog, IDCANCEL);
        });
    Press(open.Dialog, IDB_LOGIN_USERS_MODIFY);
    ASSERT_TRUE(modify.Done());
    ASSERT_EQ(balloons.Calls().size(), 1U);
    EXPECT_EQ(balloons.Calls()[0].Title, L"Duplicate User Name");
    EXPECT_EQ(open.Rows(), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
}

// Each copy takes a new id and a free name, and on OK joins the groups of
// its source: a copy of a copy those of the first source.
TEST_F(LoginUsersDialog, CopiesTakeFreeNamesAndTheSourcesGroups)
{
    LoginUsersOpen open(Caller, Setup());
    open.Copy(0);
    open.Copy(0);
    open.Copy(3);
    EXPECT_EQ(open.Rows(),
              (std::vector<std::string>{"Ann", "Bob", "Cid", "Ann-copy", "Ann-copy-copy",
                                        "Ann-copy-copy-copy"}));
    EXPECT_EQ(ListedLoginGroups(), StartGroups);
    EXPECT_TRUE(open.Close(IDOK));
    EXPECT_EQ(ListedLoginUsers(Caller),
              "Ann 1, Bob 2, Cid 3, Ann-copy 4, Ann-copy-copy 5, Ann-copy-copy-copy 6");
    EXPECT_EQ(ListedLoginGroups(), "Ops 1 2 4 5 6 | Admins 2");
    EXPECT_EQ(RuntimeFiles(), AllRuntimeFiles);
}

// A user in no group is not copied; a step without a selection says what
// to select.
TEST_F(LoginUsersDialog, CopyNeedsAGroupAndEveryStepASelection)
{
    LoginUsersOpen open(Caller, Setup());
    {
        MessageBoxRecorder boxes;
        open.Copy(2);
        ASSERT_EQ(boxes.Calls().size(), 1U);
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Runtime User Copy Error");
        EXPECT_EQ(boxes.Calls()[0].Text,
                  L"The Runtime User you are trying to copy must belong to a Runtime User Group.");
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONERROR));
        EXPECT_EQ(open.Rows().size(), 3U);
    }
    ListView_SetItemState(open.Item(IDL_LOGIN_USERS_LIST), -1, 0, LVIS_SELECTED);
    const struct {
        int Button;
        const char* Title;
        const char* Text;
    } cases[] = {
        {IDB_LOGIN_USERS_MODIFY, "Modify", "Please Select a User to Modify"},
        {IDB_LOGIN_USERS_DELETE, "Delete", "Please Select a User to Delete"},
        {IDB_LOGIN_USERS_COPY, "Copy", "Please Select a User to Copy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        BalloonRecorder balloons;
        Press(open.Dialog, c.Button);
        balloons.ExpectOnlyError(open.Item(IDL_LOGIN_USERS_LIST), c.Title, c.Text);
    }
}

TEST_F(LoginUsersDialog, DeleteAsksFirst)
{
    LoginUsersOpen open(Caller, Setup());
    open.Select(1);
    MessageBoxRecorder boxes({IDCANCEL});
    Press(open.Dialog, IDB_LOGIN_USERS_DELETE);
    ASSERT_EQ(boxes.Calls().size(), 1U);
    EXPECT_EQ(boxes.Calls()[0].Text, L"Bob will be deleted.");
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Delete User");
    EXPECT_EQ(boxes.Calls()[0].Flags & MB_TYPEMASK, UINT(MB_OKCANCEL));
    EXPECT_EQ(open.Rows().size(), 3U);
}

// A user file named outside the ANSI code page is refused with the message
// naming it; the file its name would be fitted to ("O" for "\u03a9") is not
// read, and the list and the project's user file stay.
TEST_F(LoginUsersDialog, LoadRefusesANameOutsideTheCodePage)
{
    TLoginUserList fileUsers;
    fileUsers.push_back(MakeLoginUser(L"Dora", 7));
    ASSERT_TRUE(WriteUserFile(Folder.In("Users O.dklin").c_str(), fileUsers));
    LoginUsersOpen open(Caller, Setup());
    ExpectChoiceRefused(Widen(Folder.In("Users \u03a9.dklin")),
                        [&] { Press(open.Dialog, IDB_LOGIN_USERS_LOAD); });
    EXPECT_EQ(open.Rows(), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
    EXPECT_EQ(Setup().UsersInExternalFile, 0);
    EXPECT_EQ(ListedLoginUsers(Caller), Untouched);
}

// Load... reads the chosen file into the list and keeps the users there; an
// old, cut or unreadable file is refused with the list kept.
TEST_F(LoginUsersDialog, LoadTakesWholeFilesOnly)
{
    const std::string good = Folder.In("good.dklin");
    TLoginUserList fileUsers;
    fileUsers.push_back(MakeLoginUser(L"Dora", 7));
    fileUsers.push_back(MakeLoginUser(L"Eve", 8));
    ASSERT_TRUE(WriteUserFile(good.c_str(), fileUsers));
    const std::string whole = ReadWholeFile(good);
    const std::string old = Folder.In("old.dklin");
    WriteWholeFile(old, LoginUsersOldFile());
    const std::string cut = Folder.In("cut.dklin");
    WriteWholeFile(cut, whole.substr(0, whole.size() - 6));

    LoginUsersOpen open(Caller, Setup());
    for (const std::string& refused : {old, cut}) {
        SCOPED_TRACE(refused);
        FileNameDialogAnswer chosen;
        chosen.Answer = refused;
        MessageBoxRecorder boxes;
        Press(open.Dialog, IDB_LOGIN_USERS_LOAD);
        ASSERT_EQ(boxes.Calls().size(), 1U);
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Load Error");
        EXPECT_EQ(boxes.Calls()[0].Text,
                  L"Unable to load names from file: " + Widen(refused)
                      + L"\nPossible reason: File or data is corrupt.");
        EXPECT_EQ(open.Rows(), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
        EXPECT_EQ(Setup().UsersInExternalFile, 0);
    }

    FileNameDialogAnswer chosen;
    chosen.Answer = good;
    Press(open.Dialog, IDB_LOGIN_USERS_LOAD);
    EXPECT_EQ(chosen.Seen().Title, "Load Log-In User Information");
    EXPECT_EQ(
        chosen.Seen().Filter,
        (std::vector<std::string>{"Login User Files(*.dklin)", "*.dklin", "All Files", "*.*"}));
    EXPECT_EQ(chosen.Seen().Extension, "dklin");
    EXPECT_EQ(chosen.Seen().Folder, Folder.Path());
    EXPECT_EQ(open.Rows(), (std::vector<std::string>{"Dora", "Eve"}));
    EXPECT_EQ(Setup().UsersInExternalFile, 1);
    EXPECT_STREQ(Project.GetLoginUserFile(), good.c_str());
    EXPECT_EQ(ListedLoginUsers(Caller), Untouched);
}

// OK writes the external file and its copy. A write cut at any step is told
// with the system's reason and keeps the dialog open with nothing else
// changed, the file that failed as it was.
TEST_F(LoginUsersDialog, AFailedWriteAtOkKeepsTheDialogOpen)
{
    const std::string file = Folder.In("users.dklin");
    const std::string copy = Folder.In("spare.dklin");
    ASSERT_TRUE(WriteUserFile(file.c_str(), Caller));
    const std::string oldBytes = ReadWholeFile(file);
    KeepUsersExternally(file, copy);
    bool closed = false;
    std::vector<TMessageBoxCall> boxes;
    CutAtEveryStep(
        {.Error = ERROR_DISK_FULL, .Kinds = AnyFileStep & ~DeleteStep},
        [&] {
            WriteWholeFile(file, oldBytes);
            WriteWholeFile(copy, oldBytes);
            LoginUsersOpen open(Caller, Setup());
            open.Delete(1);
            MessageBoxRecorder recorder;
            closed = open.Close(IDOK);
            boxes = recorder.Calls();
        },
        [&](int, bool failed) {
            EXPECT_EQ(closed, !failed);
            if (!failed) {
                EXPECT_TRUE(boxes.empty());
                EXPECT_EQ(ListedLoginUsers(Caller), "Ann 1, Cid 3");
                TLoginUserList written;
                for (const std::string& path : {file, copy}) {
                    ASSERT_TRUE(ReadUserFile(path.c_str(), written));
                    EXPECT_EQ(ListedLoginUsers(written), "Ann 1, Cid 3");
                }
                EXPECT_EQ(ListedLoginGroups(), "Ops 1 | Admins");
                return;
            }
            ASSERT_EQ(boxes.size(), 1U);
            EXPECT_EQ(boxes[0].Caption, L"Save Error");
            EXPECT_NE(boxes[0].Text.find(Widen(SystemMessageText(ERROR_DISK_FULL))),
                      std::wstring::npos);
            // The copy is written last: whichever write failed, it is old.
            EXPECT_EQ(ReadWholeFile(copy), oldBytes);
            EXPECT_EQ(Folder.Entries(),
                      (std::set<std::string>{"1.dklinh", "2.dklinh", "3.dklinh", "users.dklin",
                                             "spare.dklin"}));
            EXPECT_EQ(ListedLoginUsers(Caller), Untouched);
            EXPECT_EQ(ListedLoginGroups(), StartGroups);
        });
}

// A runtime file that cannot be deleted is told with the system's reason;
// a missing one is not, and OK closes all the same.
TEST_F(LoginUsersDialog, AFailedRuntimeFileDeletionIsTold)
{
    ASSERT_TRUE(DeleteFileA(UserRuntimeFileName(Folder.Path().c_str(), 3).c_str()));
    LoginUsersOpen open(Caller, Setup());
    open.Delete(2);
    open.Delete(1);
    FailingFileOperations operations({.At = 2, .Error = ERROR_ACCESS_DENIED, .Kinds = DeleteStep});
    const InstalledFileOperations installed(operations);
    MessageBoxRecorder boxes;
    EXPECT_TRUE(open.Close(IDOK));
    const std::string bob = UserRuntimeFileName(Folder.Path().c_str(), 2);
    ASSERT_EQ(boxes.Calls().size(), 1U);
    EXPECT_EQ(boxes.Calls()[0].Caption, L"File Delete Failed");
    EXPECT_EQ(boxes.Calls()[0].Text,
              Widen("Unable to delete " + bob + ".\n\n" + SystemMessageText(ERROR_ACCESS_DENIED)));
    EXPECT_EQ(ListedLoginUsers(Caller), "Ann 1");
    EXPECT_EQ(ListedLoginGroups(), "Ops 1 | Admins");
}

// Save... writes the list to the chosen file and its copy and makes them
// the project's; a write cut at any step is told, the file that failed as
// it was.
TEST_F(LoginUsersDialog, SaveWritesTheChosenFiles)
{
    const std::string file = Folder.In("users.dklin");
    const std::string copy = Folder.In("spare.dklin");
    ASSERT_TRUE(WriteUserFile(file.c_str(), Caller));
    const std::string oldBytes = ReadWholeFile(file);
    KeepUsersExternally(file, copy);
    Setup().ExternalFileCopied = 1;
    LoginUsersOpen open(Caller, Setup());
    open.Delete(0);
    bool asked = false;
    std::vector<TMessageBoxCall> boxes;
    CutAtEveryStep(
        {.Error = ERROR_DISK_FULL},
        [&] {
            WriteWholeFile(file, oldBytes);
            WriteWholeFile(copy, oldBytes);
            const WhenShown options("Save Options", [](HWND dialog) { Press(dialog, IDOK); });
            MessageBoxRecorder recorder;
            Press(open.Dialog, IDB_LOGIN_USERS_SAVE);
            asked = options.Done();
            boxes = recorder.Calls();
        },
        [&](int, bool failed) {
            EXPECT_TRUE(asked);
            EXPECT_TRUE(open.Dialog.IsWindow());
            EXPECT_EQ(Folder.Entries(),
                      (std::set<std::string>{"1.dklinh", "2.dklinh", "3.dklinh", "users.dklin",
                                             "spare.dklin"}));
            if (failed) {
                ASSERT_EQ(boxes.size(), 1U);
                EXPECT_EQ(boxes[0].Caption, L"Save Error");
                EXPECT_EQ(
                    int(ReadWholeFile(file) == oldBytes) + int(ReadWholeFile(copy) == oldBytes), 1);
                return;
            }
            EXPECT_TRUE(boxes.empty());
            TLoginUserList written;
            for (const std::string& path : {file, copy}) {
                ASSERT_TRUE(ReadUserFile(path.c_str(), written));
                EXPECT_EQ(ListedLoginUsers(written), "Bob 2, Cid 3");
            }
            EXPECT_STREQ(Project.GetLoginUserFile(), file.c_str());
            EXPECT_STREQ(Project.GetLoginUserBackupFile(), copy.c_str());
        });
    EXPECT_EQ(ListedLoginUsers(Caller), Untouched);
}
