// The Help menu of the running configurator: the About box, from the short
// menu and from the full one, and its help topic.

#include "ProgramOutside.h"
#include "ProgramUser.h"
#include "ProgramWindows.h"

#include "resources/app/MenuCommandIds.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <htmlhelp.h>

#include <string>

class ProgramRunHelp : public ProgramRunFixture {};

namespace {

// Help > About as the user opens it: the box names the configurator, its
// version and build date; F1 asks for its help topic; OK closes it.
void CheckAboutBox(ProgramUser& user, const ProgramHelpRecorder& help)
{
    const HWND box = user.OpenDialog(CM_ABOUT, "About Daskel Configurator Basic");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GetParent(box), user.Frame());
    EXPECT_EQ(ControlText(box, 101), "Daskel Configurator Basic");
    EXPECT_EQ(ControlText(box, 102), "R10.5c  Build 0021");
    EXPECT_EQ(ControlText(box, 112).rfind("Build Date: ", 0), 0u) << ControlText(box, 112);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(box, 111)));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(box, 110)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(box, 109)));

    const std::string before = help.Requests();
    PostMessageA(box, WM_KEYDOWN, VK_F1, 0);
    EXPECT_TRUE(ComesTrue([&] {
        return help.Requests() == before + std::to_string(HH_HELP_CONTEXT) + " 49153\n";
    })) << help.Requests();
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(Closes(box));
    user.BringToFront();
}

} // namespace

// Help > About opens the About box from the short menu without a project
// and from the full menu with one.
TEST_F(ProgramRunHelp, ShowsTheAboutBoxWithoutAndWithAProject)
{
    const ProgramHelpRecorder help(Folder);
    ProgramUser user;
    ASSERT_NE(user.Frame(), nullptr);
    user.BringToFront();
    ASSERT_NO_FATAL_FAILURE(CheckAboutBox(user, help));

    ASSERT_NE(user.NewProjectInFront(Folder.In("Plant.UUI")), nullptr);
    ASSERT_NO_FATAL_FAILURE(CheckAboutBox(user, help));
    EXPECT_TRUE(user.CloseAsksToSave());
}
