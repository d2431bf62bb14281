// Context help in the running configurator: F1 held down on a highlighted
// menu command opens its topic, on a menu's title the index, and in a
// dialog that dialog's topic; the tests' help control records the requests.

#include "ProgramOutside.h"
#include "ProgramProjects.h"
#include "ProgramUser.h"
#include "ProgramWindows.h"

#include "resources/app/MenuCommandIds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

class ProgramRunContextHelp : public ProgramRunFixture {};

namespace {

// F1 held down until the program asks for help, then let go: the requests
// it made meanwhile, each "command data" (while F1 stays down, every pause
// of the menu or the dialog asks again).
std::vector<std::string> HelpAskedWithF1(ProgramUser& user, const ProgramHelpRecorder& help)
{
    const std::string before = help.Requests();
    EXPECT_TRUE(user.HoldF1Until([&] { return help.Requests().size() > before.size(); }))
        << "F1 asked for no help";
    user.Program().WaitForIdle();
    std::istringstream added(help.Requests().substr(before.size()));
    std::vector<std::string> requests;
    for (std::string line; std::getline(added, line);)
        requests.push_back(line);
    return requests;
}

} // namespace

// In a project's frame: F1 on "Line Width..." of the open Style menu opens
// its topic, F1 on the title "Edit" in the menu bar the index, and F1 in
// Configurator Options that dialog's topic.
TEST_F(ProgramRunContextHelp, F1OpensTheTopicOfTheMenuCommandOrTheDialog)
{
    const ProgramHelpRecorder help(Folder);
    const std::string path = Folder.In("Plant.UUI");
    WriteProject(path);
    ProgramUser user(path);
    ASSERT_NE(user.OpenedWindowInFront("Boiler"), nullptr);

    ASSERT_TRUE(user.OpenMenu("&Style"));
    // "Line &Color..." comes first.
    user.MoveMenuHighlight(VK_DOWN, 1);
    const std::vector<std::string> lineWidth = HelpAskedWithF1(user, help);
    EXPECT_THAT(lineWidth, testing::Each(std::string("15 64514")));
    ASSERT_TRUE(user.LeaveMenus());

    user.EnterMenuBar();
    // "&File" comes first.
    user.MoveMenuHighlight(VK_RIGHT, 1);
    const std::vector<std::string> editTitle = HelpAskedWithF1(user, help);
    EXPECT_THAT(editTitle, testing::Each(std::string("2 0")));
    ASSERT_TRUE(user.LeaveMenus());
    user.BringToFront();

    const HWND options = user.OpenDialog(CM_CONFIGURATOR_OPTIONS, "Configurator Options");
    ASSERT_NE(options, nullptr) << "no options dialog";
    const std::vector<std::string> dialog = HelpAskedWithF1(user, help);
    EXPECT_THAT(dialog, testing::Each(std::string("15 20000")));
    ASSERT_TRUE(user.Answer(options, IDCANCEL));
    EXPECT_FALSE(user.CloseAsksToSave());
}
