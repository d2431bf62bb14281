// The main frame's Tools menu: AutoCorrect Tags, the regeneration of the I/O
// scanner tag names, and the recipe files.

#include "app/ConMainWindow.h"

#include "dialogs/recipes/CreateRecipeFileDialog.h"
#include "dialogs/recipes/EditRecipeFileDialog.h"
#include "dialogs/recipes/ValidateRecipeDialog.h"
#include "dialogs/tags/AutoCorrectTagsDialog.h"
#include "foundation/ui/MessageBox.h"
#include "project/ConProject.h"
#include "resources/app/FrameStringIds.h"
#include "foundation/text/StringResource.h"

bool TConMainWindow::EnginesReady(const char* caption) const
{
    TConProject* project = Project();
    if (project != nullptr && project->CheckControlEnginesBeforeSave(false))
        return true;
    ShowMessageBox(GetHandle(), TStringResource(IDS_ENGINES_NOT_READY).GetText(), caption,
                   MB_OK | MB_ICONSTOP);
    return false;
}

void TConMainWindow::CmAutoCorrectTags()
{
    if (!EnginesReady("Autocorrect Tags"))
        return;
    if (ShowMessageBox(GetHandle(),
                       "Control engine tags will be potentially modified through this option.\n"
                       "These changes will be saved when the project is saved.\n"
                       "These changes can only be discarded by not saving the project.  \n\n"
                       "This operation may not be undone.\n\nDo you want to continue?",
                       "AutoCorrect Tag", MB_YESNO)
        != IDYES)
        return;
    TAutoCorrectTagsDialog dialog(this, Project());
    if (dialog.ChooseWindows())
        dialog.Execute();
}

void TConMainWindow::CmRegenerateScannerTags()
{
    if (!EnginesReady("Regenerate Scanner Tags"))
        return;
    TConProject& project = *Project();
    project.CollectScannerErrors = 1;
    project.SaveNewScannerTagNames();
    project.ScannerTagsCurrent = 1;
    project.CollectScannerErrors = 0;
    project.ReportIOScannerErrors();
}

void TConMainWindow::CmCreateRecipeFile()
{
    if (!EnginesReady("Create Recipe File"))
        return;
    TCreateRecipeFileDialog(this, nullptr, true).Execute();
}

void TConMainWindow::CmValidateRecipeFile()
{
    if (!EnginesReady("Validate Recipe File"))
        return;
    TValidateRecipeDialog(this).Execute();
}

void TConMainWindow::CmEditRecipeFile()
{
    if (!EnginesReady("Edit Recipe File"))
        return;
    TEditRecipeFileDialog choice(this);
    if (choice.Execute() != IDOK)
        return;
    TCreateRecipeFileDialog(this, choice.GetPath().c_str(), choice.IsDownload()).Execute();
}
