// The trend and XY plot dialogs in the running configurator: a trend and
// an XY plot drawn with their tools and configured through a double click,
// the trend's first pen bound to «Speed»; Undo takes each configuration
// back and Redo gives it again, as the charts' dialogs show; saved, closed
// and opened again, the program shows both charts as configured.

#include "ProgramDialogs.h"
#include "ProgramProjects.h"
#include "ProgramUser.h"
#include "ProgramWindows.h"
#include "UserInput.h"

#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/tags/DynAttrTagDialogIds.h"
#include "resources/dialogs/trends/TrendDialogIds.h"
#include "resources/dialogs/trends/TrendPenDialogIds.h"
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

// The plot's dialog: Pen 1... and OK, pen 1 shown, the title "Flow Map".
void ConfigureFlowMap(ProgramUser& user, HWND plot)
{
    ClickControl(plot, IDB_XY_PEN1);
    const HWND pen = user.WaitForDialog("Configure XY Pen 1");
    ASSERT_NE(pen, nullptr) << "Pen 1... opened no pen dialog";
    ASSERT_TRUE(ClickToClose(pen, IDOK)) << "the XY pen was refused";
    ASSERT_TRUE(ClickToState(plot, IDX_XY_PEN1_SHOWN));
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
    ASSERT_NO_FATAL_FAILURE(
        ExpectChartShows(user, reopened, plot, plot.Fields.After, "opened again"));
    const HWND trendDialog = OpenChart(user, reopened, trend);
    ASSERT_NE(trendDialog, nullptr) << "a double click opened no " << TrendCaption;
    EXPECT_EQ(ShownFields(trendDialog, trend.Fields.Ids), trend.Fields.After);
    ClickControl(trendDialog, IDB_TREND_PEN1);
    const HWND pen = user.WaitForDialog(TrendPenCaption);
    ASSERT_NE(pen, nullptr) << "Pen 1... opened no pen dialog";
    EXPECT_EQ(ShownFields(pen, {IDE_TAG_LINE, IDE_TPEN_MAXIMUM, IDE_TPEN_MINIMUM, IDE_TPEN_WIDTH}),
              (std::vector<std::string>{made.EngineName(0) + ":Speed", "100", "0", "2"}));
    ASSERT_TRUE(ClickToClose(pen, IDCANCEL));
    ASSERT_TRUE(ClickToClose(trendDialog, IDCANCEL));
    user.BringToFront();
    EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";
}
