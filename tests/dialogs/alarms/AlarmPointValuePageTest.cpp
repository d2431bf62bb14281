// The alarm-point sheet's Value page inside a sheet of the test's own, on a
// point of the test's: what set-up and activation show and enable, the
// enable and radio rules, and the check before closing with its refusals:
// no limit level, equal limits, the deadband question, limits read by the
// tag's value type (empty as 0, float limits with clamped integers),
// priorities, required limit tags; help.

#include "dialogs/alarms/AlarmPointValuePage.h"

#include "alarms/AlarmPoint.h"
#include "foundation/text/VantikStringW.h"
#include "resources/dialogs/alarms/AlarmPointLevelPagesIds.h"
#include "resources/dialogs/alarms/AlarmPointPersistDlgIds.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"

#include "AlarmPointPageHost.h"
#include "dialogs/tags/AttributeDialogTesting.h"
#include "resources/dialogs/tags/TagDialogIds.h"
#include "support/AlarmPointTesting.h"
#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/HtmlHelpRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/ProjectEngines.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

using testing_support::Click;
using testing_support::Narrow;
using testing_support::Press;
using testing_support::TextOf;

namespace {

// A Current Value point on a tag of the item type with the limit texts
// HiHi 100, Hi 50, Lo -5, LoLo -10, every level enabled.
std::unique_ptr<TAlarmPoint> ApvpPoint(int itemType)
{
    auto* tag = new TQuelan200Tag;
    tag->itemType = itemType;
    tag->SetName("LEVEL");
    std::unique_ptr<TAlarmPoint> point(testing_support::NewAlarmPoint(1, tag));
    const char* texts[] = {"100", "50", "-5", "-10"};
    for (std::size_t limit = 0; limit < 4; ++limit)
        point->LimitTexts[limit].Assign(texts[limit], 0);
    return point;
}

using TApvpSheet = TAlarmPointPageHost<TAlarmPointValuePage>;

} // namespace

// Set-up shows the limits, comments, priorities, Enable boxes, radios,
// limit tags and Operator Adjustable boxes (none for a level on a tag); a
// disabled level keeps only its Enable box, a level on a tag offers its tag
// and "?", not its constant. Clicks apply the rules, and OK stores what the
// page shows.
TEST(AlarmPointValuePage, ShowsEnablesAndStoresTheLevels)
{
    testing_support::ProjectEngines engines({{3, "PLC"}});
    auto point = ApvpPoint(itInteger);
    TAlarmPoint::TSettings& settings = point->Settings;
    settings.LevelPriorities = {1, 2, 3, 4, 5};
    point->LevelComments[TAlarmPoint::NormalLevel] = TVantikStringW(L"back to normal \u00e9");
    settings.UseLimitTag[TAlarmPoint::HiLimit] = 1;
    settings.OperatorAdjustable = {1, 1, 0, 0};
    settings.LevelEnabled[TAlarmPoint::LoLevel] = 0;
    TQuelan200Tag& hiTag = point->GetLimitTag(TAlarmPoint::HiLimit);
    hiTag.engineId = 3;
    hiTag.SetName("HILIM");
    TApvpSheet open(*point);

    EXPECT_EQ(TextOf(open.Item(IDE_APV_HIHI_VALUE)), "100");
    EXPECT_EQ(TextOf(open.Item(IDE_APV_LOLO_VALUE)), "-10");
    EXPECT_EQ(TextOf(open.Item(IDE_APV_NORMAL_PRIORITY)), "3");
    EXPECT_EQ(TextOf(open.Item(IDE_APV_LOLO_PRIORITY)), "5");
    EXPECT_EQ(testing_support::WideTextOf(open.Item(IDE_APV_NORMAL_COMMENT)),
              L"back to normal \u00e9");
    EXPECT_NE(TextOf(open.Item(IDE_APV_HI_TAG)).find("HILIM"), std::string::npos);
    EXPECT_TRUE(open.IsChecked(IDR_APV_HI_TAG));
    EXPECT_FALSE(open.IsChecked(IDR_APV_HI_VALUE));
    EXPECT_TRUE(open.IsChecked(IDR_APV_HIHI_VALUE));
    EXPECT_TRUE(open.IsChecked(IDX_APV_HIHI_ADJUSTABLE));
    EXPECT_FALSE(open.IsChecked(IDX_APV_HI_ADJUSTABLE));
    EXPECT_FALSE(open.IsChecked(IDX_APV_LO_ENABLE));

    for (const int id : {IDE_APV_HI_TAG, IDB_APV_HI_PICK, IDR_APV_HI_VALUE, IDE_APV_HI_PRIORITY,
                         IDB_APV_HI_MORE, IDE_APV_HIHI_VALUE, IDX_APV_HIHI_ADJUSTABLE})
        EXPECT_TRUE(open.IsEnabled(id)) << id;
    for (const int id :
         {IDE_APV_HI_VALUE, IDX_APV_HI_ADJUSTABLE, IDE_APV_HIHI_TAG, IDB_APV_HIHI_PICK,
          IDE_APV_LO_VALUE, IDR_APV_LO_VALUE, IDR_APV_LO_TAG, IDE_APV_LO_PRIORITY,
          IDE_APV_LO_COMMENT, IDT_APV_LO_PRIORITY, IDB_APV_LO_MORE, IDX_APV_LO_ADJUSTABLE})
        EXPECT_FALSE(open.IsEnabled(id)) << id;
    EXPECT_TRUE(open.IsEnabled(IDX_APV_LO_ENABLE));

    Click(open.Item(IDX_APV_LO_ENABLE));
    EXPECT_TRUE(open.IsEnabled(IDE_APV_LO_VALUE));
    EXPECT_TRUE(open.IsEnabled(IDR_APV_LO_TAG));
    EXPECT_TRUE(open.IsEnabled(IDE_APV_LO_COMMENT));
    EXPECT_FALSE(open.IsEnabled(IDE_APV_LO_TAG));
    Click(open.Item(IDR_APV_HI_VALUE));
    EXPECT_TRUE(open.IsEnabled(IDE_APV_HI_VALUE));
    EXPECT_TRUE(open.IsEnabled(IDX_APV_HI_ADJUSTABLE));
    EXPECT_FALSE(open.IsEnabled(IDE_APV_HI_TAG));
    EXPECT_FALSE(open.IsEnabled(IDB_APV_HI_PICK));
    Click(open.Item(IDX_APV_HIHI_ENABLE));
    EXPECT_FALSE(open.IsEnabled(IDE_APV_HIHI_VALUE));
    EXPECT_FALSE(open.IsEnabled(IDX_APV_HIHI_ADJUSTABLE));
    Click(open.Item(IDX_APV_NORMAL_ENABLE));
    EXPECT_FALSE(open.IsEnabled(IDE_APV_NORMAL_PRIORITY));
    EXPECT_FALSE(open.IsEnabled(IDT_APV_NORMAL_COMMENT));

    open.Enter(IDE_APV_LO_COMMENT, "low");
    ASSERT_TRUE(open.Ok());
    EXPECT_EQ(settings.LevelEnabled, (std::array<std::int32_t, 5>{0, 1, 0, 1, 1}));
    EXPECT_EQ(settings.UseLimitTag, (std::array<std::int32_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(settings.OperatorAdjustable, (std::array<std::int32_t, 4>{1, 0, 0, 0}));
    EXPECT_EQ(settings.IntLimits, (std::array<std::int32_t, 4>{100, 50, -5, -10}));
    EXPECT_EQ(Narrow(point->LevelComments[TAlarmPoint::LoLevel].GetText()), "low");
    EXPECT_EQ(settings.LevelPriorities, (std::array<std::int32_t, 5>{1, 2, 3, 4, 5}));
}

// Normal alone is refused at the LoLo Enable box on a Current Value point.
// A Discrete point's page is disabled throughout and lets its levels be off.
TEST(AlarmPointValuePage, LimitLevelRequiredOnCurrentValuePointsOnly)
{
    for (const int type : {TAlarmPoint::ValueType, TAlarmPoint::DiscreteType}) {
        SCOPED_TRACE(type);
        auto point = ApvpPoint(itInteger);
        point->SetType(type);
        point->Settings.LevelEnabled = {0, 0, 1, 0, 0};
        BalloonRecorder balloons;
        TApvpSheet open(*point);
        if (type == TAlarmPoint::ValueType) {
            EXPECT_FALSE(open.Ok());
            balloons.ExpectOnlyError(open.Item(IDX_APV_LOLO_ENABLE), "Alarm Point",
                                     "At least one alarm level must be enabled.");
            continue;
        }
        for (const int id : {IDX_APV_HIHI_ENABLE, IDE_APV_HIHI_VALUE, IDE_APV_HIHI_COMMENT,
                             IDE_APV_NORMAL_COMMENT, IDE_APV_NORMAL_PRIORITY, IDB_APV_LOLO_MORE})
            EXPECT_FALSE(open.IsEnabled(id)) << id;
        EXPECT_TRUE(open.Ok());
        EXPECT_TRUE(balloons.Calls().empty());
    }
}

// On an Integer tag an empty limit is stored as "0"; equal enabled limits
// are refused with a box, and pass once one of them is taken from a tag.
TEST(AlarmPointValuePage, IntegerLimitsEmptyAsZeroAndDistinct)
{
    testing_support::ProjectEngines engines({{3, "PLC"}});
    auto point = ApvpPoint(itInteger);
    {
        TApvpSheet open(*point);
        open.Enter(IDE_APV_HI_VALUE, "");
        ASSERT_TRUE(open.Ok());
        EXPECT_EQ(std::string(point->LimitTexts[TAlarmPoint::HiLimit].GetText()), "0");
        EXPECT_EQ(point->Settings.IntLimits[TAlarmPoint::HiLimit], 0);
        EXPECT_EQ(point->Settings.FloatLimits[TAlarmPoint::HiLimit], 0.0F);
    }
    TQuelan200Tag& hiTag = point->GetLimitTag(TAlarmPoint::HiLimit);
    hiTag.engineId = 3;
    hiTag.SetName("HILIM");
    TApvpSheet open(*point);
    open.Enter(IDE_APV_HI_VALUE, "100");
    {
        MessageBoxRecorder boxes;
        EXPECT_FALSE(open.Ok());
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text,
                  L"More than one alarm point level is the same as another.");
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Alarm Levels");
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONERROR));
    }
    Click(open.Item(IDR_APV_HI_TAG));
    EXPECT_TRUE(open.Ok());
    EXPECT_EQ(point->Settings.UseLimitTag[TAlarmPoint::HiLimit], 1);
}

// On a Float tag the float limit is the one read, with its text; the
// integer limit is truncated, and clamped beyond the int range.
TEST(AlarmPointValuePage, FloatLimitsKeepTextFloatAndClampedInteger)
{
    auto point = ApvpPoint(itFloat);
    TApvpSheet open(*point);
    open.Enter(IDE_APV_HIHI_VALUE, "1e10");
    open.Enter(IDE_APV_HI_VALUE, "12.7");
    open.Enter(IDE_APV_LOLO_VALUE, "-1e10");
    ASSERT_TRUE(open.Ok());
    const TAlarmPoint::TSettings& settings = point->Settings;
    EXPECT_EQ(std::string(point->LimitTexts[TAlarmPoint::HiLimit].GetText()), "12.7");
    EXPECT_EQ(settings.FloatLimits[TAlarmPoint::HiLimit], 12.7F);
    EXPECT_EQ(settings.IntLimits[TAlarmPoint::HiLimit], 12);
    EXPECT_EQ(settings.FloatLimits[TAlarmPoint::HiHiLimit], 1e10F);
    EXPECT_EQ(settings.IntLimits[TAlarmPoint::HiHiLimit], INT32_MAX);
    EXPECT_EQ(settings.IntLimits[TAlarmPoint::LoLoLimit], INT32_MIN);
}

// Neighbouring limits within the deadband ask; No keeps the sheet open,
// Yes closes it. Limits on an Integer Table tag are not read, while the
// priorities are.
TEST(AlarmPointValuePage, DeadbandQuestionAndPrioritiesOnEveryValueType)
{
    auto point = ApvpPoint(itInteger);
    point->Settings.Deadband = 5.0F;
    {
        TApvpSheet open(*point);
        open.Enter(IDE_APV_HI_VALUE, "95");
        MessageBoxRecorder boxes({IDNO, IDYES});
        EXPECT_FALSE(open.Ok());
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Alarm Level and Deadband");
        EXPECT_EQ(boxes.Calls()[0].Text,
                  L"The difference between one or more Alarm Levels is equal to or smaller "
                  L"than the deadband. Do you wish to continue?");
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_TYPEMASK, UINT(MB_YESNO));
        EXPECT_TRUE(open.Ok());
    }
    auto table = ApvpPoint(itIntegerTable);
    TApvpSheet open(*table);
    open.Enter(IDE_APV_HI_VALUE, "100");
    open.Enter(IDE_APV_LO_VALUE, "not a number");
    open.Enter(IDE_APV_HIHI_PRIORITY, "1000");
    BalloonRecorder balloons;
    EXPECT_FALSE(open.Ok());
    open.ExpectRefusedAt(balloons, IDE_APV_HIHI_PRIORITY, "HiHi Priority");
    open.Enter(IDE_APV_HIHI_PRIORITY, "999");
    EXPECT_TRUE(open.Ok());
    EXPECT_EQ(table->Settings.LevelPriorities[TAlarmPoint::HiHiLevel], 999);
    EXPECT_EQ(std::string(table->LimitTexts[TAlarmPoint::LoLimit].GetText()), "-5");
}

// A level on a tag needs one, enabled or not.
TEST(AlarmPointValuePage, DisabledLevelOnATagStillNeedsItsTag)
{
    auto point = ApvpPoint(itInteger);
    point->Settings.LevelEnabled[TAlarmPoint::LoLevel] = 0;
    point->Settings.UseLimitTag[TAlarmPoint::LoLimit] = 1;
    BalloonRecorder balloons;
    TApvpSheet open(*point);
    EXPECT_FALSE(open.Ok());
    balloons.ExpectOnlyError(open.Item(IDE_APV_LO_TAG), "Tag Required", "No Lo Tag Selected");
}

// A HiHi priority of the Comm Failure priority, or 99999, shows the HiHi
// and Hi priorities as 0; the sheet's Help opens the alarm-point topic.
TEST(AlarmPointValuePage, CommFailurePriorityShownAsZeroAndHelp)
{
    for (const int priority : {99999, 77}) {
        SCOPED_TRACE(priority);
        auto point = ApvpPoint(itInteger);
        point->Settings.CommFailurePriority = 77;
        point->Settings.LevelPriorities = {priority, 8, 9, 10, 11};
        TApvpSheet open(*point);
        EXPECT_EQ(TextOf(open.Item(IDE_APV_HIHI_PRIORITY)), "0");
        EXPECT_EQ(TextOf(open.Item(IDE_APV_HI_PRIORITY)), "0");
        EXPECT_EQ(TextOf(open.Item(IDE_APV_NORMAL_PRIORITY)), "9");
        HtmlHelpRecorder help;
        Press(open.Sheet, IDHELP);
        ASSERT_EQ(help.Calls().size(), 1u);
        EXPECT_EQ(help.Calls()[0].Command, UINT(HH_HELP_CONTEXT));
        EXPECT_EQ(help.Calls()[0].Data, DWORD_PTR(16002));
    }
}

// Each limit level's "More..." opens the persistence dialog on the point for
// the level's alarm state, which stores what it is given.
TEST(AlarmPointValuePage, MoreOpensPersistenceForTheLevelsState)
{
    const struct {
        int Button;
        int State;
    } cases[] = {
        {IDB_APV_HIHI_MORE, TAlarmPoint::HiHiState},
        {IDB_APV_HI_MORE, TAlarmPoint::HiState},
        {IDB_APV_LO_MORE, TAlarmPoint::LoState},
        {IDB_APV_LOLO_MORE, TAlarmPoint::LoLoState},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.State);
        auto point = ApvpPoint(itInteger);
        point->SetPersistenceTime(90000, c.State);
        TApvpSheet open(*point);
        std::string shown;
        const testing_support::WhenShown persistence(
            "Configure AlarmPoint (cont'd)", [&shown](HWND dialog) {
                shown = TextOf(GetDlgItem(dialog, IDE_PERSISTENCE_TIME));
                SetDlgItemTextA(dialog, IDE_PERSISTENCE_TIME, "7");
                Press(dialog, IDOK);
            });
        Press(open.Page, c.Button);
        EXPECT_TRUE(persistence.Done());
        EXPECT_EQ(shown, "90");
        EXPECT_EQ(point->GetPersistenceTime(c.State), 7000u);
    }
}

// "?" opens the tag picker on a copy of the level's limit tag; OK makes the
// choice the level's limit tag and shows it, Cancel keeps the tag.
TEST(AlarmPointValuePage, PickerChoosesTheLimitTag)
{
    testing_support::MixerItems mixer;
    mixer.AddItem("Setpoint", 11, itInteger);
    mixer.AddItem("Level", 12, itInteger);
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        auto point = ApvpPoint(itInteger);
        point->Settings.UseLimitTag[TAlarmPoint::LoLimit] = 1;
        point->GetLimitTag(TAlarmPoint::LoLimit).Assign(&mixer.Item("Setpoint"));
        TApvpSheet open(*point);
        const std::string before = TextOf(open.Item(IDE_APV_LO_TAG));
        EXPECT_NE(before.find("Setpoint"), std::string::npos);
        const testing_support::WhenShown picker(
            "the tag picker",
            [] {
                return testing_support::FindThreadWindowWithControl(GetCurrentThreadId(),
                                                                    IDL_TAG_ITEM_NAMES);
            },
            [ok](HWND box) {
                if (ok)
                    testing_support::Choose(box, IDL_TAG_ITEM_NAMES, "Level");
                Press(box, ok ? IDOK : IDCANCEL);
            });
        // The stand-in engine has no address for the chosen tag's item.
        MessageBoxRecorder boxes;
        Press(open.Page, IDB_APV_LO_PICK);
        EXPECT_TRUE(picker.Done());
        const TQuelan200Tag& chosen = point->GetLimitTag(TAlarmPoint::LoLimit);
        EXPECT_EQ(std::string(chosen.GetName()), ok ? "Level" : "Setpoint");
        EXPECT_EQ(chosen.objectId, ok ? 12 : 11);
        const std::string shown = TextOf(open.Item(IDE_APV_LO_TAG));
        EXPECT_NE(shown.find(ok ? "Level" : "Setpoint"), std::string::npos) << shown;
    }
}
