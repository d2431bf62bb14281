// The Edit menu's Replace Tags command: the Replace Tag dialog's request
// run over the chosen graphics of the active window, over every window of
// the project, or over the entire project with its project-wide lists.
//
// Every window must be in memory to be searched, and a project full of
// metafiles can use up the process's GDI objects that way. The run over the
// windows therefore stops before the count gets too high and keeps the
// window it stopped at in the project INI file, so that the next run (after
// a save has let the contents go) can go on from there.

#include "app/ConMainWindow.h"

#include "dialogs/tags/ReplaceTagDialog.h"
#include "editor/ConDrawWindow.h"
#include "editor/TagReplaceWalks.h"
#include "foundation/system/File.h"
#include "foundation/system/ResourceCounters.h"
#include "foundation/ui/MessageBox.h"
#include "foundation/ui/WaitCursor.h"
#include "owl/LongRun.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/ProjectIniFile.h"
#include "project/ProjectListGate.h"
#include "project/ProjectListReplace.h"
#include "tags/ControllerList.h"
#include "tags/Quelan200Tag.h"
#include "tags/ReplaceTagReport.h"
#include "tags/StrategyMgr.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char* ReplaceTagsIniSection = "Replace Tag";
constexpr const char* ReplaceTagsIniKey = "WindowId";
constexpr const char* ReplaceTagsLabel = "Replace Tags";
// The run stops at a window once the process holds more GDI objects.
constexpr DWORD ReplaceTagsGdiLimit = 8000;
// "WindowId" when no run stopped: the next run begins with the first window.
constexpr int ReplaceFromFirstWindow = -1;

// The project INI file that keeps the resume point; none for a project
// that was never saved, which has no folder of its own.
std::string ReplaceTagsIniPath(const TConProject& project)
{
    if (project.ProjectFile == nullptr || IsUntitled(*project.ProjectFile))
        return {};
    return ProjectIniPath(*project.ProjectFile);
}

// The window id a stopped run left, at most 10 characters of decimal text;
// -1 without an INI file or a stored id.
int ReadReplaceTagsResumePoint(const std::string& ini)
{
    if (ini.empty() || !FileExists(ini.c_str()))
        return ReplaceFromFirstWindow;
    char text[11] = {};
    GetPrivateProfileStringA(ReplaceTagsIniSection, ReplaceTagsIniKey, "-1", text, sizeof text,
                             ini.c_str());
    return std::atoi(text);
}

// Lets the main window repaint between the project-wide lists; the run
// holds every other input.
void LetReplaceMessagesThrough()
{
    owl::TLongRun::LetMessagesThrough();
    Sleep(1);
}

// The place in the project's windows where the run begins: the window of the
// stored id when there is one and the user chooses to go on from it, else
// the first window. A stored id that no window has would skip every window.
int ReplaceStartIndex(const TDrawings& windows, int storedId)
{
    if (storedId == ReplaceFromFirstWindow)
        return 0;
    const TMMIDrawWindow* window = windows.FindById(storedId);
    if (window == nullptr)
        return 0;
    const std::wstring question = L"Replace Tags stopped at window \"" + window->GetTitleW()
        + L"\" in an earlier run. Continue from that window?";
    if (ShowMessageBoxW(nullptr, question.c_str(), L"Replace Tags", MB_YESNO | MB_ICONQUESTION)
        != IDYES)
        return 0;
    return windows.IndexOf(window);
}

} // namespace

void TConMainWindow::CmReplaceTags()
{
    TConProject* project = Project();
    if (project == nullptr)
        return;
    // Each engine's strategy file is checked once for the whole command, the
    // dialog's lists included, not once a list or a window.
    const TStrategyHold strategies;
    if (!project->ControllerList || project->ControllerList->CountEnginesWithStrategy() == 0) {
        ShowMessageBox(Handle, "No tags to replace!", "Replace tags", MB_ICONERROR);
        return;
    }
    ResetTagsChangedTotal();
    TQuelan200Tag::ResetReplacedTagCount();
    const int storedId = ReadReplaceTagsResumePoint(ReplaceTagsIniPath(*project));

    TReplaceTagDialog request(this);
    if (request.Execute() != IDOK
        || (request.SearchScope == TReplaceTagRequest::ScopeEntireProject
            && !OpenProjectListsForChange()))
        return;
    // The run holds the program until the user is told how it ended: its
    // pauses let no command (Close, Save) run over the project it changes,
    // and what was given meanwhile is handled after its last box.
    {
        const owl::TLongRun run;
        bool finished = false;
        {
            const TWaitCursor wait;
            switch (request.SearchScope) {
                case TReplaceTagRequest::ScopeChosenGraphics:
                    finished = ReplaceTagsInSelection(request);
                    break;
                case TReplaceTagRequest::ScopeEntireProject:
                    finished = ReplaceTagsInProject(*project, request, storedId);
                    break;
                default:
                    finished = ReplaceTagsInAllWindows(*project, request, storedId);
                    break;
            }
        }
        if (finished) {
            const std::string text =
                "Finished.\nNumber of Tags Changed: " + std::to_string(GetTagsChangedTotal());
            ShowMessageBox(nullptr, text.c_str(), "Replace", MB_OK);
        }
    }
    // The active window takes the Select tool again, also after a stop.
    if (ActiveDrawWindow != nullptr)
        ActiveDrawWindow->ResetToSelectTool();
}

bool TConMainWindow::ReplaceTagsInSelection(const TReplaceTagRequest& request)
{
    if (ActiveDrawWindow == nullptr)
        return true;
    if (!RecordAttributeChangeUndo(ActiveDrawWindow->GetSelection(), 1, ReplaceTagsLabel, 1))
        return false;
    ActiveDrawWindow->ReplaceSelectionTags(request);
    return true;
}

// One undo step covers the whole run, also when it stops short.
bool TConMainWindow::ReplaceTagsInAllWindows(TConProject& project,
                                             const TReplaceTagRequest& request, int storedId)
{
    std::vector<TConDrawWindow*> windows;
    for (int index = 0; index < project.Drawings->Count(); ++index)
        if (auto* window = dynamic_cast<TConDrawWindow*>(project.Drawings->At(index)))
            windows.push_back(window);
    if (!RecordReplaceTagsUndo(windows, ReplaceTagsLabel))
        return false;
    return ReplaceTagsInWindows(project, request, storedId, false);
}

// No undo step: the project-wide lists are changed too. What the history
// holds was recorded before the run and would put replaced tags back on
// some objects, so the history goes after it, as after a save. The run lets
// messages through: no Find Tag list opens on a list until it is over.
bool TConMainWindow::ReplaceTagsInProject(TConProject& project, const TReplaceTagRequest& request,
                                          int storedId)
{
    const TProjectListsChanging changing;
    const bool finished = ReplaceTagsInWindows(project, request, storedId, true);
    if (finished) {
        owl::TLongRun::LetMessagesThrough();
        ReplaceProjectListTags(project, request, ReplaceReachesRefreshGroups(request),
                               LetReplaceMessagesThrough);
        AddTagsChangedTotal(TQuelan200Tag::ReplacedTagCount());
        LetReplaceMessagesThrough();
        ReplaceTagReportShow();
        ReplaceTagReportClear();
    }
    ClearUndoHistory();
    return finished;
}

bool TConMainWindow::ReplaceTagsInWindows(TConProject& project, const TReplaceTagRequest& request,
                                          int storedId, bool entireProject)
{
    const TDrawings& windows = *project.Drawings;
    for (int index = ReplaceStartIndex(windows, storedId); index < windows.Count(); ++index) {
        auto* window = dynamic_cast<TConDrawWindow*>(windows.At(index));
        if (window == nullptr)
            continue;
        // A run over all windows loads every window; one over the project
        // only those not shown as they are.
        const bool letGo = entireProject ? !window->IsShownNormal() : window->IsHidden();
        if (!entireProject || letGo)
            window->LoadContents(false);
        if (ProcessGdiObjects() > ReplaceTagsGdiLimit) {
            SaveReplaceTagsResumePoint(window);
            return false;
        }
        window->ReplaceSelectionTags(request);
        if (letGo)
            window->UnloadContents();
    }
    SaveReplaceTagsResumePoint(nullptr);
    return true;
}

void TConMainWindow::SaveReplaceTagsResumePoint(TMMIDrawWindow* window)
{
    if (window != nullptr)
        ShowMessageBox(nullptr,
                       "Windows is running low on available GDI resources due the large number "
                       "of metafiles in this project.\n\n\t\t\t\t   Replace Tags cannot continue "
                       "processing the remaining windows.\n\n\t\t\t\t   To complete Replace Tags, "
                       "you must now save your project, then run Replace Tags again",
                       ReplaceTagsLabel, MB_ICONEXCLAMATION);
    const std::string ini = Project() != nullptr ? ReplaceTagsIniPath(*Project()) : std::string();
    if (ini.empty() || (!FileExists(ini.c_str()) && !CreateIniFile(ini)))
        return;
    const int id = window != nullptr ? window->GetWindowId() : ReplaceFromFirstWindow;
    WritePrivateProfileStringA(ReplaceTagsIniSection, ReplaceTagsIniKey, std::to_string(id).c_str(),
                               ini.c_str());
}
