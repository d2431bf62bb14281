// The main frame's Configure commands for the project's logs: SuperTrend
// Logging edits a copy of the project's choice of logging computer; OK
// installs a changed copy with one undo step, whatever changed it (Browse,
// a typed name, a switch of button); Cancel, even after Browse, and an
// unchanged OK leave the project as it was.

#include "FrameTesting.h"

#include "editor/UndoManager.h"
#include "project/ConProject.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/trends/SuperTrendRemoteLoggingDialogIds.h"

#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"
#include "support/NetworkFeed.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <memory>

using namespace testing_support;

namespace {

// Runs Configure > SuperTrend Logging with the dialog driven by the steps,
// then answered by the button.
void ConfigureSuperTrendLogging(TConMainWindow& frame, const std::function<void(HWND)>& steps,
                                int button)
{
    WhenShown driver("SuperTrend Logging", [&](HWND dialog) {
        if (steps)
            steps(dialog);
        Press(dialog, button);
    });
    frame.SendMessage(WM_COMMAND, CM_CONFIGURE_SUPER_TREND_LOGGING, 0);
    EXPECT_TRUE(driver.Done());
}

void BrowseToScada1(HWND dialog)
{
    const WhenShown choose("Choose Logging Computer", [](HWND browser) {
        const HWND tree = FindWindowExA(browser, nullptr, WC_TREEVIEWA, nullptr);
        const HTREEITEM root = TreeChild(tree, TVI_ROOT, "Network");
        ExpandTreeItem(tree, root);
        const HTREEITEM plant = TreeChild(tree, root, "PLANT");
        ExpandTreeItem(tree, plant);
        SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET,
                     LPARAM(TreeChild(tree, plant, "\\\\SCADA1")));
        Press(browser, IDOK);
    });
    Press(dialog, IDB_ST_LOGGING_BROWSE);
    EXPECT_TRUE(choose.Done());
}

} // namespace

TEST_F(FrameTest, SuperTrendLoggingInstallsAChangedCopyOnOk)
{
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    frame.ActivateDrawWindow(0, 1);
    TConProject& project = *frame.Project();
    const NetworkFeed network(NetworkFeed::TGroups{{"PLANT", {"\\\\SCADA1"}}});
    const auto typed = [](HWND dialog) {
        Click(GetDlgItem(dialog, IDX_ST_LOGGING_REMOTE));
        SetWindowTextA(GetDlgItem(dialog, IDE_ST_LOGGING_COMPUTER), "NODE2");
    };
    const auto browsed = [&](HWND dialog) {
        Click(GetDlgItem(dialog, IDX_ST_LOGGING_REMOTE));
        BrowseToScada1(dialog);
    };
    const struct {
        const char* What;
        std::function<void(HWND)> Steps;
        int Button;
        const char* Computer;
        std::uint32_t Local;
    } cases[] = {
        {"Cancel after a typed name", typed, IDCANCEL, "", 1},
        {"Cancel after Browse", browsed, IDCANCEL, "", 1},
        {"OK with nothing changed", nullptr, IDOK, "", 1},
        {"OK with a typed name", typed, IDOK, "NODE2", 0},
        {"OK with a browsed name", browsed, IDOK, "\\\\SCADA1", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        project.LoggingMachine = std::make_unique<TVantikString>("");
        project.UseLocalMachine = 1;
        project.ClearModified();
        frame.ClearUndoHistory();
        const MessageBoxRecorder boxes;
        ConfigureSuperTrendLogging(frame, c.Steps, c.Button);
        const bool changed = project.UseLocalMachine != 1;
        EXPECT_TRUE(boxes.Calls().empty());
        EXPECT_STREQ(project.LoggingMachine->GetText(), c.Computer);
        EXPECT_EQ(project.UseLocalMachine, c.Local);
        EXPECT_EQ(project.Modified, c.Button == IDOK ? 1 : 0);
        ASSERT_EQ(UndoSteps(frame), changed ? 1u : 0u);
        if (!changed)
            continue;
        EXPECT_STREQ(frame.GetUndoManager()->GetUndoMenuText(), "Undo SuperTrend Logging\tCtrl+Z");
        frame.Undo();
        EXPECT_STREQ(project.LoggingMachine->GetText(), "");
        EXPECT_EQ(project.UseLocalMachine, 1u);
        frame.Redo();
        EXPECT_STREQ(project.LoggingMachine->GetText(), c.Computer);
        EXPECT_EQ(project.UseLocalMachine, 0u);
    }
}

// The command needs no control engine: it opens on a project without one,
// and back to this computer empties the name with a step of its own.
TEST_F(FrameTest, SuperTrendLoggingBackToThisComputer)
{
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    frame.ActivateDrawWindow(0, 1);
    TConProject& project = *frame.Project();
    project.LoggingMachine = std::make_unique<TVantikString>("NODE7");
    project.UseLocalMachine = 0;
    project.ClearModified();
    frame.ClearUndoHistory();
    ConfigureSuperTrendLogging(
        frame, [](HWND dialog) { Click(GetDlgItem(dialog, IDX_ST_LOGGING_LOCAL)); }, IDOK);
    EXPECT_STREQ(project.LoggingMachine->GetText(), "");
    EXPECT_EQ(project.UseLocalMachine, 1u);
    EXPECT_EQ(UndoSteps(frame), 1u);
    frame.Undo();
    EXPECT_STREQ(project.LoggingMachine->GetText(), "NODE7");
    EXPECT_EQ(project.UseLocalMachine, 0u);
}
