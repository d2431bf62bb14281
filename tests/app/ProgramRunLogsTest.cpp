// The project's logs in the running configurator: a historic log set up
// through its list, configuration, point, log-file and line format
// dialogs, exported and duplicated; a snapshot; the SuperTrend logging
// computer. Undo takes each configuration back and Redo gives it again, as
// their dialogs show; saved, closed and opened again, the program shows the
// whole of it, and the exported log taken into a second project.

#include "ProgramDialogs.h"
#include "ProgramProjects.h"
#include "ProgramUser.h"
#include "ProgramWindows.h"

#include "foundation/text/HugeBuffer.h"
#include "project/ConProject.h"
#include "project/SingleObjectFile.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/tags/DynAttrTagDialogIds.h"
#include "resources/dialogs/trends/FileAccessDialogIds.h"
#include "resources/dialogs/trends/HistoricLogConfigDialogIds.h"
#include "resources/dialogs/trends/HistoricLogListDialogIds.h"
#include "resources/dialogs/trends/LineFormatDialogIds.h"
#include "resources/dialogs/trends/SnapshotMgrDialogIds.h"
#include "resources/dialogs/trends/SuperTrendRemoteLoggingDialogIds.h"
#include "resources/foundation/PopupMenuIds.h"
#include "support/LaunchedPrograms.h"
#include "support/NarrowText.h"
#include "support/TempFiles.h"
#include "tags/Quelan200Tag.h"
#include "trends/HistoricLog.h"
#include "trends/HistoricLogList.h"
#include "trends/HistoricLogPoint.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ProgramRunLogs : public ProgramRunFixture {};

namespace {

constexpr const char* LogListCaption = "Historical Logs";
constexpr const char* LogCaption = "Historical Log Configuration";
constexpr const char* PointCaption = "Historical Log Point Configuration";
constexpr const char* LogFileCaption = "Historical Log File Configuration";
constexpr const char* LineFormatCaption = "Line Format";

// A log's dialogs, read as the test has set them: its configuration, its
// log file and the file's line format.
struct LogDialogs {
    DialogFields Log{{IDE_HLC_NAME, IDX_HLC_START_ENABLED, IDX_HLC_STOP_ENABLED}, {}, {}};
    DialogFields File{{IDX_FILE_SOURCE_FIXED, IDE_FILE_FIXED_NAME}, {}, {}};
    DialogFields Format{{IDX_LINE_TAB}, {}, {}};
};

// A dialog of a Configure command and the fields of it the test sets.
struct ConfigureView {
    int Command;
    const char* Caption;
    DialogFields Fields;
};

// The view's command opens its dialog, which shows the fields as expected;
// Cancel closes it.
void ExpectDialogShows(ProgramUser& user, const ConfigureView& view,
                       const std::vector<std::string>& expected, const char* when)
{
    const HWND dialog = user.OpenDialog(view.Command, view.Caption);
    ASSERT_NE(dialog, nullptr) << when << ": no " << view.Caption;
    EXPECT_EQ(ShownFields(dialog, view.Fields.Ids), expected) << when << ": " << view.Caption;
    ASSERT_TRUE(user.Answer(dialog, IDCANCEL)) << "Cancel did not close " << view.Caption;
}

// The button of the dialog opens the dialog of the caption, which the
// steps fill in and OK closes; whether all of it came to pass.
bool FillInDialogOf(ProgramUser& user, HWND owner, int button, const char* caption,
                    const std::function<void(HWND)>& steps)
{
    ClickControl(owner, button);
    const HWND dialog = user.WaitForDialog(caption);
    if (dialog == nullptr)
        return false;
    steps(dialog);
    return ClickToClose(dialog, IDOK);
}

// The button of the dialog opens the dialog of the caption, which shows
// the fields as they were set; Cancel closes it.
void ExpectShownBy(ProgramUser& user, HWND owner, int button, const char* caption,
                   const DialogFields& fields)
{
    ClickControl(owner, button);
    const HWND dialog = user.WaitForDialog(caption);
    ASSERT_NE(dialog, nullptr) << "no " << caption;
    EXPECT_EQ(ShownFields(dialog, fields.Ids), fields.After) << caption;
    ASSERT_TRUE(ClickToClose(dialog, IDCANCEL)) << "Cancel did not close " << caption;
}

// In the log's configuration: Append... binds a point to «Speed».
void AppendSpeedPoint(ProgramUser& user, HWND log)
{
    ClickControl(log, IDB_HLC_APPEND);
    const HWND point = user.WaitForDialog(PointCaption);
    ASSERT_NE(point, nullptr) << "Append... opened no point dialog";
    ASSERT_TRUE(PickEngineItem(point, "Speed")) << "the point's tag line opened no picker";
    ASSERT_TRUE(ConfirmTagDialog(user, point)) << "the point was refused";
}

// In the log's configuration: Log To... names the file "line3", and its
// Line Format... separates the fields by tabs.
void LogToLine3WithTabs(ProgramUser& user, HWND log, LogDialogs& set)
{
    ASSERT_TRUE(FillInDialogOf(user, log, IDB_HLC_LOG_TO, LogFileCaption, [&](HWND file) {
        ASSERT_TRUE(ClickToState(file, IDX_FILE_SOURCE_FIXED));
        SetDlgItemTextA(file, IDE_FILE_FIXED_NAME, "line3");
        ASSERT_TRUE(FillInDialogOf(user, file, IDB_FILE_LINE_FORMAT, LineFormatCaption,
                                   [&](HWND format) {
                                       ASSERT_TRUE(ClickToState(format, IDX_LINE_TAB));
                                       set.Format.After = ShownFields(format, set.Format.Ids);
                                   }))
            << "Line Format refused";
        set.File.After = ShownFields(file, set.File.Ids);
    })) << "the log file's settings were refused";
}

// In the log's configuration: a log of a fixed file name starts and stops
// by triggers, both on «Speed» exceeding 5, both enabled.
void StartAndStopOnSpeed(ProgramUser& user, HWND log)
{
    ASSERT_TRUE(TriggerOnSpeed(user, log, IDB_HLC_START_TRIGGER,
                               "Historical Log Start Trigger Configuration"));
    ASSERT_TRUE(TriggerOnSpeed(user, log, IDB_HLC_STOP_TRIGGER,
                               "Historical Log Stop Trigger Configuration"));
    for (const int box : {IDX_HLC_START_ENABLED, IDX_HLC_STOP_ENABLED}) {
        if (IsDlgButtonChecked(log, box) != BST_CHECKED) {
            ASSERT_TRUE(ClickToState(log, box)) << box;
        }
    }
}

// The view's command opens its dialog, read as it shows the project.
HWND OpenView(ProgramUser& user, ConfigureView& view)
{
    const HWND dialog = user.OpenDialog(view.Command, view.Caption);
    if (dialog != nullptr)
        view.Fields.Before = ShownFields(dialog, view.Fields.Ids);
    return dialog;
}

// The view's dialog read as the test leaves it, then OK.
void ConfirmView(ProgramUser& user, HWND dialog, ConfigureView& view)
{
    DialogFields& fields = view.Fields;
    fields.After = ShownFields(dialog, fields.Ids);
    ASSERT_NE(fields.After, fields.Before) << view.Caption << " changed nothing";
    ASSERT_TRUE(user.Answer(dialog, IDOK)) << "OK did not close " << view.Caption;
}

// Configure > Historical Data Log...: Add, the log "Line 3" of one «Speed»
// point written to "line3" with tabs, started and stopped by «Speed»;
// Export to Subfolder, told done; Duplicate; OK.
void SetUpLine3(ProgramUser& user, ConfigureView& view, LogDialogs& set)
{
    const HWND list = OpenView(user, view);
    ASSERT_NE(list, nullptr) << "Historical Data Log... opened no list";
    ClickControl(list, IDB_HLL_ADD);
    const HWND log = user.WaitForDialog(LogCaption);
    ASSERT_NE(log, nullptr) << "Add... opened no configuration";
    SetDlgItemTextA(log, IDE_HLC_NAME, "Line 3");
    ASSERT_NO_FATAL_FAILURE(AppendSpeedPoint(user, log));
    ASSERT_NO_FATAL_FAILURE(LogToLine3WithTabs(user, log, set));
    ASSERT_NO_FATAL_FAILURE(StartAndStopOnSpeed(user, log));
    set.Log.After = ShownFields(log, set.Log.Ids);
    ASSERT_TRUE(ClickToClose(log, IDOK)) << "the log was refused";
    ASSERT_EQ(ListEntryText(GetDlgItem(list, IDL_HLL_NAMES), 0), "Line 3");
    PostMessageA(list, WM_COMMAND, CM_EXPORT_SUBFOLDER, 0);
    EXPECT_EQ(user.AnswerBox("Export Historical Logs", IDOK),
              L"Historical Logs have been exported to the 'Exported Historical Logs' subfolder "
              L"of the current project.");
    ClickControl(list, IDB_HLL_DUPLICATE);
    ASSERT_TRUE(ComesTrue([&] {
        return SendMessageA(GetDlgItem(list, IDL_HLL_NAMES), LB_GETCOUNT, 0, 0) == 2;
    })) << "Duplicate added no log";
    ASSERT_NO_FATAL_FAILURE(ConfirmView(user, list, view));
}

// Configure > Snapshots...: New, "Shift" every 5 Minutes, Add, OK.
void AddShiftSnapshot(ProgramUser& user, ConfigureView& view, DialogFields& shift)
{
    const HWND snapshots = OpenView(user, view);
    ASSERT_NE(snapshots, nullptr) << "Snapshots... opened no dialog";
    ClickControl(snapshots, IDB_SNAP_NEW);
    ASSERT_TRUE(ComesTrue([&] {
        return IsWindowEnabled(GetDlgItem(snapshots, IDE_SNAP_NAME)) != FALSE;
    })) << "New opened no snapshot";
    SetDlgItemTextA(snapshots, IDE_SNAP_NAME, "Shift");
    SetDlgItemTextA(snapshots, IDE_SNAP_COUNT, "5");
    ChooseInCombo(snapshots, IDC_SNAP_UNIT, "Minutes");
    shift.After = ShownFields(snapshots, shift.Ids);
    ClickControl(snapshots, IDB_SNAP_COMMIT);
    ASSERT_TRUE(ComesTrue([&] {
        return SendMessageA(GetDlgItem(snapshots, IDL_SNAP_LIST), LB_GETCOUNT, 0, 0) == 1;
    })) << "Add listed no snapshot";
    ASSERT_NO_FATAL_FAILURE(ConfirmView(user, snapshots, view));
}

// Configure > SuperTrend Logging...: another computer, "NODE2", OK.
void LogSuperTrendsOnNode2(ProgramUser& user, ConfigureView& view)
{
    const HWND logging = OpenView(user, view);
    ASSERT_NE(logging, nullptr) << "SuperTrend Logging... opened no dialog";
    ASSERT_TRUE(ClickToState(logging, IDX_ST_LOGGING_REMOTE));
    SetDlgItemTextA(logging, IDE_ST_LOGGING_COMPUTER, "NODE2");
    ASSERT_NO_FATAL_FAILURE(ConfirmView(user, logging, view));
}

// Configure > Historical Data Log... lists the logs; Modify of the first
// shows its configuration as it was set, with its one point, which a log
// read back lists by its tag's name, and that tag in the point's own
// dialog when asked; its log file and the file's line format show as they
// were set. Cancel on each.
void ExpectFirstLogShows(ProgramUser& user, const std::string& listed, const LogDialogs& set,
                         const std::string& point, bool openPoint)
{
    const HWND list = user.OpenDialog(CM_CONFIGURE_HISTORIC_LOGS, LogListCaption);
    ASSERT_NE(list, nullptr) << "Historical Data Log... opened no list";
    EXPECT_EQ(ShownFields(list, {IDL_HLL_NAMES}), std::vector<std::string>{listed});
    SelectListEntry(list, IDL_HLL_NAMES, 0);
    ClickControl(list, IDB_HLL_MODIFY);
    const HWND log = user.WaitForDialog(LogCaption);
    ASSERT_NE(log, nullptr) << "Modify... opened no configuration";
    EXPECT_EQ(ShownFields(log, set.Log.Ids), set.Log.After);
    EXPECT_EQ(ShownFields(log, {IDL_HLC_POINTS}), std::vector<std::string>{point});
    if (openPoint) {
        SelectListEntry(log, IDL_HLC_POINTS, 0);
        ASSERT_NO_FATAL_FAILURE(
            ExpectShownBy(user, log, IDB_HLC_MODIFY, PointCaption, {{IDE_TAG_LINE}, {}, {point}}));
    }
    ClickControl(log, IDB_HLC_LOG_TO);
    const HWND file = user.WaitForDialog(LogFileCaption);
    ASSERT_NE(file, nullptr) << "Log To... opened no dialog";
    EXPECT_EQ(ShownFields(file, set.File.Ids), set.File.After);
    ASSERT_NO_FATAL_FAILURE(
        ExpectShownBy(user, file, IDB_FILE_LINE_FORMAT, LineFormatCaption, set.Format));
    ASSERT_TRUE(ClickToClose(file, IDCANCEL));
    ASSERT_TRUE(ClickToClose(log, IDCANCEL));
    ASSERT_TRUE(user.Answer(list, IDCANCEL));
}

} // namespace

// On the strategy fixture's project: the historic log "Line 3" set up,
// exported and duplicated, the snapshot "Shift" and the logging computer
// "NODE2"; Undo three times and Redo three times, Save. Closed and opened
// again, the program shows all of it, and "Line 3.hle" holds the saved
// log; a second project opened in the program imports the file and keeps
// the log through its save.
TEST_F(ProgramRunLogs, SetsUpExportsAndImportsTheLogs)
{
    const std::string path = Folder.In("Plant.UUI");
    ProjectWithEngines made(path, Folder.Path(), {"Strategy"});
    WriteFillColorProject(made.Project(), made.Engine(0));
    if (HasFatalFailure())
        return;
    const std::string exported = Folder.In("Exported Historical Logs\\Line 3.hle");
    const std::string second = Folder.In("Second\\Mill.UUI");
    CreateDirectoryA(Folder.In("Second").c_str(), nullptr);
    WriteProject(second);
    std::array<ConfigureView, 3> views = {
        ConfigureView{CM_CONFIGURE_HISTORIC_LOGS, LogListCaption, {{IDL_HLL_NAMES}, {}, {}}},
        ConfigureView{CM_CONFIGURE_SNAPSHOTS, "Snapshots Configuration", {{IDL_SNAP_LIST}, {}, {}}},
        ConfigureView{
            CM_CONFIGURE_SUPER_TREND_LOGGING,
            "SuperTrend Logging",
            {{IDX_ST_LOGGING_LOCAL, IDX_ST_LOGGING_REMOTE, IDE_ST_LOGGING_COMPUTER}, {}, {}}}};
    LogDialogs line3;
    // The snapshot's own fields, shown once it is chosen in the list.
    DialogFields shift{{IDE_SNAP_NAME, IDE_SNAP_COUNT, IDC_SNAP_UNIT}, {}, {}};

    ProgramUser user(path);
    ASSERT_NE(user.OpenedWindowInFront("Boiler"), nullptr);
    ASSERT_NO_FATAL_FAILURE(SetUpLine3(user, views[0], line3));
    ASSERT_NO_FATAL_FAILURE(AddShiftSnapshot(user, views[1], shift));
    ASSERT_NO_FATAL_FAILURE(LogSuperTrendsOnNode2(user, views[2]));
    // Undo takes the configurations back, the last first; Redo gives them
    // back, the first first.
    for (auto view = views.rbegin(); view != views.rend(); ++view) {
        ASSERT_TRUE(user.Carry(CM_UNDO));
        ASSERT_NO_FATAL_FAILURE(ExpectDialogShows(user, *view, view->Fields.Before, "Undo"));
    }
    for (const ConfigureView& view : views) {
        ASSERT_TRUE(user.Carry(CM_REDO));
        ASSERT_NO_FATAL_FAILURE(ExpectDialogShows(user, view, view.Fields.After, "Redo"));
    }
    ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));

    ASSERT_NE(user.ReopenedWindowInFront("Boiler"), nullptr);
    ASSERT_NO_FATAL_FAILURE(ExpectFirstLogShows(user, views[0].Fields.After[0], line3,
                                                made.EngineName(0) + ":Speed", true));
    const HWND snapshots = user.OpenDialog(views[1].Command, views[1].Caption);
    ASSERT_NE(snapshots, nullptr) << "Snapshots... opened no dialog";
    EXPECT_EQ(ShownFields(snapshots, views[1].Fields.Ids), views[1].Fields.After);
    SelectListEntry(snapshots, IDL_SNAP_LIST, 0);
    EXPECT_EQ(ShownFields(snapshots, shift.Ids), shift.After);
    ASSERT_TRUE(user.Answer(snapshots, IDCANCEL));
    ASSERT_NO_FATAL_FAILURE(
        ExpectDialogShows(user, views[2], views[2].Fields.After, "opened again"));

    ASSERT_NE(user.OpenProjectInFront(second, "Boiler"), nullptr);
    const HWND list = user.OpenDialog(CM_CONFIGURE_HISTORIC_LOGS, LogListCaption);
    ASSERT_NE(list, nullptr) << "Historical Data Log... opened no list";
    PostMessageA(list, WM_COMMAND, CM_IMPORT_SUBFOLDER, 0);
    ASSERT_TRUE(user.AnswerFileDialog("Import Historical Log", exported));
    EXPECT_FALSE(user.AnswerBox("Historical Log import error", IDYES).empty())
        << "the project has none of the log's engines: the import asks";
    ASSERT_TRUE(ComesTrue([&] {
        return SendMessageA(GetDlgItem(list, IDL_HLL_NAMES), LB_GETCOUNT, 0, 0) == 1;
    })) << "the import listed no log";
    ASSERT_TRUE(user.Answer(list, IDOK)) << "OK did not close the list";
    // The log's name as the project file holds it, in UTF-16.
    ASSERT_NO_FATAL_FAILURE(SaveThroughRenaming(user, second,
                                                std::string("L\0i\0n\0e\0 \0"
                                                            "3",
                                                            11)));
    ASSERT_NE(user.ReopenedWindowInFront("Boiler"), nullptr);
    // The project has no engine of the point's tag.
    ASSERT_NO_FATAL_FAILURE(ExpectFirstLogShows(user, "Line 3", line3, "<Undefined>:Speed", false));
    EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";

    // The exported file holds the log whole, as the project saved it: more
    // than the log's dialogs show.
    TConProject saved;
    ASSERT_EQ(saved.Open(path.c_str(), nullptr), -1);
    const THistoricLog* saved3 = saved.HistoricLogs->FindByName(L"Line 3");
    ASSERT_NE(saved3, nullptr);
    std::unique_ptr<THistoricLog> read;
    ASSERT_EQ(ReadSingleObjectFile(exported.c_str(), read), TSingleObjectRead::Read);
    EXPECT_TRUE(read->IsEqual(*saved3)) << "the exported file holds the saved log";
}

namespace {

// A historic log's comma-delimited file, as Export writes it: the log of the
// name, with one point whose tag names the engine when one is given, its
// record then cut short after the tag's item.
void WriteLogCsv(const std::string& path, const wchar_t* name, const char* engine = nullptr)
{
    const TConProject scratch;
    THistoricLog log;
    log.SetName(name);
    const std::string item = "Tank.Level";
    if (engine != nullptr) {
        auto point = std::make_unique<THistoricLogPoint>(0);
        point->SetName(L"Level");
        auto* tag = new TQuelan200Tag;
        tag->SetEngineName(engine);
        tag->SetName(item.c_str());
        point->SetTag(tag);
        log.AddPoint(std::move(point));
    }
    THugeBufferW out(1024, 0.05f);
    log.ExportCsv(out);
    std::string record =
        testing_support::Narrow(std::wstring(out.GetText(), std::size_t(out.Length())));
    if (engine != nullptr) {
        const std::string tag = std::string(engine) + "," + item + ",";
        record.resize(record.find(tag) + tag.size());
    }
    testing_support::WriteWholeFile(path, record);
}

// The program's box of the caption, owned by the dialog and holding the
// frame as well, answered OK.
void AnswerBoxOver(ProgramUser& user, const char* caption, HWND owner)
{
    const HWND box = user.WaitForDialog(caption);
    ASSERT_NE(box, nullptr) << "no box \"" << caption << "\"";
    user.ExpectModalOver(box, owner);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(Closes(box));
}

} // namespace

// In the Historical Logs list, Import from Comma Delimited File... of a log
// and then of one cut short whose tag names an engine the project lacks:
// the three boxes of the refusal are owned by the list, and the frame stays held
// after the last one, so that File > Close Project cannot be reached under
// the list. OK installs the imported log into the project still open:
// saved, closed and opened again, the list shows it.
TEST_F(ProgramRunLogs, ImportBoxesStandOverTheListAndTheListHoldsTheFrame)
{
    const std::string path = Folder.In("Plant.UUI");
    WriteProject(path);
    const std::string line1 = Folder.In("Line 1.csv");
    const std::string ghost = Folder.In("Ghost.csv");
    WriteLogCsv(line1, L"Line 1");
    WriteLogCsv(ghost, L"Line 2", "Ghost");

    ProgramUser user(path);
    ASSERT_NE(user.OpenedWindowInFront("Boiler"), nullptr);
    const HWND list = user.OpenDialog(CM_CONFIGURE_HISTORIC_LOGS, LogListCaption);
    ASSERT_NE(list, nullptr) << "Historical Data Log... opened no list";
    const HWND names = GetDlgItem(list, IDL_HLL_NAMES);
    PostMessageA(list, WM_COMMAND, CM_IMPORT_CSV, 0);
    ASSERT_TRUE(user.AnswerFileDialog("Import Historical Log", line1));
    ASSERT_TRUE(ComesTrue([&] { return SendMessageA(names, LB_GETCOUNT, 0, 0) == 1; }))
        << "the import listed no log";
    PostMessageA(list, WM_COMMAND, CM_IMPORT_CSV, 0);
    ASSERT_TRUE(user.AnswerFileDialog("Import Historical Log", ghost));
    ASSERT_NO_FATAL_FAILURE(AnswerBoxOver(user, "Ghost", list));
    ASSERT_NO_FATAL_FAILURE(AnswerBoxOver(user, "Historical Log import error", list));
    ASSERT_NO_FATAL_FAILURE(AnswerBoxOver(user, "Historical Log import error", list));

    ASSERT_TRUE(Handled(list));
    EXPECT_TRUE(IsWindowEnabled(list));
    EXPECT_FALSE(IsWindowEnabled(user.Frame())) << "the last box gave the frame back";
    EXPECT_FALSE(user.MenuBarTakesClick()) << "File > Close Project is in reach";
    ASSERT_TRUE(user.Answer(list, IDOK)) << "OK did not close the list";
    // The log's name as the project file holds it, in UTF-16.
    const std::wstring held = L"Line 1";
    ASSERT_NO_FATAL_FAILURE(SaveThroughRenaming(
        user, path,
        std::string(reinterpret_cast<const char*>(held.data()), held.size() * sizeof(wchar_t))));
    ASSERT_NE(user.ReopenedWindowInFront("Boiler"), nullptr);
    const HWND kept = user.OpenDialog(CM_CONFIGURE_HISTORIC_LOGS, LogListCaption);
    ASSERT_NE(kept, nullptr) << "Historical Data Log... opened no list";
    EXPECT_EQ(ShownFields(kept, {IDL_HLL_NAMES}), std::vector<std::string>{"Line 1"});
    ASSERT_TRUE(user.Answer(kept, IDCANCEL));
    EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";
}

namespace {

// The caption of the shell's folder browser.
constexpr const char* FolderBrowserCaption = "Browse for Folder";

// How many shown top-level windows of the program have the caption.
int ShownWindowsTitled(const ProgramUser& user, const char* caption)
{
    return int(
        testing_support::ProcessWindows(user.Program().GetProcessId(), nullptr, caption).size());
}

} // namespace

// Log To... of a new log: Browse... opens the folder browser over the Log To
// dialog, which takes no click while the browser is up, so that a second
// browser cannot open from it; cancelled, the browser gives the dialog back.
TEST_F(ProgramRunLogs, AFolderBrowserStandsOverTheLogToDialog)
{
    const std::string path = Folder.In("Plant.UUI");
    WriteProject(path);
    ProgramUser user(path);
    ASSERT_NE(user.OpenedWindowInFront("Boiler"), nullptr);
    const HWND list = user.OpenDialog(CM_CONFIGURE_HISTORIC_LOGS, LogListCaption);
    ASSERT_NE(list, nullptr) << "Historical Data Log... opened no list";
    ClickControl(list, IDB_HLL_ADD);
    const HWND log = user.WaitForDialog(LogCaption);
    ASSERT_NE(log, nullptr) << "Add... opened no configuration";
    ClickControl(log, IDB_HLC_LOG_TO);
    const HWND logTo = user.WaitForDialog("Historical Log File Configuration");
    ASSERT_NE(logTo, nullptr) << "Log To... opened no dialog";
    ASSERT_TRUE(ClickToState(logTo, IDX_FILE_DIRECTORY_NAME));
    ASSERT_TRUE(ComesTrue([&] { return IsWindowEnabled(GetDlgItem(logTo, IDB_FILE_BROWSE)); }));
    const HWND browser = user.OpenModalOver(logTo, IDB_FILE_BROWSE, FolderBrowserCaption);
    ASSERT_NE(browser, nullptr);

    EXPECT_EQ(user.ControlTakingClick(logTo, IDB_FILE_BROWSE), nullptr)
        << "Browse... took a click under the browser";
    EXPECT_EQ(ShownWindowsTitled(user, FolderBrowserCaption), 1);

    PostMessageA(browser, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(Closes(browser));
    EXPECT_TRUE(ComesTrue([&] { return IsWindowEnabled(logTo) != FALSE; }));
    ASSERT_TRUE(ClickToClose(logTo, IDCANCEL));
    ASSERT_TRUE(ClickToClose(log, IDCANCEL));
    ASSERT_TRUE(user.Answer(list, IDCANCEL));
    EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";
}
