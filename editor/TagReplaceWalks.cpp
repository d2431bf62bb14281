#include "editor/TagReplaceWalks.h"

#include "controls/DACombo.h"
#include "controls/Table.h"
#include "dynattr/DynAttrApplication.h"
#include "dynattr/DynAttrDownloadRecipe.h"
#include "dynattr/DynAttrInputContStat.h"
#include "dynattr/DynAttrUploadRecipe.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/DynamicAttr.h"
#include "dynattr/StringDynamicObject.h"
#include "dynattr/TableDynAttr.h"
#include "editor/ObjectTextReplace.h"
#include "foundation/ui/MessageBox.h"
#include "resources/TypeIds.h"
#include "shapes/Picture.h"
#include "tags/Controller.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/ReplaceTagReport.h"
#include "tags/ReplaceTagRequest.h"
#include "trends/SuperTrend.h"
#include "trends/XYPlot.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <utility>

namespace {

bool ReplaceAborted = false;
const TReplaceTagRequest* ActiveTextRequest = nullptr;
int WindowReplaceCount = 0;
int TagsChangedTotal = 0;

struct TReplaceWalk;
using TTagStep = void (*)(TQuelan200Tag& tag, const TReplaceWalk& walk);
using TAttrStep = void (*)(TDynamicAttr& attr, const TReplaceWalk& walk);
using TXYPlotStep = void (*)(TXYPlot& plot, const TReplaceWalk& walk);

// One walk of the family: its attribute, tag and XY plot steps and the
// places it reaches beyond the graphic's own dynamic objects, group members,
// SuperTrend pens and combo-box items, which every walk reaches.
struct TWalkFamily {
    enum TColumns {
        // The table's columns are left alone.
        NoColumns,
        // The columns are walked with the table's own dynamic objects, when
        // it has some.
        ColumnsWithOwnObjects,
        // The columns are walked whatever the table has.
        EveryColumn,
    };

    TAttrStep Attr;
    TTagStep Tag;
    // Null for the walks that leave XY plots alone.
    TXYPlotStep XYPlot;
    TColumns Columns;
    // The refresh-group walk also moves the SuperTrend's own group.
    bool SuperTrendGroup;
};

// A walk under way: the request it reads, its family, and for the text
// search the port that redraws changed objects.
struct TReplaceWalk {
    const TReplaceTagRequest& Request;
    const TWalkFamily& Family;
    TPort* Port;
    bool TextSearch;

    // The text search names each object whose tags it walks, for the
    // failure report.
    void NameObject(const char* name) const
    {
        if (TextSearch)
            ReplaceTagReportSetName(name);
    }
};

using TTexts = std::pair<std::string, std::string>;

std::string TagName(const TQuelan200Tag& tag)
{
    char name[TTag::NameBufferSize] = {};
    tag.GetName(name, nullptr);
    return name;
}

std::string Formatted(const char* format, int value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

TQuelan200Tag* EngineTag(TTag* tag) { return dynamic_cast<TQuelan200Tag*>(tag); }

// A tag the step could not change: in the text search it goes to the failure
// report under the object last named, otherwise the failure message stops
// the window's run.
void FailTag(TQuelan200Tag& tag, const TTexts& texts)
{
    if (ActiveTextRequest != nullptr)
        ReplaceTagReportAdd(TReplaceTagReport::GraphicObject, nullptr, &tag, nullptr);
    else
        ShowReplaceFailure(texts.first.c_str(), texts.second.c_str());
}

// Steps 3.1 to 3.7 of a tag step: the change is tried on a scratch copy,
// and only when the copy resolves in its engine's strategy is it made to the
// tag, which takes the resolved object id and new item addresses and is
// counted. failureTexts gets the scratch copy.
template <typename Change, typename Texts>
void KeepIfResolved(TQuelan200Tag& tag, Change change, bool engineChanged, Texts failureTexts)
{
    TQuelan200Tag scratch;
    scratch.Assign(&tag);
    change(scratch);
    const int resolved = scratch.Resolve();
    if (resolved < 0) {
        FailTag(tag, failureTexts(scratch));
        return;
    }
    change(tag);
    tag.objectId = resolved;
    tag.BuildItemAddress();
    if (engineChanged)
        tag.BuildSecondaryItemAddress();
    ++WindowReplaceCount;
}

// A new item name longer than a tag holds is a failure: a cut name might
// name another item of the strategy and rebind the tag to it.
void RenameIfResolved(TQuelan200Tag& tag, const std::string& name, const TTexts& texts)
{
    if (name == tag.GetName())
        return;
    if (name.size() > std::size_t(TQuelan200Tag::MaxItemName)) {
        FailTag(tag, texts);
        return;
    }
    KeepIfResolved(
        tag, [&](TQuelan200Tag& changed) { changed.SetName(name.c_str()); }, false,
        [&](const TQuelan200Tag&) { return texts; });
}

bool Is64BitItem(const TQuelan200Tag& tag)
{
    return tag.itemType == itInteger64 || tag.itemType == itInteger64Table;
}

// The match rules the XY plot's pairs of tags share with the tag steps.
bool MatchesEngine(const TQuelan200Tag& tag, const TReplaceWalk& walk)
{
    return tag.engineId == walk.Request.FindEngine->GetId();
}

bool MatchesTableIndex(const TQuelan200Tag& tag, const TReplaceWalk& walk)
{
    return tag.elementIndex == walk.Request.FindTableIndex;
}

void TagReplaceEngine(TQuelan200Tag& tag, const TReplaceWalk& walk)
{
    if (ReplaceAborted || !MatchesEngine(tag, walk))
        return;
    const TController& from = *walk.Request.FindEngine;
    const TController& to = *walk.Request.ReplaceEngine;
    KeepIfResolved(
        tag,
        [&](TQuelan200Tag& changed) {
            changed.engineId = to.GetId();
            if (changed.itemType == itControlEngine)
                changed.SetName(to.GetName());
        },
        true, [&](const TQuelan200Tag&) { return TTexts{from.GetName(), to.GetName()}; });
}

// Every non-overlapping occurrence of find, left to right, replaced; an
// empty find text matches nothing.
std::string ReplacedEverywhere(const std::string& name, const char* find, const char* replacement)
{
    const std::size_t findLength = std::strlen(find);
    if (findLength == 0)
        return name;
    std::string result;
    std::size_t from = 0;
    for (std::size_t at = name.find(find); at != std::string::npos;
         at = name.find(find, from)) {
        result.append(name, from, at - from).append(replacement);
        from = at + findLength;
    }
    return result.append(name, from);
}

void TagReplaceItemName(TQuelan200Tag& tag, const TReplaceWalk& walk)
{
    if (ReplaceAborted)
        return;
    const std::string old = tag.GetName();
    const std::string renamed =
        ReplacedEverywhere(old, walk.Request.FindString, walk.Request.ReplaceString);
    RenameIfResolved(tag, renamed, {old, renamed});
}

// The table-index replace; the XY plot's pens name the scratch copy in
// their failure message, the other places the tag.
void ReplaceTableIndex(TQuelan200Tag& tag, const TReplaceWalk& walk, bool nameScratch)
{
    if (ReplaceAborted || !MatchesTableIndex(tag, walk))
        return;
    const int index = walk.Request.ReplaceTableIndex;
    KeepIfResolved(
        tag, [&](TQuelan200Tag& changed) { changed.elementIndex = index; }, false,
        [&](const TQuelan200Tag& scratch) {
            return TTexts{TagName(nameScratch ? scratch : tag), Formatted("Table Index %d", index)};
        });
}

void TagReplaceTableIndex(TQuelan200Tag& tag, const TReplaceWalk& walk)
{
    ReplaceTableIndex(tag, walk, false);
}

void XYAxisReplaceTableIndex(TQuelan200Tag& tag, const TReplaceWalk& walk)
{
    ReplaceTableIndex(tag, walk, true);
}

// The offset steps: a negative offset larger in size than the index fails
// at once, any other is tried on the scratch copy.
template <typename Apply>
void OffsetIfResolved(TQuelan200Tag& tag, int index, int offset, const char* format, Apply apply)
{
    const auto texts = [&](const TQuelan200Tag&) {
        return TTexts{TagName(tag), Formatted(format, offset)};
    };
    if (offset < 0 && -offset > index) {
        FailTag(tag, texts(tag));
        return;
    }
    KeepIfResolved(tag, apply, false, texts);
}

void TagOffsetTableIndex(TQuelan200Tag& tag, const TReplaceWalk& walk)
{
    if (ReplaceAborted || tag.elementIndex == TQuelan200Tag::NoIndex)
        return;
    const int offset = walk.Request.TableIndexOffset;
    OffsetIfResolved(tag, tag.elementIndex, offset, "Table Index Offset %d",
                     [&](TQuelan200Tag& changed) { changed.elementIndex += offset; });
}

void TagReplaceBitIndex(TQuelan200Tag& tag, const TReplaceWalk& walk)
{
    const int bit = walk.Request.ReplaceBitIndex;
    if (ReplaceAborted || tag.bitIndex != walk.Request.FindBitIndex
        || (bit >= 32 && !Is64BitItem(tag)))
        return;
    const auto texts = [&](const TQuelan200Tag&) {
        return TTexts{TagName(tag), Formatted("Bit Index  %d", bit)};
    };
    // A bit the tag cannot hold (255 means none) would wrap to another one.
    if (bit < 0 || bit >= TQuelan200Tag::NoBit) {
        FailTag(tag, texts(tag));
        return;
    }
    KeepIfResolved(
        tag, [&](TQuelan200Tag& changed) { changed.bitIndex = static_cast<std::uint8_t>(bit); },
        false, texts);
}

void TagOffsetBitIndex(TQuelan200Tag& tag, const TReplaceWalk& walk)
{
    const int offset = walk.Request.BitIndexOffset;
    if (ReplaceAborted || tag.bitIndex == TQuelan200Tag::NoBit
        || (offset >= 32 && !Is64BitItem(tag)))
        return;
    OffsetIfResolved(tag, tag.bitIndex, offset, "Bit Index Offset %d",
                     [&](TQuelan200Tag& changed) {
                         changed.bitIndex = static_cast<std::uint8_t>(changed.bitIndex + offset);
                     });
}

// No strategy check and no new item address: the group only says how often
// the scanner reads the item.
void TagReplaceRefreshGroup(TQuelan200Tag& tag, const TReplaceWalk& walk)
{
    if (ReplaceAborted || tag.refreshGroup != walk.Request.FindRefreshGroup)
        return;
    tag.refreshGroup = walk.Request.ReplaceRefreshGroup;
    ++WindowReplaceCount;
}

// The walk's tag step on the attribute's bound tag, then on the further
// tags of recipe and application attributes.
void AttrReplaceTags(TDynamicAttr& attr, const TReplaceWalk& walk)
{
    const auto step = [&](TTag* tag) {
        if (TQuelan200Tag* engineTag = EngineTag(tag))
            walk.Family.Tag(*engineTag, walk);
    };
    step(attr.GetTag());
    if (auto* upload = dynamic_cast<TDynAttrUploadRecipe*>(&attr)) {
        step(upload->formatNameTag.get());
        step(upload->destNameTag.get());
    } else if (auto* download = dynamic_cast<TDynAttrDownloadRecipe*>(&attr)) {
        step(download->nameTag.get());
    } else if (auto* application = dynamic_cast<TDynAttrApplication*>(&attr)) {
        step(application->appendTag.get());
    }
}

// Step 6: the engine list of a Control Engine Status attribute. Neither
// counted nor ever a failure.
void ReplaceEngineInStatusList(TDynAttrInputContStat& status, int from, int to)
{
    std::vector<int>& ids = status.engineIds;
    const std::vector<int> before = ids;
    if (ids.size() == 1) {
        if (ids.front() == from)
            ids.front() = to;
    } else if (std::find(ids.begin(), ids.end(), to) != ids.end()) {
        if (const auto first = std::find(ids.begin(), ids.end(), from); first != ids.end())
            ids.erase(first);
    } else {
        std::replace(ids.begin(), ids.end(), from, to);
    }
    // The names shown follow the list.
    if (ids != before)
        status.BuildEngineText();
}

void AttrReplaceEngine(TDynamicAttr& attr, const TReplaceWalk& walk)
{
    if (auto* status = dynamic_cast<TDynAttrInputContStat*>(&attr))
        ReplaceEngineInStatusList(*status, walk.Request.FindEngine->GetId(),
                                  walk.Request.ReplaceEngine->GetId());
    else
        AttrReplaceTags(attr, walk);
}

void AttrReplaceRefreshGroup(TDynamicAttr& attr, const TReplaceWalk& walk)
{
    if (TQuelan200Tag* tag = EngineTag(attr.GetTag()))
        TagReplaceRefreshGroup(*tag, walk);
}

// The XY plot steps.
TQuelan200Tag* AxisTag(const TXYValue* value)
{
    return value != nullptr ? EngineTag(value->GetTag()) : nullptr;
}

template <typename Step>
void ForEachAxisTag(const TXYPlot& plot, Step step)
{
    for (int pen = 0; pen < TXYPlot::PenCount; ++pen)
        for (const TXYValue* value : {plot.GetPenXValue(pen), plot.GetPenYValue(pen)})
            if (TQuelan200Tag* tag = AxisTag(value))
                step(*tag);
}

// A pen whose X tag matches has its X tag and then its Y tag stepped; a
// pen whose X tag does not match is passed over whole.
void XYPlotPairs(const TXYPlot& plot, const TReplaceWalk& walk,
                 bool (*xMatches)(const TQuelan200Tag&, const TReplaceWalk&), TTagStep step)
{
    for (int pen = 0; pen < TXYPlot::PenCount && !ReplaceAborted; ++pen) {
        TQuelan200Tag* x = AxisTag(plot.GetPenXValue(pen));
        if (x == nullptr || !xMatches(*x, walk))
            continue;
        step(*x, walk);
        if (TQuelan200Tag* y = AxisTag(plot.GetPenYValue(pen)))
            step(*y, walk);
    }
}

void XYPlotReplaceEngine(TXYPlot& plot, const TReplaceWalk& walk)
{
    XYPlotPairs(plot, walk, MatchesEngine, TagReplaceEngine);
}

void XYPlotReplaceTableIndex(TXYPlot& plot, const TReplaceWalk& walk)
{
    XYPlotPairs(plot, walk, MatchesTableIndex, XYAxisReplaceTableIndex);
}

void XYPlotOffsetTableIndex(TXYPlot& plot, const TReplaceWalk& walk)
{
    ForEachAxisTag(plot, [&](TQuelan200Tag& tag) { TagOffsetTableIndex(tag, walk); });
}

// Each axis tag on its own: the text search replaces the first occurrence
// of the find text in the item name, the item-name search a whole name
// equal to it.
void XYPlotReplaceItemName(TXYPlot& plot, const TReplaceWalk& walk)
{
    const TReplaceTagRequest& request = walk.Request;
    const std::string find = request.FindString;
    if (find.empty())
        return;
    const TTexts texts{find, request.ReplaceString};
    ForEachAxisTag(plot, [&](TQuelan200Tag& tag) {
        if (ReplaceAborted)
            return;
        std::string name = tag.GetName();
        if (ActiveTextRequest != nullptr && request.ChangesTagNames()) {
            const std::size_t at = name.find(find);
            if (at == std::string::npos)
                return;
            name.replace(at, find.size(), request.ReplaceString);
        } else if (name == find) {
            name = request.ReplaceString;
        } else {
            return;
        }
        RenameIfResolved(tag, name, texts);
    });
}

// The eight walks of the family; the text search walks tags as the
// item-name walk does.
constexpr TWalkFamily WalkReplaceEngine{AttrReplaceEngine, TagReplaceEngine, XYPlotReplaceEngine,
                                        TWalkFamily::EveryColumn, false};
constexpr TWalkFamily WalkReplaceItemName{AttrReplaceTags, TagReplaceItemName,
                                          XYPlotReplaceItemName,
                                          TWalkFamily::ColumnsWithOwnObjects, false};
constexpr TWalkFamily WalkOffsetTableIndex{AttrReplaceTags, TagOffsetTableIndex,
                                           XYPlotOffsetTableIndex, TWalkFamily::NoColumns, false};
constexpr TWalkFamily WalkReplaceTableIndex{AttrReplaceTags, TagReplaceTableIndex,
                                            XYPlotReplaceTableIndex, TWalkFamily::NoColumns,
                                            false};
constexpr TWalkFamily WalkOffsetBitIndex{AttrReplaceTags, TagOffsetBitIndex, nullptr,
                                         TWalkFamily::NoColumns, false};
constexpr TWalkFamily WalkReplaceBitIndex{AttrReplaceTags, TagReplaceBitIndex, nullptr,
                                          TWalkFamily::NoColumns, false};
constexpr TWalkFamily WalkReplaceRefreshGroup{AttrReplaceRefreshGroup, TagReplaceRefreshGroup,
                                              nullptr, TWalkFamily::EveryColumn, true};
const TWalkFamily& WalkReplaceText = WalkReplaceItemName;

// The run's start table: the walk the request starts, or none when its find
// and replace values are equal.
const TWalkFamily* StartedWalk(const TReplaceTagRequest& request)
{
    switch (request.SearchFor) {
        case TReplaceTagRequest::SearchControlEngine:
            return request.FindEngine != nullptr && request.ReplaceEngine != nullptr
                           && request.FindEngine != request.ReplaceEngine
                       ? &WalkReplaceEngine
                       : nullptr;
        case TReplaceTagRequest::SearchItemName:
            return std::strcmp(request.FindString, request.ReplaceString) != 0
                ? &WalkReplaceItemName
                : nullptr;
        case TReplaceTagRequest::SearchTableIndex:
            if (request.FindTableIndex == request.ReplaceTableIndex)
                return nullptr;
            if (request.ReplaceTableIndex == -1)
                return request.TableIndexOffset != 0 ? &WalkOffsetTableIndex : nullptr;
            return &WalkReplaceTableIndex;
        case TReplaceTagRequest::SearchBitIndex:
            if (request.FindBitIndex == request.ReplaceBitIndex)
                return nullptr;
            if (request.ReplaceBitIndex == -1)
                return request.BitIndexOffset != 0 ? &WalkOffsetBitIndex : nullptr;
            return &WalkReplaceBitIndex;
        case TReplaceTagRequest::SearchRefreshGroup:
            return request.FindRefreshGroup != request.ReplaceRefreshGroup
                       ? &WalkReplaceRefreshGroup
                       : nullptr;
        case TReplaceTagRequest::SearchExactText:
            return std::wcscmp(request.FindStringW, request.ReplaceStringW) != 0 ? &WalkReplaceText
                                                                                 : nullptr;
        default:
            return nullptr;
    }
}

// The container's for-each hands each object to the walk's attribute step.
void AttrStep(TDynamicAttr* attr, void* user)
{
    const auto& walk = *static_cast<const TReplaceWalk*>(user);
    if (!ReplaceAborted && attr != nullptr)
        walk.Family.Attr(*attr, walk);
}

void WalkObjects(const TDynObjInterface* objects, const TReplaceWalk& walk)
{
    if (objects != nullptr)
        objects->ForEachObject(AttrStep, const_cast<TReplaceWalk*>(&walk));
}

void WalkColumns(const TTable& table, const TReplaceWalk& walk)
{
    for (int slot = 0; slot < TTable::SlotCount && !ReplaceAborted; ++slot)
        if (TTableDynAttr* column = table.GetTableDynAttr(slot))
            walk.Family.Attr(*column, walk);
}

void WalkSuperTrend(TSuperTrend& superTrend, const TReplaceWalk& walk)
{
    if (walk.Family.SuperTrendGroup
        && superTrend.GetRefreshGroup() == walk.Request.FindRefreshGroup)
        superTrend.SetRefreshGroup(walk.Request.ReplaceRefreshGroup);
    for (int pen = 1; pen <= TSuperTrend::PenCount && !ReplaceAborted; ++pen) {
        TTag* tag = superTrend.GetPen(pen).GetTag();
        if (tag != nullptr && tag->IsConfigured())
            if (TQuelan200Tag* engineTag = EngineTag(tag))
                walk.Family.Tag(*engineTag, walk);
    }
}

// Every place of the graphic itself where the walk reaches tags, in the
// order of the places: its own dynamic objects (with a table's columns for
// the item-name and text walks), SuperTrend pens, XY plot pens, table
// columns, combo-box items. Group members are the caller's.
void WalkTagPlaces(TGraphic& graphic, const TReplaceWalk& walk)
{
    const int type = graphic.GetTypeId();
    auto* table = type == TypeId::TTable ? static_cast<TTable*>(&graphic) : nullptr;
    if (graphic.GetInterface() != nullptr) {
        walk.NameObject(graphic.GetClassName());
        WalkObjects(graphic.GetInterface(), walk);
        // A status attribute's engine list may have changed in place.
        graphic.UpdateAttributeLinks();
        if (table != nullptr && walk.Family.Columns == TWalkFamily::ColumnsWithOwnObjects)
            WalkColumns(*table, walk);
    }
    if (type == TypeId::TSuperTrend) {
        walk.NameObject(graphic.GetClassName());
        WalkSuperTrend(static_cast<TSuperTrend&>(graphic), walk);
    }
    if (type == TypeId::TXYPlot && walk.Family.XYPlot != nullptr && !ReplaceAborted) {
        walk.NameObject(graphic.GetClassName());
        walk.Family.XYPlot(static_cast<TXYPlot&>(graphic), walk);
    }
    if (table != nullptr && walk.Family.Columns == TWalkFamily::EveryColumn)
        WalkColumns(*table, walk);
    if (type == TypeId::TDACombo) {
        walk.NameObject("TComboBox");
        for (const TStringDynamicObject* item : static_cast<TDACombo&>(graphic).GetItems())
            WalkObjects(item->GetInterface(), walk);
    }
}

// The walk of one graphic, a callback of the group's for-each: the tag
// places (in the text search the tag part and the object part as the
// request's flags say), then a group's members, each once.
void WalkGraphic(TGraphic* graphic, void* user)
{
    const auto& walk = *static_cast<const TReplaceWalk*>(user);
    if (ReplaceAborted || graphic == nullptr)
        return;
    if (!walk.TextSearch || walk.Request.ChangesTagNames())
        WalkTagPlaces(*graphic, walk);
    if (walk.TextSearch && walk.Request.ChangesObjectText() && !ReplaceAborted)
        ReplaceGraphicText(*graphic, walk.Port, walk.Request.FindStringW,
                           walk.Request.ReplaceStringW);
    if (graphic->GetTypeId() == TypeId::TPicture)
        static_cast<TPicture*>(graphic)->ForEach(WalkGraphic, user);
}

} // namespace

void BeginWindowReplace(const TReplaceTagRequest* activeTextRequest)
{
    ActiveTextRequest = activeTextRequest;
    WindowReplaceCount = 0;
}

void EndWindowReplace()
{
    ReplaceAborted = false;
    ActiveTextRequest = nullptr;
    TagsChangedTotal += WindowReplaceCount;
}

bool IsReplaceAborted() { return ReplaceAborted; }

const TReplaceTagRequest* GetActiveTextRequest() { return ActiveTextRequest; }

int GetWindowReplaceCount() { return WindowReplaceCount; }

int GetTagsChangedTotal() { return TagsChangedTotal; }

void ResetTagsChangedTotal() { TagsChangedTotal = 0; }

void AddTagsChangedTotal(int count) { TagsChangedTotal += count; }

void ShowReplaceFailure(const char* first, const char* second)
{
    const std::string text =
        std::string("Could not replace or offset ") + first + " with " + second
        + "\n\nPossible reasons:\n > Could not find Tag.\n > Tags are different Item Types.\n"
          " > Tags are from different strategies.\n > No tags configured for a specified Item "
          "Type.\n > Offset would result in negative index.\n > Offset would result in out of "
          "bounds index.";
    ShowMessageBox(nullptr, text.c_str(), "Replace Tag", MB_OK | MB_ICONEXCLAMATION);
    ReplaceAborted = true;
}

bool WalkReplaceTags(const TPicture& graphics, const TReplaceTagRequest& request, TPort* port)
{
    const TWalkFamily* family = StartedWalk(request);
    if (family == nullptr)
        return false;
    const TReplaceWalk walk{request, *family, port,
                            request.SearchFor == TReplaceTagRequest::SearchExactText};
    graphics.ForEach(WalkGraphic, const_cast<TReplaceWalk*>(&walk));
    return true;
}
