#pragma once
// The AutoCorrect Tags walks: every tag reference of a window's graphics or
// of a project-wide list is handed to the check, with the text that says
// where it is (the location of the results file's records). On the way the
// walks bring the engine names that control-engine status attributes and
// controller-status alarm points keep up to the engines' current names; such
// updates are no checks, and the walk only remembers that one was made.

#include <functional>
#include <string>

class TAlarmPoint;
class TAlarmPointDataBase;
class TAlarmingSetup;
class TAppMangList;
class TDynamicAttr;
class TDynamicObjectBase;
class TGraphic;
class THistoricLogList;
class TPicture;
class TSnapshotDOMgr;
class TSoundList;
class TTag;
class TWindowManagerList;

class TAutoCorrectWalk {
  public:
    using TCheck = std::function<void(const std::string& location, TTag* tag)>;

    // searchGroups: the members of groups are walked too ("Search Grouped
    // Objects").
    TAutoCorrectWalk(TCheck check, bool searchGroups);

    // The top-level graphics of a window's contents; prefix starts every
    // location.
    void Graphics(const TPicture& contents, const std::string& prefix);
    // The lists; prefix is the stage's label.
    void HistoricLogs(const THistoricLogList& logs, const std::string& prefix);
    void Snapshots(const TSnapshotDOMgr& snapshots, const std::string& prefix);
    void ApplicationManagers(const TAppMangList& managers, const std::string& prefix);
    void Sounds(const TSoundList& sounds, const std::string& prefix);
    void WindowManagers(const TWindowManagerList& managers, const std::string& prefix);
    void AlarmPoints(const TAlarmPointDataBase& points, const std::string& prefix);
    void AlarmingSetup(const TAlarmingSetup& setup, const std::string& prefix);

    // Whether an engine name was brought up to date since the last call;
    // the call clears it.
    bool TakeNamesUpdated();

  private:
    // A key no trigger of a list's items has.
    static constexpr int NoStopTrigger = -1;

    // Where a list's container attributes are: the location, the suffix of
    // its trigger, and its stop trigger, which takes a suffix of its own: the
    // stop trigger's key, and whether the item stops on it (one it does not
    // use is passed over).
    struct TContainerPlace {
        std::string Location;
        const char* TriggerSuffix;
        int StopTriggerKey = NoStopTrigger;
        bool StopTriggerUsed = false;
    };

    void Graphic(TGraphic& graphic, const std::string& prefix);
    // The attribute's own tag and the further tags of recipe and
    // application attributes, and a status attribute's engine names.
    void Attribute(TDynamicAttr& attr, const std::string& location);
    void Container(const TDynamicObjectBase& holder, const TContainerPlace& place);
    void UpdateEngineNames(TDynamicAttr& attr);
    // A point's tags that are switched on and configured, and a
    // controller-status point's engine name.
    void Point(TAlarmPoint& point, const std::string& prefix);

    TCheck Check;
    bool SearchGroups;
    bool NamesUpdated = false;
};
