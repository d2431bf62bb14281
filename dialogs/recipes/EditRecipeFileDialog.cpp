/*
 * Asks for a recipe file and its kind. CmBrowse is the one place that sets Path, and the edit box
 * merely shows it; CanClose settles the kind and does not read the box.
 */
#include "dialogs/recipes/EditRecipeFileDialog.h"

#include "foundation/system/MainFrame.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/text/VantikString.h"
#include "resources/dialogs/recipes/CreateRecipeFileDialogIds.h"
#include "owl/Module.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"
#include "ui/FileDialogs.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(TEditRecipeFileDialog, TMMIDialog)
    EV_BN_CLICKED(IDB_SELECT_RECIPE_BROWSE, CmBrowse),
END_RESPONSE_TABLE;
// clang-format on

TEditRecipeFileDialog::TEditRecipeFileDialog(owl::TWindow* parent)
    : TMMIDialog(parent, IDD_SELECT_RECIPE), DownloadRadio(this, IDX_SELECT_RECIPE_DOWNLOAD),
      UploadRadio(this, IDX_SELECT_RECIPE_UPLOAD), FileEdit(this, IDE_SELECT_RECIPE_FILE)
{}

void TEditRecipeFileDialog::CmBrowse()
{
    TVantikString file(256);
    // Label and pattern pairs separated by nulls; the explicit null at the end plus the literal's
    // own terminator make the double null that closes the list.
    const char filter[] = "Recipe File (*.RCP)\0*.rcp\0Text Files(*.TXT)\0*.txt\0All Files (*.*)\0*.*\0";
    const TProjectContext* project = OpenProject();
    TVantikString folder(project != nullptr ? project->GetFolder() : "");
    ShowOpenFileDialogRawFilter(file, filter, 1, TVantikString("Select Recipe File As"), TVantikString("RCP"),
                                folder, MainFrameHandle(), false);
    // A blank result leaves the earlier path and its display as they were.
    if (file.IsBlank())
        return;
    Path = file.GetText();
    FileEdit.SetText(Path.c_str());
}

bool TEditRecipeFileDialog::CanClose()
{
    // Only the kind is required; an empty path still closes the dialog.
    if (!DownloadRadio.IsChecked() && !UploadRadio.IsChecked()) {
        CXBalloonMsg::Show("Select Recipe File", "Please select a recipe file type", DownloadRadio.GetHandle(),
                           Handle, owl::TModule::Program(), TTI_ERROR, true, 0, nullptr,
                           CXBalloonMsg::TrackParent);
        return false;
    }
    // One of the two is checked by now, so Download being off means upload.
    Download = DownloadRadio.IsChecked();
    return true;
}
