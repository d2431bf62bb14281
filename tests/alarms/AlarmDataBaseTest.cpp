#include "alarms/AlarmDataBase.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmValueThread.h"
#include "alarms/AlarmWindow.h"
#include "graphics/model/RuntimeWindow.h"

#include "support/EqualityCases.h"
#include "support/HostedControls.h"
#include "support/LostBindingRecorder.h"
#include "support/PlayWindow.h"
#include "support/ScopedSingleton.h"
#include "support/TestProject.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <vector>

using namespace testing_support;

// The helpers and tests of this file keep to its own namespace: the test
// programs compile their files in batches.
namespace alarm_data_base_test {

using PublishedWindows = ScopedSingleton<TAlarmDataBase, GetAlarmDataBase, SetAlarmDataBase>;
using PublishedPoints =
    ScopedSingleton<TAlarmPointDataBase, GetAlarmPointDataBase, SetAlarmPointDataBase>;

constexpr int HiHi = TAlarmPointState::HiHiState;
constexpr int Normal = TAlarmPointState::NormalState;

// Alarm windows with the ids given, not registered anywhere.
std::vector<std::unique_ptr<TAlarm>> WindowsWithIds(std::initializer_list<int> ids)
{
    std::vector<std::unique_ptr<TAlarm>> windows;
    for (int id : ids) {
        windows.push_back(std::make_unique<TAlarm>());
        windows.back()->SetAlarmWindowId(id);
    }
    return windows;
}

// A published project database of one value point (HiHi at 90) and a
// published register of three prepared windows with ids 1, 2 and 3, each
// showing the point, which knows them.
class AlarmDataBaseRouting : public testing::Test {
  protected:
    AlarmDataBaseRouting()
    {
        Point = new TAlarmPoint(0);
        Point->SetWideName(L"Boiler");
        Point->Settings.IntLimits = {90, 80, 20, 10};
        Point->Settings.LevelEnabled = {1, 0, 1, 0, 0};
        Points.AddAlarmPoint(Point);
        for (auto& window : Windows) {
            Database.AddAlarmWindow(window.get());
            window->AddAlarmPoint(Point);
            window->LinkAlarmPoints();
            window->PrepareRuntime(&Runtime);
        }
    }
    ~AlarmDataBaseRouting() override
    {
        for (auto& window : Windows)
            Database.RemoveAlarmWindow(window.get());
    }

    const TAlarmPoint* CopyIn(int window) const
    {
        return Windows[std::size_t(window)]->FindPointCopy(Point->GetId());
    }

    TestProject Project;
    testing_support::PlayWindow Runtime;
    TAlarmPointDataBase Points;
    PublishedPoints PointsGuard{Points};
    TAlarmDataBase Database;
    PublishedWindows WindowsGuard{Database};
    std::vector<std::unique_ptr<TAlarm>> Windows = WindowsWithIds({0, 0, 0});
    TAlarmPoint* Point = nullptr;
};

// Each route reaches the one window with the id; id 0, which is never
// handed out, reaches none.
TEST_F(AlarmDataBaseRouting, RoutesReachTheWindowWithTheId)
{
    ASSERT_NE(CopyIn(1), nullptr);
    Database.RouteValue(2, 95, 0.0F, 1, Point);
    EXPECT_EQ(CopyIn(1)->Runtime.CurrentState, HiHi);
    EXPECT_NE(CopyIn(0)->Runtime.CurrentState, HiHi);
    EXPECT_NE(CopyIn(2)->Runtime.CurrentState, HiHi);

    Database.RouteSilence(2, Point, true, HiHi);
    EXPECT_EQ(CopyIn(1)->IsSilenced(), 1);
    EXPECT_EQ(CopyIn(2)->IsSilenced(), 0);

    EXPECT_EQ(Database.RouteResetPointState(2, Point->GetId()), CopyIn(1));
    EXPECT_EQ(CopyIn(1)->Runtime.CurrentState, 0);
    EXPECT_EQ(Database.RouteResetPointState(2, Point->GetId() + 1), nullptr);

    for (int window = 0; window < 3; ++window)
        Windows[std::size_t(window)]->FindPointCopy(Point->GetId())->Runtime.CurrentState = Normal;
    Database.RouteValue(0, 95, 0.0F, 1, Point);
    Database.RouteSilence(0, Point, true, HiHi);
    EXPECT_EQ(Database.RouteResetPointState(0, Point->GetId()), nullptr);
    for (int window = 0; window < 3; ++window) {
        EXPECT_EQ(CopyIn(window)->Runtime.CurrentState, Normal) << window;
        EXPECT_EQ(CopyIn(window)->IsSilenced(), window == 1 ? 1 : 0) << window;
    }
}

// A point's commit reaches the windows that list it through the project's
// register; without a published register nothing is routed.
TEST_F(AlarmDataBaseRouting, APointsCommitReachesItsWindows)
{
    Point->Runtime.NewState = HiHi;
    Point->CommitValue(95, 0.0F, 1);
    for (int window = 0; window < 3; ++window)
        EXPECT_EQ(CopyIn(window)->Runtime.CurrentState, HiHi) << window;

    SetAlarmDataBase(nullptr);
    Database.RouteValue(1, 50, 0.0F, 1, Point);
    EXPECT_EQ(CopyIn(0)->Runtime.CurrentState, HiHi);
    SetAlarmDataBase(&Database);
}

// Every window's copy of a point whose new state is not Normal counts: a
// point shown by two windows counts twice.
TEST_F(AlarmDataBaseRouting, CountsActiveEntriesOfEveryWindow)
{
    Point->Runtime.NewState = Normal;
    EXPECT_EQ(Database.CountActiveAlarmEntries(), 0);
    Point->Runtime.NewState = HiHi;
    EXPECT_EQ(Database.CountActiveAlarmEntries(), 3);
    Database.RemoveAlarmWindow(Windows[0].get());
    EXPECT_EQ(Database.CountActiveAlarmEntries(), 2);
    EXPECT_EQ(TAlarmDataBase().CountActiveAlarmEntries(), 0);
}

// Lookups and routes leave the cursor of First and Next where it was.
TEST_F(AlarmDataBaseRouting, LookupsAndRoutesLeaveTheCursor)
{
    Database.First();
    ASSERT_EQ(Database.Next(), Windows[0].get());
    EXPECT_EQ(Database.FindById(3), Windows[2].get());
    Database.RouteValue(3, 95, 0.0F, 1, Point);
    Database.RouteAcknowledge(3, Point, HiHi);
    Database.RouteSilence(3, Point, false, HiHi);
    Database.RouteResetPointState(3, Point->GetId());
    Database.CountActiveAlarmEntries();
    EXPECT_EQ(Database.Next(), Windows[1].get());
    EXPECT_EQ(Database.Next(), Windows[2].get());
    EXPECT_EQ(Database.Next(), nullptr);
}

// A point leaves every window that lists it, and each of those is noted,
// so that its draw window is saved; a window the point still names but
// that no longer lists it is not.
TEST_F(AlarmDataBaseRouting, APointDetachesFromItsWindows)
{
    auto* other = new TAlarmPoint(0);
    Points.AddAlarmPoint(other);
    Windows[1]->AddAlarmPoint(other);
    Windows[2]->RemoveAlarmPoint(Point);
    const LostBindingRecorder lost;
    Point->DetachFromAlarmWindows();
    for (auto& window : Windows)
        EXPECT_EQ(window->ShowsAlarmPoint(Point), 0);
    EXPECT_NE(Windows[1]->ShowsAlarmPoint(other), 0);
    EXPECT_EQ(lost.Graphics(), (std::vector<TGraphic*>{Windows[0].get(), Windows[1].get()}));
}

// Each window's copy of the point gives way to a fresh copy of the point
// as it is now.
TEST_F(AlarmDataBaseRouting, APointRefreshesTheCopiesOfItsWindows)
{
    const TAlarmPoint* before = CopyIn(1);
    Point->Settings.IntLimits[TAlarmPoint::HiHiLimit] = 70;
    Point->RefreshAlarmWindowCopies();
    for (int window = 0; window < 3; ++window) {
        ASSERT_NE(CopyIn(window), nullptr) << window;
        EXPECT_EQ(CopyIn(window)->Settings.IntLimits[TAlarmPoint::HiHiLimit], 70) << window;
        EXPECT_NE(CopyIn(window), Point) << window;
    }
    EXPECT_NE(CopyIn(1), before);
    EXPECT_EQ(Windows[1]->PointCopies().size(), 1U);
}

// Counts the paints of a window.
LRESULT CALLBACK CountPaints(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR count)
{
    if (message == WM_PAINT)
        ++*reinterpret_cast<int*>(count);
    return DefSubclassProc(window, message, wParam, lParam);
}

using AlarmWindowRepaint = ControlOwnerTest;

// A repaint request of the value thread repaints, on this thread, the list
// views of the windows that list the point, at once.
TEST_F(AlarmWindowRepaint, ARepaintRequestRepaintsThePointsListViews)
{
    TestProject project;
    TAlarmPointDataBase points;
    PublishedPoints pointsGuard(points);
    TAlarmDataBase database;
    PublishedWindows windowsGuard(database);
    auto* point = new TAlarmPoint(0);
    points.AddAlarmPoint(point);
    auto* unlisted = new TAlarmPoint(0);
    points.AddAlarmPoint(unlisted);
    TAlarm alarm(&Owner, 10, 10, 250, 200, 1);
    database.AddAlarmWindow(&alarm);
    alarm.AddAlarmPoint(point);
    alarm.LinkAlarmPoints();
    HWND list = alarm.GetListView();
    ASSERT_NE(list, nullptr);
    ShowWindow(list, SW_SHOW);
    UpdateWindow(list);
    int paints = 0;
    ASSERT_TRUE(SetWindowSubclass(list, CountPaints, 1, reinterpret_cast<DWORD_PTR>(&paints)));
    ReceiveAlarmPointValueMessage(AlarmPointRepaintRequest, unlisted->GetId());
    EXPECT_EQ(paints, 0);
    ReceiveAlarmPointValueMessage(AlarmPointRepaintRequest, point->GetId());
    EXPECT_EQ(paints, 1);
    RemoveWindowSubclass(list, CountPaints, 1);
    alarm.UnlinkAlarmPoints();
    database.RemoveAlarmWindow(&alarm);
}

// A clone lists the same windows with the same counter, and equals its
// source; what it lists afterwards is its own.
TEST(AlarmDataBase, ACloneSharesTheWindowsButNotTheList)
{
    std::vector<std::unique_ptr<TAlarm>> windows = WindowsWithIds({0, 0});
    TAlarmDataBase source;
    for (auto& window : windows)
        source.AddAlarmWindow(window.get());
    const std::unique_ptr<TAlarmDataBase> clone(source.Clone());
    EXPECT_EQ(clone->IsA(), 10923);
    EXPECT_STREQ(clone->NameOf(), "TAlarmDataBase");
    EXPECT_TRUE(clone->IsEqual(source));
    ASSERT_EQ(clone->Count(), 2);
    EXPECT_EQ(clone->FindById(2), windows[1].get());

    clone->RemoveAlarmWindow(windows[0].get());
    EXPECT_EQ(clone->Count(), 1);
    EXPECT_EQ(source.Count(), 2);
    EXPECT_TRUE(source.Contains(windows[0].get()));
    EXPECT_EQ(clone->NextWindowId(), 3);
    EXPECT_EQ(source.NextWindowId(), 3);

    TAlarmDataBase unchanged;
    unchanged.CopyFrom(nullptr);
    EXPECT_EQ(unchanged.NextWindowId(), 1);
}

// Registers are equal when they count alike and list the same windows in
// the same order: a value goes to the first window listed with its id, so
// a copy that shares a window's id does not stand in for it.
TEST(AlarmDataBase, EqualRegistersListTheSameWindowsInOrder)
{
    std::vector<std::unique_ptr<TAlarm>> windows = WindowsWithIds({0, 0, 0});
    TAlarm& unlisted = *windows[2];
    ExpectEqualities<TAlarmDataBase>(
        [&windows] {
            auto database = std::make_unique<TAlarmDataBase>();
            database->AddAlarmWindow(windows[0].get());
            database->AddAlarmWindow(windows[1].get());
            return database;
        },
        {
            {"a clone", [](TAlarmDataBase&) {}, true},
            {"one added", [&unlisted](TAlarmDataBase& d) { d.AddAlarmWindow(&unlisted); }, false},
            {"one removed",
             [&windows](TAlarmDataBase& d) { d.RemoveAlarmWindow(windows[1].get()); }, false},
            {"one replaced by a window of its id",
             [&windows, &unlisted](TAlarmDataBase& d) {
                 d.RemoveAlarmWindow(windows[1].get());
                 unlisted.SetAlarmWindowId(windows[1]->GetAlarmWindowId());
                 d.AppendAlarmWindow(&unlisted);
             },
             false},
            {"the order changed",
             [&windows](TAlarmDataBase& d) {
                 d.RemoveAlarmWindow(windows[0].get());
                 d.AppendAlarmWindow(windows[0].get());
             },
             false},
        });
}

// Only the graphic itself leaves the register: a copy that shares its id,
// as an undo record keeps one, removes nothing.
TEST(AlarmDataBase, RemovingTakesTheGraphicItselfOnly)
{
    std::vector<std::unique_ptr<TAlarm>> windows = WindowsWithIds({4, 4});
    TAlarmDataBase database;
    database.AppendAlarmWindow(windows[0].get());
    database.AppendAlarmWindow(windows[0].get());
    database.AppendAlarmWindow(nullptr);
    EXPECT_EQ(database.Count(), 1);
    database.RemoveAlarmWindow(windows[1].get());
    EXPECT_TRUE(database.Contains(windows[0].get()));
    database.RemoveAlarmWindow(windows[0].get());
    EXPECT_EQ(database.Count(), 0);
    EXPECT_EQ(database.FindById(4), nullptr);
}

} // namespace alarm_data_base_test
