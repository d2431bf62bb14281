/*
 * Opens a recipe file, runs TRecipeValidator over it and keeps the buttons in step with the
 * outcome. Choosing a kind enables Browse, a check that does not pass enables Edit, and a started
 * Notepad enables Retest, which checks the same open file again. The dialog owns RecipeFile, where
 * null means that no file is open.
 */
#include "dialogs/recipes/ValidateRecipeDialog.h"

#include "foundation/system/ApplicationName.h"
#include "foundation/system/ProgramLaunch.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/text/VantikString.h"
#include "foundation/ui/MessageBox.h"
#include "recipes/RecipeValidator.h"
#include "resources/dialogs/recipes/CreateRecipeFileDialogIds.h"
#include "ui/FileDialogs.h"

#include <windows.h>

#include <vector>

// clang-format off
DEFINE_RESPONSE_TABLE1(TValidateRecipeDialog, TMMIDialog)
    EV_BN_CLICKED(IDX_VALIDATE_DOWNLOAD, CmDownload),
    EV_BN_CLICKED(IDX_VALIDATE_UPLOAD, CmUpload),
    EV_BN_CLICKED(IDB_VALIDATE_BROWSE, CmBrowse),
    EV_BN_CLICKED(IDB_VALIDATE_EDIT, CmEditRecipeFile),
    EV_BN_CLICKED(IDB_VALIDATE_RETEST, CmRetest),
END_RESPONSE_TABLE;
// clang-format on

TValidateRecipeDialog::TValidateRecipeDialog(owl::TWindow* parent)
    : TMMIDialog(parent, IDD_VALIDATE_RECIPE), Results(this, IDE_VALIDATE_RESULTS),
      DownloadRadio(this, IDX_VALIDATE_DOWNLOAD), UploadRadio(this, IDX_VALIDATE_UPLOAD)
{}

TValidateRecipeDialog::~TValidateRecipeDialog() { CloseRecipeFile(); }

void TValidateRecipeDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    // A report of any length is shown whole: 0 gives the box the largest
    // limit there is.
    Results.LimitText(0);
    for (const int id : {IDB_VALIDATE_BROWSE, IDB_VALIDATE_EDIT, IDB_VALIDATE_RETEST})
        EnableWindow(GetDlgItem(id), FALSE);
}

// Changing the kind does not check the open file again; the new kind counts from the next Browse
// or Retest.
void TValidateRecipeDialog::CmDownload()
{
    IsDownload = true;
    EnableWindow(GetDlgItem(IDB_VALIDATE_BROWSE), TRUE);
}

void TValidateRecipeDialog::CmUpload()
{
    IsDownload = false;
    EnableWindow(GetDlgItem(IDB_VALIDATE_BROWSE), TRUE);
}

void TValidateRecipeDialog::CmBrowse()
{
    Results.SetText("");
    TVantikString file(256);
    // The filter is pairs of label and pattern, each ended by a NUL. The literal's own terminator
    // adds the second NUL that ends the list, so the text must not pass through anything that
    // stops at the first NUL.
    const char filter[] = "Recipe File (*.RCP)\0*.rcp\0Text File (*.TXT)\0*.txt\0All Files(*.*)\0*.*\0";
    const TProjectContext* project = OpenProject();
    TVantikString folder(project != nullptr ? project->GetFolder() : "");
    ShowOpenFileDialogRawFilter(file, filter, 0, TVantikString("Open Recipe File"), TVantikString("rcp"), folder,
                                Handle, false);
    // A blank name means no file was chosen. The earlier file stays open and can still be
    // retested, though its results were already emptied above.
    if (file.IsBlank())
        return;
    CloseRecipeFile();
    RecipeFileName = file.GetText();
    RecipeFile = std::fopen(RecipeFileName.c_str(), "rb");
    // The earlier file is closed by now, so nothing is left to edit or retest and both buttons go
    // off.
    if (RecipeFile == nullptr) {
        for (const int id : {IDB_VALIDATE_EDIT, IDB_VALIDATE_RETEST})
            EnableWindow(GetDlgItem(id), FALSE);
        ShowResults({"Cannot open " + RecipeFileName});
        return;
    }
    Validate();
}

void TValidateRecipeDialog::CmRetest()
{
    if (RecipeFile != nullptr)
        Validate();
}

void TValidateRecipeDialog::Validate()
{
    // Each check turns Retest off until Notepad is started again.
    EnableWindow(GetDlgItem(IDB_VALIDATE_RETEST), FALSE);
    const std::vector<std::string> messages = TRecipeValidator(IsDownload).Validate(RecipeFile);
    ShowResults(messages);
    // Only a single message equal to SuccessText is a pass; any other list, an empty one included,
    // leaves Edit enabled.
    const bool passed = messages.size() == 1 && messages.front() == TRecipeValidator::SuccessText;
    EnableWindow(GetDlgItem(IDB_VALIDATE_EDIT), passed ? FALSE : TRUE);
}

void TValidateRecipeDialog::CmEditRecipeFile()
{
    if (StartNotepad(RecipeFileName)) {
        EnableWindow(GetDlgItem(IDB_VALIDATE_RETEST), RecipeFile != nullptr ? TRUE : FALSE);
        return;
    }
    ShowMessageBox(nullptr, ("Cannot open " + NotepadProgramPath()).c_str(), ApplicationName(),
                   MB_ICONEXCLAMATION);
}

void TValidateRecipeDialog::CloseRecipeFile()
{
    if (RecipeFile != nullptr)
        std::fclose(RecipeFile);
    // The null lets this run again with nothing open, as when the destructor follows a failed
    // open.
    RecipeFile = nullptr;
}

void TValidateRecipeDialog::ShowResults(const std::vector<std::string>& messages)
{
    std::string report;
    for (const std::string& message : messages)
        report += message + "\r\n\r\n";
    Results.SetText(report.c_str());
}
