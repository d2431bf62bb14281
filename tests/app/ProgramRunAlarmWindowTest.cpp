// An alarm window placed on a draw window of the running program: the
// alarm tool chosen with its key and dragged out in a new project's window,
// then the mouse and the keyboard at work on the placed window's list.

#include "ProgramProjects.h"
#include "ProgramUser.h"
#include "ProgramWindows.h"
#include "UserInput.h"

#include "alarms/AlarmWindow.h"
#include "resources/app/MenuCommandIds.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

// The alarm window's rubber band and a point of the draw window away from
// it, in the draw window's client area; two points of its list, in the
// list's, far enough apart that a click at one and a press at the other
// are no double click.
constexpr POINT BandFrom = {60, 60};
constexpr POINT BandTo = {300, 240};
constexpr POINT Away = {360, 320};
constexpr POINT InList = {80, 40};
constexpr POINT ElsewhereInList = {150, 80};
// How far a drag on the list moves the alarm window.
constexpr POINT Moved = {40, 30};

// The list's place in its draw window's client area.
POINT PlaceOf(HWND list)
{
    RECT place{};
    GetWindowRect(list, &place);
    POINT corner = {place.left, place.top};
    ScreenToClient(GetParent(list), &corner);
    return corner;
}

// The window's first child of the class once it has one; null when none
// came. The alarm window makes its list and then its buttons.
HWND ChildComingOn(HWND window, const char* className)
{
    HWND child = nullptr;
    ComesTrue([&] {
        child = FindWindowExA(window, nullptr, className, nullptr);
        return child != nullptr;
    });
    return child;
}

// The window's alarm list once it has one; null when none came.
HWND AlarmListOn(HWND window) { return ChildComingOn(window, "SysListView32"); }

// The point of the list's client area in its draw window's.
POINT InWindow(HWND list, POINT point)
{
    MapWindowPoints(list, GetParent(list), &point, 1);
    return point;
}

class ProgramRunAlarmWindow : public ProgramRunFixture {};

} // namespace

// A press on the list of a placed alarm window reaches the draw window as
// a press on the window: a click there selects the alarm window, as a
// click selects any graphic, a drag there then moves it, and Delete deletes
// it; after Undo brings it back and a click on one of its buttons, a click
// on its list still selects it.
TEST_F(ProgramRunAlarmWindow, AClickOnItsListSelectsItAndADragMovesIt)
{
    ProgramUser user;
    const HWND window = user.NewProjectInFront(Folder.In("Alarm.UUI"), {BandFrom, BandTo, Away});
    ASSERT_NE(window, nullptr);
    // A click gives the window the keyboard; the alarm tool's key and a drag
    // place the alarm window, which the select tool then leaves.
    ASSERT_EQ(user.WindowTakingClickAt(OnScreen(window, Away)), window);
    user_input::TypeKey('A');
    ASSERT_TRUE(user.Program().WaitForIdle());
    user_input::DragFromTo(window, BandFrom, BandTo);
    HWND list = AlarmListOn(window);
    ASSERT_NE(list, nullptr) << "the alarm tool placed no alarm window";
    ASSERT_TRUE(user.Carry(CM_TOOL_SELECT));
    user_input::ClickAt(window, Away);
    ASSERT_TRUE(user.Program().WaitForIdle());

    TAlarm placed(nullptr, BandFrom.x, BandFrom.y, BandTo.x, BandTo.y, 1);
    ASSERT_TRUE(ChooseWithAClick(window, InWindow(list, InList), HandleCentre(placed, 4)))
        << "a click on the list did not select the alarm window";
    const POINT before = PlaceOf(list);
    user_input::DragFromTo(list, ElsewhereInList,
                           {ElsewhereInList.x + Moved.x, ElsewhereInList.y + Moved.y});
    EXPECT_TRUE(ComesTrue([&] {
        const POINT now = PlaceOf(list);
        return now.x == before.x + Moved.x && now.y == before.y + Moved.y;
    })) << "a drag on the list did not move the alarm window";

    user_input::ClickAt(window, Away);
    ASSERT_TRUE(user.Program().WaitForIdle());
    user_input::ClickAt(list, InList);
    ASSERT_TRUE(user.Program().WaitForIdle());
    user_input::TypeKey(VK_DELETE);
    EXPECT_TRUE(ComesTrue([&] { return IsWindow(list) == FALSE; }))
        << "a click on the list did not select the alarm window for Delete";

    user_input::TypeKey('Z', true);
    list = AlarmListOn(window);
    ASSERT_NE(list, nullptr) << "Undo did not bring the alarm window back";
    const HWND button = ChildComingOn(window, "Button");
    ASSERT_NE(button, nullptr);
    user_input::ClickAt(window, Away);
    ASSERT_TRUE(user.Program().WaitForIdle());
    user_input::ClickAt(button, {10, 10});
    ASSERT_TRUE(user.Program().WaitForIdle());
    user_input::ClickAt(list, InList);
    ASSERT_TRUE(user.Program().WaitForIdle());
    user_input::TypeKey(VK_DELETE);
    EXPECT_TRUE(ComesTrue([&] { return IsWindow(list) == FALSE; }))
        << "after a click on a button, a click on the list did not select the alarm window";
    EXPECT_TRUE(user.CloseAsksToSave());
}
