#pragma once
// An attribute container whose attributes link the graphic it is installed
// in: an Alarm Point attribute of the point and a Control Engine Status
// attribute of the engines.

#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrAlarmPoint.h"
#include "dynattr/DynAttrInputContStat.h"
#include "dynattr/DynObjInterface.h"

#include <memory>
#include <vector>

namespace testing_support {

// No Alarm Point attribute for point id -1, no status attribute for no
// engines.
inline std::unique_ptr<TDynObjInterface> LinkingContainer(int pointId,
                                                          const std::vector<int>& engineIds)
{
    auto container = std::make_unique<TDynObjInterface>();
    if (pointId != -1) {
        auto* attr = new TDynAttrAlarmPoint(AlarmPointKind);
        attr->alarmPointId = pointId;
        container->SetEngineAttr(attr);
    }
    if (!engineIds.empty()) {
        auto* status = new TDynAttrInputContStat(ContStatKind);
        status->engineIds = engineIds;
        container->SetEngineAttr(status);
    }
    return container;
}

} // namespace testing_support
