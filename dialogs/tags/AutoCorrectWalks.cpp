/*
 * Finds the tag references held by a picture's graphics and by the project-wide lists, and hands
 * them to a places object. The walk decides where to look, words the location and tells used
 * references, which go to Tag, from others, which go to UncheckedTag without a location. Lists of
 * managers, logs, snapshots and sounds funnel through Container, which passes their objects to
 * Attribute, as Graphic does with its own. On the receiving side Tag forwards to the check
 * callback, while engine names kept beside an engine id are refreshed directly and noted in a flag
 * that TakeNamesUpdated reads and clears.
 */
#include "dialogs/tags/AutoCorrectWalks.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmingSetup.h"
#include "alarms/SoundItem.h"
#include "alarms/SoundList.h"
#include "controls/DACombo.h"
#include "controls/Table.h"
#include "dynattr/DynAttrApplication.h"
#include "dynattr/DynAttrContStat.h"
#include "dynattr/DynAttrDownloadRecipe.h"
#include "dynattr/DynAttrInputContStat.h"
#include "dynattr/DynAttrNotification.h"
#include "dynattr/DynAttrUploadRecipe.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/DynamicAttr.h"
#include "dynattr/StringDynamicObject.h"
#include "dynattr/TableDynAttr.h"
#include "dynattr/Trigger.h"
#include "foundation/text/TextBuffer.h"
#include "logs/FileAccess.h"
#include "logs/FileAccessA.h"
#include "logs/FileAccessDOValue.h"
#include "project/ApplicationManager.h"
#include "project/WindowManager.h"
#include "recipes/RecipeManagerList.h"
#include "resources/TypeIds.h"
#include "shapes/Picture.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/Quelan200Tag.h"
#include "trends/HistoricLog.h"
#include "trends/HistoricLogList.h"
#include "trends/SnapshotDO.h"
#include "trends/SnapshotDOMgr.h"
#include "trends/SuperTrend.h"
#include "trends/XYPlot.h"
#include "trends/XYValue.h"

#include <cstring>
#include <utility>

namespace {

// The walk and the place of the container being walked, for the
// containers' for-each.
template <class TPlace>
struct TVisit {
    // Both members are references to the caller's objects, so a visit may be used only while the
    // for-each call it was made for is running.
    TAutoCorrectWalk& Walk;
    const TPlace& Place;
};

// "<prefix>, <type label> at <left>,<top>".
std::string GraphicLocation(const TGraphic& graphic, const std::string& prefix)
{
    // With the prefix "Main", a label "Table" and a corner at 10,20 this gives "Main, Table at
    // 10,20".
    return prefix + ", " + graphic.GetTypeLabel() + " at " + std::to_string(graphic.Left()) + ","
         + std::to_string(graphic.Top());
}

// A class name without its first letter, as lists show it.
std::string ShownClassName(const char* name)
{
    // "TTrigger" becomes "Trigger". The empty test matters as much as the null test: name + 1 on
    // an empty string would point past its terminator.
    return name != nullptr && *name != '\0' ? name + 1 : "";
}

// The key of a historic log's stop trigger; its start trigger, and the
// managers' one trigger, take the place's own trigger suffix.
constexpr int LogStopTriggerKey = 30001;
constexpr const char* StopTriggerSuffix = ", Stop Trigger";

// Where a point's HiHi, Hi, Lo and LoLo limit tags are, as the results file
// has always named them.
constexpr const char* LimitTagSuffixes[] = {
    ", HiHi Value Tag",
    ", Hi Valuel Tag",
    ", Lo Value Tag",
    ", LoLo Valuel Tag",
};

// The trigger of a log file's value holder, which rolls the file over; null
// when it has none.
TTag* RolloverTriggerTag(const TFileAccess& file)
{
    // Each link of the chain may be absent, so callers must expect null: HistoricLogs tests for
    // it, the trend case hands the result on as it is.
    const TFileAccessDO_Value* holder = file.GetValueHolder();
    const TTrigger* trigger = holder != nullptr ? holder->GetTrigger() : nullptr;
    return trigger != nullptr ? trigger->GetTag() : nullptr;
}

} // namespace

// searchGroups decides whether Graphic descends into the members of a TPicture found among the
// graphics.
TAutoCorrectWalk::TAutoCorrectWalk(TPlaces& places, bool searchGroups)
    : Places(places), SearchGroups(searchGroups)
{}

// An unused reference is still reported, so the places object learns of the tag, but without a
// location nothing can say where it was found.
void TAutoCorrectWalk::TagUsedOrNot(bool used, const std::string& location, TTag* tag)
{
    if (used)
        Places.Tag(location, tag);
    else
        Places.UncheckedTag(tag);
}

// Graphic calls back into this method for a group, so nested groups are walked to any depth with
// the same prefix.
void TAutoCorrectWalk::Graphics(const TPicture& contents, const std::string& prefix)
{
    const std::pair<TAutoCorrectWalk*, const std::string*> visit{this, &prefix};
    contents.ForEach(
        [](TGraphic* graphic, void* user) {
            // decltype only names the type of visit and captures nothing, which keeps the lambda
            // usable as a plain callback. It also restores the const that the const_cast below
            // removed to fit the void pointer.
            const auto& [walk, where] = *static_cast<decltype(visit)*>(user);
            if (graphic != nullptr)
                walk->Graphic(*graphic, *where);
        },
        const_cast<void*>(static_cast<const void*>(&visit)));
}

// The graphic's attributes, then the tags of its kind; a group's members
// only when groups are searched.
void TAutoCorrectWalk::Graphic(TGraphic& graphic, const std::string& prefix)
{
    // Attributes, pens and table columns are reported under this location. Group members get the
    // bare prefix instead, so their records name their own position and not that of the group
    // around them.
    const std::string location = GraphicLocation(graphic, prefix);
    if (const TDynObjInterface* objects = graphic.GetInterface()) {
        const TVisit<std::string> visit{*this, location};
        objects->ForEachObject(
            [](TDynamicAttr* attr, void* user) {
                auto& v = *static_cast<TVisit<std::string>*>(user);
                // The class name tells apart several attributes of one graphic, as in "Main, Table
                // at 10,20, Trigger" for a class named "TTrigger".
                if (attr != nullptr)
                    v.Walk.Attribute(*attr, v.Place + ", " + ShownClassName(attr->NameOf()));
            },
            const_cast<TVisit<std::string>*>(&visit));
    }
    // The casts below are unchecked, so each case must name exactly the class that carries its
    // type id. A kind without a case contributes only the attributes visited above.
    switch (graphic.GetTypeId()) {
        case TypeId::TSuperTrend: {
            auto& superTrend = static_cast<TSuperTrend&>(graphic);
            // Pens count from 1 here, in GetPen as well as in the location, unlike the pens of the
            // XY plot below, which count from 0.
            for (int pen = 1; pen <= TSuperTrend::PenCount; ++pen)
                Places.Tag(location + ", Pen #" + std::to_string(pen),
                           superTrend.GetPen(pen).GetTag());
            if (const TFileAccessA* log = superTrend.GetLogFile())
                Places.UncheckedTag(RolloverTriggerTag(*log));
            break;
        }
        case TypeId::TXYPlot: {
            const auto& plot = static_cast<const TXYPlot&>(graphic);
            // A pen has separate X and Y values and either may be null, so each is tested on its
            // own.
            for (int pen = 0; pen < TXYPlot::PenCount; ++pen)
                for (const TXYValue* value : {plot.GetPenXValue(pen), plot.GetPenYValue(pen)})
                    if (value != nullptr)
                        Places.UncheckedTag(value->GetTag());
            break;
        }
        case TypeId::TTable: {
            const auto& table = static_cast<const TTable&>(graphic);
            // Slots count from 0 but are shown from 1: slot 0 is reported as "Table #1". A column
            // whose tag is not a configured engine tag is passed over entirely, without even an
            // UncheckedTag call.
            for (int slot = 0; slot < TTable::SlotCount; ++slot)
                if (const TTableDynAttr* column = table.GetTableDynAttr(slot))
                    if (IsConfiguredEngineTag(column->GetTag()))
                        Places.Tag(location + ", Table #" + std::to_string(slot + 1),
                                   column->GetTag());
            break;
        }
        case TypeId::TDACombo:
            // A combo's items can carry attributes of their own, which the graphic's own for-each
            // above is not relied on to reach. They are reported under the prefix alone.
            for (const TStringDynamicObject* item : static_cast<TDACombo&>(graphic).GetItems())
                if (const TDynObjInterface* objects = item->GetInterface()) {
                    const TVisit<std::string> visit{*this, prefix};
                    objects->ForEachObject(
                        [](TDynamicAttr* attr, void* user) {
                            auto& v = *static_cast<TVisit<std::string>*>(user);
                            if (attr != nullptr)
                                v.Walk.Attribute(*attr, v.Place);
                        },
                        const_cast<TVisit<std::string>*>(&visit));
                }
            break;
        // With SearchGroups off only the members are left out; the group's own attributes have
        // already been visited above.
        case TypeId::TPicture:
            if (SearchGroups)
                Graphics(static_cast<const TPicture&>(graphic), prefix);
            break;
        default:
            break;
    }
}

// Reports the tag common to the attributes first, then the extra tags of the recipe and
// application kinds under the same location. An upload recipe can therefore give three records
// that differ only in their tag. The two status kinds also go to StatusAttribute, because they
// store engine names as well.
void TAutoCorrectWalk::Attribute(TDynamicAttr& attr, const std::string& location)
{
    Places.Tag(location, attr.GetTag());
    if (auto* upload = dynamic_cast<TDynAttrUploadRecipe*>(&attr)) {
        Places.Tag(location, upload->formatNameTag.get());
        Places.Tag(location, upload->destNameTag.get());
    } else if (auto* download = dynamic_cast<TDynAttrDownloadRecipe*>(&attr)) {
        Places.Tag(location, download->nameTag.get());
    } else if (auto* application = dynamic_cast<TDynAttrApplication*>(&attr)) {
        Places.Tag(location, application->appendTag.get());
    } else if (dynamic_cast<TDynAttrContStat*>(&attr) != nullptr
               || dynamic_cast<TDynAttrInputContStat*>(&attr) != nullptr) {
        Places.StatusAttribute(attr);
    }
}

TAutoCorrectPlaces::TAutoCorrectPlaces(TCheck check) : Check(std::move(check)) {}

// The places object makes no decision itself: what counts as wrong, and what is corrected or
// recorded, is up to the callback.
void TAutoCorrectPlaces::Tag(const std::string& location, TTag* tag) { Check(location, tag); }

// Reading clears the flag, so a change is reported once and the next call gives false until
// another name has changed.
bool TAutoCorrectPlaces::TakeNamesUpdated() { return std::exchange(NamesUpdated, false); }

// The output kind keeps one engine by id and name; the input kind keeps a
// list of ids and the names shown for them.
void TAutoCorrectPlaces::StatusAttribute(TDynamicAttr& attr)
{
    // Without an engine list there is nothing to compare with, and the stored names stay as they
    // are.
    const TControllerList* engines = GetControllerList();
    if (engines == nullptr)
        return;
    if (auto* status = dynamic_cast<TDynAttrContStat*>(&attr)) {
        // The id identifies the engine and the name is only a copy of it. If engine 5 was renamed
        // from "A" to "B", the stored "A" becomes "B"; if no engine has the id, the old name is
        // kept.
        const TController* engine = engines->FindById(status->engineId);
        if (engine != nullptr && std::strcmp(engine->GetName(), status->engineName.GetText()) != 0) {
            status->engineName = TVantikString(engine->GetName());
            NamesUpdated = true;
        }
    } else if (auto* input = dynamic_cast<TDynAttrInputContStat*>(&attr)) {
        // The text is copied before the rebuild, since a pointer to it could not be relied on once
        // BuildEngineText replaces it. Comparing the copy with the new text is how a change is
        // noticed.
        const std::string before = input->engineText.GetText();
        input->BuildEngineText();
        if (before != input->engineText.GetText())
            NamesUpdated = true;
    }
}

// A trigger and a notification take their suffixes (a stop trigger its
// own), every other object of the container (a log's points) none.
void TAutoCorrectWalk::Container(const TDynamicObjectBase& holder, const TContainerPlace& place)
{
    // A holder without an interface has no objects to walk.
    const TDynObjInterface* objects = holder.GetInterface();
    if (objects == nullptr)
        return;
    const TVisit<TContainerPlace> visit{*this, place};
    objects->ForEachObject(
        [](TDynamicAttr* attr, void* user) {
            auto& v = *static_cast<TVisit<TContainerPlace>*>(user);
            if (attr == nullptr)
                return;
            const char* suffix = "";
            if (dynamic_cast<TTrigger*>(attr) != nullptr) {
                // The trigger's kind is compared with the place's stop key. For a log, kind 30001
                // is the stop trigger and gets ", Stop Trigger"; another kind gets the place's
                // suffix, ", Start Trigger".
                const bool stop = attr->GetKind() == v.Place.StopTriggerKey;
                if (stop && !v.Place.StopTriggerUsed) {
                    // Returning here keeps an unused stop trigger away from Attribute, which would
                    // report its tag as used.
                    v.Walk.Places.UncheckedTag(attr->GetTag());
                    return;
                }
                suffix = stop ? StopTriggerSuffix : v.Place.TriggerSuffix;
            } else if (dynamic_cast<TDynAttrNotification*>(attr) != nullptr)
                suffix = ", Notification";
            v.Walk.Attribute(*attr, v.Place.Location + suffix);
        },
        const_cast<TVisit<TContainerPlace>*>(&visit));
}

// Each log by its name: its points, triggers (the stop trigger while the
// log stops on it) and notification, then the log file's rollover trigger
// and file-name tag while the file uses them.
void TAutoCorrectWalk::HistoricLogs(const THistoricLogList& logs, const std::string& prefix)
{
    // Slots may be empty, so the full range is scanned and null entries are skipped rather than
    // ending the loop.
    for (int slot = 0; slot < THistoricLogList::SlotCount; ++slot) {
        const THistoricLog* log = logs.At(slot);
        if (log == nullptr)
            continue;
        const std::string location =
            prefix + "Historical Log " + daskel::detail::WideToAnsi(log->GetNameText());
        // The last value tells Container whether the stop trigger counts as used. A log that stops
        // in another way may still hold one, and its tag then goes to UncheckedTag.
        Container(*log,
                  {location, ", Start Trigger", LogStopTriggerKey,
                   log->GetStopMode() == THistoricLog::StopByTrigger});
        const TFileAccess& file = log->GetLogFile();
        // The holder can keep its trigger while the file rolls over by another interval, so the
        // interval setting, not the trigger's presence, decides whether the tag is used.
        if (TTag* trigger = RolloverTriggerTag(file))
            TagUsedOrNot(file.interval.Get() == TFileInterval::Trigger,
                         location + ", Log File Trigger", trigger);
        // Likewise a file-name tag may be set while the name comes from another source; only
        // lfFromString makes it a used one.
        if (file.fileNameTag)
            TagUsedOrNot(file.fileNameSource == lfFromString, location + ", File Name Tag",
                         file.fileNameTag.get());
    }
}

// Each snapshot by its name: its start and stop triggers.
void TAutoCorrectWalk::Snapshots(const TSnapshotDOMgr& snapshots, const std::string& prefix)
{
    // Snapshots pass true for the stop trigger, so it is reported as used without a look at any
    // stop mode.
    for (int slot = 0; slot < TSnapshotDOMgr::SlotCount; ++slot)
        if (const TSnapshotDO* snapshot = snapshots.At(slot))
            Container(*snapshot,
                      {prefix + "Snapshot " + daskel::detail::WideToAnsi(snapshot->GetNameText()),
                       ", Start Trigger", TSnapshotDO::StopTriggerKey, true});
}

void TAutoCorrectWalk::ApplicationManagers(const TAppMangList& managers, const std::string& prefix)
{
    // One place serves all the managers, so their records share the location "Applications" and do
    // not tell which manager held the tag.
    const TContainerPlace place{prefix + "Applications", ", Trigger"};
    for (int slot = 0; slot < TAppMangList::SlotCount; ++slot) {
        const TApplicationManager* manager = managers.At(slot);
        // This test comes before the append tag is read, so a manager without an interface reports
        // nothing at all.
        if (manager == nullptr || manager->GetInterface() == nullptr)
            continue;
        const TDynAttrApplication& application = manager->GetApplication();
        // An append tag that is set but not configured is left out altogether, not passed to
        // UncheckedTag.
        if (application.appendTag && application.appendTag->IsConfigured())
            Places.Tag(place.Location + ", Append String Tag", application.appendTag.get());
        Container(*manager, place);
    }
}

// The sounds share one location, and a stop trigger counts as used only while its sound is set to
// stop on a trigger.
void TAutoCorrectWalk::Sounds(const TSoundList& sounds, const std::string& prefix)
{
    for (int slot = 0; slot < TSoundList::SlotCount; ++slot)
        if (const TSoundItem* item = sounds.At(slot))
            Container(*item,
                      {prefix + "Sounds", ", Start Trigger", TSoundItem::StopTriggerKey,
                       item->GetStopMode() == TSoundItem::StopOnTrigger});
}

void TAutoCorrectWalk::WindowManagers(const TWindowManagerList& managers,
                                      const std::string& prefix)
{
    const TContainerPlace place{prefix + "Windows", ", Trigger"};
    for (int slot = 0; slot < TWindowManagerList::SlotCount; ++slot)
        if (const TWindowManager* manager = managers.At(slot))
            Container(*manager, place);
}

void TAutoCorrectWalk::RecipeManagers(const TRecipeManagerList& managers,
                                      const std::string& prefix)
{
    // Upload and download managers share this location. Every upload slot is visited before the
    // first download slot, which fixes the order of the reports.
    const TContainerPlace place{prefix + "Recipes", ", Trigger"};
    for (int slot = 0; slot < TRecipeManagerList::SlotCount; ++slot)
        if (const TRecipeManager* manager = managers.UploadAt(slot))
            RecipeManager(*manager, place);
    for (int slot = 0; slot < TRecipeManagerList::SlotCount; ++slot)
        if (const TRecipeManager* manager = managers.DownloadAt(slot))
            RecipeManager(*manager, place);
}

// The download manager's file-name location is worded as users know it.
void TAutoCorrectWalk::RecipeManager(const TRecipeManager& manager, const TContainerPlace& place)
{
    // Leaving here also skips the file-name tags below, not just the container's objects.
    if (manager.GetInterface() == nullptr)
        return;
    Container(manager, place);
    // The kind must be known before the attribute is fetched, as each kind has its own accessor.
    if (manager.GetKind() == TRecipeManager::Download) {
        Places.Tag(place.Location + ", File Name from Control Enginer",
                   manager.GetDownloadAttr().nameTag.get());
    } else if (manager.GetKind() == TRecipeManager::Upload) {
        const TDynAttrUploadRecipe& upload = manager.GetUploadAttr();
        // The two names choose their source independently, so either, both or neither may be
        // reported. One that does not come from a tag is not passed to UncheckedTag.
        if (upload.formatNameSource == rnsTolvinString)
            Places.Tag(place.Location + ", Format File Name from Control Engine",
                       upload.formatNameTag.get());
        if (upload.destNameSource == rnsTolvinString)
            Places.Tag(place.Location + ", Destination File Name from Control Engine",
                       upload.destNameTag.get());
    }
}

void TAutoCorrectWalk::AlarmPoints(const TAlarmPointDataBase& points, const std::string& prefix)
{
    const std::pair<TAutoCorrectWalk*, const std::string*> visit{this, &prefix};
    points.ForEach(
        [](TAlarmPoint* point, void* user) {
            const auto& [walk, where] = *static_cast<decltype(visit)*>(user);
            if (point != nullptr)
                walk->Point(*point, *where);
        },
        const_cast<void*>(static_cast<const void*>(&visit)));
}

// The value tag, then the notifications, the enable condition and the limit
// tags the point uses, each by its place in the point.
void TAutoCorrectWalk::Point(TAlarmPoint& point, const std::string& prefix)
{
    // A tab, not a comma, separates the prefix from the point's name, so a point "P1" under an
    // empty prefix begins with a tab.
    const std::string location =
        prefix + "\tAlarm Point " + daskel::detail::WideToAnsi(point.GetWideName());
    Places.Tag(location, point.GetTag());
    const std::pair<const char*, const TDynAttrNotification*> notifications[] = {
        {", Ack Notification", &point.AckNotification},
        {", Alarm Notification", &point.AlarmNotification},
        {", Alarm Clear", &point.ClearNotification},
    };
    // A notification must be both enabled and tied to a configured engine tag to count as used;
    // failing either, its tag goes to UncheckedTag.
    for (const auto& [suffix, notification] : notifications)
        TagUsedOrNot(notification->IsEnabled() != 0
                         && IsConfiguredEngineTag(notification->GetTag()),
                     location + suffix, notification->GetTag());
    // The condition matters only while the point is not always enabled. With AlwaysEnabled at 1
    // even a configured condition tag counts as unused.
    TagUsedOrNot(point.Settings.AlwaysEnabled == 0 && point.ConditionTag.IsConfigured(),
                 location + ", Enable Condition Tag", &point.ConditionTag);
    // One index selects the tag, its use flag and its suffix, so the three must keep the same
    // order: 0 is HiHi and 3 is LoLo. LimitCount may not exceed the four suffixes.
    for (int limit = 0; limit < TAlarmPoint::LimitCount; ++limit) {
        TQuelan200Tag& tag = point.GetLimitTag(limit);
        TagUsedOrNot(point.Settings.UseLimitTag[std::size_t(limit)] != 0 && tag.IsConfigured(),
                     location + LimitTagSuffixes[limit], &tag);
    }
    // Such a point also stores an engine's name, which the tag checks above do not refresh.
    if (point.GetType() == TAlarmPointState::ControllerType)
        Places.ControllerPoint(point);
}

// Follows the same rule as the output status attribute: the id finds the engine and the stored
// name is brought into line. A missing stored name counts as different and is filled in, while an
// unknown id leaves the point unchanged.
void TAutoCorrectPlaces::ControllerPoint(TAlarmPoint& point)
{
    const TControllerList* engines = GetControllerList();
    const TController* engine =
        engines != nullptr ? engines->FindById(point.ControllerId) : nullptr;
    const char* stored = point.ControllerName.GetText();
    if (engine != nullptr && (stored == nullptr || std::strcmp(engine->GetName(), stored) != 0)) {
        point.ControllerName = TVantikString(engine->GetName());
        NamesUpdated = true;
    }
}

// The prefix is the whole location apart from the suffix, since there is one setup and no item
// name to add.
void TAutoCorrectWalk::AlarmingSetup(const TAlarmingSetup& setup, const std::string& prefix)
{
    const TFileAccess& log = setup.GetLogFile();
    if (log.fileNameTag)
        TagUsedOrNot(log.fileNameSource == lfFromString, prefix + ", File Name from Controller",
                     log.fileNameTag.get());
}
