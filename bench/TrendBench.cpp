// Times a running trend of four pens, each receiving a value every
// millisecond of a simulated clock, over a 24-hour span on a plot 1,000
// pixels wide (86.4 s a pixel column). Once a simulated second the trend
// advances, as the trend manager's timer asks it to. The run goes on past a
// whole span and across midnight, so that the plot is full and scrolls;
// then it prints:
// - the most points of any pixel column of any trace (target at most 4) and
//   the points of the longest trace;
// - the median time of an advance (target at most 1 ms).
// Run by hand: daskel_bench.exe trend_bench [simulated hours, 26 by default]

#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"
#include "shapes/Polyshape.h"
#include "trends/Trend.h"
#include "trends/TrendPen.h"

#include "support/PlayWindow.h"
#include "support/RuntimeMode.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace trend_bench {

constexpr int PenCount = TTrend::PenCount;
constexpr int PlotWidth = 1000;
const int SamplesPerSecond = bench::Sized(1000, 10);
// Starting an hour before midnight crosses it within the run; a smoke run
// starts a minute before and spans two minutes, so that three minutes cross
// midnight and a whole span.
const int StartMs = bench::Sized(23 * 3600000, 24 * 3600000 - 60000);
constexpr double MaxColumnPointsTarget = 4;
constexpr double AdvanceTargetMs = 1.0;

int SimulatedMs = StartMs;

int SimulatedTimeOfDay() { return SimulatedMs % TTrend::MsPerDay; }

// The most points any pixel column of the trace holds.
int MostPointsInAColumn(const TPolyline& trace)
{
    const TPointCollection* points = trace.GetVertices();
    std::map<int, int> perColumn;
    int most = 0;
    for (int i = 0; points != nullptr && i < points->GetCount(); ++i)
        most = std::max(most, ++perColumn[points->At(i)->X]);
    return most;
}

// A value that moves up and down within each column.
float SampleValue(int ms, int pen)
{
    const long long step = static_cast<long long>(ms) * 7919 + pen * 131;
    return static_cast<float>(step % 1000) / 10.0F;
}

int Main(int argc, char** argv)
{
    const int hours = argc > 1 ? std::atoi(argv[1]) : 26;
    const bench::TBenchRun benchRun;
    bench::Step("running the trend");
    const testing_support::RuntimeMode running;
    SetTrendClock(SimulatedTimeOfDay);
    testing_support::PlayWindow window;
    // The plot is the trend less the margins (30 a side) and the border.
    TTrend trend(0, 0, PlotWidth + 62, 300, 1);
    TTrendSettings& settings = trend.EditSettings();
    settings.TimeSpanUnits = bench::SmokeRun() ? TTrendSettings::Minutes : TTrendSettings::Hours;
    settings.TimeSpan = bench::Sized(24, 2);
    for (int pen = 0; pen < PenCount; ++pen) {
        trend.GetPen(pen)->SetInUse(true);
        trend.GetPen(pen)->SetMaxValue(100.0F);
        trend.GetPen(pen)->SetMinValue(0.0F);
    }
    trend.Relayout();
    trend.PrepareRuntime(&window);

    std::vector<double> advances;
    const auto started = std::chrono::steady_clock::now();
    const int seconds = bench::Sized(hours * 3600, 180);
    for (int second = 0; second < seconds; ++second) {
        for (int k = 0; k < SamplesPerSecond; ++k) {
            ++SimulatedMs;
            for (int pen = 0; pen < PenCount; ++pen)
                trend.OnFloatValue(SampleValue(SimulatedMs, pen), pen, -1, nullptr);
        }
        const auto before = std::chrono::steady_clock::now();
        trend.AdvanceTime();
        advances.push_back(Milliseconds(before));
    }
    const double total = Milliseconds(started);

    int mostInAColumn = 0;
    int longestTrace = 0;
    for (int pen = 0; pen < PenCount; ++pen) {
        mostInAColumn = std::max(mostInAColumn, MostPointsInAColumn(*trend.GetTrace(pen)));
        longestTrace = std::max(longestTrace, trend.GetTrace(pen)->GetVertexCount());
    }
    std::printf("%d simulated hours of %d pens at %d Hz in %.0f ms\n", hours, PenCount,
                SamplesPerSecond, total);
    std::printf("most points in a column: %d (target <= %.0f); longest trace: %d points\n",
                mostInAColumn, MaxColumnPointsTarget, longestTrace);
    std::printf("advance median: %.4f ms (target <= %.1f ms) over %zu advances\n", Median(advances),
                AdvanceTargetMs, advances.size());
    SetTrendClock(nullptr);
    const bool drawn = bench::Check(longestTrace > 0, "no trace was drawn");
    const bool fewPoints = bench::Met(mostInAColumn <= MaxColumnPointsTarget);
    const bool advanced = bench::Met(Median(advances) <= AdvanceTargetMs);
    return benchRun.End(drawn && fewPoints && advanced);
}

} // namespace trend_bench
