// Commands given while a long run of the running configurator lets
// messages through: Tools > Regenerate IO Scanner Tag Names holds the
// program, so File > Close Project given during it runs once it is over,
// on the project it left whole.

#include "ProgramProjects.h"
#include "ProgramUser.h"
#include "ProgramWindows.h"

#include "resources/app/MenuCommandIds.h"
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
