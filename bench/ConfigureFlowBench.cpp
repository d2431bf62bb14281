// Times what the Configure commands' flow does to a project-wide list
// between the dialog's OK and the project marked modified, on lists full to
// their 1,000 slots: the dialog's copy, the comparison with the list in use
// (equal copies, so that it runs to the end), the undo record's copy of the
// list in use, and the install of the copy in the project's place, which
// frees the former list. Control engines, window managers and application
// managers, each the median of its runs beside the 50 ms target. The
// engines share one strategy file that exists.
// Run by hand: daskel_bench.exe configure_flow_bench

#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"
#include "bench/FullManagerList.h"
#include "bench/OneVariableStrategy.h"

#include "editor/UndoCopy.h"
#include "project/ApplicationManager.h"
#include "project/ConProject.h"
#include "project/WindowManager.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace configure_flow_bench {

const int FlowRuns = bench::Repeats(15);
constexpr double FlowTargetMs = 50;

// The list full of engines, each naming the strategy file at path.
void FillEngines(TControllerList& engines, const std::string& path)
{
    for (int id = 0; id < FullListCount(TControllerList::SlotCount); ++id) {
        auto* engine = new TController;
        engine->SetId(id);
        engine->SetName(("Line" + std::to_string(id)).c_str());
        engine->SetStrategyFile(path.c_str());
        engines.ReserveId(id);
        engines.Add(engine);
    }
}

// The flow's steps on the project's list, each step's median printed
// beside the whole; true when the whole is within the target.
template <class TMember>
bool TimeFlow(const char* name, TMember& current)
{
    using TList = std::remove_reference_t<decltype(*current)>;
    bench::Step(name);
    std::vector<double> copies, compares, records, installs, wholes;
    bool equal = true;
    for (int run = 0; run < FlowRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<TList> copy(current->Clone());
        copies.push_back(Milliseconds(start));
        auto step = std::chrono::steady_clock::now();
        equal = equal && current->IsEqual(*copy);
        compares.push_back(Milliseconds(step));
        step = std::chrono::steady_clock::now();
        const std::unique_ptr<TList> recorded = UndoCopyOf(current.get());
        records.push_back(Milliseconds(step));
        step = std::chrono::steady_clock::now();
        current.Install(std::move(copy));
        installs.push_back(Milliseconds(step));
        wholes.push_back(Milliseconds(start));
    }
    const double median = Median(wholes);
    std::printf("%-20s %4d slots: %6.2f ms (copy %.2f, compare %.2f, record %.2f, install "
                "%.2f; median of %d; target %.0f ms)%s\n",
                name, FullListCount(TList::SlotCount), median, Median(copies), Median(compares),
                Median(records), Median(installs), FlowRuns, FlowTargetMs,
                equal ? "" : " - copies differ!");
    return bench::Check(equal, "the copies differ") && bench::Met(median <= FlowTargetMs);
}

int Main(int, char**)
{
    const bench::TBenchRun benchRun;
    const bench::TOneVariableStrategy strategy("ConfigureFlowBench");
    bench::Step("filling the lists");
    TConProject project;
    FillEngines(*project.ControllerList, strategy.Path());
    FillManagerList<TWindowManagerList, TWindowManager>(*project.WindowManagers);
    FillManagerList<TAppMangList, TApplicationManager>(*project.ApplicationManagers);
    const bool engines = TimeFlow("Control engines", project.ControllerList);
    const bool windows = TimeFlow("Window managers", project.WindowManagers);
    const bool applications = TimeFlow("Application managers", project.ApplicationManagers);
    return benchRun.End(engines && windows && applications);
}

} // namespace configure_flow_bench
