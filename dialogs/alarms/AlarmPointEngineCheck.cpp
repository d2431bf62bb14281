/*
 * Looks up the engine id behind each tag the point uses in the project's engine list; the first
 * one not found ends the check with false.
 */
#include "dialogs/alarms/AlarmPointEngineCheck.h"

#include "alarms/AlarmPoint.h"
#include "tags/ControllerList.h"
#include "tags/Quelan200Tag.h"

namespace {

bool AlarmPointEngineKnown(const TControllerList* engines, const TTag* tag)
{
    // The cast gives null for an unset tag as well as for a tag of another class, so both pass
    // even when there is no engine list.
    const auto* engineTag = dynamic_cast<const TQuelan200Tag*>(tag);
    return engineTag == nullptr || !engineTag->IsConfigured()
        || (engines != nullptr && engines->FindById(engineTag->engineId) != nullptr);
}

} // namespace

bool AlarmPointEnginesExist(const TAlarmPoint& point)
{
    const TControllerList* engines = GetControllerList();
    if (!AlarmPointEngineKnown(engines, point.GetTag()))
        return false;
    for (const TDynAttrNotification* notification :
         {&point.AckNotification, &point.AlarmNotification, &point.ClearNotification})
        if (notification->IsEnabled() != 0
            && !AlarmPointEngineKnown(engines, notification->GetTag()))
            return false;
    for (int limit = 0; limit < TAlarmPoint::LimitCount; ++limit)
        if (!AlarmPointEngineKnown(engines, &point.GetLimitTag(limit)))
            return false;
    return true;
}
