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

void ForgetAddedAlarmPoint::operator()(int pointId) const
{
    const std::vector<int>& listed = Before.AlarmPointIds();
    if (std::find(listed.begin(), listed.end(), pointId) != listed.end())
        return;
    const TAlarmPointDataBase* points = GetAlarmPointDataBase();
    if (points == nullptr)
        return;
    if (TAlarmPoint* point = points->FindById(pointId))
        point->RemoveAlarmWindowId(Edited.GetAlarmWindowId());
}
