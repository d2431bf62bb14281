/*
 * Compares an alarm window's point lists from before and after its dialog and relinks the
 * project's points to match the earlier one; also gives SuperTrend members the trend's corners.
 */
#include "editor/ConfigurationSteps.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmWindow.h"
#include "graphics/model/Graphic.h"

#include <algorithm>

void FitSuperTrendMember(TGraphic& member, const TMathRect& superTrend)
{
    member.SetFirstCorner(&superTrend.FirstCorner());
    member.SetSecondCorner(&superTrend.SecondCorner());
    member.SetFrameCorners(superTrend.FirstCorner(), superTrend.SecondCorner());
}

namespace {

bool ListsAlarmPoint(const TAlarm& alarm, int pointId)
{
    const std::vector<int>& listed = alarm.AlarmPointIds();
    return std::find(listed.begin(), listed.end(), pointId) != listed.end();
}

// Null without a database; both callers skip a null point.
TAlarmPoint* InstalledAlarmPoint(int pointId)
{
    const TAlarmPointDataBase* points = GetAlarmPointDataBase();
    return points != nullptr ? points->FindById(pointId) : nullptr;
}

} // namespace

void ForgetAddedAlarmPoint::operator()(int pointId) const
{
    if (ListsAlarmPoint(Before, pointId))
        return;
    if (TAlarmPoint* point = InstalledAlarmPoint(pointId))
        point->RemoveAlarmWindowId(Edited.GetAlarmWindowId());
}

// With points 1 and 2 listed before and 2 and 3 in the copy, 3 forgets the window, 1 lists it
// again and 2 is untouched.
void ReconcileCancelledAlarmPoints(const TAlarm& before, const TAlarm& edited)
{
    std::ranges::for_each(edited.AlarmPointIds(), ForgetAddedAlarmPoint(before, edited));
    const int window = before.GetAlarmWindowId();
    for (const int pointId : before.AlarmPointIds()) {
        TAlarmPoint* point =
            ListsAlarmPoint(edited, pointId) ? nullptr : InstalledAlarmPoint(pointId);
        // A point that still lists the window is not given its id twice.
        if (point != nullptr && !point->HasAlarmWindowId(window))
            point->AddAlarmWindowId(window);
    }
}
