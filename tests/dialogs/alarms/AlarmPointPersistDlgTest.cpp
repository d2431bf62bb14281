// The alarm persistence dialog: a time shown in the largest whole unit, the
// times stored on OK for the state or, with "Use for all levels", for every
// state but Normal, the flag boxes following the numbers, and the numbers
// it refuses, among them a time the point's 32 bits cannot hold.

#include "dialogs/alarms/AlarmPointPersistDlg.h"

#include "alarms/AlarmPoint.h"
#include "resources/dialogs/alarms/AlarmPointPersistDlgIds.h"

#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/FocusRecorder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

using testing_support::ComboSelection;
using testing_support::FocusRecorder;
using testing_support::IsShown;
using testing_support::ItemOf;
using testing_support::ItemText;
using testing_support::Press;
using testing_support::SetItemText;

namespace {

using TPersistShown = TAlarmPointPersistDlg::TShownTime;
using TPersistTimes = std::array<std::uint32_t, TAlarmPoint::StateSlotCount>;

constexpr const char* PersistTooLong =
    "The time may be at most 4294967295 milliseconds (1193 Hours).";

TEST(AlarmPointPersistShownTime, LargestUnitOfWhichTheTimeIsAWholeMultiple)
{
    using D = TAlarmPointPersistDlg;
    const struct {
        std::uint32_t Milliseconds;
        TPersistShown Shown;
    } cases[] = {
        {90000, {90, D::Seconds}},
        {120000, {2, D::Minutes}},
        {5400000, {90, D::Minutes}},
        {7200000, {2, D::Hours}},
        {1500, {1500, D::Milliseconds}},
        {0, {0, D::Milliseconds}},
        {999, {999, D::Milliseconds}},
        {60000, {1, D::Minutes}},
        {3600000, {1, D::Hours}},
        {4294800000, {1193, D::Hours}},
        {4294967295, {4294967295, D::Milliseconds}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Milliseconds);
        EXPECT_EQ(TAlarmPointPersistDlg::ShowTime(c.Milliseconds), c.Shown);
    }
}

// A Current Value point whose states have distinct times, Normal's too, and
// the dialog on one of its states.
class AlarmPointPersistDlgTest : public testing::Test {
  protected:
    AlarmPointPersistDlgTest()
    {
        Point.SetType(TAlarmPoint::ValueType);
        for (int state = 0; state < TAlarmPoint::StateSlotCount; ++state) {
            Point.SetPersistenceTime(1000U * std::uint32_t(state + 1), state);
            Point.SetReAlarmTime(60000U * std::uint32_t(state + 1), state);
        }
    }

    void Open(int state)
    {
        Dialog = std::make_unique<TAlarmPointPersistDlg>(nullptr, &Point, state);
        ASSERT_TRUE(Dialog->Create());
    }

    HWND Item(int id) const { return ItemOf(*Dialog, id); }

    // Selects a unit in a unit list, as the user picks it.
    void ChooseUnit(int listId, const char* unit)
    {
        testing_support::Choose(Dialog->GetHandle(), listId, unit, true);
    }

    bool Ok() const
    {
        Press(*Dialog, IDOK);
        return !Dialog->IsWindow();
    }

    TPersistTimes PersistenceTimes() const { return Times(&TAlarmPoint::GetPersistenceTime); }
    TPersistTimes ReAlarmTimes() const { return Times(&TAlarmPoint::GetReAlarmTime); }

    // Every state's time, read with the getter.
    TPersistTimes Times(std::uint32_t (TAlarmPoint::*get)(int) const) const
    {
        TPersistTimes times{};
        for (int state = 0; state < TAlarmPoint::StateSlotCount; ++state)
            times[std::size_t(state)] = (Point.*get)(state);
        return times;
    }

    TAlarmPoint Point{7};
    std::unique_ptr<TAlarmPointPersistDlg> Dialog;
};

TEST_F(AlarmPointPersistDlgTest, ShowsTheStateTimesAndStoresThemUnchanged)
{
    Point.SetPersistenceTime(90000, TAlarmPoint::HiState);
    Point.SetReAlarmTime(7200000, TAlarmPoint::HiState);
    const TPersistTimes persistence = PersistenceTimes();
    const TPersistTimes reAlarm = ReAlarmTimes();
    Open(TAlarmPoint::HiState);
    EXPECT_EQ(ItemText(*Dialog, IDE_PERSISTENCE_TIME), "90");
    EXPECT_EQ(ComboSelection(Item(IDC_PERSISTENCE_UNIT)), "Seconds");
    EXPECT_EQ(ItemText(*Dialog, IDE_REALARM_TIME), "2");
    EXPECT_EQ(ComboSelection(Item(IDC_REALARM_UNIT)), "Hours");
    EXPECT_EQ(testing_support::ComboEntries(Item(IDC_REALARM_UNIT)),
              (std::vector<std::string>{"Milliseconds", "Seconds", "Minutes", "Hours"}));
    EXPECT_TRUE(IsShown(Item(IDX_PERSISTENCE_ALL_LEVELS)));
    EXPECT_TRUE(IsShown(Item(IDX_REALARM_ALL_LEVELS)));
    EXPECT_FALSE(IsShown(Item(IDX_PERSISTENCE_ALERT)));
    EXPECT_FALSE(IsShown(Item(IDX_REALARM_ALERT)));
    EXPECT_FALSE(IsShown(Item(9)));
    ASSERT_TRUE(Ok());
    EXPECT_EQ(PersistenceTimes(), persistence);
    EXPECT_EQ(ReAlarmTimes(), reAlarm);
    EXPECT_EQ(Point.GetPersistenceTicks(TAlarmPoint::HiState), 90000U / 50);
}

// The number times the chosen unit goes to the edited state alone, or with
// "Use for all levels" to every state, Normal taking 0.
TEST_F(AlarmPointPersistDlgTest, UseForAllLevelsOnHiWritesEveryStateButNormal)
{
    Open(TAlarmPoint::HiState);
    SetItemText(*Dialog, IDE_PERSISTENCE_TIME, "5");
    ChooseUnit(IDC_PERSISTENCE_UNIT, "Seconds");
    testing_support::Click(Item(IDX_PERSISTENCE_ALL_LEVELS));
    SetItemText(*Dialog, IDE_REALARM_TIME, "3");
    ChooseUnit(IDC_REALARM_UNIT, "Minutes");
    TPersistTimes reAlarm = ReAlarmTimes();
    ASSERT_TRUE(Ok());
    EXPECT_EQ(PersistenceTimes(), (TPersistTimes{5000, 5000, 5000, 0, 5000, 5000, 5000, 5000}));
    EXPECT_EQ(Point.GetPersistenceTicks(TAlarmPoint::LoLoState), 100U);
    reAlarm[TAlarmPoint::HiState] = 180000;
    EXPECT_EQ(ReAlarmTimes(), reAlarm);

    Open(TAlarmPoint::LoState);
    testing_support::Click(Item(IDX_REALARM_ALL_LEVELS));
    ASSERT_TRUE(Ok());
    EXPECT_EQ(ReAlarmTimes(),
              (TPersistTimes{300000, 300000, 300000, 0, 300000, 300000, 300000, 300000}));
}

TEST_F(AlarmPointPersistDlgTest, DiscretePointHasNoUseForAllLevels)
{
    Point.SetType(TAlarmPoint::DiscreteType);
    Open(TAlarmPoint::InAlarmState);
    EXPECT_FALSE(IsShown(Item(IDX_PERSISTENCE_ALL_LEVELS)));
    EXPECT_FALSE(IsShown(Item(IDX_REALARM_ALL_LEVELS)));
    EXPECT_EQ(ItemText(*Dialog, IDE_PERSISTENCE_TIME), "8");
    EXPECT_EQ(ComboSelection(Item(IDC_PERSISTENCE_UNIT)), "Seconds");
    EXPECT_EQ(ItemText(*Dialog, IDE_REALARM_TIME), "8");
    EXPECT_EQ(ComboSelection(Item(IDC_REALARM_UNIT)), "Minutes");
}

// Each flag box is enabled while its number is 1 or more, from set-up on,
// and OK stores the boxes' checks.
TEST_F(AlarmPointPersistDlgTest, FlagBoxesFollowTheirNumbersAndAreStored)
{
    Point.SetPersistenceTime(0, TAlarmPoint::HiHiState);
    Point.Settings.PersistenceEnabled = 0;
    Point.Settings.ReAlarmEnabled = 1;
    Open(TAlarmPoint::HiHiState);
    EXPECT_FALSE(IsWindowEnabled(Item(IDX_PERSISTENCE_ALERT)));
    EXPECT_TRUE(IsWindowEnabled(Item(IDX_REALARM_ALERT)));
    EXPECT_FALSE(testing_support::IsItemChecked(*Dialog, IDX_PERSISTENCE_ALERT));
    EXPECT_TRUE(testing_support::IsItemChecked(*Dialog, IDX_REALARM_ALERT));
    SetItemText(*Dialog, IDE_PERSISTENCE_TIME, "12");
    EXPECT_TRUE(IsWindowEnabled(Item(IDX_PERSISTENCE_ALERT)));
    SetItemText(*Dialog, IDE_REALARM_TIME, "0");
    EXPECT_FALSE(IsWindowEnabled(Item(IDX_REALARM_ALERT)));
    SendMessageA(Item(IDX_PERSISTENCE_ALERT), BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(Item(IDX_REALARM_ALERT), BM_SETCHECK, BST_UNCHECKED, 0);
    ASSERT_TRUE(Ok());
    EXPECT_EQ(Point.Settings.PersistenceEnabled, 1);
    EXPECT_EQ(Point.Settings.ReAlarmEnabled, 0);
    // 0 showed in Milliseconds.
    EXPECT_EQ(Point.GetPersistenceTime(TAlarmPoint::HiHiState), 12U);
}

// Refused numbers keep the dialog open with a balloon at the number, which
// gets the focus, and leave every time as it was: a refused re-alarm time
// does not leave the persistence time stored either. 1193 Hours fits the
// point's 32 bits; 1194 would wrap.
TEST_F(AlarmPointPersistDlgTest, RefusesMissingAndTooLongTimesLeavingThePoint)
{
    const struct {
        const char* What;
        const char* Persistence;
        const char* ReAlarm;
        int Field;
        const char* Text;
    } cases[] = {
        {"empty persistence", "", "1", IDE_PERSISTENCE_TIME, "Unsigned Integer required"},
        {"empty re-alarm", "1", "", IDE_REALARM_TIME, "Unsigned Integer required"},
        {"1194 hours", "1194", "1", IDE_PERSISTENCE_TIME, PersistTooLong},
        {"1194 hours of re-alarm", "1", "1194", IDE_REALARM_TIME, PersistTooLong},
        {"beyond the number's range", "2147483648", "1", IDE_PERSISTENCE_TIME,
         "Unsigned Integer not within required range:\n 0 <= value <= 2147483647"},
    };
    const TPersistTimes persistence = PersistenceTimes();
    const TPersistTimes reAlarm = ReAlarmTimes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Open(TAlarmPoint::LoState);
        SetItemText(*Dialog, IDE_PERSISTENCE_TIME, c.Persistence);
        ChooseUnit(IDC_PERSISTENCE_UNIT, "Hours");
        SetItemText(*Dialog, IDE_REALARM_TIME, c.ReAlarm);
        ChooseUnit(IDC_REALARM_UNIT, "Hours");
        BalloonRecorder balloons;
        SetFocus(Item(IDOK));
        FocusRecorder focus;
        EXPECT_FALSE(Ok());
        balloons.ExpectOnlyError(Item(c.Field), "Persistence Time", c.Text);
        EXPECT_EQ(focus.Last(), Item(c.Field));
        EXPECT_EQ(PersistenceTimes(), persistence);
        EXPECT_EQ(ReAlarmTimes(), reAlarm);
        Dialog->Destroy(IDCANCEL);
    }

    Open(TAlarmPoint::LoState);
    SetItemText(*Dialog, IDE_PERSISTENCE_TIME, "1193");
    ChooseUnit(IDC_PERSISTENCE_UNIT, "Hours");
    SetItemText(*Dialog, IDE_REALARM_TIME, "1193");
    ChooseUnit(IDC_REALARM_UNIT, "Hours");
    BalloonRecorder balloons;
    ASSERT_TRUE(Ok());
    EXPECT_TRUE(balloons.Calls().empty());
    EXPECT_EQ(Point.GetPersistenceTime(TAlarmPoint::LoState), 4294800000U);
    EXPECT_EQ(Point.GetReAlarmTime(TAlarmPoint::LoState), 4294800000U);
}

} // namespace
