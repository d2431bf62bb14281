// The main frame's Configure commands for the project's logs. Historical
// Data Log and Snapshots check the control engines, then edit a copy of the
// list or manager (one made when the project has none): a changed copy is
// one "Configure Historical Log" or "Configure Snapshot" step, and a No to
// the memory question for it changes nothing. SuperTrend
// Logging edits a copy of the project's choice of logging computer; OK
// installs a changed copy with one undo step, whatever changed it (Browse,
// a typed name, a switch of button); Cancel, even after Browse, and an
// unchanged OK leave the project as it was.

#include "FrameTesting.h"

#include "editor/UndoManager.h"
#include "project/ConProject.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/trends/HistoricLogListDialogIds.h"
#include "resources/dialogs/trends/SnapshotMgrDialogIds.h"
#include "resources/dialogs/trends/SuperTrendRemoteLoggingDialogIds.h"
#include "tags/ControllerList.h"
#include "trends/HistoricLog.h"
#include "trends/HistoricLogList.h"
#include "trends/SnapshotDO.h"
#include "trends/SnapshotDOMgr.h"

#include "support/DialogDriving.h"
#include "support/EngineDefinitions.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/NetworkFeed.h"

#include <gtest/gtest.h>

#include <windows.h>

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
    RunCommandDialog(frame, CM_CONFIGURE_SUPER_TREND_LOGGING, "SuperTrend Logging", steps, button);
}

// Picks the computer SCADA1 in the network browser that Browse opens. It relies on the test's
// NetworkFeed offering that name in the group PLANT; without the group there would be nothing to
// choose.
void BrowseToScada1(HWND dialog)
{
    // The watcher is set up before the press, so that it is already waiting when the chooser comes
    // up. Done() is read after the press and tells whether the chooser was shown at all.
    const WhenShown choose("Choose Logging Computer", [](HWND browser) {
        ChooseNetworkComputer(browser, "PLANT", "\\\\SCADA1");
    });
    Press(dialog, IDB_ST_LOGGING_BROWSE);
    EXPECT_TRUE(choose.Done());
}

} // namespace

// Five runs share one project, so each begins by putting back the same local, unmodified state
// with an empty undo history. The two runs that change something also check that one Undo and one
// Redo carry the computer's name and the local flag together.
TEST_F(FrameTest, SuperTrendLoggingInstallsAChangedCopyOnOk)
{
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    frame.ActivateDrawWindow(0, 1);
    TConProject& project = *frame.Project();
    // The feed is declared outside the loop because the two browsing cases both need its group and
    // computer while their dialogs are up.
    const NetworkFeed network(NetworkFeed::TGroups{{"PLANT", {"\\\\SCADA1"}}});
    // Each run starts on the local machine, so the remote button is chosen before the name is
    // typed.
    const auto typed = [](HWND dialog) {
        Click(GetDlgItem(dialog, IDX_ST_LOGGING_REMOTE));
        SetWindowTextA(GetDlgItem(dialog, IDE_ST_LOGGING_COMPUTER), "NODE2");
    };
    const auto browsed = [&](HWND dialog) {
        Click(GetDlgItem(dialog, IDX_ST_LOGGING_REMOTE));
        BrowseToScada1(dialog);
    };
    // Computer and Local are what the project must hold after the dialog has closed. Cancel rows
    // keep the starting values, an empty name and 1, whatever the steps did in the dialog.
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
        // The reset is needed because a changing case ends with Redo: after "OK with a typed name"
        // the project still holds NODE2 and 0. Clearing the mark and the history comes last, so
        // that the checks below see this run's effects only.
        project.LoggingMachine = std::make_unique<TVantikString>("");
        project.UseLocalMachine = 1;
        project.ClearModified();
        frame.ClearUndoHistory();
        const MessageBoxRecorder boxes;
        ConfigureSuperTrendLogging(frame, c.Steps, c.Button);
        // Each run starts with the flag at 1, so another value means that a changed copy was
        // installed. It is worked out here, before Undo puts the 1 back.
        const bool changed = project.UseLocalMachine != 1;
        EXPECT_TRUE(boxes.Calls().empty());
        EXPECT_STREQ(project.LoggingMachine->GetText(), c.Computer);
        EXPECT_EQ(project.UseLocalMachine, c.Local);
        // The mark follows the button, not the change: "OK with nothing changed" expects Modified
        // to be 1 while the undo history stays empty.
        EXPECT_EQ(project.Modified, c.Button == IDOK ? 1 : 0);
        // This check is fatal because the lines below use the undo manager, and GetUndoManager()
        // can be null when no step was recorded.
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
    // The remote starting state is written straight into the project. The mark and the history are
    // cleared afterwards, so the single step counted below is the command's own.
    project.LoggingMachine = std::make_unique<TVantikString>("NODE7");
    project.UseLocalMachine = 0;
    project.ClearModified();
    frame.ClearUndoHistory();
    // Only the local button is clicked and the name field is left alone, so the empty name checked
    // next has to come from the command itself.
    ConfigureSuperTrendLogging(
        frame, [](HWND dialog) { Click(GetDlgItem(dialog, IDX_ST_LOGGING_LOCAL)); }, IDOK);
    EXPECT_STREQ(project.LoggingMachine->GetText(), "");
    EXPECT_EQ(project.UseLocalMachine, 1u);
    EXPECT_EQ(UndoSteps(frame), 1u);
    frame.Undo();
    EXPECT_STREQ(project.LoggingMachine->GetText(), "NODE7");
    EXPECT_EQ(project.UseLocalMachine, 0u);
}

namespace {

// Configure > Snapshots with a snapshot "Shift" every 5 minutes added when
// asked, then the dialog answered by the button.
void ConfigureSnapshots(TConMainWindow& frame, bool addShift, int button)
{
    // The steps run first and the button is pressed after them, so an added snapshot is already
    // committed inside the dialog when Cancel or OK decides its fate.
    RunCommandDialog(
        frame, CM_CONFIGURE_SNAPSHOTS, "Snapshots Configuration",
        [addShift](HWND dialog) {
            if (!addShift)
                return;
            Press(dialog, IDB_SNAP_NEW);
            SetWindowTextA(GetDlgItem(dialog, IDE_SNAP_NAME), "Shift");
            SetWindowTextA(GetDlgItem(dialog, IDE_SNAP_COUNT), "5");
            // CB_SETCURSEL sends the dialog no selection notice, so the dialog has to read the
            // combo itself. Index 1 is the unit that the test later reads back as
            // GetIntervalUnit() == 1.
            SendMessageA(GetDlgItem(dialog, IDC_SNAP_UNIT), CB_SETCURSEL, 1, 0);
            Press(dialog, IDB_SNAP_COMMIT);
        },
        button);
}

// A project without a manager counts as having no snapshots, so callers can compare counts without
// testing for null first.
int SnapshotCount(const TConProject& project)
{
    return project.Snapshots ? project.Snapshots->GetCount() : 0;
}

} // namespace

// The cases build on one another: snapshots are not reset between runs. The first two must leave
// the count at 0 for the last one to end at exactly 1, so a new case that adds a snapshot belongs
// after them or needs its own reset.
TEST_F(FrameTest, SnapshotsInstallAChangedCopyOnOk)
{
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    frame.ActivateDrawWindow(0, 1);
    TConProject& project = *frame.Project();
    // Starts without any manager, so the first run covers the command on a project that has none.
    project.Snapshots.Reset();
    const struct {
        const char* What;
        bool Add;
        int Button;
        int Count;
    } cases[] = {
        {"Cancel after an add", true, IDCANCEL, 0},
        {"OK with nothing changed", false, IDOK, 0},
        {"OK with a snapshot added", true, IDOK, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        project.ClearModified();
        frame.ClearUndoHistory();
        const MessageBoxRecorder boxes;
        ConfigureSnapshots(frame, c.Add, c.Button);
        EXPECT_TRUE(boxes.Calls().empty());
        // A manager is expected after every run, even after the Cancel that comes first, when the
        // project had none. Its presence alone must not count as a change: those runs still expect
        // no undo step.
        ASSERT_TRUE(project.Snapshots);
        EXPECT_EQ(SnapshotCount(project), c.Count);
        EXPECT_EQ(project.Modified, c.Button == IDOK ? 1 : 0);
        // Only the added snapshot makes a step. The unchanged OK expects Modified to be 1 and 0
        // steps.
        ASSERT_EQ(UndoSteps(frame), c.Count == 1 ? 1u : 0u);
        if (c.Count == 0)
            continue;
        const TSnapshotDO* shift = project.Snapshots->GetAt(0);
        EXPECT_EQ(Narrow(shift->GetNameText()), "Shift");
        // The unit and the frequency are the combo index 1 and the typed "5" of
        // ConfigureSnapshots; change them there and here together.
        EXPECT_EQ(shift->GetIntervalUnit(), 1);
        EXPECT_EQ(shift->GetFrequency(), 5);
        EXPECT_STREQ(frame.GetUndoManager()->GetUndoMenuText(), "Undo Configure Snapshot\tCtrl+Z");
        frame.Undo();
        EXPECT_EQ(SnapshotCount(project), 0);
        frame.Redo();
        EXPECT_EQ(SnapshotCount(project), 1);
    }
}

namespace {

// Configure > Historical Data Log with the log "Line 1" deleted when asked,
// then the dialog answered by the button.
void ConfigureHistoricLogs(TConMainWindow& frame, bool deleteLine1, int button)
{
    RunCommandDialog(
        frame, CM_CONFIGURE_HISTORIC_LOGS, "Historical Logs",
        [deleteLine1](HWND dialog) {
            if (!deleteLine1)
                return;
            Choose(dialog, IDL_HLL_NAMES, "Line 1");
            Press(dialog, IDB_HLL_DELETE);
        },
        button);
}

// The log takes its id from the list it is about to join, before it is added. A failed ASSERT_TRUE
// leaves only this helper, not the test that called it, so the test would run on without the log.
void GiveLine1(THistoricLogList& logs)
{
    auto* log = new THistoricLog;
    log->SetName(L"Line 1");
    log->SetLogId(logs.NextId());
    ASSERT_TRUE(logs.Add(log));
}

} // namespace

// One log serves all three runs. The Cancel and the unchanged OK must both leave it in place,
// because the last run needs it to delete; that is why the deleting OK stands last.
TEST_F(FrameTest, HistoricLogsInstallAChangedCopyOnOk)
{
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    frame.ActivateDrawWindow(0, 1);
    TConProject& project = *frame.Project();
    GiveLine1(*project.HistoricLogs);
    const struct {
        const char* What;
        bool Delete;
        int Button;
        int Count;
    } cases[] = {
        {"Cancel after a delete", true, IDCANCEL, 1},
        {"OK with nothing changed", false, IDOK, 1},
        {"OK with the log deleted", true, IDOK, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        project.ClearModified();
        frame.ClearUndoHistory();
        // Remembers which list object was in use, to tell an installed copy from the original even
        // when both hold the same logs.
        const THistoricLogList* before = project.HistoricLogs.get();
        const MessageBoxRecorder boxes;
        ConfigureHistoricLogs(frame, c.Delete, c.Button);
        EXPECT_TRUE(boxes.Calls().empty());
        EXPECT_EQ(project.HistoricLogs->GetCount(), c.Count);
        // The global accessor must give the list the project now owns. This would catch a command
        // that installs a copy but leaves GetHistoricLogList() on the replaced one.
        EXPECT_EQ(GetHistoricLogList(), project.HistoricLogs.get());
        // OK installs the copy even when nothing was deleted: that run expects another list
        // object, still 1 log, Modified at 1 and no undo step. Cancel must keep the very same
        // object.
        EXPECT_EQ(project.HistoricLogs.get() != before, c.Button == IDOK);
        EXPECT_EQ(project.Modified, c.Button == IDOK ? 1 : 0);
        ASSERT_EQ(UndoSteps(frame), c.Count == 0 ? 1u : 0u);
        if (c.Count != 0)
            continue;
        EXPECT_STREQ(frame.GetUndoManager()->GetUndoMenuText(),
                     "Undo Configure Historical Log\tCtrl+Z");
        frame.Undo();
        // The count is a fatal check here. Once it holds, the log is looked up by name and the
        // accessor is compared again, since Undo too may change which list is in use.
        ASSERT_EQ(project.HistoricLogs->GetCount(), 1);
        EXPECT_NE(project.HistoricLogs->FindByName(L"Line 1"), nullptr);
        EXPECT_EQ(GetHistoricLogList(), project.HistoricLogs.get());
        frame.Redo();
        EXPECT_EQ(project.HistoricLogs->GetCount(), 0);
    }
}

// Short of memory for the undo record, No to going on without one keeps the
// list or manager in use, its contents and the project unmarked.
TEST_F(FrameTest, LogListsRefusedRecordChangesNothing)
{
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    frame.ActivateDrawWindow(0, 1);
    TConProject& project = *frame.Project();
    // Each row carries its own setup, command and readers as functions, so that one loop can check
    // two unrelated types through Object pointers. Count and InUse are called after the command
    // and read the project afresh.
    const struct {
        const char* What;
        std::function<const Object*()> InstallCopiedOnce;
        std::function<void()> Configure;
        std::function<const Object*()> InUse;
        std::function<int()> Count;
        int Kept;
    } cases[] = {
        {"historic logs",
         [&] {
             // The list is installed before the log is added, because Install replaces the list in
             // use and a log given earlier would go with the old one.
             project.HistoricLogs.Install(
                 std::make_unique<TConfigureCopiedOnce<THistoricLogList>>());
             GiveLine1(*project.HistoricLogs);
             return project.HistoricLogs.get();
         },
         [&] { ConfigureHistoricLogs(frame, true, IDOK); },
         [&] { return project.HistoricLogs.get(); },
         [&] { return project.HistoricLogs->GetCount(); }, 1},
        {"snapshots",
         [&] {
             project.Snapshots.Install(std::make_unique<TConfigureCopiedOnce<TSnapshotDOMgr>>());
             return project.Snapshots.get();
         },
         [&] { ConfigureSnapshots(frame, true, IDOK); },
         [&] { return project.Snapshots.get(); }, [&] { return SnapshotCount(project); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // The pointer is taken after the special list or manager is in place, since that is the
        // object which must still be in use at the end.
        const Object* inUse = c.InstallCopiedOnce();
        project.ClearModified();
        // The recorder answers the memory question with No. Exactly one box is expected, and that
        // check is fatal because the text of the first call is read next.
        MessageBoxRecorder boxes({IDNO});
        c.Configure();
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text),
                  "Insufficient memory for Undo. Do you want to continue with this action?");
        EXPECT_EQ(c.InUse(), inUse);
        EXPECT_EQ(c.Count(), c.Kept);
        EXPECT_EQ(project.Modified, 0);
        // No undo manager may exist at all: this test records no step earlier, and the refused one
        // must not create it.
        EXPECT_EQ(frame.GetUndoManager(), nullptr);
    }
}

// Historical Data Log and Snapshots refuse while a control engine is
// unconfigured, each under its command's caption, before their dialog
// opens; SuperTrend Logging does not ask.
TEST_F(FrameTest, LogCommandsCheckTheEnginesFirst)
{
    StartWithoutProject();
    GiveProject({1});
    TConProject& project = *Frame->Project();
    TestEngines definitions;
    // The engine is added by name only and never configured through its dialog, which is the state
    // the commands must refuse. The mark is cleared afterwards so that adding it does not count as
    // a change.
    project.ControllerList->AddNew(definitions.Name().c_str());
    project.ClearModified();
    const struct {
        UINT Command;
        const char* Dialog;
        const char* Caption;
    } rows[] = {
        {CM_CONFIGURE_HISTORIC_LOGS, "Historical Logs", "Configure Historical Log"},
        {CM_CONFIGURE_SNAPSHOTS, "Snapshots Configuration", "Configure Snapshot"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Caption);
        // The watcher cancels the dialog should it open after all, so a failing check ends in a
        // failed expectation instead of a dialog left waiting. Done() must be false below, as the
        // box has to come instead of the dialog.
        WhenShown dialog(row.Dialog, [](HWND box) { Press(box, IDCANCEL); });
        const MessageBoxRecorder boxes;
        Send(row.Command);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text),
                  "Unable to continue. Some or all control engines are not configured, or the "
                  "strategy files cannot be found.");
        EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), row.Caption);
        EXPECT_FALSE(dialog.Done());
    }
    // The unconfigured engine is still in the project here, so an opened dialog and no box show
    // that this command skips the check. The final look at Modified covers all three commands.
    WhenShown logging("SuperTrend Logging", [](HWND box) { Press(box, IDCANCEL); });
    const MessageBoxRecorder boxes;
    Send(CM_CONFIGURE_SUPER_TREND_LOGGING);
    EXPECT_TRUE(logging.Done());
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_EQ(project.Modified, 0);
}
