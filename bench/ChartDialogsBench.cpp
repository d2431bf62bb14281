// Times the trend and XY plot dialogs (targets in brackets, each the median
// of its runs):
// - the trend dialog on a working copy of a 600 x 400 trend: made, shown and
//   painted (100 ms), with the window system's share printed beside it (the
//   same template made, shown and painted by the kit with nothing filled);
//   OK to the copy installed in the trend, laid out and drawn (100 ms);
// - the same OK with 9999 major and minor divisions on both axes, the
//   largest the fields take (200 ms), the heap's growth printed (10 MB);
// - the XY plot dialog on a clone of a plot whose six pens are bound to
//   tables of 10,240 elements: made, shown and painted (100 ms); OK to the
//   clone installed, laid out and drawn (100 ms);
// - the same OK with 9999 divisions on both axes and the X range the whole
//   int range (200 ms), the heap's growth printed (10 MB);
// - the trend pen dialog on a pen bound to an engine of 20,000 objects:
//   made, shown and painted (250 ms), its item list holding the items that
//   Current Value reads.
// Run by hand on a display: daskel_bench.exe chart_dialogs_bench

#include "app/Startup.h"
#include "bench/BenchDialogs.h"
#include "bench/BenchRun.h"
#include "bench/BenchStrategy.h"
#include "bench/BenchTiming.h"
#include "dialogs/trends/TrendDialog.h"
#include "dialogs/trends/TrendPenDialog.h"
#include "dialogs/trends/XYPlotDialog.h"
#include "graphics/port/Port.h"
#include "graphics/port/StartupDisplay.h"
#include "owl/Dialog.h"
#include "owl/FrameWindow.h"
#include "resources/dialogs/tags/DynAttrTagDialogIds.h"
#include "resources/dialogs/trends/TrendDialogIds.h"
#include "resources/dialogs/trends/XYPlotDialogIds.h"
#include "tags/Controller.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/StrategyMgr.h"
#include "tags/TagList.h"
#include "trends/Trend.h"
#include "trends/TrendPen.h"
#include "trends/XYPlot.h"

#include "support/CanvasWindow.h"
#include "support/DialogDriving.h"
#include "support/HeapUse.h"
#include "support/MemoryCanvas.h"
#include "trends/XYPlotWindow.h"

#include <windows.h>

#include <ole2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace chart_dialogs_bench {

using Clock = std::chrono::steady_clock;

const int Runs = bench::Repeats(7);
const int TableElements = bench::Sized(10240, 4);
const char* const LargestCount = "9999";
constexpr double SetUpTargetMs = 100;
constexpr double OkTargetMs = 100;
constexpr double LargestOkTargetMs = 200;
constexpr double GrowthTargetMb = 10;
constexpr double PenSetUpTargetMs = 250;
constexpr int ChartWidth = 600;
constexpr int ChartHeight = 400;

bool Report(const char* what, double milliseconds, double target, const char* extra = "")
{
    std::printf("%-58s %8.1f ms (median of %d; target %.0f ms)%s%s\n", what, milliseconds, Runs,
                target, extra, milliseconds <= target ? "" : "  OVER");
    return bench::Met(milliseconds <= target);
}

bool ReportGrowth(double megabytes)
{
    std::printf("%-58s %8.2f MB (target %.0f MB)%s\n", "  heap growth", megabytes, GrowthTargetMb,
                megabytes <= GrowthTargetMb ? "" : "  OVER");
    return bench::Met(megabytes <= GrowthTargetMb);
}

// A memory canvas of the chart's size that the charts draw on.
class ChartCanvas {
  public:
    ChartCanvas() : Canvas(ChartWidth + 20, ChartHeight + 20), Output(Canvas.Context())
    {
        Port.AttachWindow(&Output);
    }
    ~ChartCanvas() { Port.DetachWindow(); }
    ChartCanvas(const ChartCanvas&) = delete;
    ChartCanvas& operator=(const ChartCanvas&) = delete;

    TPort* GetPort() { return &Port; }

  private:
    testing_support::MemoryCanvas Canvas;
    testing_support::CanvasWindow Output;
    TPort Port;
};

// What OK costs from the press to the chart drawn anew, with the heap's
// growth over the whole step.
struct TOkFigures {
    std::vector<double> SetUps;
    std::vector<double> Oks;
    double GrowthMb = 0;
    bool Installed = true;
};

// Runs the dialog on a working copy of the chart; fill types into the
// dialog, then OK installs the copy when it differs and draws the chart.
template <class TChart, class TDialog>
TOkFigures TimeDialog(owl::TWindow& frame, TChart& chart, TPort* port,
                      const std::function<void(TDialog&)>& fill)
{
    TOkFigures figures;
    for (int run = 0; run < Runs; ++run) {
        const SIZE_T before = PrivateBytes();
        {
            std::unique_ptr<TChart> working(static_cast<TChart*>(chart.Clone()));
            TDialog dialog(&frame, *working);
            figures.SetUps.push_back(ShowDialog(dialog));
            fill(dialog);
            const auto ok = Clock::now();
            const bool closes = dialog.CanClose();
            if (closes && !working->IsEqual(chart))
                chart.CopyFrom(working.get());
            chart.Draw(port);
            figures.Oks.push_back(Milliseconds(ok));
            figures.Installed = figures.Installed && closes;
            dialog.Destroy(IDCANCEL);
        }
        figures.GrowthMb = std::max(figures.GrowthMb, Megabytes(PrivateBytes() - std::min(PrivateBytes(), before)));
    }
    return figures;
}

// The template made, shown and painted by the kit with nothing filled: the
// window system's share of a dialog's set-up.
std::vector<double> PlainDialogs(owl::TWindow& frame, const char* templateName)
{
    std::vector<double> times;
    for (int run = 0; run < Runs; ++run) {
        owl::TDialog dialog(&frame, templateName);
        times.push_back(ShowDialog(dialog));
        dialog.Destroy(IDCANCEL);
    }
    return times;
}

void SetText(owl::TWindow& dialog, int id, const char* text)
{
    SetWindowTextA(dialog.GetDlgItem(id), text);
}

bool TimeTrendDialog(owl::TWindow& frame, ChartCanvas& canvas)
{
    TTrend trend(10, 10, 10 + ChartWidth, 10 + ChartHeight, 1);
    const auto plain = TimeDialog<TTrend, TTrendDialog>(
        frame, trend, canvas.GetPort(), [](TTrendDialog& d) { SetText(d, IDE_TREND_SPAN, "90"); });
    bool ok = bench::Check(plain.Installed && trend.GetSettings().TimeSpan == 90,
                           "the trend dialog's OK was refused");
    ok = Report("Trend dialog: made, shown and painted", Median(plain.SetUps), SetUpTargetMs) && ok;
    std::printf("%-58s %8.1f ms (median of %d)\n", "  beside: the template with nothing filled",
                Median(PlainDialogs(frame, IDD_TREND)), Runs);
    ok = Report("  OK to installed, laid out and drawn", Median(plain.Oks), OkTargetMs) && ok;
    const auto largest = TimeDialog<TTrend, TTrendDialog>(
        frame, trend, canvas.GetPort(), [](TTrendDialog& d) {
            for (const int id : {IDE_TREND_X_MAJOR, IDE_TREND_X_MINOR, IDE_TREND_X_LABEL_INTERVAL,
                                 IDE_TREND_Y_MAJOR, IDE_TREND_Y_MINOR, IDE_TREND_Y_LABEL_INTERVAL})
                SetText(d, id, LargestCount);
        });
    ok = bench::Check(largest.Installed && trend.GetSettings().XMinorDivisions == 9999,
                      "the trend dialog refused the largest counts")
        && ok;
    ok = Report("  OK at 9999 x 9999 divisions", Median(largest.Oks), LargestOkTargetMs) && ok;
    return ReportGrowth(largest.GrowthMb) && ok;
}

// Six pens whose X and Y values are bound to tables of the elements, each
// holding its values.
void BindTables(TXYPlot& plot)
{
    for (int pen = 0; pen < TXYPlot::PenCount; ++pen)
        for (TXYValue* value : {plot.GetPenXValue(pen), plot.GetPenYValue(pen)}) {
            auto* tag = new TQuelan200Tag;
            tag->engineId = 1;
            tag->itemType = itFloatTable;
            tag->objectId = 100 + pen;
            tag->SetName(("TABLE_" + std::to_string(pen)).c_str());
            tag->rangeStart = 0;
            tag->rangeCount = TableElements;
            value->SetTag(tag);
            value->SetInUse(1);
            value->MakeValues(TableElements);
        }
}

bool TimeXYPlotDialog(owl::TWindow& frame, ChartCanvas& canvas)
{
    testing_support::XYPlotWindow window(1, frame.GetHandle());
    TXYPlot plot(&window, 10, 10, 10 + ChartWidth, 10 + ChartHeight, 1);
    BindTables(plot);
    const auto plain = TimeDialog<TXYPlot, TXYPlotDialog>(
        frame, plot, canvas.GetPort(), [](TXYPlotDialog& d) { SetText(d, IDE_XY_X_MAX, "250"); });
    bool ok = bench::Check(plain.Installed && plot.GetSettings().XMaximum == 250,
                           "the XY plot dialog's OK was refused");
    ok = Report("XY plot dialog (six pens of 10,240): made, shown, painted",
                Median(plain.SetUps), SetUpTargetMs)
        && ok;
    ok = Report("  OK to installed, laid out and drawn", Median(plain.Oks), OkTargetMs) && ok;
    const auto largest = TimeDialog<TXYPlot, TXYPlotDialog>(
        frame, plot, canvas.GetPort(), [](TXYPlotDialog& d) {
            for (const int id : {IDE_XY_X_MAJOR, IDE_XY_X_MINOR, IDE_XY_Y_MAJOR, IDE_XY_Y_MINOR})
                SetText(d, id, LargestCount);
            SetText(d, IDE_XY_X_MIN, "-2147483648");
            SetText(d, IDE_XY_X_MAX, "2147483647");
        });
    ok = bench::Check(largest.Installed && plot.GetSettings().YMinorDivisions == 9999
                          && plot.GetBackground() != nullptr,
                      "the XY plot dialog refused or could not lay out the largest counts")
        && ok;
    ok = Report("  OK at 9999 x 9999 divisions, whole int range", Median(largest.Oks),
                LargestOkTargetMs)
        && ok;
    return ReportGrowth(largest.GrowthMb) && ok;
}

// Whether the pen dialog's item list holds what Current Value reads: the
// pen's own Integer variable, selected, and the analog points, but not the
// digital points; count is the list's length.
bool ListsCurrentValueItems(const owl::TWindow& dialog, int& count)
{
    const HWND items = dialog.GetDlgItem(IDC_PICKER_ITEM);
    count = int(SendMessageA(items, CB_GETCOUNT, 0, 0));
    const auto listed = [items](const char* name) {
        return SendMessageA(items, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(name)) != CB_ERR;
    };
    char selected[64] = {};
    GetWindowTextA(items, selected, sizeof selected);
    return std::string(selected) == "Integer0" && listed("Level1") && !listed("Switch0");
}

// The pen dialog's tag part lists the engine's items of the pen's types.
bool TimeTrendPenDialog(owl::TWindow& frame)
{
    bench::BenchProject project("ChartDialogsBench");
    const TStrategyTypeLists* lists =
        GetStrategyMgr()->GetTypeLists(project.Engine().GetId(), nullptr, false, false);
    const TTagList* integers = lists != nullptr ? lists->FindTypeList(itInteger) : nullptr;
    if (!bench::Check(integers != nullptr, "the strategy did not load"))
        return false;
    std::vector<double> setUps;
    bool listed = true;
    int count = 0;
    for (int run = 0; run < Runs; ++run) {
        TTrendPen pen(0);
        pen.TagSlot().reset(integers->TagListFindByName("Integer0")->Clone());
        TTrendPenDialog dialog(&frame, pen);
        setUps.push_back(ShowDialog(dialog));
        listed = ListsCurrentValueItems(dialog, count) && listed;
        dialog.Destroy(IDCANCEL);
    }
    const bool ok =
        bench::Check(listed, "the pen dialog did not list the items Current Value reads");
    char extra[40];
    std::snprintf(extra, sizeof extra, " (%d items listed)", count);
    return Report("Trend pen dialog over 20,000 objects: made, shown, painted", Median(setUps),
                  PenSetUpTargetMs, extra)
        && ok;
}

int Main(int, char**)
{
    const bench::TBenchRun benchRun;
    ConnectProgramServices();
    InitializeComAndPictures();
    OleInitialize(nullptr);
    InitGraphicsGlobals();
    owl::TFrameWindow frame(nullptr, "Chart dialogs bench");
    if (!bench::Check(frame.Create(), "the frame could not be created (no display?)"))
        return benchRun.End();
    ShowWindow(frame.GetHandle(), SW_SHOW);
    ChartCanvas canvas;
    bench::Step("the trend dialog");
    const bool trend = TimeTrendDialog(frame, canvas);
    bench::Step("the XY plot dialog");
    const bool plot = TimeXYPlotDialog(frame, canvas);
    bench::Step("the trend pen dialog over a large engine");
    const bool pen = TimeTrendPenDialog(frame);
    return benchRun.End(trend && plot && pen);
}

} // namespace chart_dialogs_bench
