// Times a table of 16 Integer Table columns of 10,240 elements each: the
// build of its list view (columns and one row per element) and one full
// update (every cell of every column through the value notification), each
// the median of a few runs, and the paint of the rows on screen that
// follows the update. Targets: the build within 300 ms, the update within
// 50 ms. Run by hand on a display: daskel_bench.exe table_bench

#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"
#include "controls/Table.h"
#include "dynattr/TableDynAttr.h"
#include "foundation/text/Value.h"
#include "owl/Window.h"
#include "tags/Quelan200Tag.h"

#include <windows.h>

#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace table_bench {

using Clock = std::chrono::steady_clock;

const int Columns = bench::Sized(TTable::SlotCount, 2);
const int Elements = bench::Sized(ValueTableCapacity, 2);
const int Runs = bench::Repeats(5);
constexpr double BuildTarget = 300.0;
constexpr double UpdateTarget = 50.0;
constexpr int IntegerTableType = 5;

void AddColumns(TTable& table)
{
    for (int slot = 0; slot < Columns; ++slot) {
        TTableDynAttr column(&table);
        const std::wstring title = L"Column " + std::to_wstring(slot + 1);
        column.description->Assign(title.c_str(), 0);
        auto* tag = new TQuelan200Tag;
        tag->itemType = IntegerTableType;
        tag->rangeStart = 0;
        tag->rangeCount = Elements;
        column.SetTag(tag);
        column.tableNumber = slot + 1;
        table.SetColumn(slot, &column);
    }
}

// Every element of every column, with values that change between runs.
void UpdateAll(TTable& table, TIntegerTable& values, int run)
{
    for (int column = 1; column <= Columns; ++column) {
        for (int k = 0; k < Elements; ++k)
            values.Elements[k] = run * 100000 + column * 1000 + k;
        TValue value;
        value.SetIntegerTable(&values);
        table.OnTagValue(nullptr, TValue(value), column, 0, nullptr);
    }
}

int Main(int, char**)
{
    const bench::TBenchRun benchRun;
    owl::TWindow owner(nullptr, "Table bench");
    owner.Attr().Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    owner.MoveWindow(0, 0, 1600, 900);
    if (!bench::Check(owner.Create(), "no window: run on a display"))
        return benchRun.End();
    TTable table(&owner, 0, 0, 1580, 860, 1);
    AddColumns(table);
    auto values = std::make_unique<TIntegerTable>();
    values->Count = Elements;

    std::vector<double> builds;
    std::vector<double> updates;
    std::vector<double> paints;
    for (int run = 0; run < Runs; ++run) {
        bench::Step("building the list view");
        table.ResetListView();
        const auto built = Clock::now();
        table.CreateListView();
        builds.push_back(Milliseconds(built));
        std::printf("run %d: built in %.1f ms\n", run + 1, builds.back());
        std::fflush(stdout);
        const HWND list = table.GetListView();
        if (!bench::Check(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == Elements,
                          "the list view does not hold one row per element"))
            return benchRun.End();
        bench::Step("updating every cell");
        const auto updated = Clock::now();
        UpdateAll(table, *values, run);
        updates.push_back(Milliseconds(updated));
        const auto painted = Clock::now();
        UpdateWindow(list);
        paints.push_back(Milliseconds(painted));
        std::printf("run %d: updated in %.1f ms, painted in %.1f ms\n", run + 1, updates.back(),
                    paints.back());
        std::fflush(stdout);
    }
    const double build = Median(builds);
    const double update = Median(updates);
    std::printf("list view of %d x %d built: median %.1f ms (target <= %.0f ms)\n", Columns,
                Elements, build, BuildTarget);
    std::printf("one full update of %d cells: median %.1f ms (target <= %.0f ms)\n",
                Columns * Elements, update, UpdateTarget);
    std::printf("the rows on screen painted after it: median %.1f ms\n", Median(paints));
    const bool built = bench::Met(build <= BuildTarget);
    return benchRun.End(bench::Met(update <= UpdateTarget) && built);
}

} // namespace table_bench
