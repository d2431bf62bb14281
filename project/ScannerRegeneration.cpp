// The regeneration of the I/O scanner tag names: the item address of every
// control-engine tag of the project-wide lists and of every window built
// anew, a list or a window at a time, with the progress box showing which.

#include "project/ConProject.h"

#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmingSetup.h"
#include "alarms/SoundItem.h"
#include "alarms/SoundList.h"
#include "foundation/system/MainFrame.h"
#include "foundation/ui/MessageBox.h"
#include "owl/Window.h"
#include "project/ApplicationManager.h"
#include "project/Drawings.h"
#include "project/ProjectWalks.h"
#include "project/ScannerProgress.h"
#include "project/WindowManager.h"
#include "recipes/RecipeManagerList.h"
#include "resources/project/ProjectStringIds.h"
#include "tags/ControllerList.h"
#include "tags/StrategyMgr.h"
#include "trends/HistoricLogList.h"
#include "trends/SnapshotDOMgr.h"
#include "trends/SuperTrendMgr.h"
#include "trends/TrendMgr.h"

#include <windows.h>

namespace {

// One step of the lists' regeneration: the box's text, then the walk.
struct TListStep {
    const char* Text;
    void (*Walk)(TConProject& project);
    bool PauseAfter;
};

void WalkHistoricLogs(TConProject& project)
{
    for (int slot = 0; slot < THistoricLogList::SlotCount; ++slot)
        RebuildHistoricLogAddresses(project.HistoricLogs->At(slot));
}

void WalkAlarmPoints(TConProject& project)
{
    project.AlarmPoints->ForEach(RebuildAlarmPointAddresses, nullptr);
}

// The upload managers, then the download managers.
void WalkRecipeManagers(TConProject& project)
{
    project.RecipeManagers->ForEachUploadManager(RebuildRecipeManagerAddresses, nullptr);
    project.RecipeManagers->ForEachDownloadManager(RebuildRecipeManagerAddresses, nullptr);
}

void WalkSounds(TConProject& project)
{
    project.Sounds->ForEach([](TSoundItem* item, void*) { RebuildHolderAddresses(item); }, nullptr);
}

void WalkWindowManagers(TConProject& project)
{
    project.WindowManagers->ForEach(
        [](TWindowManager* manager, void*) { RebuildHolderAddresses(manager); }, nullptr);
}

// A snapshot keeps its start and stop triggers in its container. A
// project file may hold no snapshot manager at all.
void WalkSnapshots(TConProject& project)
{
    if (project.Snapshots)
        project.Snapshots->ForEach(
            [](TSnapshotDO* snapshot, void*) { RebuildHolderAddresses(snapshot); }, nullptr);
}

void WalkSuperTrends(TConProject& project)
{
    for (int index = 0; index < project.SuperTrendMgr->GetCount(); ++index)
        RebuildSuperTrendAddresses(project.SuperTrendMgr->At(index));
}

void WalkTrends(TConProject& project)
{
    for (int index = 0; index < project.TrendMgr->GetCount(); ++index)
        RebuildHolderAddresses(project.TrendMgr->At(index));
}

void WalkApplicationManagers(TConProject& project)
{
    project.ApplicationManagers->ForEach(RebuildApplicationManagerAddresses, nullptr);
}

constexpr TListStep ListSteps[] = {
    {"Historical Logs...", WalkHistoricLogs, false},
    {"AlarmPoints...", WalkAlarmPoints, true},
    {"Recipes...", WalkRecipeManagers, false},
    {"Sounds...", WalkSounds, false},
    {"Windows...", WalkWindowManagers, false},
    {"Snapshots...", WalkSnapshots, false},
    {"SuperTrends...", WalkSuperTrends, true},
    {"Trends...", WalkTrends, false},
    {"Applications...", WalkApplicationManagers, false},
};

void ShowRegenerationFailed()
{
    ShowMessageBoxIds(nullptr, IDS_REGENERATION_FAILED, IDS_REGENERATION_FAILED_CAPTION,
                      MB_OK | MB_ICONSTOP);
}

} // namespace

void TConProject::ShowScannerProgress()
{
    if (ScannerProgress == nullptr)
        if (const TScannerProgressMaker maker = GetScannerProgressMaker())
            ScannerProgress = maker(MainFrameWindow());
    if (ScannerProgress != nullptr)
        ScannerProgress->Show();
}

void TConProject::EndScannerProgress()
{
    if (ScannerProgress == nullptr)
        return;
    ScannerProgress->Close(1);
    if (StopScannerRegeneration != 0)
        ScannerProgress.reset();
}

// The first step runs even when the run was stopped before it; its walk
// then does nothing.
bool TConProject::RegenerateOPCNames()
{
    ResetRebuiltTagCount();
    bool strategyFailed = false;
    ControllerList->ForEach(CheckEngineStrategy, &strategyFailed);
    if (strategyFailed)
        return false;
    ShowScannerProgress();
    // Each engine's definition is read once for the lists.
    const TStrategyHold strategies;
    for (const TListStep& step : ListSteps) {
        if (&step != ListSteps && StopScannerRegeneration != 0)
            break;
        if (ScannerProgress != nullptr)
            ScannerProgress->SetStatusText(step.Text);
        step.Walk(*this);
        if (step.PauseAfter)
            Sleep(1);
    }
    RebuildLogFileNameTag(AlarmingSetup->GetLogFile());
    EndScannerProgress();
    return StopScannerRegeneration == 0;
}

bool TConProject::UpdateScannerProgress(TMMIDrawWindow* window)
{
    if (window == nullptr) {
        ScannerRunStarted = false;
        EndScannerProgress();
    } else if (StopScannerRegeneration != 0) {
        return false;
    } else {
        if (!ScannerRunStarted)
            ShowScannerProgress();
        ScannerRunStarted = true;
        RebuildWindowAddresses(window, ScannerProgress.get());
    }
    return StopScannerRegeneration == 0;
}

// A window whose file cannot be read is not written: the load has said so,
// and writing its empty contents would lose the file. Nor is the window
// whose regeneration was stopped: its file would hold names of both kinds.
// A stopped run keeps the request for a regeneration.
void TConProject::SaveNewScannerTagNames()
{
    StopScannerRegeneration = 0;
    if (!RegenerateOPCNames()) {
        ShowRegenerationFailed();
        StopScannerRegeneration = 0;
        return;
    }
    for (int index = 0; index < Drawings->Count(); ++index) {
        if (StopScannerRegeneration != 0) {
            ScannerProgress.reset();
            break;
        }
        TMMIDrawWindow* window = Drawings->At(index);
        window->LoadContents(false);
        if (!window->IsLoaded())
            continue;
        if (UpdateScannerProgress(window) && WriteWindowFile(window) == 0)
            ShowMessageBoxW(nullptr, window->GetCaptionW(), L"Unable to save new tag names",
                            MB_OK | MB_ICONEXCLAMATION);
        if (window->IsHidden())
            window->UnloadContents();
    }
    UpdateScannerProgress(nullptr);
    Modified = 1;
    if (StopScannerRegeneration != 0)
        ShowRegenerationFailed();
    else
        ScannerTagsNeedRegeneration = 0;
    StopScannerRegeneration = 0;
}

void TConProject::AddIOScannerError(const std::string& text)
{
    if (CollectScannerErrors != 0)
        ScannerErrors.insert(text);
}
