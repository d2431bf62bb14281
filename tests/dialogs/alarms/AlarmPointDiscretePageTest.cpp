// The alarm-point sheet's Discrete page inside a sheet of the test's own:
// set-up, the Normal box's rule, activation by point type, and the check
// before closing (alarm-when required without a message, both priorities
// required and within 0..999, only comments and the Normal box for other
// points).

#include "dialogs/alarms/AlarmPointDiscretePage.h"

#include "alarms/AlarmPoint.h"
#include "foundation/text/VantikStringW.h"
#include "resources/dialogs/alarms/AlarmPointLevelPagesIds.h"
#include "resources/dialogs/alarms/AlarmPointPersistDlgIds.h"

#include "AlarmPointPageHost.h"
#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/NarrowText.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

using testing_support::Click;
using testing_support::Narrow;
using testing_support::TextOf;

namespace {

using TApdpSheet = TAlarmPointPageHost<TAlarmPointDiscretePage>;

// A Discrete point alarming on True/On, priorities 10 and 20, the return
// to Normal not reported.
std::unique_ptr<TAlarmPoint> ApdpPoint()
{
    auto point = std::make_unique<TAlarmPoint>(1);
    point->SetType(TAlarmPoint::DiscreteType);
    point->Settings.AlarmWhen = 1;
    point->Settings.DiscreteAlarmPriority = 10;
    point->Settings.DiscreteNormalPriority = 20;
    point->Settings.DiscreteNormalEnabled = 0;
    point->DiscreteAlarmComment = TVantikStringW(L"pump tripped");
    point->DiscreteNormalComment = TVantikStringW(L"pump running");
    return point;
}

} // namespace

// The page shows the point; the Normal priority and comment follow the
// Normal box; OK stores the choice, the priorities, comments and box.
TEST(AlarmPointDiscretePage, ShowsAndStoresTheDiscreteSettings)
{
    auto point = ApdpPoint();
    TApdpSheet open(*point);
    EXPECT_EQ(TextOf(open.Item(IDE_APD_ALARM_PRIORITY)), "10");
    EXPECT_EQ(TextOf(open.Item(IDE_APD_NORMAL_PRIORITY)), "20");
    EXPECT_EQ(testing_support::WideTextOf(open.Item(IDE_APD_ALARM_COMMENT)), L"pump tripped");
    EXPECT_TRUE(open.IsChecked(IDR_APD_TRUE));
    EXPECT_FALSE(open.IsChecked(IDR_APD_FALSE));
    EXPECT_FALSE(open.IsChecked(IDX_APD_NORMAL));
    EXPECT_FALSE(open.IsEnabled(IDE_APD_NORMAL_PRIORITY));
    EXPECT_FALSE(open.IsEnabled(IDE_APD_NORMAL_COMMENT));
    EXPECT_TRUE(open.IsEnabled(IDB_APD_MORE));
    EXPECT_TRUE(open.IsEnabled(IDE_APD_ALARM_PRIORITY));

    Click(open.Item(IDX_APD_NORMAL));
    EXPECT_TRUE(open.IsEnabled(IDE_APD_NORMAL_PRIORITY));
    EXPECT_TRUE(open.IsEnabled(IDE_APD_NORMAL_COMMENT));
    Click(open.Item(IDR_APD_FALSE));
    open.Enter(IDE_APD_ALARM_PRIORITY, "999");
    open.Enter(IDE_APD_NORMAL_PRIORITY, "0");
    open.Enter(IDE_APD_NORMAL_COMMENT, "running again");
    ASSERT_TRUE(open.Ok());
    const TAlarmPoint::TSettings& settings = point->Settings;
    EXPECT_EQ(settings.AlarmWhen, 0);
    EXPECT_EQ(settings.DiscreteAlarmPriority, 999);
    EXPECT_EQ(settings.DiscreteNormalPriority, 0);
    EXPECT_EQ(settings.DiscreteNormalEnabled, 1);
    EXPECT_EQ(Narrow(point->DiscreteNormalComment.GetText()), "running again");
}

// An alarm-when value other than 0 or 1 leaves both choices open, and the
// page refuses without a word until one is chosen.
TEST(AlarmPointDiscretePage, AlarmWhenMustBeChosen)
{
    auto point = ApdpPoint();
    point->Settings.AlarmWhen = 2;
    BalloonRecorder balloons;
    TApdpSheet open(*point);
    EXPECT_FALSE(open.IsChecked(IDR_APD_TRUE));
    EXPECT_FALSE(open.IsChecked(IDR_APD_FALSE));
    EXPECT_FALSE(open.Ok());
    EXPECT_TRUE(balloons.Calls().empty());
    Click(open.Item(IDR_APD_TRUE));
    EXPECT_TRUE(open.Ok());
    EXPECT_EQ(point->Settings.AlarmWhen, 1);
}

// Both priorities lie in 0..999 and are required, the Normal one also
// while the Normal box is clear.
TEST(AlarmPointDiscretePage, PrioritiesRequiredWithinRange)
{
    const TApPriorityCase cases[] = {
        {"1000", "5", IDE_APD_ALARM_PRIORITY, "Discrete Alarm Priority"},
        {"-1", "5", IDE_APD_ALARM_PRIORITY, "Discrete Alarm Priority"},
        {"", "5", IDE_APD_ALARM_PRIORITY, "Discrete Alarm Priority"},
        {"5", "", IDE_APD_NORMAL_PRIORITY, "Discrete Normal Priority"},
        {"5", "1000", IDE_APD_NORMAL_PRIORITY, "Discrete Normal Priority"},
        {"0", "999", 0, nullptr},
    };
    for (const auto& c : cases) {
        auto point = ApdpPoint();
        BalloonRecorder balloons;
        TApdpSheet open(*point);
        if (open.OkWithPriorities(balloons, IDE_APD_ALARM_PRIORITY, IDE_APD_NORMAL_PRIORITY, c)) {
            EXPECT_EQ(point->Settings.DiscreteNormalPriority, 999);
        }
    }
}

// On a Current Value or Controller Status point the page is disabled and
// stores only the comments and the Normal box.
TEST(AlarmPointDiscretePage, OtherPointsStoreOnlyCommentsAndNormalBox)
{
    for (const int type : {TAlarmPoint::ValueType, TAlarmPoint::ControllerType}) {
        SCOPED_TRACE(type);
        auto point = ApdpPoint();
        point->SetType(type);
        TApdpSheet open(*point);
        EXPECT_FALSE(open.IsChecked(IDR_APD_TRUE));
        for (const int id : {IDE_APD_ALARM_PRIORITY, IDE_APD_ALARM_COMMENT, IDE_APD_NORMAL_PRIORITY,
                             IDE_APD_NORMAL_COMMENT, IDT_APD_ALARM_WHEN, IDR_APD_TRUE,
                             IDR_APD_FALSE, IDX_APD_NORMAL, IDB_APD_MORE, IDT_APD_NORMAL})
            EXPECT_FALSE(open.IsEnabled(id)) << id;
        open.Enter(IDE_APD_ALARM_PRIORITY, "not read");
        open.Enter(IDE_APD_ALARM_COMMENT, "kept");
        SendMessageA(open.Item(IDX_APD_NORMAL), BM_SETCHECK, BST_CHECKED, 0);
        ASSERT_TRUE(open.Ok());
        EXPECT_EQ(point->Settings.AlarmWhen, 1);
        EXPECT_EQ(point->Settings.DiscreteAlarmPriority, 10);
        EXPECT_EQ(point->Settings.DiscreteNormalEnabled, 1);
        EXPECT_EQ(Narrow(point->DiscreteAlarmComment.GetText()), "kept");
    }
}

// "More..." opens the persistence dialog for the In Alarm state.
TEST(AlarmPointDiscretePage, MoreOpensPersistenceForInAlarm)
{
    auto point = ApdpPoint();
    point->SetReAlarmTime(7200000, TAlarmPoint::InAlarmState);
    TApdpSheet open(*point);
    std::string shown;
    const testing_support::WhenShown persistence(
        "Configure AlarmPoint (cont'd)", [&shown](HWND dialog) {
            shown = TextOf(GetDlgItem(dialog, IDE_REALARM_TIME));
            SetDlgItemTextA(dialog, IDE_REALARM_TIME, "3");
            testing_support::Press(dialog, IDOK);
        });
    testing_support::Press(open.Page, IDB_APD_MORE);
    EXPECT_TRUE(persistence.Done());
    EXPECT_EQ(shown, "2");
    EXPECT_EQ(point->GetReAlarmTime(TAlarmPoint::InAlarmState), 3u * 3600000u);
}
