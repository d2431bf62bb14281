// The trend and XY plot dialogs in the running configurator: a trend and
// an XY plot drawn with their tools and configured through a double click,
// the trend's first pen bound to «Speed», the plot's first pen given the
// table «Levels» for X and Y through the "?" beside each; Undo takes each
// configuration back and Redo gives it again, as the charts' dialogs show;
// saved, closed and opened again, the program shows both charts and their
// first pens as configured.

#include "ProgramDialogs.h"
#include "ProgramProjects.h"
#include "ProgramUser.h"
#include "ProgramWindows.h"
#include "UserInput.h"

#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/tags/DynAttrTagDialogIds.h"
#include "resources/dialogs/tags/TagDialogIds.h"
#include "resources/dialogs/trends/TrendDialogIds.h"
#include "resources/dialogs/trends/TrendPenDialogIds.h"
#include "resources/dialogs/trends/XYPlotConfigureDialogIds.h"
#include "resources/dialogs/trends/XYPlotDialogIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ProgramRunChartDialogs : public ProgramRunFixture {};

namespace {

// Where the charts stand in Boiler (400 by 400), clear of its rectangle.
constexpr POINT TrendFrom = {230, 10};
constexpr POINT TrendTo = {380, 110};
constexpr POINT InTrend = {300, 50};
constexpr POINT PlotFrom = {20, 180};
constexpr POINT PlotTo = {220, 320};
constexpr POINT InPlot = {120, 250};

constexpr const char* TrendCaption = "Trend Configuration";
constexpr const char* PlotCaption = "X-Y Plot Configuration";
constexpr const char* TrendPenCaption = "Trend Pen #1 Configuration";
constexpr const char* XYPenCaption = "Configure XY Pen 1";
// The XY pen's tables as the pen dialog shows them.
const std::vector<int> XYPenTables = {IDE_XYPEN_X_TABLE, IDE_XYPEN_Y_TABLE};

// A chart of the window: where a double click opens its dialog, the
// dialog's caption, and the fields the test configures there, read as the
// chart was drawn and as it was configured.
struct Chart {
    POINT At;
    const char* Caption;
    DialogFields Fields;
};

// A double click on the chart, with the Select tool: its dialog once it
// shows; null when none did.
HWND OpenChart(ProgramUser& user, HWND window, const Chart& chart)
{
    if (!Handled(window))
        return nullptr;
    user_input::DoubleClickAt(window, chart.At);
    return user.WaitForDialog(chart.Caption);
}

// A chart's first pen: the button that opens its dialog, the dialog's
// caption and the fields the test reads there.
struct FirstPen {
    int Button;
    const char* Caption;
    std::vector<int> Ids;
};

const FirstPen TrendPen = {IDB_TREND_PEN1,
                           TrendPenCaption,
                           {IDE_TAG_LINE, IDE_TPEN_MAXIMUM, IDE_TPEN_MINIMUM, IDE_TPEN_WIDTH}};
const FirstPen XYPen = {IDB_XY_PEN1, XYPenCaption, XYPenTables};

// The chart's dialog shows its fields as configured and the pen's dialog,
// opened from it, the pen's fields as expected; Cancel closes both.
void ExpectFirstPenShows(ProgramUser& user, HWND window, const Chart& chart, const FirstPen& pen,
                         const std::vector<std::string>& expected)
{
    const HWND dialog = OpenChart(user, window, chart);
    ASSERT_NE(dialog, nullptr) << "a double click opened no " << chart.Caption;
    EXPECT_EQ(ShownFields(dialog, chart.Fields.Ids), chart.Fields.After) << chart.Caption;
    ClickControl(dialog, pen.Button);
    const HWND penDialog = user.WaitForDialog(pen.Caption);
    ASSERT_NE(penDialog, nullptr) << "Pen 1... opened no " << pen.Caption;
    EXPECT_EQ(ShownFields(penDialog, pen.Ids), expected) << pen.Caption;
    ASSERT_TRUE(ClickToClose(penDialog, IDCANCEL));
    ASSERT_TRUE(ClickToClose(dialog, IDCANCEL));
    user.BringToFront();
}

// The chart's dialog shows the fields as expected; Cancel closes it and
// leaves the chart and the undo history as they were.
void ExpectChartShows(ProgramUser& user, HWND window, const Chart& chart,
                      const std::vector<std::string>& expected, const char* when)
{
    const HWND dialog = OpenChart(user, window, chart);
    ASSERT_NE(dialog, nullptr) << when << ": a double click opened no " << chart.Caption;
    EXPECT_EQ(ShownFields(dialog, chart.Fields.Ids), expected) << when << ": " << chart.Caption;
    ASSERT_TRUE(ClickToClose(dialog, IDCANCEL));
    user.BringToFront();
}

// The trend's dialog: "Tank Levels" over 2 minutes, Pen 1... bound to
// «Speed» from 0 to 100, 2 wide, and OK on the pen.
void ConfigureTankLevels(ProgramUser& user, HWND trend)
{
    SetDlgItemTextA(trend, IDE_TREND_NAME, "Tank Levels");
    SetDlgItemTextA(trend, IDE_TREND_SPAN, "2");
    ChooseInCombo(trend, IDC_TREND_UNITS, "Minutes");
    ClickControl(trend, IDB_TREND_PEN1);
    const HWND pen = user.WaitForDialog(TrendPenCaption);
    ASSERT_NE(pen, nullptr) << "Pen 1... opened no pen dialog";
    ASSERT_TRUE(PickEngineItem(pen, "Speed")) << "the pen's tag line opened no picker";
    SetDlgItemTextA(pen, IDE_TPEN_MAXIMUM, "100");
    SetDlgItemTextA(pen, IDE_TPEN_MINIMUM, "0");
    SetDlgItemTextA(pen, IDE_TPEN_WIDTH, "2");
    ASSERT_TRUE(ConfirmTagDialog(user, pen)) << "the pen was refused";
    ASSERT_TRUE(IsDlgButtonChecked(trend, IDX_TREND_PEN1_ENABLED) == BST_CHECKED)
        << "the pen's first tag did not switch it on";
}

// The "?" beside one of the XY pen's tables opens the tag picker, where the
// engine's only table type and «Levels», its elements 0 to 9, are chosen,
// then OK.
void ChooseLevels(ProgramUser& user, HWND pen, int button)
{
    ClickControl(pen, button);
    const HWND picker = user.WaitForDialog("Tag Selection");
    ASSERT_NE(picker, nullptr) << "the \"?\" opened no tag picker";
    ASSERT_EQ(SendDlgItemMessageA(picker, IDL_TAG_ITEM_TYPES, LB_GETCOUNT, 0, 0), 1)
        << "the engine's one table type is not all the picker offers";
    SelectListEntry(picker, IDL_TAG_ITEM_TYPES, 0);
    ASSERT_TRUE(ComesTrue([picker] {
        return SendDlgItemMessageA(picker, IDL_TAG_ITEM_NAMES, LB_GETCOUNT, 0, 0) == 1;
    })) << "the table type listed not «Levels» alone";
    SelectListEntry(picker, IDL_TAG_ITEM_NAMES, 0);
    SetDlgItemTextA(picker, IDE_TAG_START, "0");
    SetDlgItemTextA(picker, IDE_TAG_COUNT, "10");
    ASSERT_TRUE(ClickToClose(picker, IDOK)) << "the picker refused «Levels»";
}

// The plot's dialog: Pen 1..., «Levels» chosen for its X and Y tables, and
// OK, which shows pen 1; the title "Flow Map".
void ConfigureFlowMap(ProgramUser& user, HWND plot)
{
    ClickControl(plot, IDB_XY_PEN1);
    const HWND pen = user.WaitForDialog(XYPenCaption);
    ASSERT_NE(pen, nullptr) << "Pen 1... opened no pen dialog";
    ASSERT_EQ(ShownFields(pen, XYPenTables), (std::vector<std::string>{"", ""}));
    ASSERT_NO_FATAL_FAILURE(ChooseLevels(user, pen, IDB_XYPEN_X_CHOOSE));
    ASSERT_NO_FATAL_FAILURE(ChooseLevels(user, pen, IDB_XYPEN_Y_CHOOSE));
    ASSERT_EQ(ShownFields(pen, XYPenTables), (std::vector<std::string>{"Levels", "Levels"}));
    ASSERT_TRUE(ClickToClose(pen, IDOK)) << "the XY pen was refused";
    ASSERT_TRUE(ComesTrue([plot] {
        return IsDlgButtonChecked(plot, IDX_XY_PEN1_SHOWN) == BST_CHECKED;
    })) << "the pen's X table did not show the pen";
    SetDlgItemTextA(plot, IDE_XY_TITLE, "Flow Map");
}

// The chart opened, its fields read as drawn, configured by the steps and
// read again, then OK.
void ConfigureChart(ProgramUser& user, HWND window, Chart& chart,
                    void (*configure)(ProgramUser&, HWND))
{
    const HWND dialog = OpenChart(user, window, chart);
    ASSERT_NE(dialog, nullptr) << "a double click opened no " << chart.Caption;
    DialogFields& fields = chart.Fields;
    fields.Before = ShownFields(dialog, fields.Ids);
    ASSERT_NO_FATAL_FAILURE(configure(user, dialog));
    fields.After = ShownFields(dialog, fields.Ids);
    ASSERT_NE(fields.After, fields.Before);
    ASSERT_TRUE(ClickToClose(dialog, IDOK)) << chart.Caption << " was refused";
    user.BringToFront();
}

} // namespace

TEST_F(ProgramRunChartDialogs, ConfiguresATrendAndAnXYPlotThroughTheirDialogs)
{
    const std::string path = Folder.In("Plant.UUI");
    ProjectWithEngines made(path, Folder.Path(), {"Strategy"});
    WriteLevelsStrategy(Folder.Path());
    WriteFillColorProject(made.Project(), made.Engine(0));
    if (HasFatalFailure())
        return;
    Chart trend = {
        InTrend,
        TrendCaption,
        {{IDE_TREND_NAME, IDE_TREND_SPAN, IDC_TREND_UNITS, IDX_TREND_PEN1_ENABLED}, {}, {}}};
    Chart plot = {InPlot, PlotCaption, {{IDE_XY_TITLE, IDX_XY_PEN1_SHOWN}, {}, {}}};

    ProgramUser user(path);
    const HWND window = user.OpenedWindowInFront("Boiler");
    ASSERT_NE(window, nullptr);
    user.DrawWithTool(window, CM_TOOL_TREND, TrendFrom, TrendTo);
    user.DrawWithTool(window, CM_TOOL_XY_PLOT, PlotFrom, PlotTo);
    user.Choose(CM_TOOL_SELECT);
    ASSERT_NO_FATAL_FAILURE(ConfigureChart(user, window, trend, ConfigureTankLevels));
    ASSERT_NO_FATAL_FAILURE(ConfigureChart(user, window, plot, ConfigureFlowMap));

    // Undo takes back the plot's configuration, then the trend's; Redo
    // gives back the trend's, then the plot's.
    ASSERT_TRUE(user.Carry(CM_UNDO));
    ASSERT_NO_FATAL_FAILURE(ExpectChartShows(user, window, plot, plot.Fields.Before, "first Undo"));
    ASSERT_TRUE(user.Carry(CM_UNDO));
    ASSERT_NO_FATAL_FAILURE(
        ExpectChartShows(user, window, trend, trend.Fields.Before, "second Undo"));
    ASSERT_TRUE(user.Carry(CM_REDO));
    ASSERT_NO_FATAL_FAILURE(
        ExpectChartShows(user, window, trend, trend.Fields.After, "first Redo"));
    ASSERT_TRUE(user.Carry(CM_REDO));
    ASSERT_NO_FATAL_FAILURE(ExpectChartShows(user, window, plot, plot.Fields.After, "second Redo"));
    ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));

    const HWND reopened = user.ReopenedWindowInFront("Boiler");
    ASSERT_NE(reopened, nullptr);
    ASSERT_NO_FATAL_FAILURE(ExpectFirstPenShows(user, reopened, plot, XYPen, {"Levels", "Levels"}));
    ASSERT_NO_FATAL_FAILURE(ExpectFirstPenShows(user, reopened, trend, TrendPen,
                                                {made.EngineName(0) + ":Speed", "100", "0", "2"}));
    EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";
}
