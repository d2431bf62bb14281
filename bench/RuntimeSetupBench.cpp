// Times the runtime setup sheet's I/O Unit Tags page over 100 control
// engines of 100 I/O units each: filling its list when the page is first
// shown (target 1 s), and OK with one unit of each engine unchecked, which
// rebuilds every engine's via-engine unit set after the firmware question
// (target 50 ms). Each median is printed beside its target.
// Run by hand on a display: daskel_bench.exe runtime_setup_bench

#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"
#include "dialogs/settings/RuntimeSetupPage4.h"
#include "project/ConProject.h"
#include "resources/dialogs/settings/RuntimeSetupPage4Ids.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/Quelan200Tag.h"
#include "tags/StrategyMgr.h"

#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"

#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace runtime_setup_bench {

using Clock = std::chrono::steady_clock;

const int EngineCount = bench::Sized(100, 2);
// In a smoke run, a unit of each type.
const int UnitsPerEngine = bench::Sized(100, 4);
const int Runs = bench::Repeats(7);
constexpr double FillTargetMs = 1000.0;
constexpr double ApplyTargetMs = 50.0;
constexpr int UnitItemTypes[] = {42, 43, 8, 10};

// Every engine's strategy: its units spread over the four unit types.
class TUnitBenchStrategies : public TStrategyMgr {
  public:
    TUnitBenchStrategies() : Previous(GetStrategyMgr())
    {
        for (int engine = 0; engine < EngineCount; ++engine) {
            auto& lists = Lists[engine];
            lists = std::make_unique<TStrategyTypeLists>();
            for (int index = 0; index < UnitsPerEngine; ++index) {
                auto* unit = new TQuelan200Tag;
                unit->itemType = UnitItemTypes[index % 4];
                unit->unitMask = unit->itemType == 10 ? 1 : 0;
                unit->objectId = 0x10000 + index;
                unit->SetName(("Unit " + std::to_string(index)).c_str());
                lists->AddObject(unit);
            }
        }
        SetStrategyMgr(this);
    }
    ~TUnitBenchStrategies() override { SetStrategyMgr(Previous); }

    TStrategyTypeLists* GetTypeLists(int engineId, HWND, bool, bool) override
    {
        const auto found = Lists.find(engineId);
        return found != Lists.end() ? found->second.get() : nullptr;
    }

  private:
    std::map<int, std::unique_ptr<TStrategyTypeLists>> Lists;
    TStrategyMgr* Previous;
};

int Main(int, char**)
{
    const bench::TBenchRun benchRun;
    TConProject project;
    for (int id = 0; id < EngineCount; ++id) {
        auto* engine = new TController;
        engine->SetId(id);
        engine->SetName(("Engine " + std::to_string(id)).c_str());
        GetControllerList()->Add(engine);
    }
    TUnitBenchStrategies strategies;

    std::vector<double> fills;
    std::vector<double> applies;
    for (int run = 0; run < Runs; ++run) {
        owl::TPropertySheet sheet(nullptr, "Runtime Setup", 0, false, PSH_NOAPPLYNOW);
        TRuntimeSetupPage4 page(&sheet, nullptr);
        bench::Step("filling the page");
        const Clock::time_point start = Clock::now();
        if (!bench::Check(sheet.Create(), "no sheet (no display?)"))
            return benchRun.End();
        fills.push_back(Milliseconds(start));
        const HWND list = page.GetDlgItem(IDL_RTS4_UNITS);
        if (!bench::Check(ListView_GetItemCount(list) == EngineCount * UnitsPerEngine,
                          "the page does not list every unit"))
            return benchRun.End();
        // Space on the first unit of each engine, unless a run before has
        // left it off.
        for (int row = 0; row < ListView_GetItemCount(list); row += UnitsPerEngine)
            if (ListView_GetCheckState(list, row) != 0)
                testing_support::PressListSpace(list, row);
        // The page's apply alone: OK then closes the sheet and frees the rows.
        bench::Step("OK rebuilding the unit sets");
        const MessageBoxRecorder answers({IDYES, IDYES});
        const Clock::time_point applyStart = Clock::now();
        const bool applied = page.CanClose();
        applies.push_back(Milliseconds(applyStart));
        testing_support::Press(sheet, IDOK);
        if (!bench::Check(applied && !sheet.IsWindow()
                              && GetControllerList()->FindById(0)->IsViaEngineIoUnit(0x10000),
                          "the sets were not rebuilt"))
            return benchRun.End();
    }

    std::printf("I/O Unit Tags page, %d engines of %d units, median of %d runs:\n", EngineCount,
                UnitsPerEngine, Runs);
    const bool filled =
        bench::Report("  fill (set-up of the page)", Median(fills), "ms", FillTargetMs);
    const bool applied = bench::Report("  apply (OK, one unit per engine off)", Median(applies),
                                       "ms", ApplyTargetMs);
    return benchRun.End(filled && applied);
}

} // namespace runtime_setup_bench
