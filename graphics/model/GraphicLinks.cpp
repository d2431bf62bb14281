/*
 * Registers a graphic with one alarm point and any number of control engines, and takes it off
 * them again. Follow compares the current links with what the attributes name, drops the surplus
 * and links the rest, while UnlinkAll drops everything. Each step looks its target up by id at
 * that moment and then brings PointId or EngineIds into line with the result.
 */
#include "graphics/model/GraphicLinks.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrAlarmPoint.h"
#include "dynattr/DynAttrInputContStat.h"
#include "dynattr/DynObjInterface.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"

#include <algorithm>

namespace {

TAlarmPoint* LinkedPointOfId(int pointId)
{
    TAlarmPointDataBase* database = GetAlarmPointDataBase();
    return database != nullptr && pointId != TGraphicLinks::NoPoint ? database->FindById(pointId)
                                                                    : nullptr;
}

TController* LinkedEngineOfId(int engineId)
{
    TControllerList* list = GetControllerList();
    return list != nullptr ? list->FindById(engineId) : nullptr;
}

template <class TAttr>
const TAttr* LinkingAttr(const TDynObjInterface* attributes, int kind)
{
    return attributes != nullptr ? dynamic_cast<const TAttr*>(attributes->GetEngineAttr(kind))
                                 : nullptr;
}

} // namespace

void TGraphicLinks::Follow(const TDynObjInterface* attributes)
{
    if (const auto* point = LinkingAttr<TDynAttrAlarmPoint>(attributes, AlarmPointKind))
        LinkPoint(point->alarmPointId);
    else
        UnlinkPoint();
    const auto* status = LinkingAttr<TDynAttrInputContStat>(attributes, ContStatKind);
    // With links to engines 1, 2 and 3 and a wanted list of 2 and 4, the walk drops 1 and 3; then
    // 2 is linked again and 4 is added, leaving 2 and 4.
    const std::vector<int> wanted = status != nullptr ? status->engineIds : std::vector<int>{};
    // Unlinking shortens the list of ids: the walk runs over a copy.
    for (int engineId : std::vector<int>(EngineIds))
        if (std::find(wanted.begin(), wanted.end(), engineId) == wanted.end())
            UnlinkEngine(engineId);
    for (int engineId : wanted)
        LinkEngine(engineId);
}

TAlarmPoint* TGraphicLinks::LinkPoint(int pointId)
{
    // Only a different point is unlinked first; the same id goes straight on to LinkGraphic again.
    if (pointId != PointId)
        UnlinkPoint();
    TAlarmPoint* point = LinkedPointOfId(pointId);
    PointId = point != nullptr ? pointId : NoPoint;
    if (point != nullptr)
        point->LinkGraphic(&Owner);
    return point;
}

TController* TGraphicLinks::LinkEngine(int engineId)
{
    TController* engine = LinkedEngineOfId(engineId);
    if (engine == nullptr)
        return nullptr;
    engine->AddDependentGraphic(&Owner);
    if (std::find(EngineIds.begin(), EngineIds.end(), engineId) == EngineIds.end())
        EngineIds.push_back(engineId);
    return engine;
}

void TGraphicLinks::UnlinkAll()
{
    UnlinkPoint();
    // The loop ends because UnlinkEngine erases the id even when its engine is no longer found. It
    // takes the id by value, so erasing the element cannot change the value being compared.
    while (!EngineIds.empty())
        UnlinkEngine(EngineIds.back());
}

void TGraphicLinks::UnlinkPoint()
{
    // PointId must still hold the old id for this lookup, so it is cleared afterwards.
    if (TAlarmPoint* point = LinkedPointOfId(PointId))
        point->UnlinkGraphic(&Owner);
    PointId = NoPoint;
}

void TGraphicLinks::UnlinkEngine(int engineId)
{
    if (TController* engine = LinkedEngineOfId(engineId))
        engine->RemoveDependentGraphic(&Owner);
    std::erase(EngineIds, engineId);
}
