/*
 * Walks the open project for uses of one control-engine tag and appends a text line to the results
 * file for each window graphic or list item that uses it. Run steps through the checked kinds; the
 * first kind goes to the window walk, the others to one shared list walk fed by small per-kind
 * adapters. Every test of a place ends in TagMatchesKey. The stage, the window and graphic cursors
 * and the set of passed items outlive a run, so a run that stopped at a shown place is continued
 * by calling Run again, while Reset makes the next run start afresh.
 */
#include "dialogs/tags/FindTagSearch.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/SoundItem.h"
#include "alarms/SoundList.h"
#include "dynattr/DynAttrDownloadRecipe.h"
#include "dynattr/DynAttrUploadRecipe.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/DynamicAttr.h"
#include "dynattr/Trigger.h"
#include "editor/ConDrawWindow.h"
#include "foundation/system/ReplacingFile.h"
#include "foundation/ui/MessageBox.h"
#include "graphics/model/Graphic.h"
#include "logs/FileAccess.h"
#include "logs/FileAccessA.h"
#include "logs/FileAccessDOValue.h"
#include "owl/LongRun.h"
#include "project/ApplicationManager.h"
#include "project/Drawings.h"
#include "project/MMIProject.h"
#include "project/WindowManager.h"
#include "recipes/RecipeManagerList.h"
#include "resources/TypeIds.h"
#include "shapes/Picture.h"
#include "tags/Quelan200Tag.h"
#include "trends/HistoricLogList.h"
#include "trends/SnapshotDOMgr.h"
#include "trends/SuperTrend.h"
#include "trends/XYPlot.h"
#include "trends/XYValue.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

constexpr const char* FindTagCaption = "Find Tag";

// The keys of the triggers and the kind of the notification attribute that
// the project-wide lists keep in their items' containers.
constexpr int TriggerKey = 0;
// Both keys are tried for each snapshot, with no mode deciding between them as there is for a
// log's or a sound's stop trigger.
constexpr int SnapshotTriggerKeys[] = {1, 2};
constexpr int LogStartKey = 30000;
constexpr int LogStopKey = 30001;
constexpr int NotificationKind = 0;

// One helper serves the list labels, which take only the text, and the window line, which also
// takes two numbers: printf-style formatting ignores surplus arguments, so x and y may stay at 0.
std::wstring Format(const wchar_t* format, const wchar_t* text, int x = 0, int y = 0)
{
    wchar_t line[1024];
    std::swprintf(line, std::size(line), format, text, x, y);
    return line;
}

// Carries the key in and the answer out through the untyped user pointer of the attribute walks.
struct TAttrSearch {
    const TFindKey& Key;
    bool Found = false;
};

// The callback has no way to end the walk early, so once a match is found the remaining attributes
// are passed over without being compared.
void CheckAttr(TDynamicAttr* attr, void* user)
{
    auto& search = *static_cast<TAttrSearch*>(user);
    if (!search.Found && attr != nullptr && TagMatchesKey(attr->GetTag(), search.Key))
        search.Found = true;
}

// Both walks fill the same search record, so a match among the engine attributes already settles
// the answer for the operator ones. An object without an interface has no attributes and matches
// nothing.
bool AttributesUseKey(const TDynObjInterface* objects, const TFindKey& key)
{
    if (objects == nullptr)
        return false;
    TAttrSearch search{key};
    objects->ForEachEngineAttr(CheckAttr, &search);
    objects->ForEachOperatorAttr(CheckAttr, &search);
    return search.Found;
}

// A missing interface and a key with no object under it both count as no match, so callers pass on
// whatever they hold without checking it first.
bool ObjectUsesKey(const TDynObjInterface* objects, int objectKey, const TFindKey& key)
{
    const TDynamicAttr* object = objects != nullptr ? objects->GetOtherObject(objectKey) : nullptr;
    return object != nullptr && TagMatchesKey(object->GetTag(), key);
}

bool NotificationUsesKey(const TDynObjInterface* objects, const TFindKey& key)
{
    const TDynamicAttr* attr =
        objects != nullptr ? objects->GetOperatorAttr(NotificationKind, 0) : nullptr;
    return attr != nullptr && TagMatchesKey(attr->GetTag(), key);
}

// The rollover trigger (key 30100 of the log file's value holder) while the
// file rolls over on it.
bool RolloverTriggerUsesKey(const TFileAccess& file, const TFindKey& key)
{
    const TFileAccessDO_Value* holder = file.GetValueHolder();
    const TTrigger* rollover = holder != nullptr ? holder->GetTrigger() : nullptr;
    // The interval is tested as well as the trigger: a trigger that is still held while the file
    // rolls over in another way is not reported as a use.
    return file.interval.Get() == TFileInterval::Trigger && rollover != nullptr
        && TagMatchesKey(rollover->GetTag(), key);
}

// A log's points and notification, its start trigger, its stop trigger
// while the log stops on it, and its log file's rollover trigger and
// file-name tag while the file uses them.
bool HistoricLogUsesKey(const THistoricLog& log, const TFindKey& key)
{
    const TDynObjInterface* objects = log.GetInterface();
    const TFileAccess& file = log.GetLogFile();
    // The mode tests stand before their tag tests, so a stop trigger or file-name tag that is
    // present but not in use does not count. The file-name tag may be null here, since
    // TagMatchesKey takes null as no match.
    return AttributesUseKey(objects, key) || ObjectUsesKey(objects, LogStartKey, key)
        || (log.GetStopMode() == THistoricLog::StopByTrigger
            && ObjectUsesKey(objects, LogStopKey, key))
        || RolloverTriggerUsesKey(file, key)
        || (file.fileNameSource == lfFromString && TagMatchesKey(file.fileNameTag.get(), key));
}

// The items of a list, in the order its ForEach gives them.
template <class TItem, class TList>
std::vector<TItem*> ItemsOf(const TList& list)
{
    // The list's walk takes a plain function and a user pointer, so the lambda captures nothing
    // and gets the vector through that pointer. The vector holds the list's own items, not copies.
    std::vector<TItem*> items;
    list.ForEach(
        [](TItem* item, void* user) { static_cast<std::vector<TItem*>*>(user)->push_back(item); },
        &items);
    return items;
}

// Items with equal ids keep the order in which the list gave them, because the sort is stable.
template <class TItem>
void SortById(std::vector<TItem*>& items)
{
    std::stable_sort(items.begin(), items.end(),
                     [](const TItem* a, const TItem* b) { return a->GetId() < b->GetId(); });
}

// The managers of one kind (walked by forEach) in id order.
std::vector<TRecipeManager*> RecipeManagersOf(
    const TRecipeManagerList& list,
    void (TRecipeManagerList::*forEach)(TRecipeManagerList::TManagerFunction, void*) const)
{
    // The caller picks the kind by passing the member function that walks it, so downloads and
    // uploads share the gathering and sorting.
    std::vector<TRecipeManager*> items;
    (list.*forEach)(
        [](TRecipeManager* manager, void* user) {
            static_cast<std::vector<TRecipeManager*>*>(user)->push_back(manager);
        },
        &items);
    SortById(items);
    return items;
}

// The trigger, the file settings of the manager's kind (the attribute's tag
// and the tags its file names come from) and the notification.
bool RecipeManagerUsesKey(const TRecipeManager& manager, const TFindKey& key)
{
    const TDynObjInterface* objects = manager.GetInterface();
    // These two places are common to both kinds and are tested first; what follows depends on the
    // kind, because each kind has its own file settings.
    if (ObjectUsesKey(objects, TriggerKey, key) || NotificationUsesKey(objects, key))
        return true;
    if (manager.GetKind() == TRecipeManager::Download) {
        const TDynAttrDownloadRecipe& download = manager.GetDownloadAttr();
        return TagMatchesKey(download.GetTag(), key)
            || (download.nameSource == rnsTolvinString
                && TagMatchesKey(download.nameTag.get(), key));
    }
    if (manager.GetKind() == TRecipeManager::Upload) {
        // The format name and the destination name have separate sources, so each tag counts only
        // when its own source is the tag string; one may be in use while the other is not.
        const TDynAttrUploadRecipe& upload = manager.GetUploadAttr();
        return TagMatchesKey(upload.GetTag(), key)
            || (upload.formatNameSource == rnsTolvinString
                && TagMatchesKey(upload.formatNameTag.get(), key))
            || (upload.destNameSource == rnsTolvinString
                && TagMatchesKey(upload.destNameTag.get(), key));
    }
    return false;
}

// A list's item is told from the others by its id; a recipe manager by its
// id within its kind, downloads and uploads counting ids apart.
template <class TItem>
std::int64_t IdentityOf(const TItem& item)
{
    return std::int64_t(item.GetId());
}
std::int64_t IdentityOf(const TRecipeManager& manager)
{
    // The kind fills the upper 32 bits and the id the lower ones: id 7 gives 4294967303 under a
    // kind of value 1 and 8589934599 under a kind of value 2. This relies on ids not being
    // negative, as sign extension would overwrite the kind. For recipe managers this overload is
    // preferred to the template above.
    return std::int64_t(manager.GetKind()) << 32 | std::int64_t(manager.GetId());
}

// An alarm point's places: its value tag, its condition tag when bound, and
// the tags of its alarm, clear and ack notifications that are switched on.
bool AlarmPointUsesKey(const TAlarmPoint& point, const TFindKey& key)
{
    // The condition tag is a member and so always exists; an object id of NoIndex is what marks it
    // as unbound, and it is then left out of the comparison.
    if (TagMatchesKey(point.GetTag(), key)
        || (point.ConditionTag.objectId != TQuelan200Tag::NoIndex
            && TagMatchesKey(&point.ConditionTag, key)))
        return true;
    for (const TDynAttrNotification* notification :
         {&point.AlarmNotification, &point.ClearNotification, &point.AckNotification})
        if (notification->IsEnabled() != 0 && TagMatchesKey(notification->GetTag(), key))
            return true;
    return false;
}

} // namespace

bool TagMatchesKey(const TTag* tag, const TFindKey& key)
{
    // The cast gives null both for a null tag and for a tag of another class, so one test covers
    // the two cases and callers need no null check.
    const auto* engineTag = dynamic_cast<const TQuelan200Tag*>(tag);
    return engineTag != nullptr && engineTag->engineId == key.EngineId
        && engineTag->itemType == key.ItemType && engineTag->objectId == key.ObjectId;
}

bool GraphicUsesKey(const TGraphic& graphic, const TFindKey& key)
{
    // The type id decides the static casts below, so each case must name exactly the class it
    // casts to. Plots and trends return from their own case and never reach the general attribute
    // walk.
    switch (graphic.GetTypeId()) {
        case TypeId::TXYPlot: {
            const auto& plot = static_cast<const TXYPlot&>(graphic);
            // Pens count from 0 here, whereas the SuperTrend's pens below run from 1 up to and
            // including PenCount. Either value of a pen may be missing.
            for (int pen = 0; pen < TXYPlot::PenCount; ++pen)
                for (const TXYValue* value : {plot.GetPenXValue(pen), plot.GetPenYValue(pen)})
                    if (value != nullptr && TagMatchesKey(value->GetTag(), key))
                        return true;
            return false;
        }
        case TypeId::TSuperTrend: {
            const auto& superTrend = static_cast<const TSuperTrend&>(graphic);
            if (const TFileAccessA* file = superTrend.GetLogFile();
                file != nullptr && RolloverTriggerUsesKey(*file, key))
                return true;
            for (int pen = 1; pen <= TSuperTrend::PenCount; ++pen)
                if (TagMatchesKey(superTrend.GetPen(pen).GetTag(), key))
                    return true;
            return false;
        }
        default:
            return AttributesUseKey(graphic.GetInterface(), key);
    }
}

// Usable is cleared before the message box opens, and Append returns at once while it is clear.
// That is what limits a search to one report; the next Begin sets it again.
void TFindTagResults::Refuse(const char* text)
{
    Usable = false;
    ShowMessageBox(nullptr, text, FindTagCaption, MB_OK | MB_ICONEXCLAMATION);
}

void TFindTagResults::Begin(const std::wstring& tagText)
{
    // The file gets the characters without the terminating null, and its size is given in bytes.
    // For the tag text "AB" the header has 22 + 2 + 4 = 28 characters, which makes 56 bytes with
    // the two-byte wchar_t of Windows.
    const std::wstring header = Format(L"Find Tag Results for: %ls\r\n\r\n", tagText.c_str());
    // Must come before the write, since Refuse clears the flag when the write fails.
    Usable = true;
    if (!ReplaceFileContents(Path.c_str(),
                             {{header.data(), DWORD(header.size() * sizeof(wchar_t))}}))
        Refuse("Unable to create results file");
}

void TFindTagResults::Append(const std::wstring& line)
{
    if (!Usable)
        return;
    // The file is opened and closed again for each line, so no handle is held while a highlight
    // search waits between two runs.
    const HANDLE file = OpenFileForAppend(Path.c_str());
    if (file == INVALID_HANDLE_VALUE)
        Refuse("Unable to create results file");
    else if (!WriteAndClose(file, {{line.data(), DWORD(line.size() * sizeof(wchar_t))}}))
        Refuse("Unable to write to results file");
}

// The presenter and the results are kept by reference and must outlive the search; the pause
// function is taken over by value.
TFindTagSearch::TFindTagSearch(TFindTagPresenter& presenter, TFindTagResults& results, TPause pause)
    : Presenter(presenter), Results(results), Pause(std::move(pause))
{}

void TFindTagSearch::DefaultPause() { Sleep(1); }

// ShownWindow is left alone: a window still shown when a search is broken off stays remembered,
// and the window walk of a later search takes leave of it.
void TFindTagSearch::Reset()
{
    Stage = Idle;
    WindowIndex = 0;
    GraphicIndex = 0;
    PassedItems.clear();
}

bool TFindTagSearch::Run(const TFindKey& key, const TKinds& kinds, bool highlight,
                         const std::wstring& tagText)
{
    // The key, the highlight mode and the checked kinds are taken anew on every run, even a
    // resumed one; only the stage and the cursors carry over. tagText matters only when the search
    // was idle.
    Key = key;
    Highlight = highlight;
    if (Stage == Idle) {
        Reset();
        Results.Begin(tagText);
        Stage = FirstKind;
    }
    for (; Stage <= LastKind; ++Stage) {
        // The stage less FirstKind is the index into kinds: 105 gives 0 and 112 gives 7. Returning
        // here leaves the stage and cursors untouched, which is what lets the next run resume
        // inside this kind.
        if (kinds[std::size_t(Stage - FirstKind)] && !SearchKind(Stage))
            return false;
        // The cursors belong to one kind only. Were the passed items kept, an alarm point with id
        // 3 would make the search skip the historic log with id 3.
        WindowIndex = 0;
        GraphicIndex = 0;
        PassedItems.clear();
    }
    // The loop ends with the stage at 113, one past LastKind; without this the next run would find
    // nothing to do and would not start a new results file.
    Reset();
    return true;
}

bool TFindTagSearch::SearchKind(int kind)
{
    // The windows are not a list kind, so they are dealt with before the stage is turned into a
    // TFindListKind.
    if (kind == FirstKind)
        return SearchWindows();
    const auto listKind = static_cast<TFindListKind>(kind);
    switch (listKind) {
        case TFindListKind::AlarmPoints: {
            const TAlarmPointDataBase* database = GetAlarmPointDataBase();
            const std::vector<TAlarmPoint*> points =
                database != nullptr ? ItemsOf<TAlarmPoint>(*database) : std::vector<TAlarmPoint*>();
            // Points are searched in the order the database gives them, not by id. The lambda
            // refers to the local vector, which is sound because SearchList uses it only during
            // this call.
            return SearchList(
                listKind, int(points.size()),
                [&](int position) {
                    const TAlarmPoint* point = points[std::size_t(position)];
                    return TListItem{true, AlarmPointUsesKey(*point, Key), point->GetWideName(),
                                     point->GetId(), point->GetId()};
                },
                L"AlarmPoint: %ls\r\n");
        }
        case TFindListKind::HistoricLogs: {
            const THistoricLogList* logs = GetHistoricLogList();
            // A missing list gives a count of 0, so the lambda that dereferences logs is never
            // called. An empty slot returns a default item, whose Present is false, and is
            // skipped.
            return SearchList(
                listKind, logs != nullptr ? THistoricLogList::SlotCount : 0,
                [&](int slot) {
                    const THistoricLog* log = logs->At(slot);
                    if (log == nullptr)
                        return TListItem{};
                    return TListItem{true, HistoricLogUsesKey(*log, Key), log->GetNameText(),
                                     log->GetLogId(), log->GetLogId()};
                },
                L"HistoricLog: %ls\r\n");
        }
        case TFindListKind::Sounds:
            // The stop trigger only when the sound stops on it.
            return SearchInIdOrder(
                listKind, GetSoundList(),
                [&](const TSoundItem& item) {
                    const TDynObjInterface* objects = item.GetInterface();
                    return ObjectUsesKey(objects, TSoundItem::StartTriggerKey, Key)
                        || (item.GetStopMode() == TSoundItem::StopOnTrigger
                            && ObjectUsesKey(objects, TSoundItem::StopTriggerKey, Key));
                },
                L"Sound Manager: %ls\r\n");
        case TFindListKind::RecipeManagers:
            return SearchRecipeManagers();
        case TFindListKind::ApplicationManagers:
            // The flag makes the notification count for application managers; window managers are
            // searched by their trigger alone.
            return SearchManagers(listKind, GetAppMangList(), true,
                                  L"Application Manager: %ls\r\n");
        case TFindListKind::WindowManagers:
            return SearchManagers(listKind, GetWindowManagerList(), false,
                                  L"Window Manager: %ls\r\n");
        case TFindListKind::Snapshots: {
            const TSnapshotDOMgr* snapshots = GetSnapshotDOMgr();
            return SearchList(
                listKind, snapshots != nullptr ? TSnapshotDOMgr::SlotCount : 0,
                [&](int slot) {
                    const TSnapshotDO* snapshot = snapshots->At(slot);
                    if (snapshot == nullptr)
                        return TListItem{};
                    bool matches = false;
                    for (const int triggerKey : SnapshotTriggerKeys)
                        matches =
                            matches || ObjectUsesKey(snapshot->GetInterface(), triggerKey, Key);
                    return TListItem{true, matches, snapshot->GetNameText(),
                                     snapshot->GetSnapshotId(), snapshot->GetSnapshotId()};
                },
                L"Snapshot: %ls\r\n");
        }
    }
    return true;
}

// Ids are not handed out again after a deletion, so they may lie beyond
// the slot count: the items are sorted by id rather than looked up by it.
template <class TList, class TMatches>
bool TFindTagSearch::SearchInIdOrder(TFindListKind kind, const TList* list, TMatches matches,
                                     const wchar_t* label)
{
    using TItem = std::remove_pointer_t<decltype(list->At(0))>;
    // A missing list is searched as an empty one. The type lookup above only names At(0) inside
    // decltype and never calls it, so it does no harm when list is null.
    std::vector<TItem*> items = list != nullptr ? ItemsOf<TItem>(*list) : std::vector<TItem*>();
    SortById(items);
    return SearchItems(kind, items, matches, label);
}

// Ids are not handed out again after a deletion, so a manager's id may lie
// beyond the slot count: every manager is searched.
bool TFindTagSearch::SearchRecipeManagers()
{
    const TRecipeManagerList* managers = GetRecipeManagerList();
    std::vector<TRecipeManager*> items;
    if (managers != nullptr) {
        items = RecipeManagersOf(*managers, &TRecipeManagerList::ForEachDownloadManager);
        std::vector<TRecipeManager*> uploads =
            RecipeManagersOf(*managers, &TRecipeManagerList::ForEachUploadManager);
        // Each kind is sorted on its own before the two are joined, so ids rise through the
        // downloads and then start again with the uploads.
        items.insert(items.end(), uploads.begin(), uploads.end());
    }
    return SearchItems(
        TFindListKind::RecipeManagers, items,
        [&](const TRecipeManager& manager) { return RecipeManagerUsesKey(manager, Key); },
        L"Recipe Manager: %ls\r\n");
}

// Turns a vector of items into the position-based form SearchList expects. The id serves to select
// the item in its dialog, while IdentityOf supplies the value that records it as passed.
template <class TItem, class TMatches>
bool TFindTagSearch::SearchItems(TFindListKind kind, const std::vector<TItem*>& items,
                                 TMatches matches, const wchar_t* label)
{
    return SearchList(
        kind, int(items.size()),
        [&](int position) {
            const TItem& item = *items[std::size_t(position)];
            return TListItem{true, matches(item), item.GetNameText(), int(item.GetId()),
                             IdentityOf(item)};
        },
        label);
}

template <class TList>
bool TFindTagSearch::SearchManagers(TFindListKind kind, const TList* managers,
                                    bool withNotification, const wchar_t* label)
{
    // The lambda is generic because the two manager lists hold different item types, which share
    // only the calls used here.
    return SearchInIdOrder(
        kind, managers,
        [&](const auto& manager) {
            const TDynObjInterface* objects = manager.GetInterface();
            return ObjectUsesKey(objects, TriggerKey, Key)
                || (withNotification && NotificationUsesKey(objects, Key));
        },
        label);
}

bool TFindTagSearch::SearchWindows()
{
    const TDrawings* windows = CurrentProject != nullptr ? CurrentProject->Drawings.get() : nullptr;
    // The cursors are members and are not set here, so a resumed run enters at the window and
    // graphic where it stopped. Moving to the next window sets the graphic cursor back to 0 in the
    // same step.
    for (; windows != nullptr && WindowIndex < windows->Count(); ++WindowIndex, GraphicIndex = 0) {
        TMMIDrawWindow* window = windows->At(WindowIndex);
        // A cursor of 0 means the window is being entered, so its contents are loaded then. After
        // a stop at graphic 4 the cursor is 5, and the resumed run goes on without loading them
        // again.
        if (GraphicIndex == 0) {
            Pause();
            window->LoadContents(false);
        }
        const TPicture* contents = window->GetContents();
        while (contents != nullptr && GraphicIndex < contents->GetCount()) {
            // The cursor moves on before the graphic is tested, so a stop at this graphic makes
            // the next run begin with the one after it.
            TGraphic* graphic = contents->At(GraphicIndex++);
            if (graphic == nullptr || !GraphicUsesKey(*graphic, Key))
                continue;
            const TMMIPoint& corner = graphic->FirstCorner();
            Results.Append(Format(L"Window: %ls\t\tLocation: X = %d  Y = %d\r\n",
                                  window->GetTitleW().c_str(), corner.X, corner.Y));
            // Only a TConDrawWindow can be shown; a match in any other window is written and the
            // search goes on, as in report mode.
            auto* drawWindow = dynamic_cast<TConDrawWindow*>(window);
            if (Highlight && drawWindow != nullptr) {
                // Two finds in a row in the same window do not take leave of it in between; only a
                // change of window does.
                if (ShownWindow != drawWindow)
                    LeaveShownWindow();
                ShownWindow = drawWindow;
                Presenter.ShowGraphic(*drawWindow, *graphic);
                return false;
            }
            // Only other threads' calls are served: input in the middle of
            // the search would run commands over the windows it walks.
            owl::ServeSentMessages();
            // A window that a served call closed ends the search of windows.
            if (CurrentProject == nullptr || windows->IndexOf(window) != WindowIndex)
                return true;
        }
        // Reached once the window's graphics are exhausted, including on a resumed run that finds
        // no further match in it. It does nothing when no window is shown.
        LeaveShownWindow();
    }
    return true;
}

void TFindTagSearch::LeaveShownWindow()
{
    // The member is cleared first, so the window is left at most once. It may have been closed
    // since it was shown, so the pointer is only looked up among the project's drawings, and
    // handed to the presenter only if it is still there.
    TConDrawWindow* window = std::exchange(ShownWindow, nullptr);
    if (window != nullptr && CurrentProject != nullptr
        && CurrentProject->Drawings->IndexOf(window) >= 0)
        Presenter.LeaveWindow(*window);
}

bool TFindTagSearch::SearchList(TFindListKind kind, int count, const TItemAt& itemAt,
                                const wchar_t* label)
{
    // Each run starts at position 0 and relies on the passed identities. With ids 2, 5 and 9 and a
    // stop at 5, the set holds 2 and 5; if 2 is then deleted, the next run skips 5 and reaches 9,
    // which a remembered position of 2 would have missed.
    for (int position = 0; position < count; ++position) {
        const TListItem item = itemAt(position);
        // Tested before the pause, so a resumed run does not wait again for each item it has
        // already passed.
        if (!item.Present || PassedItems.contains(item.Identity))
            continue;
        Pause();
        // The item is shown before anything is recorded. A refusal therefore leaves neither a
        // passed identity nor a results line, and the retry on the next run writes the line just
        // once.
        const TListItemShown shown = item.Matches && Highlight
            ? Presenter.ShowListItem(kind, item.Item)
            : TListItemShown::NoDialog;
        if (shown == TListItemShown::Refused)
            return false;
        // Items without a match are recorded too, so that a resumed run passes over them as well.
        PassedItems.insert(item.Identity);
        if (!item.Matches)
            continue;
        Results.Append(Format(label, item.Name.c_str()));
        if (shown == TListItemShown::Shown)
            return false;
    }
    return true;
}
