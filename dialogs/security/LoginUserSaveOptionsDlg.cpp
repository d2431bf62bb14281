/*
 * Lets the user choose whether runtime users go to an external file and to a copy of it, and
 * where. The check boxes hold the choices while the dialog is open, and the two path strings hold
 * the locations, which the fields only display. ApplyExternalRule ties the copy's controls to the
 * external option, both browse commands go through BrowseFor, and CanClose checks the combination
 * before it stores anything.
 */
#include "dialogs/security/LoginUserSaveOptionsDlg.h"

#include "foundation/system/ProjectContext.h"
#include "owl/Module.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"
#include "project/RunTimeSetup.h"
#include "resources/dialogs/security/LoginUserSaveOptionsDlgIds.h"
#include "ui/FileDialogs.h"

#include <initializer_list>

namespace {

constexpr const char* UserFileExtension = "dklin";
constexpr const char* ExternalTitle = "Save User File";
constexpr const char* CopyTitle = "Save Copy of User File";
constexpr const char* RefusalTitle = "Save Users Options";
constexpr const char* ExternalNeeded = "External File Location Needed";
constexpr const char* CopyNeeded = "External File Copy To Location Needed";

// The open project's text that the member reads; empty without a project or
// a text.
const char* ProjectText(const char* (TProjectContext::*read)() const)
{
    // The reader is passed as a member pointer, so one helper serves both file paths and the
    // folder. A missing project and a null text both become an empty string, which spares the
    // callers a null check.
    const TProjectContext* project = OpenProject();
    const char* text = project != nullptr ? (project->*read)() : nullptr;
    return text != nullptr ? text : "";
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TLoginUserSaveOptionsDlg, TMMIDialog)
    EV_BN_CLICKED(IDX_USER_SAVE_EXTERNAL, CmExternalClicked),
    EV_BN_CLICKED(IDB_USER_SAVE_EXTERNAL_BROWSE, CmBrowseExternal),
    EV_BN_CLICKED(IDB_USER_SAVE_COPY_BROWSE, CmBrowseCopy),
END_RESPONSE_TABLE;
// clang-format on

TLoginUserSaveOptionsDlg::TLoginUserSaveOptionsDlg(owl::TWindow* parent, TRunTimeSetup& setup)
    : TMMIDialog(parent, IDD_LOGIN_USER_SAVE_OPTIONS), Setup(setup), ExternalPath(""), CopyPath(""),
      ExternalCheck(this, IDX_USER_SAVE_EXTERNAL),
      ExternalBrowse(this, IDB_USER_SAVE_EXTERNAL_BROWSE),
      ExternalField(this, IDE_USER_SAVE_EXTERNAL_PATH), CopyCheck(this, IDX_USER_SAVE_COPY),
      CopyBrowse(this, IDB_USER_SAVE_COPY_BROWSE), CopyField(this, IDE_USER_SAVE_COPY_PATH)
{}

void TLoginUserSaveOptionsDlg::SetupWindow()
{
    TMMIDialog::SetupWindow();
    ExternalPath.Assign(ProjectText(&TProjectContext::GetLoginUserFile), 0);
    CopyPath.Assign(ProjectText(&TProjectContext::GetLoginUserBackupFile), 0);
    // The fields are filled before ApplyExternalRule runs, because it reads the external path's
    // length from its field.
    ExternalField.SetText(ExternalPath.GetText());
    CopyField.SetText(CopyPath.GetText());
    ExternalCheck.SetCheck(Setup.UsersInExternalFile != 0 ? BST_CHECKED : BST_UNCHECKED);
    CopyCheck.SetCheck(Setup.ExternalFileCopied != 0 ? BST_CHECKED : BST_UNCHECKED);
    // Needs the check boxes already set. The call after it has the last word on whether the copy's
    // controls are enabled, judging by the path alone.
    ApplyExternalRule();
    // Without an external file there is nothing to copy.
    EnableCopyControls(!ExternalPath.IsBlank());
}

void TLoginUserSaveOptionsDlg::EnableCopyControls(bool enable)
{
    for (const owl::TWindow* control :
         std::initializer_list<const owl::TWindow*>{&CopyCheck, &CopyBrowse, &CopyField})
        owl::EnableControl(*control, enable);
}

// The external path is tested in its field, which shows it.
void TLoginUserSaveOptionsDlg::ApplyExternalRule()
{
    // Two cases leave the copy's controls as they are: the option off with the copy already clear,
    // and the option on with an empty path field. In the second, CmBrowseExternal enables them
    // once a path is chosen.
    const bool external = ExternalCheck.IsChecked();
    owl::EnableControl(ExternalBrowse, external);
    if (!external && CopyCheck.IsChecked()) {
        CopyCheck.Uncheck();
        EnableCopyControls(false);
    } else if (external && GetWindowTextLengthA(ExternalField.GetHandle()) > 0) {
        CopyCheck.Check();
        EnableCopyControls(true);
    }
}

void TLoginUserSaveOptionsDlg::CmExternalClicked() { ApplyExternalRule(); }

// A cancelled dialog keeps the path there was: the file is chosen into a
// buffer of its own.
bool TLoginUserSaveOptionsDlg::BrowseFor(TVantikString& path, owl::TEdit& field, const char* title)
{
    TVantikString chosen(MAX_PATH);
    TVantikString filter(MAX_PATH);
    BuildExtensionFilter(UserFileExtension, filter);
    TVantikString folder(ProjectText(&TProjectContext::GetFolder));
    ShowSaveFileDialog(chosen, filter, title, UserFileExtension, folder, Handle);
    // A blank result means no file was chosen, so neither the path nor its field is touched.
    if (!chosen.IsBlank()) {
        path.Assign(chosen.GetText(), 0);
        field.SetText(path.GetText());
    }
    // Tells whether there is a path at all, not whether one was chosen just now: cancelling over
    // an existing path still returns true.
    return !path.IsBlank();
}

void TLoginUserSaveOptionsDlg::CmBrowseExternal()
{
    const bool chosen = BrowseFor(ExternalPath, ExternalField, ExternalTitle);
    EnableCopyControls(chosen);
    if (chosen)
        return;
    // Without a path the option is given up, and with it the copy.
    ExternalCheck.Uncheck();
    // Clearing a check box from code sends no click notification, so the rule is applied by hand,
    // after the box is cleared because the rule reads it.
    ApplyExternalRule();
}

void TLoginUserSaveOptionsDlg::CmBrowseCopy()
{
    if (BrowseFor(CopyPath, CopyField, CopyTitle))
        return;
    owl::EnableControl(CopyBrowse, false);
    // With the box clear, CanClose no longer asks for a copy path.
    CopyCheck.Uncheck();
}

void TLoginUserSaveOptionsDlg::RefuseAt(owl::TButton& button, const char* text)
{
    CXBalloonMsg::Show(RefusalTitle, text, button.GetHandle(), Handle, owl::TModule::Program(),
                       TTI_ERROR);
    ::SetFocus(button.GetHandle());
}

// The base may refuse first. With both paths missing, only the external one is reported, since
// each refusal returns at once.
bool TLoginUserSaveOptionsDlg::CanClose()
{
    if (!TMMIDialog::CanClose())
        return false;
    const bool external = ExternalCheck.IsChecked();
    const bool copy = CopyCheck.IsChecked();
    if (external && ExternalPath.IsBlank()) {
        RefuseAt(ExternalBrowse, ExternalNeeded);
        return false;
    }
    if (copy && CopyPath.IsBlank()) {
        RefuseAt(CopyBrowse, CopyNeeded);
        return false;
    }
    // Reached only when every test has passed, so a refused OK leaves the earlier choices and the
    // runtime options unchanged.
    External = external;
    Copy = copy;
    Setup.UsersInExternalFile = external ? 1 : 0;
    Setup.ExternalFileCopied = copy ? 1 : 0;
    return true;
}
