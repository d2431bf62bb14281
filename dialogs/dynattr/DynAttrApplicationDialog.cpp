/*
 * Passes the events of the launch editor's controls to Fields, which holds the attribute and the
 * project path and does the reading and storing. SetupWindow has Fields fill the controls, the
 * handlers forward each click or edit and report changes through NotifyChanged, and CanClose has
 * Fields store the values when the dialog is accepted.
 */
#include "dialogs/dynattr/DynAttrApplicationDialog.h"

#include "resources/dialogs/dynattr/DynAttrApplicationDialogIds.h"

namespace {

// The ids are matched by position, so their order has to follow the members of TLaunchControlIds.
constexpr TLaunchControlIds AttrLaunchIds = {
    IDE_APP_COMMAND_LINE, IDB_APP_BROWSE_COMMAND, IDE_APP_WORKING_DIRECTORY,
    IDX_APP_RELATIVE,     IDE_APP_APPEND_TAG,     IDR_APP_MULTIPLE,
    IDR_APP_SINGLE,       IDR_APP_NORMAL,         IDR_APP_MINIMIZED,
    IDR_APP_MAXIMIZED};

// The chosen program's name alone goes into the command line, and it must
// exist.
constexpr TLaunchBrowseRules AttrBrowseRules = {false, true, false};

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TDynAttrApplicationDialog, TAttributeEditorDialog)
    EV_COMMAND(IDB_APP_BROWSE_COMMAND, CmBrowseCommand),
    EV_COMMAND(IDB_APP_BROWSE_DIRECTORY, CmBrowseDirectory),
    EV_COMMAND(IDB_APP_PICK_APPEND_TAG, CmPickAppendTag),
    EV_COMMAND(IDB_APP_CLEAR_APPEND_TAG, CmClearAppendTag),
    EV_COMMAND_AND_ID(IDR_APP_MULTIPLE, CmLaunchOption),
    EV_COMMAND_AND_ID(IDR_APP_SINGLE, CmLaunchOption),
    EV_COMMAND_AND_ID(IDR_APP_NORMAL, CmShowOption),
    EV_COMMAND_AND_ID(IDR_APP_MINIMIZED, CmShowOption),
    EV_COMMAND_AND_ID(IDR_APP_MAXIMIZED, CmShowOption),
    EV_COMMAND(IDX_APP_RELATIVE, CmMakeRelative),
    EV_EN_CHANGE(IDE_APP_WORKING_DIRECTORY, CmDirectoryChanged),
    EV_EN_CHANGE(IDE_APP_COMMAND_LINE, CmTextChanged),
    EV_EN_CHANGE(IDE_APP_APPEND_TAG, CmTextChanged),
END_RESPONSE_TABLE;
// clang-format on

TDynAttrApplicationDialog::TDynAttrApplicationDialog(owl::TWindow* parent,
                                                     TDynAttrApplication& attr,
                                                     const daskel::TFile& projectPath)
    : TAttributeEditorDialog(parent, IDD_DYNATTR_APPLICATION),
      Fields(*this, attr, projectPath, AttrLaunchIds)
{}

int TDynAttrApplicationDialog::GetHelpContextId(int) const { return HelpContext; }

void TDynAttrApplicationDialog::SetupWindow()
{
    // Putting text into the edits raises EN_CHANGE, whose handlers end in NotifyChanged, as does
    // the direct call below. The flag stays set until the last of these, so that opening the
    // dialog does not count as a change by the user.
    SuppressNotices = true;
    TAttributeEditorDialog::SetupWindow();
    Fields.Fill();
    // Called directly so that the relative box fits the starting directory even if filling raised
    // no EN_CHANGE.
    CmDirectoryChanged();
    SuppressNotices = false;
}

void TDynAttrApplicationDialog::CmDirectoryChanged()
{
    Fields.UpdateRelativeCheckBox();
    NotifyChanged();
}

void TDynAttrApplicationDialog::CmMakeRelative()
{
    NotifyChanged();
    Fields.MakeRelative();
}

// Sends no notice of its own: text put into the directory edit comes back as EN_CHANGE and reaches
// CmDirectoryChanged.
void TDynAttrApplicationDialog::CmBrowseDirectory() { Fields.BrowseDirectory(); }

void TDynAttrApplicationDialog::CmBrowseCommand() { Fields.BrowseCommand(AttrBrowseRules); }

void TDynAttrApplicationDialog::CmPickAppendTag() { Fields.PickAppendTag(); }

void TDynAttrApplicationDialog::CmClearAppendTag() { Fields.ClearAppendTag(); }

// The response table passes the id of the clicked button, so one handler serves both the multiple
// and the single choice.
void TDynAttrApplicationDialog::CmLaunchOption(UINT id)
{
    Fields.SelectLaunchOption(int(id));
    NotifyChanged();
}

void TDynAttrApplicationDialog::CmShowOption(UINT id)
{
    Fields.SelectShowOption(int(id));
    NotifyChanged();
}

bool TDynAttrApplicationDialog::CanClose()
{
    // The one step that can refuse comes first. When it does, the directory and the options are
    // not stored and the dialog stays open.
    if (!Fields.StoreCommandLine("Launch Application Configuration"))
        return false;
    Fields.StoreWorkingDirectory();
    Fields.StoreOptions();
    return true;
}
