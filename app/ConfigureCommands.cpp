// The main frame's commands of the Configure menu. Each edits a copy of a
// project-wide object in its dialog; nothing of the project changes while
// the dialog is open, and Cancel leaves it as it was. On OK a copy that
// differs from the object in use is recorded for undo first; a refused
// record drops the copy and changes nothing. The copy then takes the
// object's place and the project is marked modified, unless the project
// was closed or the object replaced while the dialog was up: then nothing
// is recorded or installed. The project list the dialog changes passes the
// project list gate first. Find Tag's list dialogs install what their OK
// accepted through the same install half.

#include "app/ConMainWindow.h"

#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmingSetup.h"
#include "alarms/EventMessageLog.h"
#include "alarms/SoundList.h"
#include "app/KeptAcrossDialog.h"
#include "app/UndoConfigOptionsNode.h"
#include "dialogs/alarms/AlarmPointListDialog.h"
#include "dialogs/alarms/AlarmSetupSheet.h"
#include "dialogs/alarms/MessageLogDialog.h"
#include "dialogs/alarms/SoundListDialog.h"
#include "dialogs/engines/ControllerListDialog.h"
#include "dialogs/engines/OPCServerDialog.h"
#include "dialogs/recipes/RecipeManagerListDialog.h"
#include "dialogs/settings/ApplicationManagerListDialog.h"
#include "dialogs/settings/ConfiguratorOptionsDialog.h"
#include "dialogs/settings/RunTimeSetupSheet.h"
#include "dialogs/settings/WindowManagerListDialog.h"
#include "dialogs/tags/RefreshListSheet.h"
#include "dialogs/trends/HistoricLogListDialog.h"
#include "dialogs/trends/SnapshotMgrDialog.h"
#include "dialogs/trends/SuperTrendRemoteLoggingDialog.h"
#include "editor/MMIDrawWindow.h"
#include "foundation/ui/MessageBox.h"
#include "project/ApplicationManager.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/LoginUserFiles.h"
#include "project/ProjectIniFile.h"
#include "project/ProjectListGate.h"
#include "project/RunTimeSetup.h"
#include "project/SuperTrendLogging.h"
#include "project/WindowManager.h"
#include "project/WindowProperties.h"
#include "recipes/RecipeManagerList.h"
#include "tags/ControllerList.h"
#include "tags/RefreshTime.h"
#include "trends/HistoricLogList.h"
#include "trends/SnapshotDOMgr.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

// How a copy is installed. The recorder records the object in use under
// the command's label and says whether to go on. The hooks, when set, run
// around the install: the first is handed the copy about to be installed,
// the second learns whether the copy differed.
template <class T>
struct TConMainWindow::TInstallSteps {
    std::function<bool(const T* inUse)> Record;
    std::function<void(T& copy)> BeforeInstall;
    std::function<void(bool changed)> AfterInstall;
};

// One row's particulars. The dialog edits the copy and says whether the
// user confirmed.
template <class T>
struct TConMainWindow::TConfigureRow {
    // The caption of the control-engine check's message; null: no check.
    const char* EngineCheckCaption;
    std::function<bool(T& copy)> RunDialog;
    TInstallSteps<T> Install;
};

namespace {

// The project list that the Configure dialog of the type changes: the list
// it edits a copy of, or the alarm points, whose settings the alarming
// setup's pages change on every point at once; none for the other types.
template <class T>
constexpr std::optional<TProjectList> ListChangedByConfigure()
{
    if constexpr (std::is_same_v<T, TAlarmingSetup>)
        return TProjectList::AlarmPoints;
    else
        return ProjectListOf<T>();
}

} // namespace

template <TConMainWindow::TConfigureInstall Kind, class T, class TMember>
void TConMainWindow::RunConfigureFlow(TMember& current, const TConfigureRow<T>& row)
{
    if (row.EngineCheckCaption != nullptr && !EnginesReady(row.EngineCheckCaption))
        return;
    TConProject* project = Project();
    if (project == nullptr || !current)
        return;
    if constexpr (constexpr auto list = ListChangedByConfigure<T>(); list.has_value())
        if (!OpenProjectListForChange(*list))
            return;
    std::unique_ptr<T> copy(current->Clone());
    const TKeptAcrossDialog kept = TKeptAcrossDialog(*this).Object(
        [&current, inUse = current.get()] { return current.get() == inUse; });
    if (row.RunDialog(*copy) && kept.StillValid())
        InstallEdited<Kind>(current, std::move(copy), row.Install);
}

template <TConMainWindow::TConfigureInstall Kind, class T, class TMember>
void TConMainWindow::InstallEdited(TMember& current, std::unique_ptr<T> copy,
                                   const TInstallSteps<T>& steps)
{
    const bool changed = !current->IsEqual(*copy);
    if (changed && !steps.Record(current.get()))
        return;
    if (steps.BeforeInstall)
        steps.BeforeInstall(*copy);
    if constexpr (Kind == TConfigureInstall::Assign)
        current->CopyFrom(copy.get());
    else
        InstallObject(current, std::move(copy));
    if (steps.AfterInstall)
        steps.AfterInstall(changed);
    Project()->SetModified();
}

// Each list's undo record under its command's label. What graphics own of
// the items is taken over as the list is installed (TPublishedObject).
template <class T>
TConMainWindow::TInstallSteps<T> TConMainWindow::ProjectListSteps()
{
    const auto record = [this](auto recorder, const char* label) {
        return [this, recorder, label](const T* inUse) { return (this->*recorder)(inUse, label); };
    };
    using std::is_same_v;
    if constexpr (is_same_v<T, TAlarmPointDataBase>)
        return {record(&TConMainWindow::RecordAlarmPointDBUndo, "Configure Alarm Points"),
                nullptr, nullptr};
    else if constexpr (is_same_v<T, THistoricLogList>)
        return {record(&TConMainWindow::RecordHistoricLogUndo, "Configure Historical Log"), nullptr,
                nullptr};
    else if constexpr (is_same_v<T, TSoundList>)
        return {record(&TConMainWindow::RecordSoundListUndo, "Configure Sounds"), nullptr, nullptr};
    else if constexpr (is_same_v<T, TAppMangList>)
        return {record(&TConMainWindow::RecordAppManagerUndo, "Configure Applications"), nullptr,
                nullptr};
    else if constexpr (is_same_v<T, TWindowManagerList>)
        return {record(&TConMainWindow::RecordWindowManagerUndo, "Configure Windows"), nullptr,
                nullptr};
    else if constexpr (is_same_v<T, TRecipeManagerList>)
        return {record(&TConMainWindow::RecordRecipeManagerUndo, "Configure Recipes"), nullptr,
                nullptr};
    else {
        static_assert(is_same_v<T, TSnapshotDOMgr>);
        return {record(&TConMainWindow::RecordSnapshotUndo, "Configure Snapshot"), nullptr,
                nullptr};
    }
}

void TConMainWindow::InstallFindTagList(TProjectList list, std::unique_ptr<Object> clone)
{
    TConProject* project = Project();
    if (project == nullptr)
        return;
    switch (list) {
        case TProjectList::AlarmPoints:
            return InstallFindTagList<TAlarmPointDataBase>(project->AlarmPoints, std::move(clone));
        case TProjectList::HistoricLogs:
            return InstallFindTagList<THistoricLogList>(project->HistoricLogs, std::move(clone));
        case TProjectList::Sounds:
            return InstallFindTagList<TSoundList>(project->Sounds, std::move(clone));
        case TProjectList::ApplicationManagers:
            return InstallFindTagList<TAppMangList>(project->ApplicationManagers, std::move(clone));
        case TProjectList::WindowManagers:
            return InstallFindTagList<TWindowManagerList>(project->WindowManagers,
                                                          std::move(clone));
        case TProjectList::RecipeManagers:
            return InstallFindTagList<TRecipeManagerList>(project->RecipeManagers,
                                                          std::move(clone));
        case TProjectList::Snapshots:
            return InstallFindTagList<TSnapshotDOMgr>(project->Snapshots, std::move(clone));
    }
}

template <class T, class TMember>
void TConMainWindow::InstallFindTagList(TMember& current, std::unique_ptr<Object> clone)
{
    std::unique_ptr<T> copy(dynamic_cast<T*>(clone.get()));
    if (copy == nullptr)
        return;
    clone.release();
    if (current && !current->IsEqual(*copy))
        InstallEdited<TConfigureInstall::Swap>(current, std::move(copy), ProjectListSteps<T>());
}

// Deleted engines leave the project INI file only once the list without
// them is installed.
void TConMainWindow::CmConfigureControlEngines()
{
    TConProject* project = Project();
    if (project == nullptr)
        return;
    const std::string iniPath = ProjectIniPath(*project->ProjectFile);
    std::optional<TControllerListDialog> dialog;
    RunConfigureFlow<TConfigureInstall::Swap>(
        project->ControllerList,
        TConfigureRow<TControllerList>{
            nullptr,
            [&](TControllerList& copy) {
                dialog.emplace(this, &copy, 1, iniPath.c_str(), 0, nullptr, nullptr);
                return dialog->Execute() == IDOK;
            },
            [this](const TControllerList* inUse) {
                return RecordControllersUndo(inUse, "Configure Control Engines");
            },
            nullptr, [&](bool) { dialog->ApplyDeletedEngineSections(); }});
}

// An edit of the refresh groups alters the tags' item addresses: the
// scanner's tag names are built again at the next save.
void TConMainWindow::CmConfigureRefreshTimes()
{
    TConProject* project = Project();
    if (project == nullptr)
        return;
    RunConfigureFlow<TConfigureInstall::Swap>(
        project->RefreshTimes,
        TConfigureRow<TRefreshTimeList>{
            nullptr,
            [this](TRefreshTimeList& copy) {
                return TRefreshListSheet(this, &copy, true).Execute() == IDOK;
            },
            [this](const TRefreshTimeList* inUse) {
                return RecordRefreshTimeUndo(inUse, "Configure Refresh Times");
            },
            nullptr,
            [project](bool changed) {
                if (changed)
                    project->ScannerTagsNeedRegeneration = 1;
            }});
}

// The SuperTrends show dates in the options' format: a change of it
// repaints their windows. Users the sheet took from the runtime's file of
// changed users are in the project once installed; only then is that file
// deleted, so that a Cancel or a refused record keeps the runtime's changes.
void TConMainWindow::CmConfigureRuntime()
{
    TConProject* project = Project();
    if (project == nullptr)
        return;
    std::optional<TRunTimeSetupSheet> sheet;
    RunConfigureFlow<TConfigureInstall::Swap>(
        project->RunTimeSetup,
        TConfigureRow<TRunTimeSetup>{nullptr,
                                     [&](TRunTimeSetup& copy) {
                                         sheet.emplace(this, &copy, project->Drawings.get());
                                         return sheet->Execute() == IDOK;
                                     },
                                     [this](const TRunTimeSetup* inUse) {
                                         return RecordRTSetupUndo(inUse, "Configure Runtime");
                                     },
                                     [&](TRunTimeSetup&) { sheet->RedrawSuperTrendWindows(); },
                                     [&](bool) {
                                         if (sheet->TookRuntimeModifiedUsers())
                                             DeleteRuntimeModifiedUsers();
                                     }});
}

void TConMainWindow::CmConfigureWindowManagers()
{
    TConProject* project = Project();
    if (project == nullptr)
        return;
    RunConfigureFlow<TConfigureInstall::Swap>(
        project->WindowManagers,
        TConfigureRow<TWindowManagerList>{
            "Configure Windows",
            [this, project](TWindowManagerList& copy) {
                return TWindowManagerListDialog(this, copy, *project->Drawings).Execute() == IDOK;
            },
            ProjectListSteps<TWindowManagerList>()});
}

void TConMainWindow::CmConfigureApplications()
{
    TConProject* project = Project();
    if (project == nullptr)
        return;
    RunConfigureFlow<TConfigureInstall::Swap>(
        project->ApplicationManagers,
        TConfigureRow<TAppMangList>{
            "Configure Application",
            [this, project](TAppMangList& copy) {
                return TApplicationManagerListDialog(this, copy, *project->ProjectFile).Execute()
                    == IDOK;
            },
            ProjectListSteps<TAppMangList>()});
}

void TConMainWindow::CmConfigureRecipes()
{
    TConProject* project = Project();
    if (project == nullptr)
        return;
    RunConfigureFlow<TConfigureInstall::Swap>(
        project->RecipeManagers,
        TConfigureRow<TRecipeManagerList>{"Configure Recipe",
                                          [this](TRecipeManagerList& copy) {
                                              return TRecipeManagerListDialog(this, copy).Execute()
                                                  == IDOK;
                                          },
                                          ProjectListSteps<TRecipeManagerList>()});
}

void TConMainWindow::CmConfigureAlarmPoints()
{
    TConProject* project = Project();
    if (project == nullptr)
        return;
    RunConfigureFlow<TConfigureInstall::Swap>(
        project->AlarmPoints,
        TConfigureRow<TAlarmPointDataBase>{
            "Configure Alarm Points",
            [this](TAlarmPointDataBase& copy) {
                return TAlarmPointListDialog(this, &copy, nullptr).Execute() == IDOK;
            },
            ProjectListSteps<TAlarmPointDataBase>()});
}

// The project's setup takes the edited copy's contents, since others hold
// it; the copy goes in every case.
void TConMainWindow::CmConfigureAlarmingSetup()
{
    TConProject* project = Project();
    if (project == nullptr)
        return;
    RunConfigureFlow<TConfigureInstall::Assign>(
        project->AlarmingSetup,
        TConfigureRow<TAlarmingSetup>{nullptr,
                                      [this](TAlarmingSetup& copy) {
                                          return TAlarmSetupSheet(this, &copy).Execute() == IDOK;
                                      },
                                      [this](const TAlarmingSetup* inUse) {
                                          return RecordAlarmingSetupUndo(
                                              inUse, "Configure Alarming Setup");
                                      },
                                      nullptr, nullptr});
}

void TConMainWindow::CmConfigureEventLog()
{
    TConProject* project = Project();
    if (project == nullptr)
        return;
    RunConfigureFlow<TConfigureInstall::Swap>(
        project->EventLog,
        TConfigureRow<TEventMessageLog>{nullptr,
                                        [this](TEventMessageLog& copy) {
                                            return TMessageLogDialog(this, &copy).Execute() == IDOK;
                                        },
                                        [this](const TEventMessageLog* inUse) {
                                            return RecordEventLogUndo(inUse, "Configure Event Log");
                                        },
                                        nullptr, nullptr});
}

void TConMainWindow::CmConfigureSounds()
{
    TConProject* project = Project();
    if (project == nullptr)
        return;
    RunConfigureFlow<TConfigureInstall::Swap>(
        project->Sounds,
        TConfigureRow<TSoundList>{
            "Configure Sound",
            [this, project](TSoundList& copy) {
                return TSoundListDialog(this, &copy, project->ProjectFile.get()).Execute() == IDOK;
            },
            ProjectListSteps<TSoundList>()});
}

void TConMainWindow::CmConfigureHistoricLogs()
{
    TConProject* project = Project();
    if (project == nullptr)
        return;
    RunConfigureFlow<TConfigureInstall::Swap>(
        project->HistoricLogs,
        TConfigureRow<THistoricLogList>{"Configure Historical Log",
                                        [this](THistoricLogList& copy) {
                                            return THistoricLogListDialog(this, &copy).Execute()
                                                == IDOK;
                                        },
                                        ProjectListSteps<THistoricLogList>()});
}

// A project without a snapshot manager gets an empty one first.
void TConMainWindow::CmConfigureSnapshots()
{
    TConProject* project = Project();
    if (project == nullptr)
        return;
    if (!project->Snapshots)
        project->Snapshots.Install(std::make_unique<TSnapshotDOMgr>());
    RunConfigureFlow<TConfigureInstall::Swap>(
        project->Snapshots,
        TConfigureRow<TSnapshotDOMgr>{"Configure Snapshot",
                                      [this](TSnapshotDOMgr& copy) {
                                          return TSnapshotMgrDialog(this, copy).Execute() == IDOK;
                                      },
                                      ProjectListSteps<TSnapshotDOMgr>()});
}

// The project keeps the choice in two fields: the dialog edits a copy of
// them, and a changed copy goes back into them once recorded. Browse, a
// typed name and a switch of button alike take one undo step; Cancel and a
// refused record leave the project as it was.
void TConMainWindow::CmConfigureSuperTrendLogging()
{
    TConProject* project = Project();
    if (project == nullptr)
        return;
    std::unique_ptr<TSuperTrendLogging> current = TSuperTrendLogging::FromProject(*project);
    RunConfigureFlow<TConfigureInstall::Assign>(
        current,
        TConfigureRow<TSuperTrendLogging>{
            nullptr,
            [this](TSuperTrendLogging& copy) {
                return TSuperTrendRemoteLoggingDialog(this, copy).Execute() == IDOK;
            },
            [this](const TSuperTrendLogging* inUse) {
                const TVantikString computer(inUse->GetComputer());
                return RecordSTRemoteLoggingUndo(&computer, inUse->IsLocal() ? 1 : 0,
                                                 "SuperTrend Logging");
            },
            nullptr, [&](bool) { current->InstallIn(*project); }});
}

void TConMainWindow::CmConfigureScannerLocation()
{
    TConProject* project = Project();
    if (project == nullptr || !project->RunTimeSetup)
        return;
    const TKeptAcrossDialog kept(*this);
    if (TOPCServerDialog(this, *project->RunTimeSetup).Execute() == IDOK && kept.StillValid())
        project->SetModified();
}

void TConMainWindow::CmConfiguratorOptions()
{
    TConProject* project = Project();
    if (project == nullptr)
        return;
    TConfiguratorOptions options;
    options.ReloadPrevious = ReloadPrevious;
    options.AutoIncrementVersion = project->GetAutoIncrementVersion();
    options.SearchGroupedObjects = project->GetSearchGroupedObjects();
    options.WindowScrollBars = project->GetShowScrollBars();
    options.OlderDynamicAttributeDialogs = project->GetDAEditorStyle();
    options.DialogPlacement = project->DialogCentring;
    const TConfiguratorOptions before = options;
    const TKeptAcrossDialog kept(*this);
    const bool confirmed = TConfiguratorOptionsDialog(this, &options).Execute() == IDOK;
    if (!kept.StillValid())
        return;
    if (confirmed) {
        ReloadPrevious = options.ReloadPrevious;
        project->SetAutoIncrementVersion(std::uint16_t(options.AutoIncrementVersion));
        project->SetSearchGroupedObjects(options.SearchGroupedObjects);
        project->SetShowScrollBars(options.WindowScrollBars);
        project->SetDAEditorStyle(options.OlderDynamicAttributeDialogs);
        project->DialogCentring = options.DialogPlacement;
        if (options != before) {
            project->SetModified();
            // The options are stored already: a refused record only goes
            // without its step.
            RecordOptionsUndo(
                {before.ReloadPrevious, std::uint16_t(before.AutoIncrementVersion)},
                {options.ReloadPrevious, std::uint16_t(options.AutoIncrementVersion)});
        }
    }
    const int scrollBars = project->GetShowScrollBars();
    for (int index = 0; index < project->Drawings->Count(); ++index)
        if (TWindowProperties* properties = project->Drawings->At(index)->GetProperties())
            properties->ShowScrollBars = scrollBars;
    if (scrollBars != before.WindowScrollBars)
        ShowMessageBox(GetHandle(),
                       "Changed scroll bar setting will take effect when the project has been "
                       "saved, closed and re-opened",
                       "Configurator Options", MB_OK | MB_ICONINFORMATION);
}
