// The main frame's commands of the Configure menu. Each edits a copy of a
// project-wide object in its dialog; nothing of the project changes while
// the dialog is open, and Cancel leaves it as it was. On OK a copy that
// differs from the object in use is recorded for undo first; a refused
// record drops the copy and changes nothing. The copy then takes the
// object's place and the project is marked modified.

#include "app/ConMainWindow.h"

#include "dialogs/settings/ApplicationManagerListDialog.h"
#include "dialogs/settings/RunTimeSetupSheet.h"
#include "dialogs/settings/WindowManagerListDialog.h"
#include "dialogs/tags/RefreshListSheet.h"
#include "project/ApplicationManager.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/LoginUserFiles.h"
#include "project/RunTimeSetup.h"
#include "project/WindowManager.h"
#include "tags/RefreshTime.h"

#include <memory>

namespace {

// The flow of the lists whose dialogs name control-engine tags: the list's
// clone is edited by runDialog (true on OK); a clone that differs goes to
// record (the undo step; false when the user declines going on without
// one); the clone is then installed and the project marked modified.
template <class TList, class TRunDialog, class TRecord>
void ConfigureProjectList(TConProject& project, TPublishedObject<TList>& current,
                          TRunDialog runDialog, TRecord record)
{
    if (!current)
        return;
    std::unique_ptr<TList> edited(current->Clone());
    if (!runDialog(*edited))
        return;
    if (!current->IsEqual(*edited) && !record(current.get()))
        return;
    current.Install(std::move(edited));
    project.SetModified();
}

} // namespace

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

void TConMainWindow::CmConfigureWindowManagers()
{
    if (!EnginesReady("Configure Windows"))
        return;
    TConProject& project = *Project();
    ConfigureProjectList(
        project, project.WindowManagers,
        [this, &project](TWindowManagerList& edited) {
            return TWindowManagerListDialog(this, edited, *project.Drawings).Execute() == IDOK;
        },
        [this](const TWindowManagerList* before) {
            return RecordWindowManagerUndo(before, "Configure Windows");
        });
}

void TConMainWindow::CmConfigureApplications()
{
    if (!EnginesReady("Configure Application"))
        return;
    TConProject& project = *Project();
    ConfigureProjectList(
        project, project.ApplicationManagers,
        [this, &project](TAppMangList& edited) {
            return TApplicationManagerListDialog(this, edited, *project.ProjectFile).Execute()
                == IDOK;
        },
        [this](const TAppMangList* before) {
            return RecordAppManagerUndo(before, "Configure Applications");
        });
}
