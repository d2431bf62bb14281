// The steps around an alarm window's and a SuperTrend's configuration: the
// points a cancelled alarm configuration added forget the alarm window, and
// a SuperTrend's members take its corners.

#include "editor/ConfigurationSteps.h"

#include "DrawWindowTesting.h"
#include "alarms/AlarmWindow.h"
#include "shapes/Rectangle.h"
#include "trends/SuperTrend.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using editor_testing::AlarmProject;
using XY = std::pair<int, int>;

XY Of(const TMMIPoint& point) { return {point.X, point.Y}; }

// Points 1 to 3 list the alarm window; before the dialog it listed point 1,
// the edited copy lists 1, 2 and the unknown 9. Only point 2 forgets it.
TEST(ConfigurationStepsTest, PointsAddedInACancelledDialogForgetTheAlarmWindow)
{
    AlarmProject project;
    TAlarm before(nullptr, 10, 10, 90, 60, 1);
    before.AttachToWindow(nullptr);
    std::vector<TAlarmPoint*> points;
    for (int id = 1; id <= 3; ++id) {
        points.push_back(new TAlarmPoint(id));
        points.back()->AddAlarmWindowId(before.GetAlarmWindowId());
        points.back()->AddAlarmWindowId(before.GetAlarmWindowId() + 1);
        project.AlarmPoints.AddAlarmPoint(points.back());
    }
    before.AddAlarmPoint(points[0]);
    std::unique_ptr<TAlarm> edited(static_cast<TAlarm*>(before.Clone()));
    const TAlarmPoint unknown(9);
    edited->AddAlarmPoint(points[1]);
    edited->AddAlarmPoint(&unknown);

    const ForgetAddedAlarmPoint forget(before, *edited);
    for (int id : edited->AlarmPointIds())
        forget(id);

    const int window = before.GetAlarmWindowId();
    EXPECT_EQ(points[0]->GetAlarmWindowIds(), (std::vector<int>{window, window + 1}));
    EXPECT_EQ(points[1]->GetAlarmWindowIds(), (std::vector<int>{window + 1}));
    EXPECT_EQ(points[2]->GetAlarmWindowIds(), (std::vector<int>{window, window + 1}));
}

// The member's corners and its frame, whose first corner had stayed behind,
// all take the SuperTrend's.
TEST(ConfigurationStepsTest, SuperTrendMemberTakesItsCornersAsCornersAndFrame)
{
    const TSuperTrend trend(100, 50, 300, 200, 1);
    TRectangle member(10, 10, 20, 20, 1);
    const TMMIPoint moved(5, 6);
    member.SetFirstCorner(&moved);
    ASSERT_NE(Of(member.FirstFrameCorner()), Of(member.FirstCorner()));

    FitSuperTrendMember(member, trend);

    for (const TMMIPoint& corner : {member.FirstCorner(), member.FirstFrameCorner()})
        EXPECT_EQ(Of(corner), XY(100, 50));
    for (const TMMIPoint& corner : {member.SecondCorner(), member.SecondFrameCorner()})
        EXPECT_EQ(Of(corner), XY(300, 200));
}

} // namespace
