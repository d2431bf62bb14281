// The trend and XY plot dialogs in the running configurator: a trend drawn
// with its tool and configured through a double click, its first pen bound
// to «Speed»; an XY plot drawn with its tool and configured the same way;
// both kept through Undo, Redo, a save and a reopening.

#include "ProgramDialogs.h"
#include "ProgramProjects.h"
#include "ProgramUser.h"
#include "ProgramWindows.h"
#include "UserInput.h"

#include "graphics/model/MMIPen.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/trends/TrendDialogIds.h"
#include "resources/dialogs/trends/TrendPenDialogIds.h"
#include "resources/dialogs/trends/XYPlotDialogIds.h"
#include "shapes/Picture.h"
#include "tags/Tag.h"
#include "trends/Trend.h"
#include "trends/TrendPen.h"
#include "trends/XYPlot.h"

#include <gtest/gtest.h>

#include <string>

class ProgramRunChartDialogs : public ProgramRunFixture {};

namespace {

// Where the charts stand in Boiler (400 by 400), clear of its rectangle.
constexpr POINT TrendFrom = {230, 10};
constexpr POINT TrendTo = {380, 110};
constexpr POINT InTrend = {300, 50};
constexpr POINT PlotFrom = {20, 180};
constexpr POINT PlotTo = {220, 320};
constexpr POINT InPlot = {120, 250};

// The chart drawn with the tool from one point to the other, then a double
// click at the point with the Select tool: its dialog of the caption once
// it shows; null when none did.
HWND DrawAndOpenChart(ProgramUser& user, HWND window, int tool, POINT from, POINT to, POINT at,
                      const char* caption)
{
    user.DrawWithTool(window, tool, from, to);
    user.Choose(CM_TOOL_SELECT);
    if (!Handled(window))
        return nullptr;
    user_input::DoubleClickAt(window, at);
    return user.WaitForDialog(caption);
}

// The trend's dialog: "Tank Levels" over 2 minutes, Pen 1... bound to
// «Speed» from 0 to 100, 2 wide; OK on both.
void ConfigureTankLevels(ProgramUser& user, HWND trend)
{
    SetDlgItemTextA(trend, IDE_TREND_NAME, "Tank Levels");
    SetDlgItemTextA(trend, IDE_TREND_SPAN, "2");
    ChooseInCombo(trend, IDC_TREND_UNITS, "Minutes");
    ClickControl(trend, IDB_TREND_PEN1);
    const HWND pen = user.WaitForDialog("Trend Pen #1 Configuration");
    ASSERT_NE(pen, nullptr) << "Pen 1... opened no pen dialog";
    ASSERT_TRUE(PickEngineItem(pen, "Speed")) << "the pen's tag line opened no picker";
    SetDlgItemTextA(pen, IDE_TPEN_MAXIMUM, "100");
    SetDlgItemTextA(pen, IDE_TPEN_MINIMUM, "0");
    SetDlgItemTextA(pen, IDE_TPEN_WIDTH, "2");
    ASSERT_TRUE(ConfirmTagDialog(user, pen)) << "the pen was refused";
    ASSERT_TRUE(IsDlgButtonChecked(trend, IDX_TREND_PEN1_ENABLED) == BST_CHECKED)
        << "the pen's first tag did not switch it on";
    ASSERT_TRUE(ClickToClose(trend, IDOK)) << "the trend was refused";
}

// The plot's dialog: Pen 1... and OK, pen 1 shown, the title "Flow Map";
// OK.
void ConfigureFlowMap(ProgramUser& user, HWND plot)
{
    ClickControl(plot, IDB_XY_PEN1);
    const HWND pen = user.WaitForDialog("Configure XY Pen 1");
    ASSERT_NE(pen, nullptr) << "Pen 1... opened no pen dialog";
    ASSERT_TRUE(ClickToClose(pen, IDOK)) << "the XY pen was refused";
    ASSERT_TRUE(ClickToState(plot, IDX_XY_PEN1_SHOWN));
    SetDlgItemTextA(plot, IDE_XY_TITLE, "Flow Map");
    ASSERT_TRUE(ClickToClose(plot, IDOK)) << "the plot was refused";
}

} // namespace

TEST_F(ProgramRunChartDialogs, ConfiguresATrendAndAnXYPlotThroughTheirDialogs)
{
    const std::string path = Folder.In("Plant.UUI");
    ProjectWithEngines made(path, Folder.Path(), {"Strategy"});
    WriteFillColorProject(made.Project(), made.Engine(0));
    if (HasFatalFailure())
        return;
    {
        ProgramUser user(path);
        const HWND window = user.OpenedWindowInFront("Boiler");
        ASSERT_NE(window, nullptr);
        const HWND trend = DrawAndOpenChart(user, window, CM_TOOL_TREND, TrendFrom, TrendTo,
                                            InTrend, "Trend Configuration");
        ASSERT_NE(trend, nullptr) << "a double click opened no trend dialog";
        ASSERT_NO_FATAL_FAILURE(ConfigureTankLevels(user, trend));
        user.BringToFront();

        const HWND plot = DrawAndOpenChart(user, window, CM_TOOL_XY_PLOT, PlotFrom, PlotTo, InPlot,
                                           "X-Y Plot Configuration");
        ASSERT_NE(plot, nullptr) << "a double click opened no XY plot dialog";
        ASSERT_NO_FATAL_FAILURE(ConfigureFlowMap(user, plot));
        user.BringToFront();

        ASSERT_TRUE(user.Carry(CM_UNDO));
        ASSERT_TRUE(user.Carry(CM_REDO));
        ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
        EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";
    }

    const bool read = ReadSavedWindow(path, 0, [](TPicture& contents) {
        const TTrend* trend = nullptr;
        const TXYPlot* plot = nullptr;
        for (int i = 0; i < contents.GetCount(); ++i) {
            if (const auto* t = dynamic_cast<const TTrend*>(contents.At(i)))
                trend = t;
            if (const auto* p = dynamic_cast<const TXYPlot*>(contents.At(i)))
                plot = p;
        }
        ASSERT_NE(trend, nullptr);
        ASSERT_NE(plot, nullptr);
        EXPECT_STREQ(trend->GetTitle().GetText(), L"Tank Levels");
        EXPECT_EQ(trend->GetSettings().TimeSpan, 2);
        EXPECT_EQ(trend->GetSettings().TimeSpanUnits, TTrendSettings::Minutes);
        const TTrendPen* pen = trend->GetPen(0);
        ASSERT_NE(pen, nullptr);
        EXPECT_EQ(pen->IsEnabled(), 1);
        ASSERT_NE(pen->GetTag(), nullptr);
        EXPECT_TRUE(pen->GetTag()->IsConfigured());
        EXPECT_FLOAT_EQ(pen->GetMaxValue(), 100.0F);
        EXPECT_EQ(pen->GetLinePen()->GetWidth(), 2);
        EXPECT_STREQ(plot->GetTitle().GetText(), L"Flow Map");
        EXPECT_EQ(plot->GetPenXValue(0)->IsInUse(), 1);
        EXPECT_EQ(plot->GetPenYValue(0)->IsInUse(), 1);
    });
    EXPECT_TRUE(read);

    ProgramUser reopened(path);
    EXPECT_NE(reopened.OpenedWindowInFront("Boiler"), nullptr);
    EXPECT_FALSE(reopened.CloseAsksToSave()) << "the reopened project finds nothing to save";
}
