/*
 * Lets the user edit a working copy of the caller's login users, shown in a list control that asks
 * for each row's name as it draws it. The set-up reads the project's external user file, or its
 * backup, into that copy before the list is filled. The button handlers change the copy, record
 * modified, deleted and copied users in Changes, and refresh the list and the buttons. The
 * caller's list stays as it was until OK, when CanClose writes the external files, applies the
 * recorded changes and swaps the lists.
 */
#include "dialogs/security/GetLoginUsersDlg.h"

#include "dialogs/security/AddLoginUserDialog.h"
#include "dialogs/security/LoginUserSaveOptionsDlg.h"
#include "dialogs/security/SelectedRow.h"
#include "dynattr/DrawWindowSet.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/text/VantikString.h"
#include "foundation/ui/MessageBox.h"
#include "project/MMIProject.h"
#include "project/RunTimeSetup.h"
#include "resources/dialogs/security/GetLoginUsersDlgIds.h"
#include "security/LoginUser.h"
#include "security/LoginUserGroupManager.h"
#include "ui/FileDialogs.h"

#include <algorithm>

namespace {

constexpr int LoginUsersHelpContext = 171205;
constexpr const char* LoadErrorCaption = "Load Error";
constexpr const char* FileNotLoaded =
    "Unable to load names from file: %s\nPossible reason: File or data is missing or corrupt.";
constexpr const char* TryingBackup = "\n\nWill try to load data from backup location";
constexpr const char* BackupNotLoaded =
    "Unable to load names from backup file: %s\nPossible reason: File or data is missing or "
    "corrupt.\n\nAttempting to load local data.";
constexpr const char* ChosenFileNotLoaded =
    "Unable to load names from file: %s\nPossible reason: File or data is corrupt.";
// Label and pattern alternate, each ended by a NUL. The literal's own terminator adds the second
// NUL that closes the list, so this must stay an array: a string class built from it would stop at
// the first NUL.
constexpr const char LoadFilter[] = "Login User Files(*.dklin)\0*.dklin\0All Files\0*.*\0";
constexpr const wchar_t* CopySuffix = L"-copy";

// The project's text that the member reads; null without a project or a
// text, and for an empty text.
const char* LoginUsersProjectPath(const char* (TProjectContext::*read)() const)
{
    const TProjectContext* project = OpenProject();
    const char* text = project != nullptr ? (project->*read)() : nullptr;
    return text != nullptr && *text != '\0' ? text : nullptr;
}

std::string LoadErrorText(const char* format, const char* path)
{
    // The path is put in as plain text, not through printf, so percent signs in it do no harm. The
    // format must contain %s, as in FileNotLoaded at index 32; without it find gives npos and
    // replace throws.
    const std::string::size_type at = std::string(format).find("%s");
    return std::string(format).replace(at, 2, path);
}

void ShowLoadError(HWND owner, const std::string& text)
{
    ShowMessageBox(owner, text.c_str(), LoadErrorCaption, MB_OK | MB_ICONERROR);
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TGetLoginUsersDlg, TMMIDialog)
    EV_BN_CLICKED(IDB_LOGIN_USERS_ADD, CmAdd),
    EV_BN_CLICKED(IDB_LOGIN_USERS_MODIFY, CmModify),
    EV_BN_CLICKED(IDB_LOGIN_USERS_DELETE, CmDelete),
    EV_BN_CLICKED(IDB_LOGIN_USERS_COPY, CmCopy),
    EV_BN_CLICKED(IDB_LOGIN_USERS_SAVE, CmSave),
    EV_BN_CLICKED(IDB_LOGIN_USERS_LOAD, CmLoad),
    EV_NOTIFY(IDL_LOGIN_USERS_LIST, LVN_GETDISPINFOW, EvRowText),
    EV_MESSAGE(WM_NOTIFYFORMAT, EvNotifyFormat),
END_RESPONSE_TABLE;
// clang-format on

TGetLoginUsersDlg::TGetLoginUsersDlg(owl::TWindow* parent, TLoginUserList& users,
                                     TRunTimeSetup& setup, bool hideSaveAndLoad,
                                     bool runtimeModifiedNotice)
    : TMMIDialog(parent, IDD_GET_LOGIN_USERS), CallerUsers(users), Setup(setup),
      HideSaveAndLoad(hideSaveAndLoad), NoticePending(runtimeModifiedNotice),
      List(this, IDL_LOGIN_USERS_LIST)
{
    // Each user is copied, not just its pointer, so that edits do not reach the caller's objects
    // before OK.
    for (const auto& user : users)
        Users.push_back(std::make_unique<TLoginUser>(*user));
}

TGetLoginUsersDlg::~TGetLoginUsersDlg() = default;

int TGetLoginUsersDlg::GetHelpContextId(int) const { return LoginUsersHelpContext; }

void TGetLoginUsersDlg::SetupWindow()
{
    TMMIDialog::SetupWindow();
    if (HideSaveAndLoad)
        for (const int id : {IDB_LOGIN_USERS_SAVE, IDB_LOGIN_USERS_LOAD})
            ::ShowWindow(GetDlgItem(id), SW_HIDE);
    List.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT,
                          LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    RECT client = {};
    ::GetClientRect(List.GetHandle(), &client);
    List.InsertColumn(0, "Name", client.right - client.left, LVCFMT_LEFT);
    // The external file comes before FillList and UpdateButtons, since the buttons depend on the
    // row count that FillList sets. FillList is still needed here for the case where no file is
    // read.
    ReadExternalFiles();
    FillList();
    UpdateButtons();
}

void TGetLoginUsersDlg::ReadExternalFiles()
{
    const char* file = LoginUsersProjectPath(&TProjectContext::GetLoginUserFile);
    // The backup is tried only when the main file is named but cannot be read. If both fail, two
    // boxes appear, one for each path.
    if (file == nullptr || ReadUserFile(file))
        return;
    const char* copy = LoginUsersProjectPath(&TProjectContext::GetLoginUserBackupFile);
    ShowLoadError(Handle,
                  LoadErrorText(FileNotLoaded, file) + (copy != nullptr ? TryingBackup : ""));
    if (copy != nullptr && !ReadUserFile(copy))
        ShowLoadError(Handle, LoadErrorText(BackupNotLoaded, copy));
}

bool TGetLoginUsersDlg::ReadUserFile(const char* path)
{
    // The :: is needed to reach the free function, which the member of the same name hides.
    if (!::ReadUserFile(path, Users))
        return false;
    if (List.GetHandle() != nullptr)
        FillList();
    return true;
}

bool TGetLoginUsersDlg::WriteUserFile(const char* path) const
{
    return ::WriteUserFile(path, Users);
}

// The list holds no rows of its own: row n shows the working list's user n,
// asked for as it is drawn, so that thousands of users take no time to list.
void TGetLoginUsersDlg::FillList()
{
    // Index -1 addresses all rows. Selection belongs to a row number, not to a user: after
    // deleting row 2, the former row 3 would take its place and appear selected. Handlers that
    // refill the list therefore leave nothing selected.
    List.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    List.SendMessage(LVM_SETITEMCOUNT, Users.size());
    ::InvalidateRect(List.GetHandle(), nullptr, TRUE);
}

// The list's notices come in wide characters, so that names show whole.
LRESULT TGetLoginUsersDlg::EvNotifyFormat(WPARAM, LPARAM) { return NFR_UNICODE; }

LRESULT TGetLoginUsersDlg::EvRowText(NMHDR& header)
{
    LVITEMW& item = reinterpret_cast<NMLVDISPINFOW&>(header).item;
    // The row number is checked against the working list before it is used as an index. lstrcpynW
    // cuts a long name to the control's buffer, terminator included.
    if ((item.mask & LVIF_TEXT) != 0 && item.iItem >= 0 && std::size_t(item.iItem) < Users.size())
        ::lstrcpynW(item.pszText, Users[std::size_t(item.iItem)]->GetNameText(), item.cchTextMax);
    return 0;
}

void TGetLoginUsersDlg::UpdateButtons()
{
    const bool rows = List.GetItemCount() > 0;
    for (const int id : {IDB_LOGIN_USERS_MODIFY, IDB_LOGIN_USERS_DELETE, IDB_LOGIN_USERS_SAVE,
                         IDB_LOGIN_USERS_COPY})
        ::EnableWindow(GetDlgItem(id), rows ? TRUE : FALSE);
    if (NoticePending) {
        // Cleared before the box opens, so the notice shows once even if this method runs again
        // while the box is up.
        NoticePending = false;
        ShowMessageBoxIds(Handle, IDS_USER_DATA_MODIFIED, IDS_USER_DATA_MODIFIED_CAPTION,
                          MB_OK | MB_ICONEXCLAMATION);
    }
}

std::vector<TVantikStringW> TGetLoginUsersDlg::UserNames() const
{
    std::vector<TVantikStringW> names;
    names.reserve(Users.size());
    for (const auto& user : Users)
        names.emplace_back(user->GetNameText());
    return names;
}

std::wstring TGetLoginUsersDlg::FreeCopyName(const wchar_t* name) const
{
    // The loop adds the suffix before its first test, because the source's own name is in the
    // list. If "operator-copy" is already taken, "operator" becomes "operator-copy-copy". The
    // lambda holds copyName by reference and so tests each longer name.
    std::wstring copyName = name;
    const auto taken = [this, &copyName](const auto& user) {
        return SameLoginUserName(user->GetNameText(), copyName.c_str());
    };
    do
        copyName += CopySuffix;
    while (std::any_of(Users.begin(), Users.end(), taken));
    return copyName;
}

void TGetLoginUsersDlg::CmAdd()
{
    // The add dialog keeps a reference to this vector, not a copy, so the vector must outlive it.
    const std::vector<TVantikStringW> names = UserNames();
    DlgAddLogInUser add(this, names);
    if (add.Execute() == IDOK) {
        Users.push_back(add.GetNewUser());
        FillList();
    }
    UpdateButtons();
}

void TGetLoginUsersDlg::CmModify()
{
    const int row = SelectedRowOrBalloon(List, "Modify", "Please Select a User to Modify");
    if (row == -1)
        return;
    TLoginUser& user = *Users[std::size_t(row)];
    const std::vector<TVantikStringW> names = UserNames();
    // The dialog writes into this copy, which is compared with the user afterwards. OK without a
    // real change thus records no modification.
    TLoginUser edited(user);
    DlgAddLogInUser modify(this, names);
    modify.SetModifyUser(&edited);
    if (modify.Execute() == IDOK && !edited.IsEqual(user)) {
        user = edited;
        Changes.NoteModified(user.GetId());
        // The row count is unchanged, so redrawing this row is enough and the selection stays.
        List.SendMessage(LVM_REDRAWITEMS, WPARAM(row), LPARAM(row));
    }
    UpdateButtons();
}

void TGetLoginUsersDlg::CmDelete()
{
    const int row = SelectedRowOrBalloon(List, "Delete", "Please Select a User to Delete");
    if (row == -1)
        return;
    const auto at = Users.begin() + row;
    const std::wstring question = std::wstring((*at)->GetNameText()) + L" will be deleted.";
    if (ShowMessageBoxW(Handle, question.c_str(), L"Delete User", MB_OKCANCEL) == IDOK) {
        // The user is handed to Changes before its slot is erased; after the erase the iterator is
        // no longer valid.
        Changes.NoteDeleted(std::move(*at));
        Users.erase(at);
        FillList();
    }
    UpdateButtons();
}

void TGetLoginUsersDlg::CmCopy()
{
    const int row = SelectedRowOrBalloon(List, "Copy", "Please Select a User to Copy");
    if (row == -1)
        return;
    // This refers to the user object, not to its slot in the vector, so it stays valid when
    // push_back moves the slots.
    const TLoginUser& source = *Users[std::size_t(row)];
    TLoginUserGroupManager* manager = GetLoginUserGroupManager();
    // Copying needs a group manager, which gives out the new id, and a source user that is in some
    // group.
    if (manager == nullptr || !Changes.InAnyGroup(source.GetId())) {
        ShowMessageBoxIds(Handle, IDS_USER_COPY_NEEDS_GROUP, IDS_USER_COPY_ERROR_CAPTION,
                          MB_OK | MB_ICONERROR);
        return;
    }
    auto copy = std::make_unique<TLoginUser>(source);
    copy->SetId(manager->NextUserId());
    copy->SetName(FreeCopyName(source.GetNameText()).c_str());
    // Noted before the move below, which leaves copy null.
    Changes.NoteCopied(copy->GetId(), source.GetId());
    Users.push_back(std::move(copy));
    FillList();
    UpdateButtons();
}

void TGetLoginUsersDlg::CmSave()
{
    TLoginUserSaveOptionsDlg options(this, Setup);
    // Unless external storage is chosen, no file is written and the project's paths stay as they
    // are.
    if (options.Execute() != IDOK || !options.IsExternal())
        return;
    const TVantikString file(options.GetExternalFile());
    // The file gets the working list, including edits not yet confirmed by OK.
    WriteUserFile(file.GetText());
    if (CurrentProject != nullptr)
        CurrentProject->SetLoginUserFile(&file);
    if (!options.IsCopy())
        return;
    const TVantikString copy(options.GetCopyFile());
    WriteUserFile(copy.GetText());
    if (CurrentProject != nullptr)
        CurrentProject->SetLoginUserBackupFile(&copy);
}

void TGetLoginUsersDlg::CmLoad()
{
    const TProjectContext* project = OpenProject();
    TVantikString file(MAX_PATH);
    TVantikString folder(project != nullptr ? project->GetFolder() : "");
    if (!ShowOpenFileDialogRawFilter(file, LoadFilter, 1, "Load Log-In User Information", "dklin",
                                     folder, Handle, true)
        || file.IsBlank())
        return;
    // A file that cannot be read leaves the project's file path and the external-file flag
    // unchanged.
    if (!ReadUserFile(file.GetText())) {
        ShowLoadError(Handle, LoadErrorText(ChosenFileNotLoaded, file.GetText()));
        return;
    }
    // With this flag set, OK writes the users back to the project's user file and, if one is
    // named, its backup.
    Setup.UsersInExternalFile = 1;
    if (CurrentProject != nullptr)
        CurrentProject->SetLoginUserFile(&file);
    UpdateButtons();
}

// The files are written first: a failed write keeps the dialog open with
// nothing else changed.
bool TGetLoginUsersDlg::CanClose()
{
    if (!TMMIDialog::CanClose())
        return false;
    if (Setup.UsersInExternalFile != 0)
        for (const auto read :
             {&TProjectContext::GetLoginUserFile, &TProjectContext::GetLoginUserBackupFile})
            if (const char* path = LoginUsersProjectPath(read);
                path != nullptr && !WriteUserFile(path))
                return false;
    // Changes are applied while Users is still the edited list. After the swap it holds the
    // caller's former users, which go away with the dialog.
    Changes.Apply(Users);
    if (!Changes.IsEmpty())
        MarkProjectDrawWindowsModified();
    CallerUsers.swap(Users);
    return true;
}
