/*
 * Collects the ids of the control engines a project's contents refer to, by running the
 * AutoCorrect walk with a visitor that notes engines instead of correcting names. NamedEngineIds
 * takes the walk through each drawing window and then through each project-wide list that exists.
 * The walk calls back into the visitor, whose callbacks all add to one shared map, and the ids are
 * copied out of that map when the last walk has ended.
 */
#include "dialogs/tags/NamedEngineIds.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmingSetup.h"
#include "alarms/SoundList.h"
#include "dialogs/tags/AutoCorrectWalks.h"
#include "dynattr/AttributeEngines.h"
#include "dynattr/DynAttrContStat.h"
#include "dynattr/DynAttrInputContStat.h"
#include "editor/ContentsReadHere.h"
#include "editor/MMIDrawWindow.h"
#include "project/ApplicationManager.h"
#include "project/Drawings.h"
#include "project/MMIProject.h"
#include "project/WindowManager.h"
#include "recipes/RecipeManagerList.h"
#include "trends/HistoricLogList.h"
#include "trends/SnapshotDOMgr.h"

#include <string>

namespace {

// Every place of the walk adds the engine it names; the names that the
// tags keep go unused.
class TNamedEnginePlaces : public TAutoCorrectWalk::TPlaces {
  public:
    void Tag(const std::string&, TTag* tag) override { CollectTagEngine(tag, Engines); }
    void UncheckedTag(TTag* tag) override { CollectTagEngine(tag, Engines); }
    void StatusAttribute(TDynamicAttr& attr) override
    {
        // An attribute is tested for both kinds because they keep their engines differently: one
        // has a single id, the other a list of them. Any other attribute adds nothing.
        if (const auto* status = dynamic_cast<const TDynAttrContStat*>(&attr))
            Add(status->engineId);
        else if (const auto* input = dynamic_cast<const TDynAttrInputContStat*>(&attr))
            for (const int id : input->engineIds)
                Add(id);
    }
    void ControllerPoint(TAlarmPoint& point) override { Add(point.ControllerId); }

    std::set<int> Ids() const
    {
        std::set<int> ids;
        for (const auto& entry : Engines)
            ids.insert(entry.first);
        return ids;
    }

  private:
    // A negative id names no engine.
    void Add(int id)
    {
        // Zero counts as an id; only negative values are dropped.
        if (id >= 0)
            Engines.emplace(id, std::string());
    }

    TEngineNames Engines;
};

} // namespace

std::set<int> NamedEngineIds(TMMIProject& project)
{
    TNamedEnginePlaces places;
    TAutoCorrectWalk walk(places, true);
    const std::string nowhere;
    // The null test stands in the loop condition, so a project without drawings gets no turn and
    // goes on to the lists.
    for (int index = 0; project.Drawings && index < project.Drawings->Count(); ++index) {
        TMMIDrawWindow& window = *project.Drawings->At(index);
        // This must exist before GetContents is asked and be released only after the walk, which
        // reads the graphics. A window that still has none is skipped.
        TContentsReadHere contents(window);
        if (const TPicture* graphics = window.GetContents())
            walk.Graphics(*graphics, nowhere);
        contents.Release();
    }
    if (project.HistoricLogs)
        walk.HistoricLogs(*project.HistoricLogs, nowhere);
    if (project.Snapshots)
        walk.Snapshots(*project.Snapshots, nowhere);
    if (project.ApplicationManagers)
        walk.ApplicationManagers(*project.ApplicationManagers, nowhere);
    if (project.Sounds)
        walk.Sounds(*project.Sounds, nowhere);
    if (project.WindowManagers)
        walk.WindowManagers(*project.WindowManagers, nowhere);
    if (project.RecipeManagers)
        walk.RecipeManagers(*project.RecipeManagers, nowhere);
    if (project.AlarmPoints)
        walk.AlarmPoints(*project.AlarmPoints, nowhere);
    if (project.AlarmingSetup)
        walk.AlarmingSetup(*project.AlarmingSetup, nowhere);
    return places.Ids();
}
