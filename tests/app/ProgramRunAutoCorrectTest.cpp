// Tools > AutoCorrect Tags in the running configurator: after its question,
// the "Select Window" chooser comes before the AutoCorrect dialog, owned by
// the frame, which takes no input while it is up.

#include "ProgramProjects.h"
#include "ProgramUser.h"
#include "ProgramWindows.h"

#include "resources/app/MenuCommandIds.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

class ProgramRunAutoCorrect : public ProgramRunFixture {};

TEST_F(ProgramRunAutoCorrect, TheWindowChooserStandsOverTheFrame)
{
    const std::string path = Folder.In("Plant.UUI");
    ProjectWithEngines made(path, Folder.Path(), {"Strategy"});
    WriteFillColorProject(made.Project(), made.Engine(0));
    if (HasFatalFailure())
        return;

    ProgramUser user(path);
    ASSERT_NE(user.OpenedWindowInFront("Boiler"), nullptr);
    user.Choose(CM_AUTO_CORRECT_TAGS);
    const HWND question = user.WaitForDialog("AutoCorrect Tag");
    ASSERT_NE(question, nullptr) << "AutoCorrect Tags asked nothing";
    PostMessageA(question, WM_COMMAND, IDYES, 0);
    ASSERT_TRUE(Closes(question));
    const HWND chooser = user.WaitForDialog("Select Window");
    ASSERT_NE(chooser, nullptr) << "Yes opened no window chooser";
    user.ExpectModalOver(chooser, user.Frame());
    EXPECT_FALSE(user.MenuBarTakesClick()) << "File > Close Project is in reach";
    ASSERT_TRUE(user.Answer(chooser, IDCANCEL)) << "Cancel did not close the chooser";
    EXPECT_TRUE(ComesTrue([&] { return IsWindowEnabled(user.Frame()) != FALSE; }));
    EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";
}
