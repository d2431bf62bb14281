/*
 * Edits the security and operator-log options of a runtime, partly on the caller's copy and partly
 * on live project objects. SetupWindow reads the copy and the project INI file, and CanClose
 * writes the check boxes to the copy and the header to that file. The button handlers work on
 * their own: permissions and users are edited on working objects and taken over on OK, while the
 * group and log handlers reach the group manager and the project's log directly. While the
 * permission or group dialog runs, the group manager is lent the copy so that it can find users
 * not yet installed.
 */
#include "dialogs/settings/RuntimeSetupPage3.h"

#include "dialogs/security/GetLoginUsersDlg.h"
#include "dialogs/security/LoginUserGroupsDialog.h"
#include "dialogs/security/PasswordDialog.h"
#include "dialogs/security/SecurityDialog.h"
#include "dialogs/settings/RunTimeSetupSheet.h"
#include "dialogs/trends/FileAccessDialog.h"
#include "foundation/system/File.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/VantikStringW.h"
#include "foundation/ui/MessageBox.h"
#include "logs/FileAccess.h"
#include "project/LoginUserFiles.h"
#include "project/MMIProject.h"
#include "project/ProjectIniFile.h"
#include "project/RunTimeSetup.h"
#include "resources/dialogs/settings/RunTimeSetupSheetIds.h"
#include "resources/dialogs/trends/FileAccessDialogIds.h"
#include "security/LoginUser.h"
#include "security/LoginUserGroup.h"
#include "security/PermissionList.h"
#include "ui/EditFieldCheck.h"

#include <windows.h>

#include <initializer_list>
#include <memory>
#include <set>
#include <vector>

namespace {

// SetupWindow and WriteHeader must use the same section and header key, or a saved header would
// not be found again. The logging file key is only read on this page.
constexpr const wchar_t* RuntimeIniSection = L"INIT-RT";
constexpr const wchar_t* HeaderKey = L"Header";
constexpr const wchar_t* LoggingFileKey = L"Logging File";
constexpr const wchar_t* DefaultHeader = L"Runtime Operator Log File";
// The header holds up to 80 characters; the INI texts are read up to 259.
constexpr int HeaderChars = 81;
constexpr int IniTextChars = 260;

// Null is accepted on the way in and replaced on the way out, because a std::wstring must not be
// built from a null pointer.
std::wstring WideOf(const char* text)
{
    const TVantikStringW wide(text != nullptr ? text : "");
    return wide.GetText() != nullptr ? wide.GetText() : L"";
}

// The count maxChars includes the terminator, as GetWindowTextW expects. With 81, at most 80
// characters are copied; the returned length leaves the terminator out, so the resize cuts the
// buffer to the text. A failed call returns 0 and gives an empty string.
std::wstring WindowTextW(const owl::TWindow& control, int maxChars)
{
    std::wstring text(std::size_t(maxChars), L'\0');
    text.resize(std::size_t(GetWindowTextW(control.GetHandle(), text.data(), maxChars)));
    return text;
}

void SetCheck(owl::TCheckBox& box, int value)
{
    box.SetCheck(value != 0 ? BST_CHECKED : BST_UNCHECKED);
}

int FlagOf(const owl::TCheckBox& box) { return box.IsChecked() ? 1 : 0; }

// The group manager searches the page's working copy for users while a
// dialog that names users runs.
class TBoundRuntimeUsers {
  public:
    // Lends the copy to the manager for the lifetime of this object, so the copy must outlive it.
    // Without a manager it does nothing.
    explicit TBoundRuntimeUsers(const TRunTimeSetup& copy)
    {
        if (TLoginUserGroupManager* manager = GetLoginUserGroupManager())
            manager->SetRuntimeSetup(&copy);
    }
    // Runs on every way out of the handler, including the early return after Cancel. It sets null
    // and not the former value, so two of these must not be nested.
    ~TBoundRuntimeUsers()
    {
        if (TLoginUserGroupManager* manager = GetLoginUserGroupManager())
            manager->SetRuntimeSetup(nullptr);
    }
    // A second object would clear the manager's pointer while the first still needs it.
    TBoundRuntimeUsers(const TBoundRuntimeUsers&) = delete;
    TBoundRuntimeUsers& operator=(const TBoundRuntimeUsers&) = delete;
};

// The ids of the groups the manager lists, the reserved group aside.
std::set<std::int32_t> ListedGroupIds(TLoginUserGroupManager& manager)
{
    // Ids are gathered instead of pointers, because a group may be deleted between two calls and a
    // kept pointer would then dangle.
    std::set<std::int32_t> ids;
    for (TLoginUserGroup* group = manager.FirstGroup(); group != nullptr;
         group = manager.NextGroup())
        ids.insert(group->GetId());
    return ids;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TRuntimeSetupPage3, owl::TPropertyPage)
    EV_BN_CLICKED(IDX_RTS_PREVENT_EXIT, CmPreventUserExit),
    EV_BN_CLICKED(IDX_RTS_START_ENABLED, UpdateControlStates),
    EV_BN_CLICKED(IDX_RTS_START_HIDDEN, UpdateControlStates),
    EV_BN_CLICKED(IDX_RTS_LOGGING, UpdateControlStates),
    EV_BN_CLICKED(IDB_RTS_PERMISSIONS, CmPermissions),
    EV_BN_CLICKED(IDB_RTS_USERS, CmUsers),
    EV_BN_CLICKED(IDB_RTS_GROUPS, CmGroups),
    EV_BN_CLICKED(IDB_RTS_PASSWORD, CmUserPassword),
    EV_BN_CLICKED(IDB_RTS_LOG_TO, CmLogTo),
END_RESPONSE_TABLE;
// clang-format on

TRuntimeSetupPage3::TRuntimeSetupPage3(owl::TPropertySheet* sheet, TRunTimeSetup* copy)
    : TPropertyPage(sheet, IDD_RUNTIME_SECURITY, "Security"), Copy(*copy),
      PreventExit(this, IDX_RTS_PREVENT_EXIT), HideMenu(this, IDX_RTS_HIDE_MENU),
      ClearSend(this, IDX_RTS_CLEAR_SEND), PreventDisabling(this, IDX_RTS_PREVENT_DISABLING),
      StartEnabled(this, IDX_RTS_START_ENABLED), StartHidden(this, IDX_RTS_START_HIDDEN),
      ApplyToAll(this, IDX_RTS_APPLY_TO_ALL), NoSecurityDialog(this, IDX_RTS_NO_SECURITY_DIALOG),
      InitialLogin(this, IDX_RTS_INITIAL_LOGIN), Logging(this, IDX_RTS_LOGGING),
      Header(this, IDE_RTS_HEADER, HeaderChars), LogFile(this, IDE_RTS_LOG_FILE, IniTextChars),
      LogTo(this, IDB_RTS_LOG_TO), Encrypt(this, IDX_RTS_ENCRYPT)
{
    SetFlags(PSP_HASHELP);
}

// An empty result means that there is no project or that it has no file; WriteHeader then writes
// nothing.
std::string TRuntimeSetupPage3::IniFile() const
{
    if (CurrentProject == nullptr || !CurrentProject->ProjectFile)
        return {};
    return ProjectIniInUse(ProjectIniPath(*CurrentProject->ProjectFile));
}

void TRuntimeSetupPage3::SetupWindow()
{
    TPropertyPage::SetupWindow();
    SetCheck(PreventExit, Copy.PreventUserExit);
    SetCheck(HideMenu, Copy.HideMenuBar);
    SetCheck(PreventDisabling, Copy.PreventEventLogDisabling);
    (Copy.StartEventLogEnabled != 0 ? StartEnabled : StartHidden).Check();
    SetCheck(Logging, Copy.EnableOperatorLog);
    SetCheck(Encrypt, Copy.EncryptLogFile);

    const std::wstring ini = WideOf(IniFile().c_str());
    std::wstring defaultLog;
    if (CurrentProject != nullptr && CurrentProject->ProjectFile) {
        // The extension is changed on a clone, so the project's own file name stays as it is. A
        // project file named Plant gives Plant.LOG in the same place.
        const std::unique_ptr<daskel::TFile> log(CurrentProject->ProjectFile->Clone());
        log->SetExt("LOG");
        defaultLog = WideOf(log->GetPath());
    }
    wchar_t text[IniTextChars] = {};
    // The default is returned when the file, the section or the key is missing, so a project
    // without a stored name shows the one derived above.
    GetPrivateProfileStringW(RuntimeIniSection, LoggingFileKey, defaultLog.c_str(), text,
                             IniTextChars, ini.c_str());
    SetWindowTextW(LogFile.GetHandle(), text);
    GetPrivateProfileStringW(RuntimeIniSection, HeaderKey, DefaultHeader, text, IniTextChars,
                             ini.c_str());
    SetWindowTextW(Header.GetHandle(), text);

    // This box is neither loaded from the copy nor read by CanClose.
    InitialLogin.Show(SW_HIDE);
    if (Copy.StartEventLogHidden != 0)
        StartHidden.Check();
    // Checked whatever the copy holds; CanClose likewise stores 1 without asking the box.
    NoSecurityDialog.Check();
    SetCheck(ClearSend, Copy.ClearSendDialogInput);
    SetCheck(ApplyToAll, Copy.SecurityOption);
    // Must follow the loading above, since it reads the start and logging controls.
    UpdateControlStates();
}

void TRuntimeSetupPage3::UpdateControlStates()
{
    // Unchecked as well as disabled, so that CanClose stores 0 when the event log does not start
    // enabled.
    if (!StartEnabled.IsChecked())
        PreventDisabling.Uncheck();
    owl::EnableControl(PreventDisabling, StartEnabled.IsChecked());
    const bool logging = Logging.IsChecked();
    // The three controls are of different classes, so the casts give the list one pointer type.
    // Switching logging off only disables them: the encryption check and the header text stay and
    // are still stored on OK.
    for (const owl::TWindow* control :
         {static_cast<owl::TWindow*>(&LogTo), static_cast<owl::TWindow*>(&Encrypt),
          static_cast<owl::TWindow*>(&Header)})
        owl::EnableControl(*control, logging);
}

void TRuntimeSetupPage3::Help() { OpenRuntimeSetupHelp(); }

void TRuntimeSetupPage3::CmPreventUserExit()
{
    // Warns only when the box becomes checked. The message offers no choice, so the box stays
    // checked afterwards.
    if (PreventExit.IsChecked())
        ShowMessageBoxIds(Handle, IDS_RTS_PREVENT_EXIT_WARNING, IDS_RTS_PREVENT_EXIT_CAPTION,
                          MB_OK | MB_ICONEXCLAMATION);
    UpdateControlStates();
}

// A header the INI file does not take is told with the system's reason; the
// page still accepts, as the options themselves are whole.
void TRuntimeSetupPage3::WriteHeader(const std::wstring& header)
{
    const std::string file = IniFile();
    if (file.empty())
        return;
    // The steps are chained: a missing file is created first, and if that fails no write is tried.
    // Either failure leads to the message below.
    const bool written = (FileExists(file.c_str()) || CreateIniFile(file))
        && WritePrivateProfileStringW(RuntimeIniSection, HeaderKey, header.c_str(),
                                      WideOf(file.c_str()).c_str())
            != FALSE;
    if (written)
        return;
    // Taken before the message text is built, because further system calls could replace the
    // thread's last error.
    const DWORD error = GetLastError();
    const std::string text =
        FormatResource(IDS_RTS_INI_NOT_WRITTEN, file.c_str()) + "\n\n" + SystemMessageText(error);
    ShowMessageBoxCaptionId(Handle, text.c_str(), IDS_RTS_INI_CAPTION, MB_OK | MB_ICONEXCLAMATION);
}

bool TRuntimeSetupPage3::CanClose()
{
    Copy.PreventUserExit = FlagOf(PreventExit);
    Copy.HideMenuBar = FlagOf(HideMenu);
    Copy.PreventEventLogDisabling = FlagOf(PreventDisabling);
    Copy.StartEventLogEnabled = FlagOf(StartEnabled);
    Copy.EnableOperatorLog = FlagOf(Logging);
    // Written to the INI file at once, even while logging is off, and not held back until the
    // caller installs the copy.
    WriteHeader(WindowTextW(Header, HeaderChars));
    Copy.EncryptLogFile = FlagOf(Encrypt);
    Copy.StartEventLogHidden = FlagOf(StartHidden);
    // CmUsers changes the list but not this count, so it is derived here: three users in the list
    // store 3.
    Copy.AllowedUserCount = static_cast<std::int32_t>(Copy.AllowedUsers.size());
    Copy.DisableSecurityDialog = 1;
    Copy.ClearSendDialogInput = FlagOf(ClearSend);
    Copy.SecurityOption = FlagOf(ApplyToAll);
    return true;
}

// The result is stored in one of three ways. A missing list, or one with at most one account and
// no runtime users or groups, is stored as null. A list equal to the one held changes nothing.
// Anything else replaces it, for example a list of two accounts where none was held.
void TRuntimeSetupPage3::CmPermissions()
{
    std::unique_ptr<TPermissionList> working = NewPermissionList();
    if (!working) {
        ShowSecurityObjectNotCreated(nullptr);
        return;
    }
    const TPermissionList* held = Copy.GetPermissions();
    // Copies the contents and not the pointer, so the dialog cannot alter the held list and the
    // two can be compared afterwards. With no held list, the new one is used as it was made.
    if (held != nullptr)
        *working = *held;
    const TBoundRuntimeUsers bound(Copy);
    // The dialog is given the unique_ptr itself and not just the list, which is why the pointer is
    // tested again afterwards.
    if (TSecurityDialog(this, working, &Copy).Execute() != IDOK)
        return;
    // Only Everyone, and no runtime user or group: nothing is granted or
    // denied beyond what no list means.
    if (!working || (working->GetAccountCount() <= 1 && working->HasRuntimeUsersOrGroups() == 0))
        Copy.SetPermissions(nullptr);
    else if (held == nullptr || (*working == *held) == 0)
        Copy.SetPermissions(working.get());
}

void TRuntimeSetupPage3::CmUsers()
{
    TLoginUserList working;
    // Users read from the runtime's file take the place of the copy's list; the two are not
    // merged. Only when there are none does the dialog start from duplicates of the copy's users.
    const bool modified = ReadRuntimeModifiedUsers(working);
    if (!modified)
        for (const std::unique_ptr<TLoginUser>& user : Copy.AllowedUsers)
            working.push_back(std::make_unique<TLoginUser>(*user));
    // Neither the copy nor the reserved group has been touched up to here, so leaving without OK
    // changes nothing.
    if (TGetLoginUsersDlg(this, working, Copy, false, modified).Execute() != IDOK)
        return;
    TLoginUserGroupManager* manager = GetLoginUserGroupManager();
    // Id 0 marks the reserved group. It stays null without a manager, and the steps below then
    // fill only the copy.
    TLoginUserGroup* reserved = manager != nullptr ? manager->FindGroupById(0) : nullptr;
    if (manager != nullptr && reserved == nullptr) {
        auto group = std::make_unique<TLoginUserGroup>(0);
        // Ownership is given up only when the manager accepts the group. If it refuses, the
        // unique_ptr deletes the group and reserved stays null.
        if (manager->AddGroup(group.get()))
            reserved = group.release();
    }
    Copy.AllowedUsers.clear();
    if (reserved != nullptr)
        reserved->ClearMembers();
    for (const std::unique_ptr<TLoginUser>& user : working) {
        Copy.AllowedUsers.push_back(std::make_unique<TLoginUser>(*user));
        // Passes the user the copy owns and not the one in working, which is destroyed when the
        // method returns.
        if (reserved != nullptr)
            reserved->AddMember(Copy.AllowedUsers.back().get());
    }
    // Once set it stays set, so a later OK on the copy's own users does not clear it.
    TookModifiedUsers = TookModifiedUsers || modified;
}

// Cancel takes out exactly the groups that were added in the dialog; what
// it renamed, deleted or changed in others stays, as those steps act at
// once.
void TRuntimeSetupPage3::CmGroups()
{
    TLoginUserGroupManager* manager = GetLoginUserGroupManager();
    if (manager == nullptr)
        return;
    // Must be taken before the dialog runs, as it is the only record of which groups were already
    // there.
    const std::set<std::int32_t> before = ListedGroupIds(*manager);
    const TBoundRuntimeUsers bound(Copy);
    if (TLoginUserGroupsDialog(this).Execute() != IDCANCEL)
        return;
    // With groups 1 and 2 before, adding 3 and deleting 2 leaves 1 and 3 listed; Cancel then
    // removes 3, and 2 stays deleted. The loop walks a finished set of ids, so removing groups
    // does not disturb the manager's own iteration.
    for (const std::int32_t id : ListedGroupIds(*manager))
        if (before.count(id) == 0)
            manager->RemoveGroupById(id);
}

void TRuntimeSetupPage3::CmUserPassword()
{
    // The string must exist before the next call dereferences it. It is made on first use and
    // stays in the copy however the dialog ends.
    if (!Copy.AddModifyUserPassword)
        Copy.AddModifyUserPassword = std::make_unique<TVantikStringW>(16);
    EditScrambledPassword(this, *Copy.AddModifyUserPassword, "Enter Password");
    // Moves the focus to the sheet's OK button after the password dialog.
    if (GetSheet() != nullptr)
        SetFocus(::GetDlgItem(GetSheet()->GetHandle(), IDOK));
}

// Works on the project's log object and not on the copy, so an accepted change holds even if the
// sheet is cancelled later. Without a project or a log the button does nothing.
void TRuntimeSetupPage3::CmLogTo()
{
    TFileAccess* log = CurrentProject != nullptr ? CurrentProject->RuntimeLog.get() : nullptr;
    if (log == nullptr)
        return;
    // The dialog edits a clone, and only OK copies it back into the log.
    const std::unique_ptr<TFileAccess> edited(log->Clone());
    edited->runtimeOperatorLog = 1;
    const TStringResource caption(IDS_RTS_LOG_CAPTION);
    TFileAccessDialog dialog(this, IDD_FILE_ACCESS, caption.GetText(), edited.get(), true, true,
                             false);
    dialog.SetRolloverWeekday(edited->GetRolloverWeekDay());
    dialog.EnableKeepFileOpen(false);
    if (dialog.Execute() != IDOK)
        return;
    log->CopyFrom(edited.get());
    // A log left without a delimiter gets a space, so its fields are never separated by a null
    // character.
    if (log->GetDelimiter() == '\0')
        log->SetDelimiter(' ');
    owl::EnableControl(Encrypt, true);
}
