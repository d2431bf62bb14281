// The main frame: reopening the last project at start, the tool command and
// the Resize Tool's question, the command routing (every command of the
// menus and keys has a handler), the settings it writes when it closes, and
// the undo recorders with the Undo and Redo commands.

#include "FrameTesting.h"

#include "app/ConMainWindow.h"
#include "app/DrawApp.h"
#include "app/RecentProjects.h"
#include "app/ToolBar.h"

#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmingSetup.h"
#include "alarms/EventMessageLog.h"
#include "alarms/SoundList.h"
#include "editor/ConDrawWindow.h"
#include "editor/UndoItem.h"
#include "editor/UndoManager.h"
#include "foundation/streams/FileHeader.h"
#include "foundation/system/File.h"
#include "foundation/system/Help.h"
#include "foundation/system/MainFrame.h"
#include "foundation/system/ModulePath.h"
#include "foundation/system/RegistryKey.h"
#include "foundation/text/VantikString.h"
#include "graphics/model/MMIPen.h"
#include "owl/Except.h"
#include "project/ApplicationManager.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/RunTimeSetup.h"
#include "project/WindowManager.h"
#include "project/WindowProperties.h"
#include "recipes/RecipeManagerList.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/editor/FrameCommandIds.h"
#include "shapes/Chosen.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "shapes/SelectionUndo.h"
#include "support/CommonDialogRecorder.h"
#include "support/DialogDriving.h"
#include "support/HtmlHelpRecorder.h"
#include "support/MenuResources.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/StreamBytes.h"
#include "support/TempFiles.h"
#include "tags/ControllerList.h"
#include "tags/RefreshTime.h"
#include "trends/HistoricLogList.h"
#include "trends/SnapshotDOMgr.h"
#include "ui/FileDialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// Stands for the Resize Tool's question box: its caption, and the No
// button's clicks counted.
class TPromptWindow : public owl::TWindow {
  public:
    TPromptWindow() : TWindow(nullptr, "Scale Window Tool Selected") { Attr().Style = WS_POPUP; }

    int NoPressed = 0;

  private:
    void CmNo() { ++NoPressed; }

    DECLARE_RESPONSE_TABLE(TPromptWindow);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TPromptWindow, owl::TWindow)
    EV_COMMAND(IDNO, CmNo),
END_RESPONSE_TABLE;
// clang-format on

} // namespace

TEST_F(FrameTest, IsTheProgramsFrameForMessageBoxesHelpAndTheEditor)
{
    TTestFrame& frame = StartWithoutProject();
    char name[64] = {};
    GetClassNameA(frame.GetHandle(), name, sizeof name);
    EXPECT_STREQ(name, "TolvinMMIConfigurator");
    EXPECT_EQ(EditorFrame(), &frame);
    EXPECT_EQ(GetSelectionUndo(), &frame);
    EXPECT_EQ(HelpFilePath, FolderOfPath(ModuleFileNameA(nullptr)) + "\\DaskelHelp.chm");

    SetFocus(nullptr);
    MessageBoxRecorder boxes;
    ShowMessageBox(nullptr, "text", "caption", MB_OK);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Owner, frame.GetHandle());

    const HWND handle = frame.GetHandle();
    Frame.reset();
    EXPECT_EQ(EditorFrame(), nullptr);
    EXPECT_EQ(GetSelectionUndo(), nullptr);
    EXPECT_NE(MainFrameHandle(), handle);
}

// An older project opened with the notice asked for is announced to the
// frame and accepted at once, after the user agreed to go on; whether its
// controller item addresses are in the current form is taken all the same,
// so that the first save regenerates those of a project older than that.
TEST_F(FrameTest, LearnsThatAnOlderProjectIsOpening)
{
    TTestFrame& frame = StartWithoutProject();
    const struct {
        const char* Version;
        unsigned char Current;
    } cases[] = {{"A8.3n", 1}, {"A7.2c", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Version);
        TConProject project;
        project.ScannerTagsCurrent = 0xFF;
        Bytes header(FileHeaderSize, 0);
        std::memcpy(header.data(), "MMI File", 8);
        std::memcpy(header.data() + 22, c.Version, 5);
        ReadingStream in(Concat({Prefix, header}));
        char buffer[FileHeaderSize];
        MessageBoxRecorder boxes({IDYES});
        EXPECT_EQ(
            ReadFileHeader("Line1.UUI", in.Stream(), fkProject, &project, buffer, false, true), 1);
        EXPECT_EQ(boxes.Calls().size(), 1u);
        EXPECT_TRUE(frame.IsProjectUpdatedOnOpen());
        EXPECT_EQ(project.ScannerTagsCurrent, c.Current);
    }
}

// At start the frame reopens the project the command line names, else the
// one it remembers; a path that does not count or a missing file leaves it
// without a project and the short menu, and says nothing. A path the ANSI
// code page cannot hold (in a folder named "Ω") is refused, naming it.
TEST(FrameReopen, OpensTheNamedOrRememberedProjectOrStaysWithout)
{
    TempFolder folder("FrameReopen");
    const std::string argumentProject = folder.In("Argument.UUI");
    const std::string rememberedProject = folder.In("Remembered.UUI");
    WriteProjectFile(argumentProject);
    WriteProjectFile(rememberedProject);
    const std::string missing = folder.In("Gone.UUI");
    const auto wide = [](const std::string& text) {
        return std::wstring(text.begin(), text.end());
    };
    const std::wstring unheld = wide(folder.In("")) + L"\u03a9\\Plant.UUI";

    struct Case {
        const char* Name;
        std::optional<DWORD> Reload;
        std::string Remembered;
        std::wstring Argument;
        bool Posted;
        std::string Opened;
        // What the one message names; empty when nothing is said.
        std::wstring Named;
    };
    const Case cases[] = {
        {"no reload, no argument", 0, rememberedProject, L"", false, "", L""},
        {"an argument naming a missing file", 0, rememberedProject, L"\"" + wide(missing) + L"\"",
         true, "", L""},
        {"a remembered project never saved", std::nullopt, "(Untitled)", L"", true, "", L""},
        {"a remembered project", std::nullopt, rememberedProject, L"", true, rememberedProject,
         L""},
        {"an argument before the remembered", 0, rememberedProject,
         L"\"" + wide(argumentProject) + L"\"", true, argumentProject, L""},
        {"no argument, a remembered missing file", 1, missing, L"", true, "", L""},
        {"an argument the code page cannot hold", 0, rememberedProject, L"\"" + unheld + L"\"",
         true, "", unheld},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestStartupKey settings;
        if (c.Reload)
            settings.Set("Reload Previous", *c.Reload);
        settings.Set("Project Name", c.Remembered);
        owl::TApplication application("Reopen", nullptr, nullptr, c.Argument.c_str());
        TTestFrame frame(settings.Key());
        ASSERT_TRUE(frame.Create());
        MSG posted;
        EXPECT_EQ(PeekMessageA(&posted, frame.GetHandle(), WM_USER + 1, WM_USER + 1, PM_NOREMOVE)
                      != 0,
                  c.Posted);
        {
            MessageBoxRecorder boxes;
            Pump();
            ASSERT_EQ(boxes.Calls().size(), c.Named.empty() ? 0u : 1u);
            if (!c.Named.empty()) {
                EXPECT_NE(boxes.Calls()[0].Text.find(L"\n" + c.Named + L"\n"), std::wstring::npos);
            }
        }

        if (c.Opened.empty()) {
            EXPECT_EQ(CurrentProject, nullptr);
            EXPECT_TRUE(ShowsShortMenu(frame.GetHandle()));
            EXPECT_EQ(CaptionOf(frame.GetHandle()), "Daskel Configurator Basic");
        } else {
            ASSERT_NE(frame.Project(), nullptr);
            EXPECT_STREQ(frame.Project()->ProjectFile->GetPath(), c.Opened.c_str());
            EXPECT_EQ(CaptionOf(frame.GetHandle()), FrameTitle + (" " + c.Opened));
        }
    }
}

// Switching to another draw window while the Resize Tool is current goes
// back to Select and answers the Resize Tool's open question No.
TEST_F(FrameTest, SwitchingWindowsLeavesTheResizeTool)
{
    TTestFrame& frame = StartWithoutProject();
    const std::vector<TConDrawWindow*> windows = GiveProject({1, 2});
    frame.ActivateDrawWindow(0, 1);
    ASSERT_EQ(frame.GetActiveDrawWindow(), windows[0]);
    {
        MessageBoxRecorder boxes({IDYES});
        frame.CmSelectTool(CM_TOOL_RESIZE);
        ASSERT_EQ(frame.GetCurrentTool(), CM_TOOL_RESIZE);
    }

    // The question as it is open on the screen, with its No button.
    TPromptWindow prompt;
    ASSERT_TRUE(prompt.Create());
    const HWND no = CreateWindowA("BUTTON", "No", WS_CHILD | WS_VISIBLE, 0, 0, 60, 20, prompt,
                                  reinterpret_cast<HMENU>(IDNO), nullptr, nullptr);
    ASSERT_NE(no, nullptr);
    Calls.clear();

    frame.ActivateDrawWindow(0, 2);
    EXPECT_EQ(frame.GetActiveDrawWindow(), windows[1]);
    EXPECT_EQ(frame.GetCurrentTool(), CM_TOOL_SELECT);
    EXPECT_EQ(frame.GetToolPalette()->GetSelectedTool(), CM_TOOL_SELECT);
    for (const TConDrawWindow* window : windows)
        EXPECT_EQ(window->GetTool(), CM_TOOL_SELECT);
    EXPECT_EQ(Calls, (Log{"select 301"}));
    EXPECT_EQ(prompt.NoPressed, 1);
}

// The tool commands run the tool selection first and then the table's
// handler of the same id; the arrow keys do nothing without an active
// window.
TEST_F(FrameTest, ToolCommandsRunTheToolSelectionBeforeTheTable)
{
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    Calls.clear();
    frame.SendMessage(WM_COMMAND, CM_TOOL_RESIZE, 0);
    EXPECT_EQ(Calls, (Log{"select 320", "table 320"}));
    EXPECT_EQ(frame.GetCurrentTool(), CM_TOOL_RESIZE) << "no window is active: no question";

    Calls.clear();
    frame.SendMessage(WM_COMMAND, CM_TOOL_ELLIPSE, 0);
    frame.SendMessage(WM_COMMAND, CM_MOVE_LEFT, 0);
    EXPECT_EQ(Calls, (Log{"select 305"}));
    EXPECT_EQ(frame.GetCurrentTool(), CM_TOOL_ELLIPSE);
}

// The Resize Tool asks first, owned by the palette; No returns the palette
// and every window to Select.
TEST_F(FrameTest, ResizeToolGoesBackToSelectWhenDeclined)
{
    struct Case {
        int Answer;
        int Tool;
    };
    for (const Case& c : {Case{IDNO, CM_TOOL_SELECT}, Case{IDYES, CM_TOOL_RESIZE}}) {
        SCOPED_TRACE(c.Answer);
        TTestFrame& frame = StartWithoutProject();
        const std::vector<TConDrawWindow*> windows = GiveProject({3, 4});
        frame.ActivateDrawWindow(0, 4);
        MessageBoxRecorder boxes({c.Answer});
        frame.CmSelectTool(CM_TOOL_RESIZE);

        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Scale Window Tool Selected");
        EXPECT_EQ(boxes.Calls()[0].Owner, frame.GetToolPalette()->GetHandle());
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_TYPEMASK, UINT(MB_YESNO));
        EXPECT_EQ(frame.GetCurrentTool(), c.Tool);
        EXPECT_EQ(frame.GetToolPalette()->GetSelectedTool(), c.Tool);
        if (c.Answer == IDNO) {
            for (const TConDrawWindow* window : windows)
                EXPECT_EQ(window->GetTool(), CM_TOOL_SELECT);
        }
    }
}

// Tools outside the palette's are not implemented; without a project the
// tool command does nothing.
TEST_F(FrameTest, ToolCommandNeedsAProjectAndAToolOfThePalette)
{
    TTestFrame& frame = StartWithoutProject();
    frame.CmSelectTool(CM_TOOL_ELLIPSE);
    EXPECT_EQ(frame.GetCurrentTool(), CM_TOOL_SELECT);

    GiveProject({});
    MessageBoxRecorder boxes;
    frame.SendMessage(WM_COMMAND, CM_ZOOM_TOOL, 0);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, L"Not Implemented");
    EXPECT_EQ(frame.GetCurrentTool(), CM_TOOL_SELECT);
}

// The application passes keys to the accelerators only while the frame lets
// them through: a letter typed into a text changes no tool.
TEST(DrawApp, TranslatesToolLettersOnlyWhileTheFrameKeysAreEnabled)
{
    class TTestDrawApp : public TDrawApp {
      public:
        using TDrawApp::TDrawApp;
        using TDrawApp::InitMainWindow;
    };
    TestStartupKey settings;
    settings.Set("Reload Previous", 0);
    TTestDrawApp application("Daskel Configurator Basic-", nullptr, nullptr, L"", SW_HIDE);
    application.InitMainWindow();
    auto* frame = dynamic_cast<TConMainWindow*>(application.GetMainWindow());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(*frame->GetMenuDescr(), owl::TMenuDescr(IDM_NO_PROJECT_MENU, 1, 0, 0, 0, 0, 1));
    frame->SetStartupKey(settings.Key());
    frame->Attr().Style &= ~WS_MAXIMIZE;
    ASSERT_TRUE(frame->Create());
    testing_support::Pump();
    new TConProject;

    struct Case {
        bool Enabled;
        char Letter;
        int Tool;
    };
    for (const Case& c : {Case{true, 'R', CM_TOOL_ROUND_RECTANGLE}, Case{false, 'e',
                                                                          CM_TOOL_ROUND_RECTANGLE},
                          Case{true, 'e', CM_TOOL_ELLIPSE}}) {
        SCOPED_TRACE(c.Letter);
        if (c.Enabled)
            frame->EnableFrameKeys();
        else
            frame->DisableFrameKeys();
        // The application's own loop, which translates the letters, runs
        // until the quit posted behind the letter.
        PostMessageA(frame->GetHandle(), WM_CHAR, WPARAM(c.Letter), 1);
        PostQuitMessage(0);
        application.MessageLoop();
        EXPECT_EQ(frame->GetCurrentTool(), c.Tool);
    }
}

// Every command of the three menu bars and of the accelerators reaches a
// handler, so that none is greyed or ignored for want of one; the menu pass
// leaves the Help commands open without a project and the project commands
// open with one.
TEST_F(FrameTest, EveryCommandOfTheMenusAndKeysHasAHandler)
{
    TTestFrame& frame = StartWithoutProject();
    std::set<int> commands;
    const char* const bars[] = {MAKEINTRESOURCEA(IDM_NO_PROJECT_MENU),
                                MAKEINTRESOURCEA(IDM_PROJECT_MENU), "ConfiguratorMenuBar"};
    for (const char* bar : bars) {
        const LoadedMenu menu(bar);
        ASSERT_NE(menu.Menu, nullptr);
        CollectCommands(menu.Menu, commands);
    }
    const std::vector<ACCEL> keys = AcceleratorEntries("ConfiguratorAccelerators");
    ASSERT_FALSE(keys.empty());
    for (const ACCEL& key : keys)
        commands.insert(key.cmd);
    for (const int id : commands)
        EXPECT_TRUE(frame.HandlesCommand(UINT(id))) << id;
    EXPECT_FALSE(frame.HandlesCommand(CM_HELP_CONTENTS - 1)) << "an id of no command";

    struct Case {
        UINT Command;
        bool Greyed;
    };
    const auto check = [&](std::initializer_list<Case> cases) {
        const HMENU menu = GetMenu(frame.GetHandle());
        frame.SendMessage(WM_INITMENU, reinterpret_cast<WPARAM>(menu));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.Command);
            ASSERT_TRUE(HasItem(menu, c.Command));
            EXPECT_EQ(IsGreyed(menu, c.Command), c.Greyed);
        }
    };
    check({{CM_NEW_PROJECT, false},
           {CM_OPEN_PROJECT, false},
           {CM_EXIT, false},
           {CM_HELP_CONTENTS, false},
           {CM_USER_GUIDE, false},
           {CM_WEB_HOME, false},
           {CM_ABOUT, false}});

    GiveProject({});
    frame.InstallAlternateMenu();
    check({{CM_NEW_PROJECT, false},
           {CM_OPEN_PROJECT, false},
           {CM_SAVE_PROJECT, false},
           {CM_SAVE_PROJECT_AS, false},
           {CM_CLOSE_PROJECT, false},
           {CM_PROJECT_PATH, false},
           {CM_PASSWORD_PROTECT, false},
           {CM_EDIT_POINTS, true},
           {CM_LINE_STYLE_FIRST, false},
           {CM_DYNAMIC_ATTRIBUTE_REPORT, false},
           {CM_LAUNCH_TAG_VIEW, false},
           {CM_CONVERT_TREND_FILES, false},
           {CM_EXIT, false},
           {CM_PRINTER_SETUP, false},
           {CM_USER_GUIDE, false},
           {CM_ABOUT, false}});
}

// The active window fits the Edit, Style and Text items to its selection
// in the same pass: one dashed rectangle checks "&Dash" and greys Align.
TEST_F(FrameTest, MenuPassFitsTheItemsToTheActiveSelection)
{
    TTestFrame& frame = StartWithoutProject();
    TConDrawWindow& window = *GiveProject({1}).front();
    frame.InstallAlternateMenu();
    frame.ActivateDrawWindow(0, 1);
    auto* dashed = new TRectangle(10, 10, 40, 30, 0);
    dashed->GetPen()->SetStyle(2);
    window.GetContents()->Add(dashed);
    window.GetSelection()->Add(dashed);

    const HMENU menu = GetMenu(frame.GetHandle());
    const HMENU edit = GetSubMenu(menu, 1);
    const UINT align = 12;
    frame.SendMessage(WM_INITMENU, reinterpret_cast<WPARAM>(menu));
    EXPECT_TRUE(GetMenuState(menu, 412, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(GetMenuState(menu, 411, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(GetMenuState(edit, align, MF_BYPOSITION) & MF_GRAYED);

    window.GetSelection()->ForgetAll();
    window.GetSelection()->Add(dashed);
    window.GetSelection()->Add(new TRectangle(50, 10, 70, 30, 1));
    frame.SendMessage(WM_INITMENU, reinterpret_cast<WPARAM>(menu));
    EXPECT_FALSE(GetMenuState(edit, align, MF_BYPOSITION) & MF_GRAYED)
        << "each pass starts with the items enabled";
    window.GetContents()->Add(window.GetSelection()->At(1));
}

// Closing writes what the next start needs; the help viewer is closed.
TEST_F(FrameTest, CloseWritesTheFrameSettings)
{
    Settings.Set("X", 40);
    Settings.Set("Y", 30);
    Settings.Set("Width", 500);
    Settings.Set("Height", 350);
    TTestFrame& frame = StartWithoutProject();
    frame.GetToolPalette()->MoveWindow(70, 80, frame.GetToolPalette()->Attr().W,
                                       frame.GetToolPalette()->Attr().H);
    frame.OpenHelp();
    HtmlHelpRecorder help;

    const std::string project = "C:\\Plant\\Line1.UUI";
    for (const bool withProject : {false, true}) {
        SCOPED_TRACE(withProject);
        if (withProject) {
            GiveProject({});
            CurrentProject->ProjectFile->SetPath(project.c_str());
        }
        EXPECT_TRUE(frame.CanClose());
        EXPECT_EQ(Settings.Text("Project Name"), withProject ? project : "");
        const std::map<std::string, DWORD> expected = {
            {"Maximized", 0}, {"X", 40},        {"Y", 30},         {"Width", 500},
            {"Height", 350},  {"Reload Previous", 0}, {"ToolBarX", 70}, {"ToolBarY", 80}};
        for (const auto& [name, value] : expected)
            EXPECT_EQ(Settings.Dword(name.c_str()), value) << name;
    }
    ASSERT_FALSE(help.Calls().empty());
    EXPECT_EQ(help.Calls()[0].Command, UINT(HH_CLOSE_ALL));
}

namespace {

// The Edit menu's Undo or Redo item: its text and whether it is greyed.
std::pair<std::string, bool> EditMenuItem(HWND frame, UINT id)
{
    const HMENU menu = GetMenu(frame);
    SendMessageA(frame, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    char text[128] = "";
    GetMenuStringA(menu, id, text, sizeof text, MF_BYCOMMAND);
    return {text, IsGreyed(menu, id)};
}

using TListRecorder = std::function<bool(TConMainWindow&, TConProject&, const char* label)>;

// Each recorder of a project-wide object, given the object in use, with
// the label its command gives.
const struct {
    const char* Label;
    TListRecorder Record;
} ListRecorders[] = {
    {"Configure Runtime",
     [](TConMainWindow& f, TConProject& p, const char* l) {
         return f.RecordRTSetupUndo(p.RunTimeSetup.get(), l);
     }},
    {"Configure Refresh Times",
     [](TConMainWindow& f, TConProject& p, const char* l) {
         return f.RecordRefreshTimeUndo(p.RefreshTimes.get(), l);
     }},
    {"Configure Alarm Points",
     [](TConMainWindow& f, TConProject& p, const char* l) {
         return f.RecordAlarmPointDBUndo(p.AlarmPoints.get(), l);
     }},
    {"Configure Control Engines",
     [](TConMainWindow& f, TConProject& p, const char* l) {
         return f.RecordControllersUndo(p.ControllerList.get(), l);
     }},
    {"Configure Alarming Setup",
     [](TConMainWindow& f, TConProject& p, const char* l) {
         return f.RecordAlarmingSetupUndo(p.AlarmingSetup.get(), l);
     }},
    {"Configure Historical Log",
     [](TConMainWindow& f, TConProject& p, const char* l) {
         return f.RecordHistoricLogUndo(p.HistoricLogs.get(), l);
     }},
    {"Configure Event Log",
     [](TConMainWindow& f, TConProject& p, const char* l) {
         return f.RecordEventLogUndo(p.EventLog.get(), l);
     }},
    {"Configure Applications",
     [](TConMainWindow& f, TConProject& p, const char* l) {
         return f.RecordAppManagerUndo(p.ApplicationManagers.get(), l);
     }},
    {"SuperTrend Logging",
     [](TConMainWindow& f, TConProject& p, const char* l) {
         return f.RecordSTRemoteLoggingUndo(p.LoggingMachine.get(), int(p.UseLocalMachine), l);
     }},
    {"Configure Sounds",
     [](TConMainWindow& f, TConProject& p, const char* l) {
         return f.RecordSoundListUndo(p.Sounds.get(), l);
     }},
    {"Configure Windows",
     [](TConMainWindow& f, TConProject& p, const char* l) {
         return f.RecordWindowManagerUndo(p.WindowManagers.get(), l);
     }},
    {"Configure Recipes",
     [](TConMainWindow& f, TConProject& p, const char* l) {
         return f.RecordRecipeManagerUndo(p.RecipeManagers.get(), l);
     }},
};

// A copy of this object fails as a copy fails when memory runs out.
class FailingControllers : public TControllerList {
  public:
    TControllerList* Clone() const override
    {
        if (Fail)
            throw std::bad_alloc();
        return TControllerList::Clone();
    }
    bool Fail = true;
};

} // namespace

// With no draw window active the recorders of project-wide objects record
// nothing and let the change go on; the snapshot recorder records all the
// same. With one active, each records under its label.
TEST_F(FrameTest, ListRecordersRecordOnlyWithAnActiveWindow)
{
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    TConProject& project = *frame.Project();
    ASSERT_EQ(frame.GetActiveDrawWindow(), nullptr);
    for (const auto& recorder : ListRecorders) {
        SCOPED_TRACE(recorder.Label);
        EXPECT_TRUE(recorder.Record(frame, project, recorder.Label));
        EXPECT_EQ(frame.GetUndoManager(), nullptr);
    }
    EXPECT_TRUE(frame.RecordSnapshotUndo(project.Snapshots.get(), "Configure Snapshot"));
    ASSERT_NE(frame.GetUndoManager(), nullptr);
    EXPECT_STREQ(frame.GetUndoManager()->GetUndoMenuText(), "Undo Configure Snapshot\tCtrl+Z");

    frame.ActivateDrawWindow(0, 1);
    ASSERT_NE(frame.GetActiveDrawWindow(), nullptr);
    for (const auto& recorder : ListRecorders) {
        SCOPED_TRACE(recorder.Label);
        EXPECT_TRUE(recorder.Record(frame, project, recorder.Label));
        EXPECT_EQ(frame.GetUndoManager()->GetUndoMenuText(),
                  std::string("Undo ") + recorder.Label + "\tCtrl+Z");
    }
}

// A record that cannot be made for lack of memory: the insertion, already
// done, is only warned of; the other recorders ask whether to go on, except
// an attribute change whose caller does not ask. Nothing is recorded.
TEST_F(FrameTest, RecordersShortOfMemoryAskWhetherToGoOn)
{
    TTestFrame& frame = StartWithoutProject();
    TConDrawWindow& window = *GiveProject({1}).front();
    frame.ActivateDrawWindow(0, 1);
    auto* rectangle = new FailingRectangle(10, 10, 60, 40);
    window.GetContents()->Add(rectangle);
    window.GetSelection()->Add(rectangle);
    TChosen* selection = window.GetSelection();
    auto* controllers = new FailingControllers;
    frame.Project()->ControllerList.Install(std::unique_ptr<TControllerList>(controllers));

    const char* const question =
        "Insufficient memory for Undo. Do you want to continue with this action?";
    const char* const warning = "Insufficient memory for Undo";
    constexpr UINT YesNo = MB_YESNO | MB_ICONQUESTION;
    constexpr UINT Ok = MB_OK | MB_ICONEXCLAMATION;
    struct Case {
        const char* What;
        std::function<bool()> Record;
        int Answer;
        bool GoesOn;
        const char* Text;
        UINT Flags;
    };
    const Case cases[] = {
        {"a list recorder, Yes",
         [&] { return frame.RecordControllersUndo(controllers, "Configure Control Engines"); },
         IDYES, true, question, YesNo},
        {"a list recorder, No",
         [&] { return frame.RecordControllersUndo(controllers, "Configure Control Engines"); },
         IDNO, false, question, YesNo},
        {"a deletion, No", [&] { return frame.RecordDeleteUndo(&window, selection, 1, "Delete"); },
         IDNO, false, question, YesNo},
        {"a move, Yes", [&] { return frame.RecordMoveUndo(&window, selection, 1, "Move"); },
         IDYES, true, question, YesNo},
        {"an attribute change that asks, No",
         [&] { return frame.RecordAttributeChangeUndo(&window, selection, 1, "Fill Color", 1); },
         IDNO, false, question, YesNo},
        {"an attribute change that does not ask",
         [&] { return frame.RecordAttributeChangeUndo(&window, selection, 1, "Fill Color", 0); },
         IDOK, true, nullptr, 0},
        {"a z-order move that asks, No",
         [&] {
             return frame.RecordByCommandUndo(&window, selection, CM_BRING_TO_FRONT, 1,
                                              "Bring To Front", nullptr, 1);
         },
         IDNO, false, question, YesNo},
        {"an insertion",
         [&] {
             frame.RecordInsertUndo(&window, selection, 1, "Add Rectangle");
             return true;
         },
         IDOK, true, warning, Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        MessageBoxRecorder boxes({c.Answer});
        EXPECT_EQ(c.Record(), c.GoesOn);
        EXPECT_EQ(frame.GetUndoManager(), nullptr);
        if (c.Text == nullptr) {
            EXPECT_TRUE(boxes.Calls().empty());
            continue;
        }
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text), c.Text);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Warning");
        EXPECT_EQ(boxes.Calls()[0].Flags & (MB_TYPEMASK | MB_ICONMASK), c.Flags);
    }
}

// Undo runs with or without an active draw window, Redo only with one, and
// is greyed without one; the menu names the step each would take.
TEST_F(FrameTest, UndoAndRedoCommandsStepTheHistoryNamedInTheMenu)
{
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    frame.InstallAlternateMenu();
    frame.ActivateDrawWindow(0, 1);
    const HWND handle = frame.GetHandle();
    using Item = std::pair<std::string, bool>;
    EXPECT_EQ(EditMenuItem(handle, CM_UNDO), Item("Can't Undo", true));
    EXPECT_EQ(EditMenuItem(handle, CM_REDO), Item("Can't Redo", true));

    TConProject& project = *frame.Project();
    ASSERT_TRUE(frame.RecordSoundListUndo(project.Sounds.get(), "Configure Sounds"));
    project.Sounds.Install(std::make_unique<TSoundList>());
    const TSoundList* edited = project.Sounds.get();
    EXPECT_EQ(EditMenuItem(handle, CM_UNDO), Item("Undo Configure Sounds\tCtrl+Z", false));
    EXPECT_EQ(EditMenuItem(handle, CM_REDO), Item("Can't Redo", true));

    frame.ActivateDrawWindow(0, 99);
    ASSERT_EQ(frame.GetActiveDrawWindow(), nullptr);
    frame.SendMessage(WM_COMMAND, CM_UNDO, 0);
    EXPECT_NE(project.Sounds.get(), edited);
    EXPECT_EQ(EditMenuItem(handle, CM_UNDO), Item("Can't Undo", true));
    EXPECT_EQ(EditMenuItem(handle, CM_REDO), Item("Redo Configure Sounds\tCtrl+Y", true));
    const TSoundList* former = project.Sounds.get();
    frame.SendMessage(WM_COMMAND, CM_REDO, 0);
    EXPECT_EQ(project.Sounds.get(), former);

    frame.ActivateDrawWindow(0, 1);
    frame.SendMessage(WM_COMMAND, CM_REDO, 0);
    EXPECT_NE(project.Sounds.get(), former);
    EXPECT_TRUE(frame.GetUndoManager()->CanUndo());
    EXPECT_FALSE(frame.GetUndoManager()->CanRedo());
}

// A step that runs out of memory is reported and stays to be taken later;
// the object in use stays installed.
TEST_F(FrameTest, UndoShortOfMemoryWarnsAndKeepsTheStep)
{
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    frame.ActivateDrawWindow(0, 1);
    TConProject& project = *frame.Project();
    ASSERT_TRUE(
        frame.RecordControllersUndo(project.ControllerList.get(), "Configure Control Engines"));
    auto* edited = new FailingControllers;
    project.ControllerList.Install(std::unique_ptr<TControllerList>(edited));

    {
        MessageBoxRecorder boxes;
        frame.SendMessage(WM_COMMAND, CM_UNDO, 0);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text), "Insufficient memory for Undo");
        EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Warning");
        EXPECT_EQ(boxes.Calls()[0].Flags & (MB_TYPEMASK | MB_ICONMASK),
                  UINT(MB_OK | MB_ICONEXCLAMATION));
    }
    EXPECT_EQ(project.ControllerList.get(), edited);
    EXPECT_TRUE(frame.GetUndoManager()->CanUndo());
    EXPECT_FALSE(frame.GetUndoManager()->CanRedo());

    edited->Fail = false;
    frame.SendMessage(WM_COMMAND, CM_UNDO, 0);
    EXPECT_NE(project.ControllerList.get(), edited);
    EXPECT_TRUE(frame.GetUndoManager()->CanRedo());
}

// The graphics reach the frame's history through the selection seam: an
// attribute change of the active window is recorded, and a replaced graphic
// is replaced in the records; a record taken back leaves no trace.
TEST_F(FrameTest, SelectionSeamRecordsThroughTheActiveWindow)
{
    TTestFrame& frame = StartWithoutProject();
    TConDrawWindow& window = *GiveProject({1}).front();
    frame.ActivateDrawWindow(0, 1);
    auto* rectangle = new TRectangle(10, 10, 60, 40, 1);
    window.GetContents()->Add(rectangle);
    window.GetSelection()->Add(rectangle);

    ASSERT_TRUE(RecordAttributeChangeUndo(window.GetSelection(), 1, "Fill Color", 1));
    TUndoManager* history = frame.GetUndoManager();
    ASSERT_NE(history, nullptr);
    ASSERT_TRUE(history->CanUndo());
    const auto* record =
        dynamic_cast<const UndoAttributeChangeNode*>(history->GetUndoList().back());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetWindow(), &window);
    ASSERT_EQ(record->GetObjects().size(), 1u);

    TRectangle replacement(10, 10, 60, 40, 1);
    ReplaceObjectInUndo(rectangle, &replacement);
    EXPECT_EQ(record->GetObjects().front(), &replacement);
    ReplaceObjectInUndo(&replacement, rectangle);

    frame.DropLastUndo();
    EXPECT_FALSE(history->CanUndo());
}

// "More Windows..." lists the project's open windows; the one chosen comes
// to the top and becomes the frame's active draw window.
TEST_F(FrameTest, MoreWindowsActivatesTheChosenWindowOnTop)
{
    TTestFrame& frame = StartWithoutProject();
    const std::vector<TConDrawWindow*> windows =
        GiveProject({1, 2, 3}, {L"Boiler", L"Pumps", L"Tanks"});
    frame.InstallAlternateMenu();
    CurrentProject->OpenWindows->RemoveAll();
    for (TConDrawWindow* window : windows)
        CurrentProject->OpenWindows->Add(window);
    frame.ActivateDrawWindow(0, 1);
    ASSERT_EQ(windows[0], frame.GetActiveDrawWindow());
    std::vector<std::string> listed;
    WhenShown driver("Bring Window To Front", [&](HWND dialog) {
        const HWND list = GetDlgItem(dialog, 101);
        listed = ListEntries(list);
        SendMessageA(list, LB_SETCURSEL, 2, 0);
        Click(GetDlgItem(dialog, IDOK));
    });
    frame.SendMessage(WM_COMMAND, CM_MORE_WINDOWS);
    ASSERT_TRUE(driver.Done());
    EXPECT_EQ((std::vector<std::string>{"Boiler", "Pumps", "Tanks"}), listed);
    EXPECT_EQ(windows[2], frame.GetActiveDrawWindow());
    for (HWND above = GetWindow(windows[2]->GetHandle(), GW_HWNDPREV); above != nullptr;
         above = GetWindow(above, GW_HWNDPREV))
        EXPECT_TRUE(above != windows[0]->GetHandle() && above != windows[1]->GetHandle());
    EXPECT_TRUE(IsShown(windows[2]->GetHandle()));
}
