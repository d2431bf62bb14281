// The main frame's View commands on the active draw window and the frame:
// the menu bar goes and Esc brings it back; the palette hides and shows
// with its item's text; Show Grid, Turn Snap On, Configure Grid, Redraw and
// the normal scale; the remembered dialog places centred on the screen,
// moving this program's windows only; Edit > Z-Order > Arrange. And the
// Edit menu's attribute and permission rows, each with its undo step.

#include "FrameTesting.h"

#include "app/ToolBar.h"
#include "editor/ConDrawWindow.h"
#include "editor/UndoManager.h"
#include "foundation/system/File.h"
#include "foundation/system/Registry.h"
#include "foundation/text/ReportBuffer.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/model/MMIPoint.h"
#include "graphics/model/MathRect.h"
#include "project/ConProject.h"
#include "project/MMIProject.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/editing/EditingDialogIds.h"
#include "resources/dialogs/settings/ShowAllWindowsDialogIds.h"
#include "resources/foundation/StringIds.h"
#include "shapes/Rectangle.h"

#include "project/RegistrySandbox.h"
#include "support/DialogDriving.h"
#include "support/LaunchRecorder.h"
#include "support/LaunchedPrograms.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>

using namespace testing_support;

namespace {

std::string ViewCmdItemText(HWND frame, UINT id)
{
    char text[64] = "";
    GetMenuStringA(GetMenu(frame), id, text, sizeof text, MF_BYCOMMAND);
    return text;
}

std::string ViewCmdPlace(int left, int top, int width, int height)
{
    char text[64];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d", left, top, width, height);
    return text;
}

std::string ViewCmdPlaceOf(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    return ViewCmdPlace(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

// The frame whose grid recorder refuses, as it does when memory runs out
// and the user says No to going on.
class GridRecordRefusingFrame : public TTestFrame {
  public:
    using TTestFrame::TTestFrame;
    bool RecordGridUndo(TConDrawWindow*, std::unique_ptr<TMMIPoint>, int, int, const char*) override
    {
        return false;
    }
};

class ViewCommandsTest : public FrameTest {
  protected:
    // A shown frame with the project's menu and one shown draw window,
    // active and unmodified, with that grid spacing.
    TConDrawWindow& Open(TMMIPoint spacing = TMMIPoint(0, 0))
    {
        StartWithoutProject();
        ShowWindow(Frame->GetHandle(), SW_SHOWNOACTIVATE);
        TConDrawWindow& window = *GiveProject({1}).front();
        Frame->InstallAlternateMenu();
        Frame->ActivateDrawWindow(0, 1);
        window.GetGraphSpace()->SetGrid(&spacing);
        window.ClearModified();
        return window;
    }
    std::string ItemText(UINT id) const { return ViewCmdItemText(Frame->GetHandle(), id); }
    // Configure Grid with the dialog's fields typed (null: left) and the
    // button pressed.
    void ConfigureGrid(const char* x, const char* y, bool show, int button)
    {
        WhenShown driver("Grid Sizes", [&](HWND dialog) {
            if (x != nullptr)
                SetDlgItemTextA(dialog, IDE_GRID_X, x);
            if (y != nullptr)
                SetDlgItemTextA(dialog, IDE_GRID_Y, y);
            if (show)
                CheckDlgButton(dialog, IDX_GRID_SHOW, BST_CHECKED);
            Press(dialog, button);
        });
        Send(CM_CONFIGURE_GRID);
        EXPECT_TRUE(driver.Done());
    }
};

class ViewCommandsRefusedGridTest : public ViewCommandsTest {
  protected:
    std::unique_ptr<TTestFrame> MakeFrame() override
    {
        return std::make_unique<GridRecordRefusingFrame>(Settings.Key(), &Calls);
    }
};

bool ViewCmdSameGrid(const TConDrawWindow& window, int x, int y)
{
    const TMMIPoint& grid = window.GetGraphSpace()->GetGrid();
    return grid.X == x && grid.Y == y;
}

} // namespace

// The menu bar leaves the frame and the accelerators' Esc brings the very
// same bar back; a new bar put up while it is hidden stays hidden.
TEST_F(ViewCommandsTest, HidesTheMenuBarAndEscBringsItBack)
{
    Open();
    const HWND frame = Frame->GetHandle();
    const HMENU bar = GetMenu(frame);
    ASSERT_NE(bar, nullptr);
    Send(CM_TOGGLE_MENU_BAR);
    EXPECT_EQ(GetMenu(frame), nullptr);

    MSG escape = {frame, WM_KEYDOWN, VK_ESCAPE, 0x00010001, 0, {}};
    EXPECT_NE(TranslateAcceleratorA(frame, Frame->GetAcceleratorTable(), &escape), 0);
    EXPECT_EQ(GetMenu(frame), bar);
    EXPECT_FALSE(IsGreyed(bar, CM_TOGGLE_MENU_BAR));

    // A project's menu bar put up meanwhile stays hidden until Esc.
    Send(CM_TOGGLE_MENU_BAR);
    Frame->InstallAlternateMenu();
    EXPECT_EQ(GetMenu(frame), nullptr);
    EXPECT_NE(TranslateAcceleratorA(frame, Frame->GetAcceleratorTable(), &escape), 0);
    EXPECT_TRUE(ShowsProjectMenu(frame));
}

// The palette hides and shows again, from the menu or its own close box,
// and the item says what it will do next, also on a new menu bar.
TEST_F(ViewCommandsTest, HidesAndShowsThePaletteWithItsItemsText)
{
    Open();
    const HWND palette = Frame->GetToolPalette()->GetHandle();
    ASSERT_TRUE(IsWindowVisible(palette));
    Send(CM_TOGGLE_TOOLBOX);
    EXPECT_FALSE(IsWindowVisible(palette));
    EXPECT_FALSE(Frame->IsToolPaletteVisible());
    EXPECT_EQ(ItemText(CM_TOGGLE_TOOLBOX), "Show &Toolbox");

    Send(CM_TOGGLE_TOOLBOX);
    EXPECT_TRUE(IsWindowVisible(palette));
    EXPECT_EQ(ItemText(CM_TOGGLE_TOOLBOX), "Hide &Toolbox");

    SendMessageA(palette, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(IsWindowVisible(palette));
    EXPECT_EQ(ItemText(CM_TOGGLE_TOOLBOX), "Show &Toolbox");

    // A project's new menu bar says so too.
    Frame->InstallAlternateMenu();
    EXPECT_FALSE(IsWindowVisible(palette));
    EXPECT_EQ(ItemText(CM_TOGGLE_TOOLBOX), "Show &Toolbox");
}

// Show Grid: a window without a grid gets 5 by 5 and shows it; one too fine
// says so and stays hidden; a shown grid goes. Each marks the window.
TEST_F(ViewCommandsTest, ShowGridTurnsNoGridIntoFiveByFiveAndRefusesAFineOne)
{
    const struct {
        const char* What;
        TMMIPoint Spacing;
        int Shown;
        TMMIPoint After;
        int ShownAfter;
        bool Refused;
        const char* Item;
    } cases[] = {
        {"no grid", TMMIPoint(0, 0), 0, TMMIPoint(5, 5), 1, false, "&Hide Grid"},
        {"2 by 8", TMMIPoint(2, 8), 0, TMMIPoint(2, 8), 0, true, "Sh&ow Grid"},
        {"shown", TMMIPoint(10, 12), 1, TMMIPoint(10, 12), 0, false, "Sh&ow Grid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TConDrawWindow& window = Open(c.Spacing);
        window.SetShowGrid(c.Shown);
        MessageBoxRecorder boxes;
        Send(CM_TOGGLE_GRID);
        EXPECT_TRUE(ViewCmdSameGrid(window, c.After.X, c.After.Y));
        EXPECT_EQ(window.ShowsGrid(), c.ShownAfter);
        EXPECT_NE(window.IsModified(), 0);
        if (c.Refused) {
            ASSERT_EQ(boxes.Calls().size(), 1u);
            EXPECT_EQ(Narrow(boxes.Calls()[0].Text),
                      "Either no grid is set, or it is set too fine to draw.");
            EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Show Grid");
            EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
            continue;
        }
        EXPECT_TRUE(boxes.Calls().empty());
        EXPECT_EQ(ItemText(CM_TOGGLE_GRID), c.Item);
    }
}

TEST_F(ViewCommandsTest, TurnSnapOnTogglesItAndItsItem)
{
    TConDrawWindow& window = Open(TMMIPoint(8, 8));
    Send(CM_TOGGLE_SNAP);
    EXPECT_EQ(window.SnapsToGrid(), 1);
    EXPECT_NE(window.IsModified(), 0);
    EXPECT_EQ(ItemText(CM_TOGGLE_SNAP), "Turn &Snap Off");
    Send(CM_TOGGLE_SNAP);
    EXPECT_EQ(window.SnapsToGrid(), 0);
    EXPECT_EQ(ItemText(CM_TOGGLE_SNAP), "Turn &Snap On");
    EXPECT_EQ(UndoSteps(*Frame), 0u);
}

// Cancel and an unchanged OK leave the window and the history alone; a
// change is one step, which Undo takes back.
TEST_F(ViewCommandsTest, ConfigureGridIsOneStepOnlyWhenTheGridChanges)
{
    const struct {
        const char* What;
        const char* X;
        const char* Y;
        bool Show;
        int Button;
        bool Changed;
    } cases[] = {
        {"Cancel", "12", "16", true, IDCANCEL, false},
        {"OK unchanged", nullptr, nullptr, false, IDOK, false},
        {"OK with a change", "12", "16", true, IDOK, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TConDrawWindow& window = Open(TMMIPoint(10, 10));
        ConfigureGrid(c.X, c.Y, c.Show, c.Button);
        EXPECT_EQ(ViewCmdSameGrid(window, 12, 16), c.Changed);
        EXPECT_EQ(window.ShowsGrid(), c.Changed ? 1 : 0);
        EXPECT_EQ(window.IsModified() != 0, c.Changed);
        ASSERT_EQ(UndoSteps(*Frame), c.Changed ? 1u : 0u);
        if (!c.Changed) {
            EXPECT_TRUE(ViewCmdSameGrid(window, 10, 10));
            continue;
        }
        EXPECT_STREQ(Frame->GetUndoManager()->GetUndoMenuText(), "Undo Configure Grid\tCtrl+Z");
        EXPECT_EQ(ItemText(CM_TOGGLE_GRID), "&Hide Grid");
        EXPECT_EQ(ItemText(CM_TOGGLE_SNAP), "Turn &Snap On");
        Frame->Undo();
        EXPECT_TRUE(ViewCmdSameGrid(window, 10, 10));
        EXPECT_EQ(window.ShowsGrid(), 0);
    }
}

// A record the recorder refuses abandons the change.
TEST_F(ViewCommandsRefusedGridTest, ConfigureGridAbandonsARefusedChange)
{
    TConDrawWindow& window = Open(TMMIPoint(10, 10));
    ConfigureGrid("12", "16", true, IDOK);
    EXPECT_TRUE(ViewCmdSameGrid(window, 10, 10));
    EXPECT_EQ(window.ShowsGrid(), 0);
    EXPECT_EQ(window.IsModified(), 0);
}

// Redraw asks for the whole window; the normal scale shows the whole world
// at 100 % by 100 %.
TEST_F(ViewCommandsTest, RedrawAndTheNormalScaleActOnTheActiveWindow)
{
    TConDrawWindow& window = Open();
    Pump();
    ValidateRect(window.GetHandle(), nullptr);
    Send(CM_REDRAW);
    RECT update = {};
    EXPECT_NE(GetUpdateRect(window.GetHandle(), &update, FALSE), 0);

    TGraphSpace& space = *window.GetGraphSpace();
    space.SetZoom(200, 300);
    Send(CM_NORMAL_SCALE);
    EXPECT_EQ(space.GetZoom().X, 100);
    EXPECT_EQ(space.GetZoom().Y, 100);
    EXPECT_TRUE(space.GetWindow().IsEqual(space.GetExtent()));
    EXPECT_EQ(window.GetZoomState(), CM_NORMAL_SCALE);
}

// Arrange runs the z-order dialog on the selection; OK marks the project,
// Cancel does not, and without a selection there is no dialog.
TEST_F(ViewCommandsTest, ArrangeMarksTheProjectOnlyWhenConfirmed)
{
    TConDrawWindow& window = Open();
    for (const int left : {10, 30, 50})
        window.GetContents()->Add(new TRectangle(left, left, left + 50, left + 50, 1));
    TMMIProject& project = *CurrentProject;

    project.ClearModified();
    Send(CM_ARRANGE_Z_ORDER);
    EXPECT_EQ(project.Modified, 0);

    SelectAt(window, {0, 1});
    for (const int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button);
        project.ClearModified();
        WhenShown driver("Z-Order", [button](HWND dialog) { Press(dialog, button); });
        Send(CM_ARRANGE_Z_ORDER);
        EXPECT_TRUE(driver.Done());
        EXPECT_EQ(project.Modified, button == IDOK ? 1 : 0);
    }
}

namespace {

// A remembered place, read as text; none when it cannot be read.
std::optional<std::string> ViewCmdRememberedPlace(int valueId)
{
    char text[64] = "";
    if (ReadRegistryValueById(IDS_REG_CONFIGURATOR_KEY, valueId, text, sizeof text - 1) == 0)
        return std::nullopt;
    return std::string(text);
}

// A plain top-level window of this process with the title.
HWND ViewCmdOwnWindow(const char* title)
{
    return CreateWindowExA(0, "STATIC", title, WS_POPUP | WS_VISIBLE, 0, 0, 120, 90, nullptr,
                           nullptr, GetModuleHandleA(nullptr), nullptr);
}

} // namespace

// In a registry of the test's own: the remembered 10,20,400,300 is centred
// on the screen as measured, and this program's open dialog of the row
// moves there; a missing list place stays missing; a missing palette place
// is written at 202 by 160 and the palette moves there. Another program's
// window whose title holds the word "Sounds" stays where it is.
TEST_F(ViewCommandsTest, ResetDialogPositionsCentresThePlacesOfThisProgramsWindows)
{
    Open();
    const TRegistrySandbox registry;
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    const std::string centred = ViewCmdPlace(width / 2 - 200, height / 2 - 150, 400, 300);
    WriteRegistryStringById(IDS_REG_CONFIGURATOR_KEY, IDS_REG_HDL_POS, "10,20,400,300");
    WriteRegistryStringById(IDS_REG_CONFIGURATOR_KEY, IDS_REG_SOUND_POS, "10,20,400,300");
    const HWND logs = ViewCmdOwnWindow("Historical Logs");
    ASSERT_NE(logs, nullptr);

    std::string command = "\"" + LaunchTargetPath() + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process));
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    const ProcessEnder ender(process.dwProcessId);
    const HWND sounds = WaitForProcessWindow(process.dwProcessId, "DaskelLaunchTarget");
    ASSERT_NE(sounds, nullptr);
    SetWindowTextA(sounds, "Sounds of another program");
    MoveWindow(sounds, 0, 0, 300, 200, FALSE);
    const std::string soundsPlace = ViewCmdPlaceOf(sounds);

    Send(CM_RESET_DIALOG_POSITIONS);
    EXPECT_EQ(ViewCmdRememberedPlace(IDS_REG_HDL_POS), centred);
    EXPECT_EQ(ViewCmdPlaceOf(logs), centred);
    EXPECT_EQ(ViewCmdRememberedPlace(IDS_REG_SOUND_POS), centred);
    EXPECT_EQ(ViewCmdPlaceOf(sounds), soundsPlace);
    EXPECT_EQ(ViewCmdRememberedPlace(IDS_REG_APP_POS), std::nullopt);
    const std::string palette = ViewCmdPlace(width / 2 - 101, height / 2 - 80, 202, 160);
    EXPECT_EQ(ViewCmdRememberedPlace(IDS_REG_TOOLBAR_POS), palette);
    EXPECT_EQ(ViewCmdPlaceOf(Frame->GetToolPalette()->GetHandle()), palette);
    DestroyWindow(logs);
}

// Each Edit-menu attribute row on an empty selection of the active window:
// the rows that record make their step under their label, the pastes mark
// the window modified, and the rows that record nothing leave the history
// alone.
TEST_F(ViewCommandsTest, EditRowsRecordTheirStepsUnderTheirLabels)
{
    TConDrawWindow& window = Open();
    auto* source = new TRectangle(10, 10, 40, 30, 1);
    source->GetOrCreateInterface();
    window.GetContents()->Add(source);
    SelectAt(window, {0});
    Send(CM_COPY_DYNAMIC_ATTRIBUTES);
    SelectAt(window, {});
    const struct {
        UINT Command;
        const char* Label; // null: no step
        bool Modifies;
    } rows[] = {
        {CM_EDIT_DYNAMIC_ATTRIBUTES, nullptr, false},
        {CM_COPY_DYNAMIC_ATTRIBUTES, "Copy Dynamic Attributes", false},
        {CM_PASTE_DYNAMIC_ATTRIBUTES_DELETE_EXISTING, "Paste/Delete Dynamic Attributes", true},
        {CM_PASTE_DYNAMIC_ATTRIBUTES_REPLACE_DUPLICATES, "Paste/Replace Dynamic Attributes", true},
        {CM_PASTE_DYNAMIC_ATTRIBUTES_IGNORE_DUPLICATES, "Paste/Ignore Dynamic Attributes", true},
        {CM_DELETE_DYNAMIC_ATTRIBUTES, "Delete Dynamic Attributes", false},
        {CM_VIEW_DYNAMIC_ATTRIBUTES, nullptr, false},
        {CM_NO_OPERATION_459, nullptr, false},
        {CM_COPY_SECURITY, nullptr, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Command);
        Frame->ClearUndoHistory();
        window.ClearModified();
        Send(row.Command);
        EXPECT_EQ(window.IsModified() != 0, row.Modifies);
        if (row.Label == nullptr) {
            EXPECT_EQ(UndoSteps(*Frame), 0u);
            continue;
        }
        ASSERT_EQ(UndoSteps(*Frame), 1u);
        EXPECT_EQ(std::string(Frame->GetUndoManager()->GetUndoMenuText()),
                  std::string("Undo ") + row.Label + "\tCtrl+Z");
    }
}

// Dynamic Attributes... cancelled in its window chooser writes no report
// and starts nothing; OK with every window chosen writes it and opens it.
TEST_F(FrameTest, DynamicAttributesWritesItsReportOnlyAfterTheChoice)
{
    testing_support::TempFolder folder("ViewReport");
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1, 2});
    frame.Project()->ProjectFile->SetPath(folder.In("Plant.UUI").c_str());
    CreateReportBuffer();
    LaunchRecorder launches;
    const auto chooseAll = [](HWND dialog) {
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDB_ALL_WINDOWS_SELECT_ALL, BN_CLICKED), 0);
    };
    RunCommandDialog(frame, CM_DYNAMIC_ATTRIBUTE_REPORT, "Select Window", chooseAll, IDCANCEL);
    EXPECT_TRUE(folder.Entries().empty());
    EXPECT_TRUE(launches.Calls().empty());

    RunCommandDialog(frame, CM_DYNAMIC_ATTRIBUTE_REPORT, "Select Window", chooseAll, IDOK);
    EXPECT_EQ(folder.Entries(), std::set<std::string>{"TagInfo4.txt"});
    EXPECT_EQ(launches.Calls().size(), 1u);
    gReportBuffer.reset();
}
