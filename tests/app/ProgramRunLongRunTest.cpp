// Commands given while a long run of the running configurator lets
// messages through or shows a box: Tools > Regenerate IO Scanner Tag Names
// (also under the AutoCorrect dialog), Edit > Replace... over the entire
// project and a window's rescale hold the program, so File > Close Project
// or Save Project given during them, posted or sent, runs once they are
// over, on the project they left whole.

#include "ProgramProjects.h"
#include "ProgramUser.h"
#include "ProgramWindows.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "editor/MMIDrawWindow.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/WindowFiles.h"
#include "project/WindowProperties.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/settings/ShowAllWindowsDialogIds.h"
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

// Tools > Regenerate IO Scanner Tag Names over a window whose file is
// read-only stops at the box that names it; a File > Close Project given
// meanwhile runs once the regeneration is over, and closes the project
// whole. The regeneration is started from the Tools menu, or by the Yes to
// AutoCorrect Tags' closing question, while the AutoCorrect dialog is still
// up and holds the frame; the close is posted to the frame, as its menu
// posts it, or sent, as an automation tool sends it, which is answered at
// once.
TEST_F(ProgramRunLongRun, CloseProjectDuringABoxOfTheRegenerationComesAfterIt)
{
    const struct {
        const char* Case;
        bool FromAutoCorrect;
        bool Sent;
    } cases[] = {
        {"started from AutoCorrect Tags, the close posted", true, false},
        {"started from the Tools menu, the close sent", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const std::string path = Folder.In(c.FromAutoCorrect ? "Corrected.UUI" : "Plant.UUI");
        ProjectWithEngines made(path, Folder.Path(), {"Strategy"});
        WriteFillColorProject(made.Project(), made.Engine(0));
        if (HasFatalFailure())
            return;
        const std::string windowFile = WindowFilePath(*made.Project().ProjectFile, 0);
        ASSERT_TRUE(SetFileAttributesA(windowFile.c_str(), FILE_ATTRIBUTE_READONLY));

        ProgramUser user(path);
        ASSERT_NE(user.OpenedWindowInFront("Boiler"), nullptr);
        if (c.FromAutoCorrect) {
            user.Choose(CM_AUTO_CORRECT_TAGS);
            ASSERT_FALSE(user.AnswerBox("AutoCorrect Tag", IDYES).empty())
                << "AutoCorrect Tags asked nothing";
            const HWND chooser = user.WaitForDialog("Select Window");
            ASSERT_NE(chooser, nullptr) << "Yes opened no window chooser";
            ClickControl(chooser, IDB_ALL_WINDOWS_SELECT_ALL);
            PostMessageA(chooser, WM_COMMAND, IDOK, 0);
            ASSERT_TRUE(Closes(chooser));
            const HWND dialog = user.WaitForDialog("AutoCorrect Tags");
            ASSERT_NE(dialog, nullptr) << "the AutoCorrect dialog did not come";
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
            ASSERT_FALSE(user.AnswerBox("AutoCorrect Tags Finished", IDYES).empty())
                << "AutoCorrect Tags did not ask to regenerate";
        } else {
            user.Choose(CM_REGENERATE_SCANNER_TAGS);
        }
        const HWND box = user.WaitForDialog("Unable to save new tag names");
        ASSERT_NE(box, nullptr) << "the read-only window file was not named";
        if (c.Sent)
            EXPECT_TRUE(user.Carry(CM_CLOSE_PROJECT)) << "the sent close was not answered";
        else
            user.Choose(CM_CLOSE_PROJECT);
        EXPECT_TRUE(Handled(user.Frame()));
        EXPECT_TRUE(IsWindow(box)) << "the close ended the box";
        EXPECT_EQ(user.AnswerBox("Unable to save new tag names", IDOK), L"Boiler");
        ASSERT_NO_FATAL_FAILURE(ExpectClosedWithoutSaving(user));
        EXPECT_FALSE(user.CloseAsksToSave());
        SetFileAttributesA(windowFile.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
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
