// The draw window as the attributes use it: its title, its menu-command
// flag set by an Execute Menu Item attribute before the command is posted
// to it, and its modified mark.

#include "editor/MMIDrawWindow.h"

#include "dynattr/DynAttrScript.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

class MMIDrawWindowTest : public testing::Test {
  protected:
    MMIDrawWindowTest()
    {
        Window.Attr().Style = WS_OVERLAPPEDWINDOW;
        Window.Attr().W = 200;
        Window.Attr().H = 150;
    }

    // The commands waiting for the window, taken from its queue.
    std::vector<WPARAM> PostedCommands()
    {
        std::vector<WPARAM> commands;
        MSG message;
        while (PeekMessageA(&message, Window.GetHandle(), WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
            EXPECT_EQ(message.lParam, 0);
            commands.push_back(message.wParam);
        }
        return commands;
    }

    TMMIDrawWindow Window{nullptr, "Tank Farm", 12};
};

TEST_F(MMIDrawWindowTest, ExecutePostsTheCommandAfterSettingTheFlag)
{
    ASSERT_TRUE(Window.Create());
    const struct {
        int Command;
        int Flag;
    } cases[] = {
        {24310, 1}, {192, 0}, {1515, 1}, {24332, 1}, {1501, 0}, {51683, 0},
    };
    for (const auto& c : cases) {
        Window.SetMenuCommandFlag(7);
        TDynAttrScript attr;
        attr.menuCommand = c.Command;
        attr.Execute(&Window);
        EXPECT_EQ(Window.GetMenuCommandFlag(), c.Flag) << c.Command;
        EXPECT_EQ(PostedCommands(), std::vector<WPARAM>{WPARAM(c.Command)}) << c.Command;
    }
}

TEST_F(MMIDrawWindowTest, ExecuteWithoutACommandDoesNothing)
{
    ASSERT_TRUE(Window.Create());
    Window.SetMenuCommandFlag(7);
    const TDynAttrScript attr;
    attr.Execute(&Window);
    attr.Execute(nullptr);
    EXPECT_EQ(Window.GetMenuCommandFlag(), 7);
    EXPECT_TRUE(PostedCommands().empty());
}

TEST_F(MMIDrawWindowTest, TitleIsTheWindowTextOnceTheWindowExists)
{
    EXPECT_EQ(Window.GetWindowTitle(), "Tank Farm");
    EXPECT_EQ(Window.GetWindowHandle(), nullptr);
    ASSERT_TRUE(Window.Create());
    EXPECT_EQ(Window.GetWindowHandle(), Window.GetHandle());
    SetWindowTextA(Window.GetHandle(), "Renamed");
    EXPECT_EQ(Window.GetWindowTitle(), "Renamed");
    EXPECT_EQ(Window.GetWindowId(), 12);
}

TEST_F(MMIDrawWindowTest, SetModifiedMarksTheWindow)
{
    EXPECT_EQ(Window.IsModified(), 0);
    Window.SetModified();
    EXPECT_EQ(Window.IsModified(), 1);
}

} // namespace
