// Commands given while a long run of the running configurator lets
// messages through: Tools > Regenerate IO Scanner Tag Names and Edit >
// Replace... over the entire project hold the program, so File > Close
// Project given during them runs once they are over, on the project they
// left whole.

#include "ProgramProjects.h"
#include "ProgramUser.h"
#include "ProgramWindows.h"

#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/tags/ReplaceTagDialogIds.h"
#include "support/ScannerEngine.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

class ProgramRunLongRun : public ProgramRunFixture {
  protected:
    // The project closed as the question to save it is answered No: the
    // program lives on without it.
    static void ExpectClosedWithoutSaving(ProgramUser& user)
    {
        EXPECT_FALSE(user.AnswerBox("Save Project", IDNO).empty())
            << "the close asked nothing";
        EXPECT_TRUE(ComesTrue([&] { return user.DrawWindows().empty(); }, 10000))
            << "the project stayed open";
        EXPECT_TRUE(IsWindow(user.Frame()) && Handled(user.Frame())) << "the program is gone";
    }
};

// The close is posted behind the regeneration, so it comes while the run
// lets messages through after its first window.
TEST_F(ProgramRunLongRun, CloseProjectDuringTheRegenerationComesAfterIt)
{
    const std::string path = Folder.In("Plant.UUI");
    ProjectWithEngines made(path, Folder.Path(), {"Strategy"});
    WriteFillColorProject(made.Project(), made.Engine(0));
    if (HasFatalFailure())
        return;

    ProgramUser user(path);
    ASSERT_NE(user.OpenedWindowInFront("Boiler"), nullptr);
    user.Choose(CM_REGENERATE_SCANNER_TAGS);
    user.Choose(CM_CLOSE_PROJECT);
    ASSERT_NO_FATAL_FAILURE(ExpectClosedWithoutSaving(user));

    EXPECT_EQ(SavedFillColorEngine(path), made.Engine(0).Id()) << "the window file was spoilt";
    EXPECT_FALSE(user.CloseAsksToSave());
}

// The close is posted right behind the Yes that starts the run: it comes
// while the run walks the project-wide lists, and waits until the run has
// told its count.
TEST_F(ProgramRunLongRun, CloseProjectDuringReplaceOverTheProjectComesAfterIt)
{
    const std::string path = Folder.In("Plant.UUI");
    ProjectWithEngines made(path, Folder.Path(), {"StrategyA", "StrategyB"});
    WriteFillColorProject(made.Project(), made.Engine(0));
    if (HasFatalFailure())
        return;

    ProgramUser user(path);
    ASSERT_NE(user.OpenedWindowInFront("Boiler"), nullptr);
    const HWND dialog = user.OpenDialog(CM_REPLACE_TAGS, "Find and Replace");
    ASSERT_NE(dialog, nullptr) << "Replace... opened no dialog";
    ASSERT_TRUE(ClickToState(dialog, IDR_REPLACE_PROJECT));
    ChooseInCombo(dialog, IDC_REPLACE_FIND_ENGINE, made.EngineName(0).c_str());
    ChooseInCombo(dialog, IDC_REPLACE_WITH_ENGINE, made.EngineName(1).c_str());
    ClickControl(dialog, IDOK);
    const HWND warning = user.WaitForDialog("Replace");
    ASSERT_NE(warning, nullptr) << "Replace asked nothing";
    PostMessageA(warning, WM_COMMAND, IDYES, 0);
    user.Choose(CM_CLOSE_PROJECT);

    EXPECT_EQ(user.AnswerBox("Replace", IDOK), L"Finished.\nNumber of Tags Changed: 1")
        << "the run was cut short";
    ASSERT_NO_FATAL_FAILURE(ExpectClosedWithoutSaving(user));
    EXPECT_FALSE(user.CloseAsksToSave());
}
