// A SuperTrend on a window of the running program: placed with its tool
// from the palette, a double click opens its "SuperTrend Setup" sheet,
// whose pages the user fills and whose first pen is bound through the tag
// picker; Undo shows the SuperTrend as placed again, Redo as configured,
// and after Save the project closed and opened again through File > Open
// shows it as configured. While it is up the sheet holds the frame.

#include "ProgramDialogs.h"
#include "ProgramProjects.h"
#include "ProgramUser.h"
#include "ProgramWindows.h"
#include "UserInput.h"

#include "editor/MMIDrawWindow.h"
#include "project/ConProject.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/tags/DynAttrTagDialogIds.h"
#include "resources/dialogs/trends/SuperTrendSheetIds.h"
#include "shapes/Rectangle.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"
#include "trends/SuperTrend.h"
#include "trends/SuperTrendMgr.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

// The SuperTrend's place in Boiler, and a point of its plot area.
constexpr RECT TrendPlace = {100, 80, 400, 300};
constexpr POINT InSuperTrendPlot = {250, 150};
constexpr const char* SheetCaption = "SuperTrend Setup";

// The sheet's pages by their tabs' order.
enum TSheetPage { SetupPage = 0, XAxisPage = 1, HotKeysPage = 4, Pens1To8Page = 5 };

// The controls of the first row of the "Pens 1-8" page.
constexpr int Pen1Modify = 1000 + IDB_STP_MODIFY;
constexpr int Pen1Name = 1000 + IDE_STP_NAME;
constexpr int Pen1Enabled = 1000 + IDX_STP_ENABLED;
constexpr const char* Pen1Caption = "SuperTrend Pen 1";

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

// The entry with the text chosen in the page's list box, as a click on it
// chooses it.
void ChooseInList(HWND page, int id, const char* text)
{
    const auto entry = SendMessageA(GetDlgItem(page, id), LB_FINDSTRINGEXACT, WPARAM(-1),
                                    reinterpret_cast<LPARAM>(text));
    ASSERT_NE(entry, LB_ERR) << text;
    SelectListEntry(page, id, int(entry));
}

// What the sheet shows of the settings the test edits, one line each (as
// ShownFields gives them): the width on Setup, the span and its unit on
// X-axis, Zoom In's Ctrl and key on Hot Keys, pen 1's name and box on Pens
// 1-8, and the tag its pen dialog shows, which is opened and cancelled.
std::vector<std::string> ReadSheet(ProgramUser& user, HWND sheet)
{
    std::vector<std::string> shown;
    const auto add = [&shown](HWND page, const std::vector<int>& ids) {
        const std::vector<std::string> fields = ShownFields(page, ids);
        shown.insert(shown.end(), fields.begin(), fields.end());
    };
    add(ShowTab(sheet, SetupPage), {IDE_STS_W});
    add(ShowTab(sheet, XAxisPage), {IDE_STX_SPAN, IDC_STX_SPAN_UNIT});
    const HWND hotKeys = ShowTab(sheet, HotKeysPage);
    ChooseInList(hotKeys, IDL_STK_COMMANDS, "Zoom In");
    add(hotKeys, {IDX_STK_CTRL, IDC_STK_KEY});
    const HWND pens = ShowTab(sheet, Pens1To8Page);
    add(pens, {Pen1Name, Pen1Enabled});
    ClickControl(pens, Pen1Modify);
    const HWND pen = user.WaitForDialog(Pen1Caption);
    if (pen == nullptr) {
        ADD_FAILURE() << "Modify... opened no pen dialog";
        return shown;
    }
    add(pen, {IDE_TAG_LINE});
    EXPECT_TRUE(ClickToClose(pen, IDCANCEL)) << "Cancel did not close the pen dialog";
    return shown;
}

// How the user opens the SuperTrend's sheet: a double click on its plot,
// or a click there that chooses it and then Edit > Edit Dynamic
// Attributes.
enum class TOpening { DoubleClick, Menu };

// The program has Boiler in front, the SuperTrend's plot in reach, and the
// way given opens the SuperTrend's sheet: the sheet; null, the failure
// told, when any of it did not come.
HWND OpenSuperTrendSheet(ProgramUser& user, HWND window, TOpening opening = TOpening::DoubleClick)
{
    if (!ComesTrue([&] { return IsWindowVisible(window) && Exposed(window, InSuperTrendPlot); })) {
        ADD_FAILURE() << "the SuperTrend is out of reach";
        return nullptr;
    }
    if (opening == TOpening::DoubleClick) {
        user_input::DoubleClickAt(window, InSuperTrendPlot);
    } else {
        // The window has handled the press once it lets the mouse go, so
        // that the command finds the SuperTrend chosen.
        if (user.WindowTakingClickAt(OnScreen(window, InSuperTrendPlot)) != window) {
            ADD_FAILURE() << "the window took no click";
            return nullptr;
        }
        user.Choose(CM_EDIT_DYNAMIC_ATTRIBUTES);
    }
    const HWND sheet = user.WaitForDialog(SheetCaption);
    if (sheet == nullptr)
        ADD_FAILURE() << (opening == TOpening::DoubleClick ? "the double click" : "the command")
                      << " opened no sheet";
    return sheet;
}

// The sheet opened on the SuperTrend of Boiler the way given, read, and
// cancelled, which leaves the SuperTrend and the undo history as they
// were: what it showed.
std::vector<std::string> ShownInTheSheet(ProgramUser& user,
                                         TOpening opening = TOpening::DoubleClick)
{
    const HWND window = user.DrawWindowTitled("Boiler");
    const HWND sheet = window != nullptr ? OpenSuperTrendSheet(user, window, opening) : nullptr;
    if (sheet == nullptr)
        return {};
    const std::vector<std::string> shown = ReadSheet(user, sheet);
    EXPECT_TRUE(ClickToClose(sheet, IDCANCEL)) << "Cancel did not close the sheet";
    user.BringToFront();
    return shown;
}

// The open sheet's pages filled: W 400 on Setup, a span of 2 Hours on
// X-axis, Ctrl+F5 for Zoom In, and pen 1, through Modify..., bound to
// «Speed» with the tag line's picker and named "Boiler speed"; then OK.
void ConfigureSuperTrend(ProgramUser& user, HWND sheet)
{
    SetControlText(ShowTab(sheet, SetupPage), IDE_STS_W, "400");
    const HWND xAxis = ShowTab(sheet, XAxisPage);
    SetControlText(xAxis, IDE_STX_SPAN, "2");
    ChooseInCombo(xAxis, IDC_STX_SPAN_UNIT, "Hours");
    const HWND hotKeys = ShowTab(sheet, HotKeysPage);
    ChooseInList(hotKeys, IDL_STK_COMMANDS, "Zoom In");
    ASSERT_TRUE(ClickToState(hotKeys, IDX_STK_CTRL));
    ChooseInCombo(hotKeys, IDC_STK_KEY, "F5");
    const HWND pens = ShowTab(sheet, Pens1To8Page);
    ClickControl(pens, Pen1Modify);
    const HWND pen = user.WaitForDialog(Pen1Caption);
    ASSERT_NE(pen, nullptr) << "Modify... opened no pen dialog";
    ASSERT_TRUE(PickEngineItem(pen, "Speed")) << "the pen's tag line opened no picker";
    SetControlText(pen, IDE_STD_NAME, "Boiler speed");
    ASSERT_TRUE(ConfirmTagDialog(user, pen)) << "the pen was refused";
    ASSERT_TRUE(user.Answer(sheet, IDOK)) << "OK did not close the sheet";
}

// "Plant.UUI" of the case's folder, of one engine.
class ProgramRunSuperTrendSheet : public ProgramRunFixture {
  protected:
    // The project written with Boiler holding the graphic, a SuperTrend
    // registered with the project, and the engines settled.
    void WriteBoilerWith(TGraphic* graphic)
    {
        TMMIDrawWindow* boiler = AddBoilerWith(Made.Project(), graphic);
        Made.Project().RegisterWindowSuperTrends(boiler);
        SettleEngines(Made.Project());
        ASSERT_EQ(Made.Project().WriteWindowFile(boiler), -1);
        ASSERT_NE(Made.Project().WriteProjectFile(), 0);
    }

    const std::string Path = Folder.In("Plant.UUI");
    ProjectWithEngines Made{Path, Folder.Path(), {"Strategy"}};
};

} // namespace

// A SuperTrend placed at TrendPlace with the palette's SuperTrend tool and
// configured in its sheet (ConfigureSuperTrend); the sheet opened again
// shows it as placed after Undo and as configured after Redo, and, opened
// from Edit > Edit Dynamic Attributes, again after Save and the project
// closed and opened through File > Open. The project's register holds the
// one SuperTrend as saved.
TEST_F(ProgramRunSuperTrendSheet, ConfiguresASuperTrendPlacedWithItsTool)
{
    WriteBoilerWith(new TRectangle(20, 20, 60, 50, 1));
    if (HasFatalFailure())
        return;
    ProgramUser user(Path);
    const HWND window = user.OpenedWindowInFront("Boiler");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(user.ChooseToolOnPalette(CM_TOOL_SUPER_TREND));
    PostDrag(window, {TrendPlace.left, TrendPlace.top}, {TrendPlace.right, TrendPlace.bottom});
    // Select as the palette sends it: posted, it comes after the drag, which
    // a click on the palette could find still holding the mouse.
    user.Choose(CM_TOOL_SELECT);

    const HWND sheet = OpenSuperTrendSheet(user, window);
    ASSERT_NE(sheet, nullptr);
    const std::vector<std::string> placed = ReadSheet(user, sheet);
    ASSERT_NO_FATAL_FAILURE(ConfigureSuperTrend(user, sheet));
    const std::vector<std::string> configured = {"400",         "2",
                                                 "Hours",       "[x] C&trl",
                                                 "F5",          "Boiler speed",
                                                 "[x] Pen &1:", Made.EngineName(0) + ":Speed"};
    ASSERT_EQ(placed.size(), configured.size());
    for (std::size_t field = 0; field < placed.size(); ++field)
        EXPECT_NE(placed[field], configured[field]) << "field " << field << " as placed";
    EXPECT_EQ(placed[0], "300") << "the tool placed the SuperTrend as dragged";

    ASSERT_TRUE(user.Carry(CM_UNDO));
    EXPECT_EQ(ShownInTheSheet(user), placed) << "after Undo";
    ASSERT_TRUE(user.Carry(CM_REDO));
    EXPECT_EQ(ShownInTheSheet(user), configured) << "after Redo";

    ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
    ASSERT_NE(user.ReopenedWindowInFront("Boiler"), nullptr);
    EXPECT_EQ(ShownInTheSheet(user, TOpening::Menu), configured)
        << "after the project was opened again";
    EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";

    // The register the program saved, which it does not show.
    MessageBoxRecorder boxes;
    TConProject project;
    ASSERT_EQ(project.Open(Path.c_str(), nullptr), -1);
    ASSERT_NE(project.SuperTrendMgr.get(), nullptr);
    EXPECT_EQ(project.SuperTrendMgr->GetCount(), 1);
    const TSuperTrend* registered = project.SuperTrendMgr->At(0);
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered->SecondCorner().X - registered->FirstCorner().X, 400);
    EXPECT_TRUE(boxes.Calls().empty()) << "reading the saved project showed a box";
}

// The sheet is owned by the frame and holds it while it is up, so that
// Edit > Delete cannot take the SuperTrend from under it; Cancel gives the
// frame and the window back.
TEST_F(ProgramRunSuperTrendSheet, TheSheetHoldsTheFrame)
{
    WriteBoilerWith(
        new TSuperTrend(TrendPlace.left, TrendPlace.top, TrendPlace.right, TrendPlace.bottom, 1));
    if (HasFatalFailure())
        return;
    ProgramUser user(Path);
    const HWND window = user.OpenedWindowInFront("Boiler");
    ASSERT_NE(window, nullptr);
    const HWND sheet = OpenSuperTrendSheet(user, window);
    ASSERT_NE(sheet, nullptr);
    user.ExpectModalOver(sheet, user.Frame());
    EXPECT_FALSE(user.MenuBarTakesClick()) << "Edit > Delete is in reach";
    ASSERT_TRUE(ClickToClose(sheet, IDCANCEL)) << "Cancel did not close the sheet";
    EXPECT_TRUE(ComesTrue([&] { return IsWindowEnabled(user.Frame()) != FALSE; }));
    EXPECT_TRUE(IsWindowEnabled(user.DrawWindowTitled("Boiler")));
    EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";
}

// The Setup page's record format changed from Text to Binary with the
// SuperTrend's log file chosen in the list, and OK, converts the file; Edit
// > Undo gives it back as the runtime wrote it (its header lines, a time
// without milliseconds), Redo converts it again, and an Undo that finds it
// moved away names it in its box.
TEST_F(ProgramRunSuperTrendSheet, UndoGivesAConvertedLogBackAsItWas)
{
    auto* trend =
        new TSuperTrend(TrendPlace.left, TrendPlace.top, TrendPlace.right, TrendPlace.bottom, 1);
    WriteBoilerWith(trend);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(trend->GetSaveAsText(), 1);
    // The log file's extension: 'T' and the id in two base-36 digits.
    const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    const int id = trend->GetSuperTrendId();
    ASSERT_LT(id, 36 * 36);
    const std::string name = std::string("ST.T") + digits[id / 36] + digits[id % 36];
    const std::string log = Folder.In(name);
    const std::string text =
        "//  *** THIS FILE IS FOR VIEWING ONLY! DO NOT EDIT THIS FILE! ***\r\n//U\r\n"
        "//  Daskel Historical SuperTrend File Format\r\n//  Column 1: Pen ID\r\n"
        "//  Column 2: Date Stamp\r\n//  Column 3: Time Stamp\r\n"
        "//  Column 4: Scanned Value\r\n//  Pen  1: Speed\r\n\r\n\r\n"
        "1 12/31/2020 23:59:58.120 17.250000\r\n1 12/31/2020 23:59:59 2.500000\r\n";
    testing_support::WriteWholeFile(log, text);

    ProgramUser user(Path);
    const HWND window = user.OpenedWindowInFront("Boiler");
    ASSERT_NE(window, nullptr);
    const HWND sheet = OpenSuperTrendSheet(user, window);
    ASSERT_NE(sheet, nullptr);
    ClickControl(ShowTab(sheet, SetupPage), IDR_STS_BINARY);
    const HWND list = user.WaitForDialog("Select Log File to Convert to Binary");
    ASSERT_NE(list, nullptr) << "Binary asked for no file to convert";
    ASSERT_TRUE(ClickToClose(list, IDOK)) << "the list kept its one file";
    ASSERT_TRUE(user.Answer(sheet, IDOK)) << "OK did not close the sheet";
    // Two binary records once the program has installed the change.
    ASSERT_TRUE(ComesTrue([&] { return testing_support::ReadWholeFile(log).size() == 32; }))
        << "OK converted no file";
    const std::string binary = testing_support::ReadWholeFile(log);

    ASSERT_TRUE(user.Carry(CM_UNDO));
    EXPECT_EQ(testing_support::ReadWholeFile(log), text) << "after Undo";
    ASSERT_TRUE(user.Carry(CM_REDO));
    EXPECT_EQ(testing_support::ReadWholeFile(log), binary) << "after Redo";

    ASSERT_TRUE(MoveFileA(log.c_str(), Folder.In("moved").c_str()));
    user.Choose(CM_UNDO);
    const std::wstring box = user.AnswerBox("Daskel", IDOK);
    const std::wstring named = L"->" + std::wstring(log.begin(), log.end());
    EXPECT_NE(box.find(named), std::wstring::npos) << "the box does not name the file";
    EXPECT_EQ(testing_support::ReadWholeFile(Folder.In("moved")), binary);
}
