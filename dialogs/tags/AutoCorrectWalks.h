#pragma once
// The AutoCorrect Tags walks: every tag reference of a window's graphics or
// of a project-wide list is handed on with the text that says where it is
// (the location of the results file's records). The places the run checks
// go apart from those it leaves alone but that name an engine just the
// same, and the control-engine status attributes and controller-status
// alarm points, which name engines by id, go apart as well: the run brings
// their engine names up to date, and the collection of the engine ids a
// project names (NamedEngineIds.h) counts them all.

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
class TRecipeManager;
class TRecipeManagerList;
class TSnapshotDOMgr;
class TSoundList;
class TTag;
class TWindowManagerList;

class TAutoCorrectWalk {
  public:
    // What the walk hands its places to.
    class TPlaces {
      public:
        virtual ~TPlaces() = default;
        // A tag the run checks, and where it is.
        virtual void Tag(const std::string& location, TTag* tag) = 0;
        // A tag the run leaves alone: an XY plot's values, a SuperTrend's
        // rollover trigger, and the tags of places an object keeps but does
        // not use now (a stop trigger it does not stop on, a log file's
        // trigger or file-name tag it does not use, an alarm point's
        // notification, condition or limit tag that is switched off).
        virtual void UncheckedTag(TTag* tag) = 0;
        // A control-engine status attribute of either kind.
        virtual void StatusAttribute(TDynamicAttr& attr) = 0;
        // An alarm point of the controller-status kind.
        virtual void ControllerPoint(TAlarmPoint& point) = 0;
    };

    // searchGroups: the members of groups are walked too ("Search Grouped
    // Objects"). The places stay the caller's.
    TAutoCorrectWalk(TPlaces& places, bool searchGroups);

    // The top-level graphics of a window's contents; prefix starts every
    // location.
    void Graphics(const TPicture& contents, const std::string& prefix);
    // The lists; prefix is the stage's label.
    void HistoricLogs(const THistoricLogList& logs, const std::string& prefix);
    void Snapshots(const TSnapshotDOMgr& snapshots, const std::string& prefix);
    void ApplicationManagers(const TAppMangList& managers, const std::string& prefix);
    void Sounds(const TSoundList& sounds, const std::string& prefix);
    void WindowManagers(const TWindowManagerList& managers, const std::string& prefix);
    // The upload managers, then the download managers.
    void RecipeManagers(const TRecipeManagerList& managers, const std::string& prefix);
    void AlarmPoints(const TAlarmPointDataBase& points, const std::string& prefix);
    void AlarmingSetup(const TAlarmingSetup& setup, const std::string& prefix);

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
    // application attributes; a status attribute goes to its own place.
    void Attribute(TDynamicAttr& attr, const std::string& location);
    void Container(const TDynamicObjectBase& holder, const TContainerPlace& place);
    // A manager's trigger and notification, then the tags its files are
    // named by.
    void RecipeManager(const TRecipeManager& manager, const TContainerPlace& place);
    // A point's tags, checked when switched on and configured; a
    // controller-status point goes to its own place.
    void Point(TAlarmPoint& point, const std::string& prefix);
    // The tag goes to the check when it is used, else it is unchecked.
    void TagUsedOrNot(bool used, const std::string& location, TTag* tag);

    TPlaces& Places;
    bool SearchGroups;
};

// The AutoCorrect run's places: a checked tag goes to the check; a status
// attribute or a controller-status point that names an engine by another
// name than the engine's current one takes that name (no check, and no
// record, only remembered).
class TAutoCorrectPlaces : public TAutoCorrectWalk::TPlaces {
  public:
    using TCheck = std::function<void(const std::string& location, TTag* tag)>;

    explicit TAutoCorrectPlaces(TCheck check);

    void Tag(const std::string& location, TTag* tag) override;
    void UncheckedTag(TTag*) override {}
    void StatusAttribute(TDynamicAttr& attr) override;
    void ControllerPoint(TAlarmPoint& point) override;

    // Whether an engine name was brought up to date since the last call;
    // the call clears it.
    bool TakeNamesUpdated();

  private:
    TCheck Check;
    bool NamesUpdated = false;
};
