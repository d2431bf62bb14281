// Commands given while a long run of the running configurator lets
// messages through: Tools > Regenerate IO Scanner Tag Names, Edit >
// Replace... over the entire project and a window's rescale hold the
// program, so File > Close Project or Save Project given during them runs
// once they are over, on the project they left whole.

#include "ProgramProjects.h"
#include "ProgramUser.h"
#include "ProgramWindows.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "editor/MMIDrawWindow.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/WindowProperties.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/settings/WindowPropDialogIds.h"
#include "resources/dialogs/tags/ReplaceTagDialogIds.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "support/ScannerEngine.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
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

namespace {

// The engine of the saved project's alarm point "Tank high"; -2 when it
// cannot be read.
int SavedTankHighEngine(const std::string& path)
{
    const std::optional<SavedTag> saved = SavedTankHighTag(path);
    return saved.has_value() ? saved->Engine : -2;
}

} // namespace

// The command is posted right behind the Yes that starts Replace over the
// project: it comes while the run replaces, and runs once the run has told
// its count. A save then writes the project wholly replaced, the window and
// the alarm point alike; a close asks to save the replaced project.
TEST_F(ProgramRunLongRun, CloseOrSaveDuringReplaceOverTheProjectComesAfterIt)
{
    for (const int command : {CM_SAVE_PROJECT, CM_CLOSE_PROJECT}) {
        SCOPED_TRACE(command == CM_SAVE_PROJECT ? "Save Project" : "Close Project");
        const std::string path = Folder.In(command == CM_SAVE_PROJECT ? "Saved.UUI" : "Closed.UUI");
        ProjectWithEngines made(path, Folder.Path(), {"StrategyA", "StrategyB"});
        TAlarmPoint* point = NewTankHighPoint({90, 80, 20, 10});
        point->SetTag(made.Engine(0).StaleTag().release());
        made.Project().AlarmPoints->AddAlarmPoint(point);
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
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        const HWND question = user.WaitForDialog("Replace");
        ASSERT_NE(question, nullptr) << "Replace asked nothing";
        PostMessageA(question, WM_COMMAND, IDYES, 0);
        user.Choose(command);
        ASSERT_TRUE(Closes(question)) << "the question stayed";

        EXPECT_EQ(user.AnswerBox("Replace", IDOK), L"Finished.\nNumber of Tags Changed: 2")
            << "the run was cut short";
        if (command == CM_CLOSE_PROJECT) {
            ASSERT_NO_FATAL_FAILURE(ExpectClosedWithoutSaving(user));
            EXPECT_EQ(SavedTankHighEngine(path), made.Engine(0).Id());
        } else {
            // The save runs behind the box; the close is asked once it wrote.
            EXPECT_TRUE(ComesTrue(
                [&] {
                    return SavedFillColorEngine(path) == made.Engine(1).Id()
                        && SavedTankHighEngine(path) == made.Engine(1).Id();
                },
                10000))
                << "the save left part of the run unsaved";
            EXPECT_FALSE(user.CloseAsksToSave()) << "the save left the project modified";
        }
    }
}

// The close is posted right behind the OK of Window > Properties that
// rescales a window of groups: it comes while the groups are rescaled, and
// runs on the window once it is whole.
TEST_F(ProgramRunLongRun, CloseProjectDuringARescaleComesAfterIt)
{
    const std::string path = Folder.In("Plant.UUI");
    auto* group = new TPicture(1);
    group->Add(new TRectangle(10, 10, 60, 40, 1));
    std::unique_ptr<TConProject> project = ProjectOfBoilerWith(path, group);
    TMMIDrawWindow* window = project->Drawings->At(0);
    for (int made = 1; made < 8; ++made) {
        auto* another = new TPicture(1);
        another->Add(new TRectangle(10 + made * 20, 50, 25 + made * 20, 70, 1));
        window->GetContents()->Add(another);
    }
    window->GetProperties()->RescaleOnResize = 1;
    ASSERT_EQ(project->WriteWindowFile(window), -1);
    ASSERT_NE(project->WriteProjectFile(), 0);
    const std::vector<std::string> saved = SavedGraphics(path, 0);

    ProgramUser user(path);
    ASSERT_NE(user.OpenedWindowInFront("Boiler"), nullptr);
    const HWND dialog = user.OpenDialog(CM_WINDOW_PROPERTIES, "Window Properties");
    ASSERT_NE(dialog, nullptr) << "Window > Properties opened no dialog";
    SetDlgItemTextA(dialog, IDE_WINPROP_WIDTH, "800");
    SetDlgItemTextA(dialog, IDE_WINPROP_HEIGHT, "700");
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    user.Choose(CM_CLOSE_PROJECT);
    ASSERT_TRUE(Closes(dialog)) << "the dialog stayed";

    ASSERT_NO_FATAL_FAILURE(ExpectClosedWithoutSaving(user));
    EXPECT_EQ(SavedGraphics(path, 0), saved);
    EXPECT_FALSE(user.CloseAsksToSave());
}
