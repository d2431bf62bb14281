// A SuperTrend on a window of the running program: a double click opens its
// "SuperTrend Setup" sheet, whose pages the user fills; OK, Undo and Redo,
// then Save writes the edited SuperTrend, and the sheet opened again and
// cancelled leaves nothing to save. While it is up the sheet holds the frame.

#include "ProgramProjects.h"
#include "ProgramUser.h"
#include "ProgramWindows.h"
#include "UserInput.h"

#include "editor/MMIDrawWindow.h"
#include "project/ConProject.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/trends/SuperTrendSheetIds.h"
#include "shapes/Picture.h"
#include "support/MessageBoxRecorder.h"
#include "trends/SuperTrend.h"
#include "trends/SuperTrendMgr.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>

namespace {

// The SuperTrend's place in Boiler, and a point of its plot area.
constexpr RECT TrendPlace = {100, 80, 400, 300};
constexpr POINT InSuperTrendPlot = {250, 150};
constexpr const char* SheetCaption = "SuperTrend Setup";

// The sheet's current page after the tab at the index is chosen.
HWND ShowTab(HWND sheet, int index)
{
    SendMessageA(sheet, PSM_SETCURSEL, WPARAM(index), 0);
    return HWND(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

void SetControlText(HWND page, int id, const char* text)
{
    SendMessageA(GetDlgItem(page, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

// Selects the entry with the text in the page's list or combo box and
// tells the page, as a choice of the user does.
void ChooseEntry(HWND page, int id, const char* text, bool combo)
{
    const HWND list = GetDlgItem(page, id);
    SendMessageA(list, combo ? CB_SELECTSTRING : LB_SELECTSTRING, WPARAM(-1),
                 reinterpret_cast<LPARAM>(text));
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, combo ? CBN_SELCHANGE : LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
}

// What the saved SuperTrend holds of what the sheet edited.
struct SavedSuperTrend {
    int Width = -1;
    int SpanCount = -1;
    int SpanUnit = -1;
    int ZoomInKey = -1;
    int ZoomInModifiers = -1;
    // The project's register: how many SuperTrends it holds, and the width
    // of the one with the SuperTrend's id.
    int Registered = -1;
    int RegisteredWidth = -1;
};

SavedSuperTrend ReadSavedSuperTrend(const std::string& path)
{
    SavedSuperTrend saved;
    MessageBoxRecorder boxes;
    const bool read = ReadSavedWindow(path, 0, [&saved](TPicture& contents) {
        ASSERT_EQ(contents.GetCount(), 1);
        const auto* trend = dynamic_cast<const TSuperTrend*>(contents.At(0));
        ASSERT_NE(trend, nullptr);
        saved.Width = trend->SecondCorner().X - trend->FirstCorner().X;
        saved.SpanCount = trend->GetNormalSpan().SpanCount;
        saved.SpanUnit = trend->GetNormalSpan().SpanUnit.Get();
        saved.ZoomInKey = trend->GetHotKey(TSuperTrend::HotKeyZoomIn);
        saved.ZoomInModifiers = trend->GetHotKeyModifiers(TSuperTrend::HotKeyZoomIn);
    });
    EXPECT_TRUE(read) << "the saved window cannot be read";
    TConProject project;
    if (project.Open(path.c_str(), nullptr) == -1 && project.SuperTrendMgr) {
        saved.Registered = project.SuperTrendMgr->GetCount();
        if (const TSuperTrend* copy = project.SuperTrendMgr->At(0))
            saved.RegisteredWidth = copy->SecondCorner().X - copy->FirstCorner().X;
    }
    EXPECT_TRUE(boxes.Calls().empty()) << "reading the saved project showed a box";
    return saved;
}

// The program has opened the project with Boiler in front, its SuperTrend's
// plot in reach, and a double click there opens the SuperTrend's sheet: the
// sheet; null, the failure told, when any of it did not come.
HWND OpenSuperTrendSheet(ProgramUser& user)
{
    const HWND window = user.OpenedWindowInFront("Boiler");
    if (window == nullptr)
        return nullptr;
    if (!ComesTrue([&] { return IsWindowVisible(window) && Exposed(window, InSuperTrendPlot); })) {
        ADD_FAILURE() << "the SuperTrend is out of reach";
        return nullptr;
    }
    user_input::DoubleClickAt(window, InSuperTrendPlot);
    const HWND sheet = user.WaitForDialog(SheetCaption);
    if (sheet == nullptr)
        ADD_FAILURE() << "the double click opened no sheet";
    return sheet;
}

// "Plant.UUI" of the case's folder, of one engine, whose Boiler holds a
// SuperTrend at TrendPlace registered with the project, written with the
// engines settled.
class ProgramRunSuperTrendSheet : public ProgramRunFixture {
  protected:
    void SetUp() override
    {
        ProgramRunFixture::SetUp();
        auto* trend = new TSuperTrend(TrendPlace.left, TrendPlace.top, TrendPlace.right,
                                      TrendPlace.bottom, 1);
        TMMIDrawWindow* boiler = AddBoilerWith(Made.Project(), trend);
        Made.Project().RegisterWindowSuperTrends(boiler);
        SettleEngines(Made.Project());
        ASSERT_EQ(Made.Project().WriteWindowFile(boiler), -1);
        ASSERT_NE(Made.Project().WriteProjectFile(), 0);
    }

    const std::string Path = Folder.In("Plant.UUI");
    ProjectWithEngines Made{Path, Folder.Path(), {"Strategy"}};
};

} // namespace

// W 400 on Setup, a span of 10 Minutes on X-axis and Ctrl+F5 for Zoom In;
// OK, Undo, Redo and Save write them into the window and the project's
// register; Edit Dynamic Attributes opens the sheet again, and its Cancel
// leaves nothing to save.
TEST_F(ProgramRunSuperTrendSheet, EditsTheSuperTrendInItsSheetAndSavesIt)
{
    ProgramUser user(Path);
    const HWND sheet = OpenSuperTrendSheet(user);
    ASSERT_NE(sheet, nullptr);

    const HWND setup = ShowTab(sheet, 0);
    ASSERT_NE(setup, nullptr);
    ASSERT_EQ(ControlText(setup, IDE_STS_W), "300");
    SetControlText(setup, IDE_STS_W, "400");
    const HWND xAxis = ShowTab(sheet, 1);
    ASSERT_NE(xAxis, setup) << "the Setup page kept the sheet";
    SetControlText(xAxis, IDE_STX_SPAN, "10");
    ChooseEntry(xAxis, IDC_STX_SPAN_UNIT, "Minutes", true);
    const HWND hotKeys = ShowTab(sheet, 4);
    ASSERT_NE(hotKeys, xAxis) << "the X-axis page kept the sheet";
    ChooseEntry(hotKeys, IDL_STK_COMMANDS, "Zoom In", false);
    ClickControl(hotKeys, IDX_STK_CTRL);
    ChooseEntry(hotKeys, IDC_STK_KEY, "F5", true);
    ASSERT_TRUE(user.Answer(sheet, IDOK)) << "OK did not close the sheet";

    ASSERT_TRUE(user.Carry(CM_UNDO));
    ASSERT_TRUE(user.Carry(CM_REDO));
    ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
    const SavedSuperTrend saved = ReadSavedSuperTrend(Path);
    EXPECT_EQ(saved.Width, 400);
    EXPECT_EQ(saved.SpanCount, 10);
    EXPECT_EQ(saved.SpanUnit, TimerUnit::Minutes);
    EXPECT_EQ(saved.ZoomInKey, VK_F5);
    EXPECT_EQ(saved.ZoomInModifiers, TSuperTrend::HotKeyCtrl);
    EXPECT_EQ(saved.Registered, 1);
    EXPECT_EQ(saved.RegisteredWidth, 400);

    const HWND again = user.OpenDialog(CM_EDIT_DYNAMIC_ATTRIBUTES, SheetCaption);
    ASSERT_NE(again, nullptr) << "Edit Dynamic Attributes opened no sheet";
    ASSERT_TRUE(ClickToClose(again, IDCANCEL)) << "Cancel did not close the sheet";
    EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";
}

// The sheet is owned by the frame and holds it while it is up, so that
// Edit > Delete cannot take the SuperTrend from under it; Cancel gives the
// frame and the window back.
TEST_F(ProgramRunSuperTrendSheet, TheSheetHoldsTheFrame)
{
    ProgramUser user(Path);
    const HWND sheet = OpenSuperTrendSheet(user);
    ASSERT_NE(sheet, nullptr);
    user.ExpectModalOver(sheet, user.Frame());
    EXPECT_FALSE(user.MenuBarTakesClick()) << "Edit > Delete is in reach";
    ASSERT_TRUE(ClickToClose(sheet, IDCANCEL)) << "Cancel did not close the sheet";
    EXPECT_TRUE(ComesTrue([&] { return IsWindowEnabled(user.Frame()) != FALSE; }));
    EXPECT_TRUE(IsWindowEnabled(user.DrawWindowTitled("Boiler")));
    EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";
}
