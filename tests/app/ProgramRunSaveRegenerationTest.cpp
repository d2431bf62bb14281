// The regeneration of the I/O scanner tag names that a save of the running
// configurator makes, cancelled in its progress box: the save writes
// nothing, says so, and the project still needs the regeneration when it
// is opened again.

#include "ProgramProjects.h"
#include "ProgramUser.h"
#include "ProgramWindows.h"

#include "editor/ConDrawWindow.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/WindowFiles.h"
#include "resources/app/MenuCommandIds.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"

#include "support/LaunchedPrograms.h"
#include "support/NarrowText.h"
#include "support/ScannerEngine.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

using testing_support::ScannerEngine;

namespace {

// Enough windows that the regeneration's walk over them lasts while the
// test presses Cancel.
constexpr int TaggedWindowCount = 24;

// The bytes of each file of the project: the project file and the window
// files, by path.
using ProjectFiles = std::map<std::string, std::string>;

class ProgramRunSaveRegeneration : public ProgramRunFixture {
  protected:
    // A project of Boiler and of windows W1 to W24, each holding a
    // rectangle bound to the engine's «Speed», whose item address in the
    // window files is stale; the project file holds an older address of
    // the engine than it has now, so that the first save regenerates every
    // name.
    void WriteProjectOfStaleWindows()
    {
        TConProject& project = Made.Project();
        for (int id = 1; id <= TaggedWindowCount; ++id) {
            const std::wstring name = L"W" + std::to_wstring(id);
            TConDrawWindow* window = Made.Engine(0).TaggedWindow(name.c_str(), id);
            project.Drawings->Add(window);
            ASSERT_EQ(project.WriteWindowFile(window), -1);
        }
        WriteFillColorProject(project, Made.Engine(0));
        project.ControllerList->FindById(Made.Engine(0).Id())->SetLastAddress("[CONT|ip|old]");
        ASSERT_NE(project.WriteProjectFile(), 0);
    }

    ProjectFiles Files()
    {
        ProjectFiles files{{Path, ReadWholeFile(Path)}};
        for (int id = 1; id <= TaggedWindowCount; ++id) {
            const std::string file = WindowFilePath(*Made.Project().ProjectFile, id);
            files[file] = ReadWholeFile(file);
        }
        return files;
    }

    // The files of the project that differ from those given.
    std::vector<std::string> ChangedSince(const ProjectFiles& before)
    {
        std::vector<std::string> changed;
        for (const auto& [file, bytes] : Files())
            if (before.at(file) != bytes)
                changed.push_back(file);
        return changed;
    }

    // How many of the windows' files hold the engine's item address built
    // anew, and how many the stale one.
    std::pair<int, int> RegeneratedAndStale()
    {
        std::pair<int, int> counts;
        for (const auto& [file, bytes] : Files()) {
            if (file == Path)
                continue;
            counts.first += bytes.find(ScannerEngine::SpeedAddress) != std::string::npos;
            counts.second += bytes.find("stale") != std::string::npos;
        }
        return counts;
    }

    const std::string Path = Folder.In("Plant.UUI");
    ProjectWithEngines Made{Path, Folder.Path(), {"Strategy"}};
};

// The save's notice answered, Cancel pressed in every progress box that
// shows, until the save tells how it ended: the text of its box "Project
// Not Saved", answered OK; empty when no such box came.
std::wstring CancelledSaveRegeneration(ProgramUser& user)
{
    EXPECT_FALSE(user.AnswerBox("Daskel", IDOK).empty()) << "the save regenerated nothing";
    const DWORD program = user.Program().GetProcessId();
    const auto cancelled = [program] {
        for (const HWND box :
             testing_support::ProcessWindows(program, "#32770", "Scanner Tag Creation"))
            PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
        return !testing_support::ProcessWindows(program, "#32770", "Project Not Saved").empty();
    };
    if (!ComesTrue(cancelled))
        return {};
    return user.AnswerBox("Project Not Saved", IDOK);
}

} // namespace

// Cancel in the save's progress box leaves every file as it was, and the
// user learns that the project was not saved. Closed without saving and
// opened again, the project's save regenerates every name, and the windows
// are saved all regenerated.
TEST_F(ProgramRunSaveRegeneration, ACancelledSaveWritesNothingAndTheSaveAfterReopeningRegenerates)
{
    WriteProjectOfStaleWindows();
    if (HasFatalFailure())
        return;
    const ProjectFiles before = Files();
    ASSERT_EQ(RegeneratedAndStale(), std::make_pair(0, TaggedWindowCount));

    ProgramUser user(Path);
    ASSERT_NE(user.OpenedWindowInFront("Boiler"), nullptr);
    user.Choose(CM_SAVE_PROJECT);
    const std::wstring told = CancelledSaveRegeneration(user);
    EXPECT_NE(told.find(L"The project was not saved."), std::wstring::npos)
        << "the save said: " << testing_support::Narrow(told);
    EXPECT_NE(told.find(L"stays modified"), std::wstring::npos);
    EXPECT_EQ(ChangedSince(before), std::vector<std::string>{}) << "the cancelled save wrote";

    user.Choose(CM_CLOSE_PROJECT);
    EXPECT_FALSE(user.AnswerBox("Save Project", IDNO).empty()) << "the close asked nothing";
    ASSERT_TRUE(ComesTrue([&] { return user.DrawWindows().empty(); })) << "the project stayed";
    EXPECT_EQ(ChangedSince(before), std::vector<std::string>{});

    ASSERT_NE(user.OpenProjectInFront(Path, "Boiler"), nullptr);
    user.Choose(CM_SAVE_PROJECT);
    EXPECT_FALSE(user.AnswerBox("Daskel", IDOK).empty()) << "the save regenerated nothing";
    EXPECT_TRUE(ComesTrue([&] { return RegeneratedAndStale() == std::make_pair(TaggedWindowCount, 0); }))
        << "regenerated and stale windows: " << RegeneratedAndStale().first << ", "
        << RegeneratedAndStale().second;
    EXPECT_FALSE(user.CloseAsksToSave()) << "the save left the project modified";
}
