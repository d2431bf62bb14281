// The alarm-point sheet's Control Engines page inside a sheet of the test's
// own, on an engine list of the test's: the sorted engines and the one
// shown, activation by point type, and the check before closing (an engine
// required, priorities within 0..99999, the engine stored by name and id,
// HiHi and Hi integer limits 0 and Normal on).

#include "dialogs/alarms/AlarmPointControllerPage.h"

#include "alarms/AlarmPoint.h"
#include "resources/dialogs/alarms/AlarmPointLevelPagesIds.h"

#include "AlarmPointPageHost.h"
#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/ProjectEngines.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

using testing_support::Choose;
using testing_support::ListEntries;
using testing_support::TextOf;

namespace {

// The page alone in a sheet of the test's, with the engine it shows.
struct TApcpSheet : TAlarmPointPageHost<TAlarmPointControllerPage> {
    using TAlarmPointPageHost::TAlarmPointPageHost;
    std::string Selected() const
    {
        const auto index = SendMessageA(Item(IDL_APC_ENGINES), LB_GETCURSEL, 0, 0);
        return index < 0 ? std::string() : ListEntries(Item(IDL_APC_ENGINES))[std::size_t(index)];
    }
};

std::unique_ptr<TAlarmPoint> ApcpPoint()
{
    auto point = std::make_unique<TAlarmPoint>(1);
    point->SetType(TAlarmPoint::ControllerType);
    point->Settings.IntLimits = {40, 30, 20, 10};
    point->Settings.LevelEnabled[TAlarmPoint::NormalLevel] = 0;
    return point;
}

} // namespace

// A new point offers the first engine of the sorted list; closing stores
// its name and id, keeps the default priorities, makes the HiHi and Hi
// integer limits 0 and enables Normal.
TEST(AlarmPointControllerPage, NewPointTakesTheFirstSortedEngine)
{
    testing_support::ProjectEngines engines({{2, "Zeta"}, {5, "alpha"}, {7, "Mid"}});
    auto point = ApcpPoint();
    TApcpSheet open(*point);
    EXPECT_EQ(ListEntries(open.Item(IDL_APC_ENGINES)),
              (std::vector<std::string>{"alpha", "Mid", "Zeta"}));
    EXPECT_EQ(open.Selected(), "alpha");
    EXPECT_EQ(TextOf(open.Item(IDE_APC_LAST_KNOWN)), "99998");
    EXPECT_EQ(TextOf(open.Item(IDE_APC_COMM_FAILURE)), "99999");
    for (const int id : {IDL_APC_ENGINES, IDE_APC_LAST_KNOWN, IDE_APC_COMM_FAILURE, IDT_APC_SELECT,
                         IDT_APC_LAST_KNOWN, IDT_APC_COMM_FAILURE})
        EXPECT_TRUE(open.IsEnabled(id)) << id;
    ASSERT_TRUE(open.Ok());
    EXPECT_EQ(std::string(point->ControllerName.GetText()), "alpha");
    EXPECT_EQ(point->ControllerId, 5);
    EXPECT_EQ(point->Settings.LastKnownValuePriority, 99998);
    EXPECT_EQ(point->Settings.CommFailurePriority, 99999);
    EXPECT_EQ(point->Settings.IntLimits, (std::array<std::int32_t, 4>{0, 0, 20, 10}));
    EXPECT_EQ(point->Settings.LevelEnabled[TAlarmPoint::NormalLevel], 1);
}

// A point shows the engine its id finds; when that engine is gone nothing
// is selected and the page refuses until an engine is chosen.
TEST(AlarmPointControllerPage, EngineRequired)
{
    testing_support::ProjectEngines engines({{2, "Zeta"}, {5, "alpha"}});
    auto point = ApcpPoint();
    point->ControllerName.Assign("Zeta", 0);
    point->ControllerId = 2;
    {
        TApcpSheet open(*point);
        EXPECT_EQ(open.Selected(), "Zeta");
    }
    point->ControllerName.Assign("Gone", 0);
    point->ControllerId = 9;
    BalloonRecorder balloons;
    TApcpSheet open(*point);
    EXPECT_EQ(open.Selected(), "");
    EXPECT_FALSE(open.Ok());
    balloons.ExpectOnlyError(open.Item(IDL_APC_ENGINES), "Control Engine Required",
                             "No Control Engine Selected");
    // The balloon follows the sheet when it is moved.
    EXPECT_EQ(balloons.Calls()[0].Flags, UINT(CXBalloonMsg::TrackParent));
    EXPECT_EQ(GetFocus(), open.Item(IDL_APC_ENGINES));
    EXPECT_EQ(point->Settings.IntLimits[TAlarmPoint::HiHiLimit], 40);
    Choose(open.Page.GetHandle(), IDL_APC_ENGINES, "Zeta");
    ASSERT_TRUE(open.Ok());
    EXPECT_EQ(std::string(point->ControllerName.GetText()), "Zeta");
    EXPECT_EQ(point->ControllerId, 2);
}

// Both priorities lie in 0..99999.
TEST(AlarmPointControllerPage, PrioritiesWithinRange)
{
    testing_support::ProjectEngines engines({{2, "Zeta"}});
    const TApPriorityCase cases[] = {
        {"0", "99999", 0, nullptr},
        {"5", "100000", IDE_APC_COMM_FAILURE, "Comm Failure Priority"},
        {"100000", "5", IDE_APC_LAST_KNOWN, "Last Known Value Priority"},
        {"", "5", IDE_APC_LAST_KNOWN, "Last Known Value Priority"},
    };
    for (const auto& c : cases) {
        auto point = ApcpPoint();
        BalloonRecorder balloons;
        TApcpSheet open(*point);
        if (open.OkWithPriorities(balloons, IDE_APC_LAST_KNOWN, IDE_APC_COMM_FAILURE, c)) {
            EXPECT_EQ(point->Settings.LastKnownValuePriority, 0);
            EXPECT_EQ(point->Settings.CommFailurePriority, 99999);
            continue;
        }
        EXPECT_EQ(std::string(point->ControllerName.GetText()), "Zeta");
        EXPECT_EQ(point->Settings.LevelEnabled[TAlarmPoint::NormalLevel], 0);
    }
}

// Other points find the page disabled, and it stores nothing of theirs.
TEST(AlarmPointControllerPage, OtherPointsUntouched)
{
    testing_support::ProjectEngines engines({{2, "Zeta"}});
    auto point = ApcpPoint();
    point->SetType(TAlarmPoint::ValueType);
    TApcpSheet open(*point);
    for (const int id : {IDL_APC_ENGINES, IDE_APC_LAST_KNOWN, IDE_APC_COMM_FAILURE, IDT_APC_SELECT,
                         IDT_APC_LAST_KNOWN, IDT_APC_COMM_FAILURE})
        EXPECT_FALSE(open.IsEnabled(id)) << id;
    open.Enter(IDE_APC_COMM_FAILURE, "not read");
    ASSERT_TRUE(open.Ok());
    EXPECT_EQ(std::string(point->ControllerName.GetText()), "");
    EXPECT_EQ(point->ControllerId, -1);
    EXPECT_EQ(point->Settings.IntLimits, (std::array<std::int32_t, 4>{40, 30, 20, 10}));
    EXPECT_EQ(point->Settings.LevelEnabled[TAlarmPoint::NormalLevel], 0);
}
