// The main frame's commands of the Configure menu. Each edits a copy of a
// project-wide object in its dialog; nothing of the project changes while
// the dialog is open, and Cancel leaves it as it was. On OK a copy that
// differs from the object in use is recorded for undo first; a refused
// record drops the copy and changes nothing. The copy then takes the
// object's place and the project is marked modified.

#include "app/ConMainWindow.h"

#include "dialogs/settings/RunTimeSetupSheet.h"
#include "dialogs/tags/RefreshListSheet.h"
#include "project/ConProject.h"
#include "project/LoginUserFiles.h"
#include "project/RunTimeSetup.h"
#include "tags/RefreshTime.h"

#include <memory>

// An edit of the refresh groups alters the tags' item addresses: the
// scanner's tag names are built again at the next save.
void TConMainWindow::CmConfigureRefreshTimes()
{
    TConProject* project = Project();
    if (project == nullptr || !project->RefreshTimes)
        return;
    std::unique_ptr<TRefreshTimeList> edited(project->RefreshTimes->Clone());
    if (TRefreshListSheet(this, edited.get(), true).Execute() != IDOK)
        return;
    const bool changed = !project->RefreshTimes->IsEqual(*edited);
    if (changed && !RecordRefreshTimeUndo(project->RefreshTimes.get(), "Configure Refresh Times"))
        return;
    project->RefreshTimes.Install(std::move(edited));
    if (changed)
        project->ScannerTagsNeedRegeneration = 1;
    project->SetModified();
}

// Options the sheet took from the runtime's file of changed users are in
// the project once installed; only then is that file deleted, so that a
// Cancel or a refused record keeps the runtime's changes.
void TConMainWindow::CmConfigureRuntime()
{
    TConProject* project = Project();
    if (project == nullptr || !project->RunTimeSetup)
        return;
    std::unique_ptr<TRunTimeSetup> edited(project->RunTimeSetup->Clone());
    TRunTimeSetupSheet sheet(this, edited.get(), project->Drawings.get());
    if (sheet.Execute() != IDOK)
        return;
    if (!project->RunTimeSetup->IsEqual(*edited)
        && !RecordRTSetupUndo(project->RunTimeSetup.get(), "Configure Runtime"))
        return;
    sheet.RedrawSuperTrendWindows();
    project->RunTimeSetup = std::move(edited);
    project->SetModified();
    if (sheet.TookRuntimeModifiedUsers())
        DeleteRuntimeModifiedUsers();
}
