// Times the set-up of the control-engine list dialog on 1,000 engines, each
// with an engine definition of its own and a strategy file: every row reads
// its engine's definition once (the set-up goes through the shown dialog's
// first paint). The definition reads alone are timed apart, and so is one
// round trip to the Wine server (a window-property read), of which a
// definition read makes about ten: on a loaded machine the round trips
// decide the figures. Target: set-up within 500 ms. Run by hand on a
// display: daskel_bench.exe controllerlist_bench

#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"
#include "bench/OneVariableStrategy.h"
#include "dialogs/engines/ControllerListDialog.h"
#include "platform/EngineDefs/EngineDefs.h"
#include "resources/dialogs/engines/ControllerListIds.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"

#include "support/EngineDefinitions.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace controllerlist_bench {

const int Runs = bench::Repeats(7);
// A full list, or two engines.
const int EngineCount = bench::Sized(TControllerList::SlotCount, 2);
constexpr double TargetMs = 500;

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

int Main(int, char**)
{
    const bench::TBenchRun benchRun;
    bench::Step("filling the list");
    const bench::TOneVariableStrategy strategy("ControllerListBench");
    testing_support::TestEngines definitions;
    TControllerList engines;
    for (int id = 0; id < EngineCount; ++id) {
        auto* engine = new TController;
        engine->SetId(id);
        engine->SetName(
            definitions
                .Define("10.0." + std::to_string(id / 256) + "." + std::to_string(id % 256), "",
                        22001, 3, 1000)
                .c_str());
        engine->SetStrategyFile(strategy.Path().c_str());
        engines.ReserveId(id);
        engines.Add(engine);
    }

    const HWND probe =
        CreateWindowA("STATIC", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    SetPropA(probe, "Probe", HANDLE(1));
    bench::Step("server round trips");
    const int Trips = bench::Sized(10000, 10);
    auto start = std::chrono::steady_clock::now();
    for (int trip = 0; trip < Trips; ++trip)
        GetPropA(probe, "Probe");
    const double tripSeconds = Seconds(start) / Trips;
    RemovePropA(probe, "Probe");
    DestroyWindow(probe);

    bench::Step("definition reads");
    std::vector<double> reads;
    std::vector<unsigned char> record(EngineDefSize);
    for (int run = 0; run < Runs; ++run) {
        start = std::chrono::steady_clock::now();
        for (int id = 0; id < EngineCount; ++id)
            ReadCDef(engines.FindById(id)->GetName(), record.data());
        reads.push_back(Seconds(start));
    }

    bench::Step("list set-up");
    std::vector<double> setups;
    int rows = 0;
    for (int run = 0; run < Runs; ++run) {
        TControllerListDialog dialog(nullptr, &engines, 1, "", 0, nullptr, nullptr);
        start = std::chrono::steady_clock::now();
        dialog.Create();
        ShowWindow(dialog.GetHandle(), SW_SHOW);
        UpdateWindow(dialog.GetHandle());
        setups.push_back(Seconds(start));
        rows = ListView_GetItemCount(dialog.GetDlgItem(IDC_CONTROLLER_LIST));
        dialog.Destroy();
    }

    const double median = Median(setups) * 1e3;
    std::printf("server round trip: %.1f us\n", tripSeconds * 1e6);
    std::printf("%d definition reads: median %.1f ms\n", EngineCount, Median(reads) * 1e3);
    std::printf("list set-up of %d rows: median %.1f ms, worst %.1f ms (target %.0f ms)\n", rows,
                median, *std::max_element(setups.begin(), setups.end()) * 1e3, TargetMs);
    return benchRun.End(bench::Check(rows == EngineCount, "the list lacks engines")
                        && bench::Met(median <= TargetMs));
}

} // namespace controllerlist_bench
