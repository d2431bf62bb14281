// Times an XY plot of six pens whose X and Y tags are tables of 10,240
// elements, at run time on a window of its own:
// - a table value of one axis, which rebuilds the pen's whole point list
//   (target at most 2 ms);
// - a run-time paint: the background copied and all six pens' points drawn
//   on it, then copied to the window's port (target at most 200 ms).
// Each prints its median beside its target. Run by hand on a display:
// daskel_bench.exe xy_plot_bench [repeats, 50 by default]

#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"
#include "foundation/text/Value.h"
#include "graphics/port/Port.h"
#include "tags/Quelan200Tag.h"
#include "trends/XYPlot.h"

#include "support/CanvasWindow.h"
#include "support/KitDrawWindow.h"
#include "support/MemoryCanvas.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace xy_plot_bench {

const int Elements = bench::Sized(ValueTableCapacity, 2);
constexpr double RebuildTargetMs = 2.0;
constexpr double PaintTargetMs = 200.0;

TQuelan200Tag* BenchTableTag(const char* name)
{
    auto* tag = new TQuelan200Tag;
    tag->SetName(name);
    tag->engineId = 1;
    tag->objectId = 1;
    tag->itemType = 5;
    tag->rangeStart = 0;
    tag->rangeCount = Elements;
    return tag;
}

// A float table of the elements, each pen's values its own curve.
TValue BenchTable(int pen, bool yAxis)
{
    auto table = std::make_unique<TFloatTable>();
    table->Count = Elements;
    for (int i = 0; i < Elements; ++i)
        table->Elements[i] =
            yAxis ? static_cast<float>((i * (pen + 3)) % 100) : static_cast<float>(i % 100);
    TValue value;
    value.SetFloatTable(table.get(), true);
    return value;
}

int Main(int argc, char** argv)
{
    const int repeats = bench::Repeats(argc > 1 ? std::max(1, std::atoi(argv[1])) : 50);
    const bench::TBenchRun benchRun;
    bench::Step("pens given their tables");
    testing_support::KitDrawWindow window("XY plot bench", 1);
    TXYPlot plot(&window, 0, 0, 800, 600, 1);
    std::vector<TValue> xs;
    std::vector<TValue> ys;
    for (int pen = 0; pen < TXYPlot::PenCount; ++pen) {
        plot.GetPenXValue(pen)->SetTag(BenchTableTag("X"));
        plot.GetPenYValue(pen)->SetTag(BenchTableTag("Y"));
        plot.GetPenXValue(pen)->SetInUse(1);
        plot.EditPen(pen).ConnectingLines = 1;
        xs.push_back(BenchTable(pen, false));
        ys.push_back(BenchTable(pen, true));
        plot.OnTagValue(nullptr, xs.back(), 100 + pen, 0, nullptr);
        plot.OnTagValue(nullptr, ys.back(), 200 + pen, 0, nullptr);
    }

    bench::Step("point list rebuilds");
    std::vector<double> rebuilds;
    for (int run = 0; run < repeats; ++run) {
        const int pen = run % TXYPlot::PenCount;
        const auto before = std::chrono::steady_clock::now();
        plot.OnTagValue(nullptr, ys[std::size_t(pen)], 200 + pen, 0, nullptr);
        rebuilds.push_back(Milliseconds(before));
    }

    bench::Step("run-time paints");
    testing_support::MemoryCanvas canvas(800, 600);
    testing_support::CanvasWindow output(canvas.Context());
    TPort port;
    bench::Check(port.AttachWindow(&output) == 1, "the port could not attach to the canvas");
    std::vector<double> paints;
    for (int run = 0; run < repeats; ++run) {
        const auto before = std::chrono::steady_clock::now();
        plot.Draw(&port);
        paints.push_back(Milliseconds(before));
    }
    port.DetachWindow();

    std::printf("six pens of %d elements\n", Elements);
    std::printf("point list rebuild median: %.3f ms (target <= %.0f ms)\n", Median(rebuilds),
                RebuildTargetMs);
    std::printf("run-time paint median: %.1f ms (target <= %.0f ms)\n", Median(paints),
                PaintTargetMs);
    const bool rebuilt = bench::Met(Median(rebuilds) <= RebuildTargetMs);
    const bool painted = bench::Met(Median(paints) <= PaintTargetMs);
    return benchRun.End(rebuilt && painted);
}

} // namespace xy_plot_bench
