/*
 * Carries one Replace Tags request to each project-wide list the project holds, and decides
 * whether the refresh groups' names belong to the run. A list the project lacks is skipped, so a
 * partly filled project is accepted.
 */
#include "project/ProjectListReplace.h"

#include "alarms/AlarmPointDataBase.h"
#include "alarms/SoundList.h"
#include "project/ApplicationManager.h"
#include "project/MMIProject.h"
#include "project/WindowManager.h"
#include "recipes/RecipeManagerList.h"
#include "tags/RefreshTime.h"
#include "tags/ReplaceTagRequest.h"
#include "trends/HistoricLogList.h"
#include "trends/SnapshotDOMgr.h"
#include "trends/SuperTrendMgr.h"
#include "trends/TrendMgr.h"

void ReplaceProjectListTags(const TMMIProject& project, const TReplaceTagRequest& request,
                            bool refreshGroups, void (*pause)())
{
    if (project.AlarmPoints)
        project.AlarmPoints->RenameTagsInAll(request);
    if (project.SuperTrendMgr)
        project.SuperTrendMgr->ApplyTagReplace(request);
    if (project.TrendMgr)
        project.TrendMgr->ReplaceTags(request);
    if (project.HistoricLogs)
        project.HistoricLogs->ReplaceTags(request);
    // Called without a test, so the caller must pass a function even when it has nothing to do
    // there.
    pause();
    if (project.RecipeManagers)
        project.RecipeManagers->ReplaceTags(request);
    if (project.WindowManagers)
        project.WindowManagers->ReplaceTags(request);
    if (project.Sounds)
        project.Sounds->ReplaceTags(request);
    if (project.ApplicationManagers)
        project.ApplicationManagers->ReplaceTags(request);
    if (project.Snapshots)
        project.Snapshots->ReplaceTags(request);
    // Group names are plain text rather than tags, so each is edited in place through the
    // callback.
    if (refreshGroups && project.RefreshTimes)
        project.RefreshTimes->ReplaceGroupNames(
            [&request](TVantikStringW& name) { ReplaceNameText(request, name); });
}

bool ReplaceReachesRefreshGroups(const TReplaceTagRequest& request)
{
    // ChangesObjectText() is consulted for an exact-text search alone; the remaining search kinds
    // leave the groups untouched.
    return request.SearchFor == TReplaceTagRequest::SearchRefreshGroup
        || (request.SearchFor == TReplaceTagRequest::SearchExactText
            && request.ChangesObjectText());
}
