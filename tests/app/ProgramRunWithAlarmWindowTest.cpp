// An alarm window placed on a draw window of the real program, started as
// its own process on a project of one empty window: the alarm tool chosen
// with its key and dragged out, then the mouse and the keyboard at work on
// the placed window's list. The suite runs alone (real input goes to
// whatever window is on top under the mouse or has the focus).
//
// The file's name sorts after ProgramRunTest.cpp, so that the batches the
// unity build compiles that file in stay as they are.

#include "RunningProgram.h"
#include "UserInput.h"

#include "app/StartupKey.h"
#include "editor/MMIDrawWindow.h"
#include "foundation/system/File.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/WindowProperties.h"
#include "resources/app/MenuCommandIds.h"
#include "shapes/Picture.h"
#include "support/TempFiles.h"
#include "support/WindowPropertiesFor.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

const char* const AlarmRunFrameClass = "TolvinMMIConfigurator";
const char* const AlarmRunDrawWindowClass = "DaskelMMIDrawWindow";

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

// A project of one shown, empty window of 500 by 400 pixels.
void WriteEmptyWindowProject(const std::string& path)
{
    TConProject project;
    project.ProjectFile->SetPath(path.c_str());
    auto properties = testing_support::WindowPropertiesFor(L"Plant", 0);
    properties->Style |= WS_VISIBLE;
    properties->Width = 500;
    properties->Height = 400;
    auto* window = new TMMIDrawWindow(nullptr, properties.get());
    TPicture contents(0);
    window->SetContents(&contents);
    project.Drawings->Add(window);
    ASSERT_EQ(project.WriteWindowFile(window), -1);
    ASSERT_NE(project.WriteProjectFile(), 0);
}

// Whether the condition holds within twenty seconds, asked every 20 ms.
template <class Condition>
bool HoldsSoon(Condition condition)
{
    for (int tries = 0; tries < 1000; ++tries) {
        if (condition())
            return true;
        Sleep(20);
    }
    return condition();
}

// The frame's first draw window, null while it has none.
HWND FirstDrawWindow(HWND frame)
{
    HWND found = nullptr;
    EnumChildWindows(
        frame,
        [](HWND child, LPARAM result) {
            char name[64] = "";
            GetClassNameA(child, name, sizeof name);
            if (std::string(name) != AlarmRunDrawWindowClass)
                return TRUE;
            *reinterpret_cast<HWND*>(result) = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The list's place in its draw window's client area.
POINT PlaceOf(HWND list)
{
    RECT place{};
    GetWindowRect(list, &place);
    POINT corner = {place.left, place.top};
    ScreenToClient(GetParent(list), &corner);
    return corner;
}

// The frame takes the command and has carried it out.
bool Carried(HWND frame, int command)
{
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(frame, WM_COMMAND, WPARAM(command), 0, SMTO_NORMAL, 20000, &result)
        != 0;
}

class ProgramRunAlarmWindow : public testing::Test {
  protected:
    void SetUp() override { TStartupKey().WriteDword("Reload Previous", 0); }

    testing_support::TempFolder Folder{"ProgramRunAlarmWindow"};
};

} // namespace

// A press on the list of a placed alarm window reaches the draw window as
// a press on the window: a drag there moves the alarm window, and a click
// there selects it, so that Delete deletes it.
TEST_F(ProgramRunAlarmWindow, AClickOnItsListSelectsItAndADragMovesIt)
{
    const std::string path = Folder.In("Alarm.UUI");
    ASSERT_NO_FATAL_FAILURE(WriteEmptyWindowProject(path));
    RunningProgram program("\"" + path + "\"");
    ASSERT_TRUE(program.Started());
    const HWND frame = program.WaitForWindow(AlarmRunFrameClass);
    ASSERT_NE(frame, nullptr);
    HWND window = nullptr;
    ASSERT_TRUE(HoldsSoon([&] {
        window = FirstDrawWindow(frame);
        return window != nullptr && IsWindowVisible(window);
    })) << "the project's window did not show";
    SetForegroundWindow(frame);
    ASSERT_TRUE(program.WaitForIdle());

    // A click gives the window the keyboard; the alarm tool's key and a drag
    // place the alarm window.
    user_input::ClickAt(window, Away);
    ASSERT_TRUE(program.WaitForIdle());
    user_input::TypeKey('A');
    ASSERT_TRUE(program.WaitForIdle());
    user_input::DragFromTo(window, BandFrom, BandTo);
    HWND list = nullptr;
    ASSERT_TRUE(HoldsSoon([&] {
        list = FindWindowExA(window, nullptr, "SysListView32", nullptr);
        return list != nullptr;
    })) << "the alarm tool placed no alarm window";
    ASSERT_TRUE(Carried(frame, CM_TOOL_SELECT));
    user_input::ClickAt(window, Away);
    ASSERT_TRUE(program.WaitForIdle());

    // A click on the list selects the alarm window, as a click selects any
    // graphic, and a drag on the list then moves it.
    user_input::ClickAt(list, InList);
    ASSERT_TRUE(program.WaitForIdle());
    const POINT placed = PlaceOf(list);
    user_input::DragFromTo(list, ElsewhereInList,
                           {ElsewhereInList.x + Moved.x, ElsewhereInList.y + Moved.y});
    EXPECT_TRUE(HoldsSoon([&] {
        const POINT now = PlaceOf(list);
        return now.x == placed.x + Moved.x && now.y == placed.y + Moved.y;
    })) << "a drag on the list did not move the alarm window";

    // Away from it, a click leaves nothing selected; a click on its list
    // selects it again, and Delete deletes it.
    user_input::ClickAt(window, Away);
    ASSERT_TRUE(program.WaitForIdle());
    user_input::ClickAt(list, InList);
    ASSERT_TRUE(program.WaitForIdle());
    user_input::TypeKey(VK_DELETE);
    EXPECT_TRUE(HoldsSoon([&] { return IsWindow(list) == FALSE; }))
        << "a click on the list did not select the alarm window for Delete";

    // Undo brings it back with new controls; after a click on one of its
    // buttons, a click on its list still selects it for Delete.
    user_input::TypeKey('Z', true);
    ASSERT_TRUE(HoldsSoon([&] {
        list = FindWindowExA(window, nullptr, "SysListView32", nullptr);
        return list != nullptr;
    })) << "Undo did not bring the alarm window back";
    const HWND button = FindWindowExA(window, nullptr, "Button", nullptr);
    ASSERT_NE(button, nullptr);
    user_input::ClickAt(window, Away);
    ASSERT_TRUE(program.WaitForIdle());
    user_input::ClickAt(button, {10, 10});
    ASSERT_TRUE(program.WaitForIdle());
    user_input::ClickAt(list, InList);
    ASSERT_TRUE(program.WaitForIdle());
    user_input::TypeKey(VK_DELETE);
    EXPECT_TRUE(HoldsSoon([&] { return IsWindow(list) == FALSE; }))
        << "after a click on a button, a click on the list did not select the alarm window";

    PostMessageA(frame, WM_CLOSE, 0, 0);
    const HWND question = program.WaitForWindow("#32770", "Save Project");
    ASSERT_NE(question, nullptr);
    PostMessageA(question, WM_COMMAND, IDNO, 0);
    EXPECT_EQ(program.WaitForExit(), 0);
}
