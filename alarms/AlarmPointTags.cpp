// The tag walks of an alarm point: rebuilding the item addresses of its
// tags (binding a controller-status point's value tag to the engine it
// watches) and its share of a project-wide Replace Tags run.

#include "alarms/AlarmPoint.h"

#include "foundation/text/TextBuffer.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/ItemTypes.h"
#include "tags/ReplaceTagReport.h"
#include "tags/ReplaceTagRequest.h"

#include <array>
#include <vector>

namespace {

// The field of a control engine's own item that a controller-status point
// watches: the engine's status.
constexpr int PointEngineStatusField = 60;

void BuildPointTagAddress(TQuelan200Tag& tag, std::vector<const TQuelan200Tag*>& unbuilt)
{
    if (!tag.BuildItemAddress() && tag.IsConfigured())
        unbuilt.push_back(&tag);
}

TQuelan200Tag* PointEngineTag(const TDynamicAttr& attribute)
{
    return dynamic_cast<TQuelan200Tag*>(attribute.GetTag());
}

// A controller-status point whose engine name names no engine watches the
// project's only engine, found by trying ids from 0 upwards; with no engine
// or several, none.
const TController* OnlyEngineOfProject(const TControllerList& engines)
{
    if (engines.Count() != 1)
        return nullptr;
    for (int id = 0; id < TControllerList::SlotCount; ++id)
        if (const TController* engine = engines.FindById(id))
            return engine;
    return nullptr;
}

// The point's nine tags in the order a replace walks them: the value tag,
// the condition tag, the HiHi, Hi, Lo and LoLo limit tags, then the ack,
// alarm and clear notifications' tags; null where a tag is not a
// control-engine tag.
std::array<TQuelan200Tag*, 9> PointTagsToReplace(TAlarmPoint& point)
{
    return {PointEngineTag(point),
            &point.ConditionTag,
            &point.GetLimitTag(TAlarmPoint::HiHiLimit),
            &point.GetLimitTag(TAlarmPoint::HiLimit),
            &point.GetLimitTag(TAlarmPoint::LoLimit),
            &point.GetLimitTag(TAlarmPoint::LoLoLimit),
            PointEngineTag(point.AckNotification),
            PointEngineTag(point.AlarmNotification),
            PointEngineTag(point.ClearNotification)};
}

// The exact-text search on the point's name and comments: the first
// occurrence of the search text in each.
void ReplacePointTexts(TAlarmPoint& point, const TReplaceTagRequest& request)
{
    ReplaceNameText(request, point.Name);
    ReplaceNameText(request, point.DiscreteAlarmComment);
    ReplaceNameText(request, point.DiscreteNormalComment);
    for (TVantikStringW& comment : point.LevelComments)
        ReplaceNameText(request, comment);
}

} // namespace

std::vector<const TQuelan200Tag*> TAlarmPoint::BuildTagAddresses()
{
    std::vector<const TQuelan200Tag*> unbuilt;
    BuildPointTagAddress(ConditionTag, unbuilt);
    for (const auto& tag : LimitTags)
        if (tag && tag->IsConfigured())
            BuildPointTagAddress(*tag, unbuilt);
    for (TDynAttrNotification* notification : Notifications())
        if (TQuelan200Tag* tag = PointEngineTag(*notification);
            tag != nullptr && tag->IsConfigured())
            BuildPointTagAddress(*tag, unbuilt);

    TQuelan200Tag* valueTag = PointEngineTag(*this);
    if (valueTag == nullptr)
        return unbuilt;
    // A controller-status point reads its engine's own status item: the
    // engine its name names, keeping the name as the point spells it, else
    // the only engine by that engine's name.
    if (ControllerName.Length() > 0) {
        const TControllerList* engines = GetControllerList();
        if (engines == nullptr)
            return unbuilt;
        const TController* engine = engines->FindByName(ControllerName.GetText());
        const char* engineName = ControllerName.GetText();
        if (engine == nullptr) {
            engine = OnlyEngineOfProject(*engines);
            if (engine == nullptr)
                return unbuilt;
            engineName = engine->GetName();
        }
        valueTag->SetEngineName(engineName);
        valueTag->SetName(engineName);
        valueTag->engineId = engine->GetId();
        valueTag->itemType = itControlEngine;
        valueTag->fieldKind = PointEngineStatusField;
    }
    BuildPointTagAddress(*valueTag, unbuilt);
    return unbuilt;
}

int TAlarmPoint::RenameTags(const TReplaceTagRequest& request)
{
    const int before = TQuelan200Tag::ReplacedTagCount();
    if (request.SearchFor == TReplaceTagRequest::SearchExactText && request.ChangesObjectText())
        ReplacePointTexts(*this, request);
    // Failures are recorded under the point, by its name as just replaced.
    ReplaceTagReportSetKind(TReplaceTagReport::AlarmPoint);
    ReplaceTagReportSetName(daskel::detail::WideToAnsi(GetWideName()).c_str());
    for (TQuelan200Tag* tag : PointTagsToReplace(*this))
        if (tag != nullptr)
            ReplaceTagByRequest(request, *tag, TReplaceTagReport::AlarmPoint);
    ReplaceTagReportSetKind(TReplaceTagReport::CurrentKind);
    ReplaceTagReportSetName("");
    return TQuelan200Tag::ReplacedTagCount() - before;
}
