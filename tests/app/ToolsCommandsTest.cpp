// The Tools menu's tag maintenance of the main frame: AutoCorrect Tags and
// Regenerate IO Scanner Tag Names stop at once, with one message, when a
// control engine is not configured; AutoCorrect asks first and runs nothing
// on No, and on Yes lets the user choose windows before the run. The
// product's outside tools, started from the Tools and View menus: their
// command lines, the program beside this one (never one of the current
// folder), and the message when one does not start. The commands that change
// the project-wide lists, of the Tools menu and others, pass the project
// list gate first.

#include "FrameTesting.h"

#include "alarms/AlarmPointDataBase.h"
#include "editor/ConDrawWindow.h"
#include "foundation/system/ApplicationName.h"
#include "foundation/system/File.h"
#include "foundation/system/ModulePath.h"
#include "owl/ModalOwner.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/RunTimeSetup.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/settings/ShowAllWindowsDialogIds.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"

#include "support/DialogDriving.h"
#include "support/EngineDefinitions.h"
#include "support/LaunchRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/RecordingListEditor.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <deque>
#include <set>
#include <string>

using namespace testing_support;

namespace {

constexpr wchar_t EnginesNotReady[] = L"Unable to continue. Some or all control engines are not "
                                      L"configured, or the strategy files cannot be found.";
constexpr wchar_t AutoCorrectQuestion[] =
    L"Control engine tags will be potentially modified through this option.\nThese changes will "
    L"be saved when the project is saved.\nThese changes can only be discarded by not saving the "
    L"project.  \n\nThis operation may not be undone.\n\nDo you want to continue?";

class ToolsCommands : public FrameTest {
  protected:
    ToolsCommands()
    {
        // The run's results file goes to the temporary folder the C
        // run-time names: the test's own.
        _putenv_s("TMP", Folder.Path().c_str());
        WriteWholeFile(Folder.In("Plant.idb"), "strategy");
        StartWithoutProject();
        GiveProject({1});
        Project().ProjectFile->SetPath(Folder.In("Plant.UUI").c_str());
        Project().ClearModified();
    }
    ~ToolsCommands() override { _putenv_s("TMP", ""); }

    TConProject& Project() { return *Frame->Project(); }

    // An engine of the project with a strategy file that exists, and an
    // address when configured.
    void AddEngine(bool configured)
    {
        const std::string name =
            configured ? Definitions.Define("10.0.0.1", "", 0, 0, 0) : Definitions.Name();
        Project().ControllerList->AddNew(name.c_str())->GetStrategyFile()->SetPath(
            Folder.In("Plant.idb").c_str());
    }

    TempFolder Folder{"tools-commands"};
    TestEngines Definitions;
    LaunchRecorder Launches;
};

} // namespace

// Each command with an engine that has no address: string 1420 under the
// command's caption with the stop icon, owned by the frame, and nothing
// else: no window chooser, no regeneration, no recipe dialog.
TEST_F(ToolsCommands, UnconfiguredEngineStopsEitherCommandWithItsCaption)
{
    AddEngine(true);
    AddEngine(false);
    const struct {
        UINT Command;
        const wchar_t* Caption;
    } cases[] = {
        {CM_AUTO_CORRECT_TAGS, L"Autocorrect Tags"},
        {CM_REGENERATE_SCANNER_TAGS, L"Regenerate Scanner Tags"},
        {CM_CREATE_RECIPE_FILE, L"Create Recipe File"},
        {CM_VALIDATE_RECIPE_FILE, L"Validate Recipe File"},
        {CM_EDIT_RECIPE_FILE, L"Edit Recipe File"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command);
        Project().ScannerTagsCurrent = 0;
        WhenShown chooser("Select Window", [](HWND dialog) { Press(dialog, IDCANCEL); });
        MessageBoxRecorder boxes({IDYES});
        Send(c.Command);
        ASSERT_EQ(1u, boxes.Calls().size());
        EXPECT_EQ(EnginesNotReady, boxes.Calls()[0].Text);
        EXPECT_EQ(c.Caption, boxes.Calls()[0].Caption);
        EXPECT_EQ(UINT(MB_OK | MB_ICONSTOP), boxes.Calls()[0].Flags & (MB_TYPEMASK | MB_ICONMASK));
        EXPECT_EQ(Frame->GetHandle(), boxes.Calls()[0].Owner);
        EXPECT_FALSE(chooser.Done());
        EXPECT_EQ(0, Project().ScannerTagsCurrent);
        EXPECT_EQ(0, Project().Modified);
    }
    EXPECT_TRUE(Launches.Calls().empty());
}

// No to the question: no window chooser, nothing run or changed.
TEST_F(ToolsCommands, AutoCorrectAnsweredNoRunsNothing)
{
    AddEngine(true);
    WhenShown chooser("Select Window", [](HWND dialog) { Press(dialog, IDCANCEL); });
    MessageBoxRecorder boxes({IDNO});
    Send(CM_AUTO_CORRECT_TAGS);
    ASSERT_EQ(1u, boxes.Calls().size());
    EXPECT_EQ(AutoCorrectQuestion, boxes.Calls()[0].Text);
    EXPECT_EQ(L"AutoCorrect Tag", boxes.Calls()[0].Caption);
    EXPECT_EQ(UINT(MB_YESNO), boxes.Calls()[0].Flags & (MB_TYPEMASK | MB_ICONMASK));
    EXPECT_FALSE(chooser.Done());
    EXPECT_EQ(0, Project().Modified);
    EXPECT_EQ(std::set<std::string>{"Plant.idb"}, Folder.Entries());
    EXPECT_TRUE(Launches.Calls().empty());
}

// Yes: the window chooser, with every window selected; Cancel there ends
// the command, OK runs the dialog to its end, whose results open in WordPad
// and whose last question is whether to regenerate.
TEST_F(ToolsCommands, AutoCorrectRunsOnlyAfterTheWindowsAreChosen)
{
    AddEngine(true);
    for (const int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button);
        HWND listed = nullptr;
        LRESULT lines = 0;
        LRESULT selected = 0;
        WhenShown chooser("Select Window", [&](HWND dialog) {
            listed = GetDlgItem(dialog, IDL_ALL_WINDOWS);
            lines = SendMessageA(listed, LB_GETCOUNT, 0, 0);
            selected = SendMessageA(listed, LB_GETSELCOUNT, 0, 0);
            Press(dialog, button);
        });
        MessageBoxRecorder boxes({IDYES, IDNO});
        Send(CM_AUTO_CORRECT_TAGS);
        EXPECT_TRUE(chooser.Done());
        EXPECT_NE(nullptr, listed);
        EXPECT_EQ(lines, Project().Drawings->Count());
        EXPECT_EQ(selected, lines);
        const std::size_t ran = button == IDOK ? 1 : 0;
        ASSERT_EQ(1 + ran, boxes.Calls().size());
        EXPECT_EQ(ran, Launches.Calls().size());
        if (button == IDOK) {
            EXPECT_EQ(L"AutoCorrect Tags Finished", boxes.Calls()[1].Caption);
            EXPECT_NE(std::wstring::npos, Launches.Calls()[0].Application.find(L"\\write.exe"));
        }
    }
}

// With the engines ready the regeneration runs: the scanner tag names are
// current again and the project is to be saved.
TEST_F(ToolsCommands, RegenerateScannerTagsRunsWhenTheEnginesAreReady)
{
    Project().ScannerTagsCurrent = 0;
    MessageBoxRecorder boxes;
    Send(CM_REGENERATE_SCANNER_TAGS);
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_EQ(1, Project().ScannerTagsCurrent);
    EXPECT_EQ(0, Project().CollectScannerErrors);
    EXPECT_EQ(1, Project().Modified);
}

namespace {

std::set<TProjectList> EveryProjectList()
{
    using enum TProjectList;
    return {AlarmPoints,    HistoricLogs,   Sounds,   ApplicationManagers,
            WindowManagers, RecipeManagers, Snapshots};
}

} // namespace

// The commands that change a project-wide list pass the project list gate
// first, for the lists they change: each Configure list for its own, the
// alarming setup for the alarm points, AutoCorrect Tags and the
// regeneration of the scanner tags for every list. While an editor cannot
// hand its lists back, the command waits: no dialog shows and nothing
// changes.
TEST_F(ToolsCommands, EachCommandHandsBackTheProjectListsItChanges)
{
    AddEngine(true);
    using enum TProjectList;
    const struct {
        const char* Name;
        UINT Command;
        std::set<TProjectList> Lists;
        // The answers to the boxes before the command's dialog.
        std::deque<int> Answers;
    } cases[] = {
        {"Configure > Alarm Points", CM_CONFIGURE_ALARM_POINTS, {AlarmPoints}, {}},
        {"Configure > Historical Logs", CM_CONFIGURE_HISTORIC_LOGS, {HistoricLogs}, {}},
        {"Configure > Sounds", CM_CONFIGURE_SOUNDS, {Sounds}, {}},
        {"Configure > Applications", CM_CONFIGURE_APPLICATIONS, {ApplicationManagers}, {}},
        {"Configure > Window Managers", CM_CONFIGURE_WINDOW_MANAGERS, {WindowManagers}, {}},
        {"Configure > Recipes", CM_CONFIGURE_RECIPES, {RecipeManagers}, {}},
        {"Configure > Snapshots", CM_CONFIGURE_SNAPSHOTS, {Snapshots}, {}},
        {"Configure > Alarming Setup", CM_CONFIGURE_ALARMING_SETUP, {AlarmPoints}, {}},
        {"AutoCorrect Tags", CM_AUTO_CORRECT_TAGS, EveryProjectList(), {IDYES}},
        {"Regenerate Scanner Tags", CM_REGENERATE_SCANNER_TAGS, EveryProjectList(), {}},
        {"Configure > Control Engines", CM_CONFIGURE_CONTROL_ENGINES, {}, {}},
        {"Configure > Event Log", CM_CONFIGURE_EVENT_LOG, {}, {}},
    };
    for (const auto& c : cases) {
        for (const bool held : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (held ? ", held" : ""));
            RecordingListEditor editor;
            editor.Held = held;
            Project().ScannerTagsCurrent = 0;
            WhenShown dialog(
                "the command's dialog", [] { return owl::ActiveModalWindow(); },
                [](HWND window) { Press(window, IDCANCEL); });
            MessageBoxRecorder boxes(c.Answers);
            Send(c.Command);
            const bool waits = held && !c.Lists.empty();
            EXPECT_EQ(editor.HandedBack, waits ? std::set<TProjectList>{} : c.Lists);
            if (c.Command == CM_REGENERATE_SCANNER_TAGS)
                EXPECT_EQ(Project().ScannerTagsCurrent, waits ? 0 : 1);
            else
                EXPECT_EQ(dialog.Done(), !waits) << "the command's dialog";
        }
    }
}

// Undo and Redo of a list replaced by Configure swap whole lists: every
// list is handed back first; while one cannot be, neither happens.
TEST_F(ToolsCommands, UndoAndRedoOfAReplacedListHandBackEveryProjectList)
{
    Frame->ActivateDrawWindow(0, 1);
    ASSERT_TRUE(
        Frame->RecordAlarmPointDBUndo(Project().AlarmPoints.get(), "Configure Alarm Points"));
    for (const UINT command : {CM_UNDO, CM_REDO}) {
        SCOPED_TRACE(command);
        RecordingListEditor editor;
        editor.Held = true;
        const TAlarmPointDataBase* before = Project().AlarmPoints.get();
        Send(command);
        EXPECT_TRUE(editor.HandedBack.empty());
        EXPECT_EQ(Project().AlarmPoints.get(), before) << "the step went ahead";

        editor.Held = false;
        Send(command);
        EXPECT_EQ(editor.HandedBack, EveryProjectList());
        EXPECT_NE(Project().AlarmPoints.get(), before) << "the step did not go ahead";
    }
}

// Without a project Create Recipe File checks no engines and opens the
// recipe editor.
TEST_F(FrameTest, CreateRecipeFileWithoutAProjectOpensTheEditor)
{
    StartWithoutProject();
    WhenShown editor("Create Recipe File", [](HWND dialog) { Press(dialog, IDCANCEL); });
    MessageBoxRecorder boxes;
    Send(CM_CREATE_RECIPE_FILE);
    EXPECT_TRUE(editor.Done());
    EXPECT_TRUE(boxes.Calls().empty());
}

namespace {

class OutsideTools : public FrameTest {
  protected:
    OutsideTools()
    {
        StartWithoutProject();
        Window = GiveProject({1}).front();
        Frame->Project()->ProjectFile->SetPath("C:\\Plant Dir\\Plant.UUI");
        Frame->InstallAlternateMenu();
        Frame->ActivateDrawWindow(0, 1);
    }

    // The tool of the name beside this program, where the build puts the
    // stand-ins as it puts them beside the configurator.
    static std::wstring BesideThisProgram(const char* name)
    {
        return Widen(FolderOfPath(ModuleFileNameA(nullptr)) + "\\" + name);
    }

    TConDrawWindow* Window = nullptr;
};

struct ToolCase {
    UINT Command;
    const char* Program;
    const wchar_t* CommandLine;
};

// The converter and the viewer take the project folder as one quoted
// argument, blanks and all; the log reader takes none.
constexpr ToolCase OutsideToolCases[] = {
    {CM_CONVERT_TREND_FILES, "DaskelTrendConvert.exe", L"DaskelTrendConvert.exe \"C:\\Plant Dir\""},
    {CM_LAUNCH_TAG_VIEW, "DaskelTagView.exe", L"DaskelTagView.exe \"C:\\Plant Dir\""},
    {CM_LAUNCH_LOG_READER, "DaskelLogDecrypt.exe", L"DaskelLogDecrypt.exe "},
};

} // namespace

// Each tool is started from beside this program, where a tool of its name
// planted in the current folder (a project's, say) is never taken; a tool
// that does not start is told with the current folder and its name, owned
// by the top-level window of the one that has the focus.
TEST_F(OutsideTools, ToolsStartFromBesideTheProgramWithTheirCommandLines)
{
    TempFolder planted("planted-tools");
    for (const ToolCase& tool : OutsideToolCases)
        WriteWholeFile(planted.In(tool.Program), "MZ");
    const CurrentFolderSetting inPlantedFolder(planted.Path());
    SetFocus(Window->GetHandle());
    const HWND focus = GetFocus();
    ASSERT_NE(focus, nullptr);

    for (const ToolCase& tool : OutsideToolCases) {
        for (const bool starts : {true, false}) {
            SCOPED_TRACE(std::string(tool.Program) + (starts ? " starts" : " fails"));
            LaunchRecorder launches({starts});
            MessageBoxRecorder boxes;
            Send(tool.Command);
            ASSERT_EQ(launches.Calls().size(), 1u);
            EXPECT_EQ(launches.Calls()[0].Application, BesideThisProgram(tool.Program));
            EXPECT_EQ(launches.Calls()[0].CommandLine, tool.CommandLine);
            ASSERT_EQ(boxes.Calls().size(), starts ? 0u : 1u);
            if (starts)
                continue;
            EXPECT_EQ(Narrow(boxes.Calls()[0].Text),
                      "Cannot open " + planted.Path() + "\\" + tool.Program);
            EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), ApplicationName());
            EXPECT_EQ(boxes.Calls()[0].Flags & (MB_TYPEMASK | MB_ICONMASK),
                      UINT(MB_OK | MB_ICONEXCLAMATION));
            EXPECT_EQ(boxes.Calls()[0].Owner, GetAncestor(focus, GA_ROOT));
        }
    }
}

// The log reader is offered only while the runtime keeps an operator log and
// encrypts it.
TEST_F(OutsideTools, LogReaderIsOfferedOnlyForAnEncryptedOperatorLog)
{
    const struct {
        int Enabled;
        int Encrypted;
        bool Offered;
    } cases[] = {{0, 0, false}, {1, 0, false}, {0, 1, false}, {1, 1, true}};
    TRunTimeSetup& setup = *Frame->Project()->RunTimeSetup;
    const HMENU menu = GetMenu(Frame->GetHandle());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Enabled) + " " + std::to_string(c.Encrypted));
        setup.EnableOperatorLog = c.Enabled;
        setup.EncryptLogFile = c.Encrypted;
        Frame->SendMessage(WM_INITMENU, reinterpret_cast<WPARAM>(menu));
        EXPECT_EQ(IsGreyed(menu, CM_LAUNCH_LOG_READER), !c.Offered);
    }
}

// The hidden key's command does nothing at all.
TEST_F(OutsideTools, HiddenCommandChangesNothing)
{
    Frame->Project()->ClearModified();
    LaunchRecorder launches;
    MessageBoxRecorder boxes;
    Send(CM_NO_OPERATION_342);
    EXPECT_TRUE(launches.Calls().empty());
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_EQ(Frame->Project()->Modified, 0);
    EXPECT_EQ(UndoSteps(*Frame), 0u);
    EXPECT_EQ(Frame->GetCurrentTool(), CM_TOOL_SELECT);
}
