#include "alarms/AlarmWindow.h"

#include "alarms/AlarmDataBase.h"
#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "owl/Window.h"

#include "support/AlarmPointTesting.h"
#include "support/DialogDriving.h"
#include "support/HostedControls.h"
#include "support/ScopedSingleton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::ClassOf;
using testing_support::EdgesOf;
using testing_support::WideTextOf;
using ProjectAlarmWindows =
    testing_support::ScopedSingleton<TAlarmDataBase, &GetAlarmDataBase, &SetAlarmDataBase>;
using ProjectAlarmPoints =
    testing_support::ScopedSingleton<TAlarmPointDataBase, &GetAlarmPointDataBase,
                                     &SetAlarmPointDataBase>;
using AlarmControls = testing_support::ControlOwnerTest;

void ListPoint(TAlarm& alarm, int pointId)
{
    const TAlarmPoint point(pointId);
    alarm.AddAlarmPoint(&point);
}

std::unique_ptr<TAlarm> CloneOf(const TAlarm& alarm)
{
    return std::unique_ptr<TAlarm>(static_cast<TAlarm*>(alarm.Clone()));
}

TEST(AlarmWindow, Identity)
{
    const TAlarm alarm(nullptr, 0, 0, 10, 10, 1);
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
    auto* alarm = new TAlarm(nullptr, 0, 0, 10, 10, 1);
    auto* other = new TAlarm(nullptr, 0, 0, 10, 10, 1);
    alarm->SetView(TAlarm::DetailedView);
    ListPoint(*alarm, 4);
    ListPoint(*alarm, 9);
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
    auto alarm = std::make_unique<TAlarm>(nullptr, 0, 0, 10, 10, 1);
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
            alarms.push_back(std::make_unique<TAlarm>(nullptr, 0, 0, 10, 10, 1));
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
        {7, {true, true, true, true}},    {2, {true, false, true, true}},
        {2, {true, false, true, true}},   {1, {false, false, true, true}},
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
        testing_support::AddWithItsId(points, new TAlarmPoint(id));
    auto idsOf = [&points](int pointId) { return points.FindById(pointId)->GetAlarmWindowIds(); };

    TAlarm first(nullptr, 0, 0, 10, 10, 1);
    for (int id : {1, 3, 2})
        ListPoint(first, id);
    first.AttachToWindow(&window);
    TAlarm second(nullptr, 0, 0, 10, 10, 1);
    ListPoint(second, 2);
    second.AttachToWindow(&window);
    TAlarm unattached(nullptr, 0, 0, 10, 10, 1);
    ListPoint(unattached, 4);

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

// The owner's child windows of the class, left to right.
std::vector<HWND> ChildrenOf(HWND owner, const wchar_t* className)
{
    struct Search {
        const wchar_t* ClassName;
        std::vector<HWND> Found;
    } search{className, {}};
    EnumChildWindows(
        owner,
        [](HWND child, LPARAM data) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(data);
            if (ClassOf(child) == search.ClassName)
                search.Found.push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    std::sort(search.Found.begin(), search.Found.end(),
              [](HWND a, HWND b) { return EdgesOf(a)[0] < EdgesOf(b)[0]; });
    return search.Found;
}

struct ViewCase {
    int View;
    std::vector<std::wstring> Captions;
    // The distance of each button from the one left of it.
    std::vector<long> Gaps;
    bool FirstEnabled;
};

const ViewCase ViewCases[] = {
    {TAlarm::SummaryView, {L"Acknowledge", L"Acknowledge All"}, {0, 4}, true},
    {TAlarm::HistoryView, {L"Clear"}, {0}, false},
    {TAlarm::DetailedView,
     {L"Acknowledge", L"Acknowledge All", L"Silence", L"UnSilence"},
     {0, 4, 8, 4},
     true},
};

// The controls are hidden children of the owner: the view's buttons in a
// row along the bottom of the rectangle, each wider than its margins, and
// the list view over the rest, 2 pixels above them. Deleting the alarm
// window leaves the owner without children.
TEST_F(AlarmControls, EachViewHasItsButtonsUnderTheListView)
{
    for (const ViewCase& c : ViewCases) {
        auto alarm = std::make_unique<TAlarm>(nullptr, 10, 20, 310, 170, 1);
        alarm->SetView(c.View);
        alarm->AttachToWindow(&Owner);
        const HWND list = alarm->GetListView();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(ClassOf(list), L"SysListView32");
        EXPECT_EQ(GetParent(list), Owner.GetHandle());
        EXPECT_FALSE(IsWindowVisible(list));
        EXPECT_EQ(EdgesOf(list), (std::array<long, 4>{10, 20, 310, 138}));

        const std::vector<HWND> buttons = ChildrenOf(Owner.GetHandle(), L"Button");
        ASSERT_EQ(buttons.size(), c.Captions.size()) << "view " << c.View;
        long right = 10;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const std::array<long, 4> edges = EdgesOf(buttons[i]);
            EXPECT_EQ(WideTextOf(buttons[i]), c.Captions[i]);
            EXPECT_FALSE(IsWindowVisible(buttons[i]));
            EXPECT_EQ(edges[0], right + c.Gaps[i]) << WideTextOf(buttons[i]);
            EXPECT_GT(edges[2] - edges[0], 20) << WideTextOf(buttons[i]);
            EXPECT_EQ(edges[1], 140);
            EXPECT_EQ(edges[3], 170);
            right = edges[2];
        }
        EXPECT_EQ(IsWindowEnabled(buttons.front()) != FALSE, c.FirstEnabled);
        alarm.reset();
        EXPECT_EQ(GetWindow(Owner.GetHandle(), GW_CHILD), nullptr) << "view " << c.View;
    }
}

// The controls are made once however often they are created, and are gone
// when destroyed. A copy has none, nor has an alarm window without an
// owner.
TEST_F(AlarmControls, AreMadeOnceAndDestroyed)
{
    TAlarm alarm(nullptr, 10, 20, 160, 90, 1);
    alarm.CreateControls();
    EXPECT_EQ(alarm.GetListView(), nullptr);
    alarm.AttachToWindow(&Owner);
    const HWND list = alarm.GetListView();
    const std::vector<HWND> buttons = ChildrenOf(Owner.GetHandle(), L"Button");
    alarm.CreateControls();
    EXPECT_EQ(alarm.GetListView(), list);
    EXPECT_EQ(ChildrenOf(Owner.GetHandle(), L"Button"), buttons);
    EXPECT_EQ(CloneOf(alarm)->GetListView(), nullptr);

    alarm.DestroyControls();
    EXPECT_EQ(alarm.GetListView(), nullptr);
    EXPECT_EQ(GetWindow(Owner.GetHandle(), GW_CHILD), nullptr);
    alarm.CreateControls();
    EXPECT_TRUE(IsWindow(alarm.GetListView()));
    EXPECT_EQ(ChildrenOf(Owner.GetHandle(), L"Button").size(), buttons.size());
}

} // namespace
