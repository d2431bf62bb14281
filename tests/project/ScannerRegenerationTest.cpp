// The regeneration of the I/O scanner tag names: the steps over the lists in
// the progress box, the box shown through every run, a stopped run, an
// engine whose strategy cannot be loaded, and the command that rewrites
// every window file.

#include "project/ConProject.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "editor/ConDrawWindow.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/File.h"
#include "project/Drawings.h"
#include "project/ProjectWalks.h"
#include "project/WindowFiles.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/Quelan200Tag.h"

#include "RecordingProgressBox.h"

#include "support/AlarmPointTesting.h"
#include "support/FailingFileOperations.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/ScannerEngine.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

using Lines = std::vector<std::string>;

const Lines ListSteps = {
    "text Historical Logs...", "text AlarmPoints...", "text Recipes...",
    "text Sounds...",          "text Windows...",     "text Snapshots...",
    "text SuperTrends...",     "text Trends...",      "text Applications...",
};

Lines Joined(std::initializer_list<Lines> parts)
{
    Lines joined;
    for (const Lines& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

class ScannerRegeneration : public testing::Test {
  protected:
    ScannerRegeneration()
    {
        CurrentFileVersion->Assign("A8.10a", 0);
        Project.ProjectFile->SetPath(Folder.In("Plant.UUI").c_str());
    }

    // A window of the project, hidden (it has no system window), holding a
    // rectangle bound to a stale tag, its file written.
    TConDrawWindow* AddWindow(const wchar_t* name, int id)
    {
        TConDrawWindow* window = Engine.TaggedWindow(name, id);
        Project.Drawings->Add(window);
        EXPECT_EQ(Project.WriteWindowFile(window), -1);
        return window;
    }

    std::string FileOf(int id) const
    {
        return ReadWholeFile(WindowFilePath(*Project.ProjectFile, id));
    }

    // An engine whose strategy file does not exist.
    void AddEngineWithoutStrategy()
    {
        TController* engine = Project.ControllerList->AddNew("NOSTRATEGY");
        engine->GetStrategyFile()->SetPath(Folder.In("Missing.cdb").c_str());
    }

    ProgressBoxes Boxes;
    TempFolder Folder{"ScannerRegeneration"};
    TConProject Project;
    ScannerEngine Engine{Project, Folder.Path(), "Plant"};
};

// One box serves the runs; each run shows it again, so that its texts are
// never written to a box the user cannot see.
TEST_F(ScannerRegeneration, TheListsAreWalkedInOrderAndTheBoxShowsInEveryRun)
{
    TConDrawWindow* pumps = AddWindow(L"Pumps", 1);
    TConDrawWindow* valves = AddWindow(L"Valves", 2);
    for (int run = 0; run < 2; ++run) {
        EXPECT_TRUE(Project.RegenerateOPCNames());
        EXPECT_TRUE(Project.UpdateScannerProgress(pumps));
        EXPECT_TRUE(Project.UpdateScannerProgress(valves));
        EXPECT_TRUE(Project.UpdateScannerProgress(nullptr));
    }
    const Lines run =
        Joined({{"show"}, ListSteps, {"close 1", "show", "text Pumps", "text Valves", "close 1"}});
    EXPECT_EQ(Boxes.Log, Joined({{"made"}, run, run}));
    EXPECT_NE(Project.ScannerProgress, nullptr);
}

// A stopped run still begins with the historic logs, then stops, and the
// box goes; a window given afterwards is refused.
TEST_F(ScannerRegeneration, AStoppedRunEndsAfterTheFirstStepAndDeletesTheBox)
{
    TConDrawWindow* pumps = AddWindow(L"Pumps", 1);
    Project.StopScannerRegeneration = 1;
    EXPECT_FALSE(Project.RegenerateOPCNames());
    EXPECT_FALSE(Project.UpdateScannerProgress(pumps));
    EXPECT_EQ(Boxes.Log,
              (Lines{"made", "show", "text Historical Logs...", "close 1", "deleted"}));
    EXPECT_EQ(Project.ScannerProgress, nullptr);
}

// A project file may hold no snapshot manager: the run walks every other
// list as before.
TEST_F(ScannerRegeneration, AProjectWithoutSnapshotsIsRegeneratedWhole)
{
    Project.Snapshots.Reset();
    EXPECT_TRUE(Project.RegenerateOPCNames());
    EXPECT_EQ(Boxes.Log, Joined({{"made", "show"}, ListSteps, {"close 1"}}));
}

// Nothing is rebuilt from a project whose engines cannot all be scanned:
// the command says so and writes no window.
TEST_F(ScannerRegeneration, AnEngineWhoseStrategyCannotBeLoadedStopsTheRegenerationBeforeItStarts)
{
    TQuelan200Tag* pointTag = Engine.StaleTag().release();
    Project.AlarmPoints->AddAlarmPoint(NewAlarmPoint(1, pointTag));
    AddWindow(L"Pumps", 1);
    const std::string before = FileOf(1);
    AddEngineWithoutStrategy();

    EXPECT_FALSE(Project.RegenerateOPCNames());
    EXPECT_STREQ(pointTag->GetItemAddress(), "stale");
    EXPECT_TRUE(Boxes.Log.empty());

    const MessageBoxRecorder boxes;
    Project.SaveNewScannerTagNames();
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text),
              "Regenerate IO Scanner Tags failed.\nPlease correct any problems and run this "
              "command again.\nIf this command cannot complete successfully, Runtime will not "
              "operate correctly.");
    EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Regenerate IO Scanner Tags Failed");
    EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONSTOP));
    EXPECT_EQ(FileOf(1), before);
    EXPECT_EQ(Project.StopScannerRegeneration, 0);
}

// A window file that cannot be written is named and skipped, and stays as
// it was; the others get their new item addresses. The project file still
// has to be saved.
TEST_F(ScannerRegeneration, TheCommandRewritesEveryWindowAndSkipsOneThatCannotBeWritten)
{
    AddWindow(L"First", 1);
    AddWindow(L"Second", 2);
    AddWindow(L"Third", 3);
    const std::string second = FileOf(2);
    Project.Modified = 0;
    Project.ScannerTagsNeedRegeneration = 1;

    FailingFileOperations operations({2, ERROR_ACCESS_DENIED, CreateStep});
    const MessageBoxRecorder boxes;
    {
        const InstalledFileOperations installed(operations);
        Project.SaveNewScannerTagNames();
    }
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, L"Second");
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Unable to save new tag names");
    EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
    for (int id : {1, 3}) {
        EXPECT_TRUE(Holds(FileOf(id), ScannerEngine::SpeedAddress)) << id;
        EXPECT_FALSE(Holds(FileOf(id), "stale")) << id;
    }
    EXPECT_EQ(FileOf(2), second);
    EXPECT_EQ(Project.Modified, 1);
    EXPECT_EQ(Project.ScannerTagsNeedRegeneration, 0);
}

// A window whose file cannot be read has nothing to write: writing its
// empty contents would lose the file.
TEST_F(ScannerRegeneration, TheCommandLeavesAWindowFileItCannotReadAsItIs)
{
    TConDrawWindow* damaged = AddWindow(L"Damaged", 4);
    damaged->UnloadContents();
    ASSERT_FALSE(damaged->IsLoaded());
    const std::string garbage = "not a window file";
    WriteWholeFile(WindowFilePath(*Project.ProjectFile, 4), garbage);

    const MessageBoxRecorder boxes;
    Project.SaveNewScannerTagNames();
    EXPECT_EQ(FileOf(4), garbage);
    EXPECT_FALSE(boxes.Calls().empty()) << "the load names the file";
}

} // namespace
