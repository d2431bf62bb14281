#include "alarms/AlarmWindow.h"

#include "alarms/AlarmDataBase.h"
#include "alarms/AlarmPoint.h"
#include "owl/Window.h"

#include "support/HostedControls.h"
#include "support/ScopedSingleton.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

using testing_support::ClassOf;
using testing_support::EdgesOf;
using ProjectAlarmWindows =
    testing_support::ScopedSingleton<TAlarmDataBase, &GetAlarmDataBase, &SetAlarmDataBase>;
using ProjectAlarmPoints =
    testing_support::ScopedSingleton<TAlarmPointDataBase, &GetAlarmPointDataBase,
                                     &SetAlarmPointDataBase>;
using AlarmControls = testing_support::ControlOwnerTest;

std::unique_ptr<TAlarm> CloneOf(const TAlarm& alarm)
{
    return std::unique_ptr<TAlarm>(static_cast<TAlarm*>(alarm.Clone()));
}

TEST(AlarmWindow, Identity)
{
    const TAlarm alarm(0, 0, 10, 10, 1);
    EXPECT_EQ(alarm.IsA(), 11043);
    EXPECT_STREQ(alarm.GetTypeLabel(), "Alarm");
    EXPECT_EQ(alarm.GetWindow(), nullptr);
    EXPECT_EQ(alarm.GetAlarmWindowId(), -1);
    EXPECT_EQ(alarm.GetView(), TAlarm::SummaryView);
    EXPECT_TRUE(alarm.AlarmPointIds().empty());
    EXPECT_STREQ(CloneOf(alarm)->GetTypeLabel(), "Alarm");
}

// Attaching gives an alarm window the database's next id when it has none
// and lists it once. A copy, as an undo record keeps one, has the same id,
// view and points but no window, is not listed, and deleting it leaves the
// original listed.
TEST(AlarmWindow, AttachingGivesTheNextIdOnceAndRegistersUntilDeleted)
{
    owl::TWindow window(nullptr, "Draw window");
    TAlarmDataBase database;
    const ProjectAlarmWindows project(database);
    ASSERT_EQ(database.NextWindowId(), 1);
    auto* alarm = new TAlarm(0, 0, 10, 10, 1);
    auto* other = new TAlarm(0, 0, 10, 10, 1);
    alarm->SetView(TAlarm::DetailedView);
    alarm->AddAlarmPointId(4);
    alarm->AddAlarmPointId(9);
    EXPECT_FALSE(database.Contains(alarm));
    alarm->AttachToWindow(&window);
    alarm->AttachToWindow(&window);
    other->AttachToWindow(&window);
    EXPECT_EQ(alarm->GetWindow(), &window);
    EXPECT_EQ(alarm->GetAlarmWindowId(), 2);
    EXPECT_EQ(other->GetAlarmWindowId(), 3);
    EXPECT_TRUE(database.Contains(alarm));
    EXPECT_EQ(database.GetCount(), 2);

    std::unique_ptr<TAlarm> copy = CloneOf(*alarm);
    EXPECT_EQ(copy->GetAlarmWindowId(), 2);
    EXPECT_EQ(copy->GetView(), TAlarm::DetailedView);
    EXPECT_EQ(copy->AlarmPointIds(), (std::vector<int>{4, 9}));
    EXPECT_EQ(copy->GetWindow(), nullptr);
    EXPECT_FALSE(database.Contains(copy.get()));
    copy.reset();
    EXPECT_TRUE(database.Contains(alarm));

    delete static_cast<TGraphic*>(alarm);
    EXPECT_FALSE(database.Contains(alarm));
    delete static_cast<TDynamicObjectBase*>(other);
    EXPECT_EQ(database.GetCount(), 0);
}

// Without a project there is no database: an alarm window attaches to its
// draw window all the same, without an id, and leaves nothing behind.
TEST(AlarmWindow, AttachesWithoutADatabase)
{
    owl::TWindow window(nullptr, "Draw window");
    SetAlarmDataBase(nullptr);
    auto alarm = std::make_unique<TAlarm>(0, 0, 10, 10, 1);
    alarm->AttachToWindow(&window);
    EXPECT_EQ(alarm->GetWindow(), &window);
    EXPECT_EQ(alarm->GetAlarmWindowId(), -1);

    // A database destroyed while it is the project's is no longer reached.
    auto database = std::make_unique<TAlarmDataBase>();
    SetAlarmDataBase(database.get());
    alarm->AttachToWindow(&window);
    database.reset();
    EXPECT_EQ(GetAlarmDataBase(), nullptr);
    alarm.reset();
}

// Appending lists a window with the id it has and hands out none; removing
// goes by id, the first window with it, and an unknown id removes nothing.
TEST(AlarmWindow, TheDatabaseAppendsAndRemovesByAlarmWindowId)
{
    owl::TWindow window(nullptr, "Draw window");
    TAlarmDataBase numbering;
    TAlarmDataBase database;
    std::vector<std::unique_ptr<TAlarm>> alarms;
    {
        const ProjectAlarmWindows project(numbering);
        for (int i = 0; i < 3; ++i) {
            alarms.push_back(std::make_unique<TAlarm>(0, 0, 10, 10, 1));
            alarms.back()->AttachToWindow(&window);
        }
    }
    alarms.push_back(CloneOf(*alarms[0]));
    for (const auto& alarm : alarms) {
        database.AppendAlarmWindow(alarm.get());
        database.AppendAlarmWindow(alarm.get());
    }
    EXPECT_EQ(database.GetCount(), 4);
    EXPECT_EQ(alarms[3]->GetAlarmWindowId(), 1);

    struct Step {
        int Id;
        std::array<bool, 4> Listed;
    };
    const Step steps[] = {
        {7, {true, true, true, true}},
        {2, {true, false, true, true}},
        {2, {true, false, true, true}},
        {1, {false, false, true, true}},
        {1, {false, false, true, false}},
    };
    for (const Step& step : steps) {
        database.RemoveAlarmWindow(step.Id);
        for (std::size_t i = 0; i < alarms.size(); ++i)
            EXPECT_EQ(database.Contains(alarms[i].get()), step.Listed[i])
                << "after removing " << step.Id << ", window " << i;
    }
    EXPECT_EQ(database.NextWindowId(), 1);
}

// Linking adds the window's id once to each listed point the alarm-point
// database holds; unlinking takes only this window's id away. A window
// without an id links nothing.
TEST(AlarmWindow, LinksAndUnlinksItsIdInTheListedPoints)
{
    owl::TWindow window(nullptr, "Draw window");
    TAlarmDataBase windows;
    const ProjectAlarmWindows projectWindows(windows);
    TAlarmPointDataBase points;
    const ProjectAlarmPoints projectPoints(points);
    for (int id : {1, 2, 4})
        points.Add(new TAlarmPoint(id));
    auto idsOf = [&points](int pointId) { return points.FindById(pointId)->GetAlarmWindowIds(); };

    TAlarm first(0, 0, 10, 10, 1);
    for (int id : {1, 3, 2})
        first.AddAlarmPointId(id);
    first.AttachToWindow(&window);
    TAlarm second(0, 0, 10, 10, 1);
    second.AddAlarmPointId(2);
    second.AttachToWindow(&window);
    TAlarm unattached(0, 0, 10, 10, 1);
    unattached.AddAlarmPointId(4);

    first.LinkAlarmPoints();
    first.LinkAlarmPoints();
    second.LinkAlarmPoints();
    unattached.LinkAlarmPoints();
    EXPECT_EQ(idsOf(1), (std::vector<int>{1}));
    EXPECT_EQ(idsOf(2), (std::vector<int>{1, 2}));
    EXPECT_TRUE(idsOf(4).empty());

    first.UnlinkAlarmPoints();
    EXPECT_TRUE(idsOf(1).empty());
    EXPECT_EQ(idsOf(2), (std::vector<int>{2}));
    EXPECT_EQ(first.AlarmPointIds(), (std::vector<int>{1, 3, 2}));
}

// The list view is a hidden child of the owner over the rectangle, made
// once however often the controls are created, and gone when they are
// destroyed or the alarm window is deleted. A copy has none, nor has an
// alarm window without an owner.
TEST_F(AlarmControls, TheListViewIsAChildOfTheOwnerWhileTheControlsExist)
{
    auto alarm = std::make_unique<TAlarm>(10, 20, 160, 90, 1);
    alarm->CreateControls();
    EXPECT_EQ(alarm->GetListView(), nullptr);
    alarm->AttachToWindow(&Owner);
    const HWND list = alarm->GetListView();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ClassOf(list), L"SysListView32");
    EXPECT_EQ(GetParent(list), Owner.GetHandle());
    EXPECT_FALSE(IsWindowVisible(list));
    EXPECT_EQ(EdgesOf(list), (std::array<long, 4>{10, 20, 160, 90}));
    alarm->CreateControls();
    EXPECT_EQ(alarm->GetListView(), list);
    EXPECT_EQ(CloneOf(*alarm)->GetListView(), nullptr);

    alarm->DestroyControls();
    EXPECT_FALSE(IsWindow(list));
    EXPECT_EQ(alarm->GetListView(), nullptr);
    alarm->CreateControls();
    const HWND again = alarm->GetListView();
    EXPECT_TRUE(IsWindow(again));
    alarm.reset();
    EXPECT_FALSE(IsWindow(again));
}

} // namespace
