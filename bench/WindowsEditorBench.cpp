// Times the Windows attribute editor on a project of 1,000 draw windows
// whose attribute names 500 of them, each step against 200 ms:
// - set-up: the editor opened, both lists filled;
// - Append of the other 500 windows, all selected;
// - Remove All of the 1,000 entries back into the sorted list.
// Each runs five times on a fresh editor; the medians are printed beside
// the target. Run by hand on a display: daskel_bench.exe windows_editor_bench

#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"
#include "dialogs/dynattr/DynAttrPopWindowDialog.h"
#include "dynattr/DynAttrPopWindow.h"
#include "dynattr/PopWindowItem.h"
#include "owl/FrameWindow.h"
#include "project/Drawings.h"
#include "resources/dialogs/dynattr/DynAttrPopWindowDialogIds.h"

#include "support/WindowPropertiesFor.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <vector>

namespace windows_editor_bench {

using Clock = std::chrono::steady_clock;

const int WindowCount = bench::Sized(1000, 4);
const int NamedCount = bench::Sized(500, 2);
const int Runs = bench::Repeats(5);
constexpr double TargetMs = 200.0;

// Window i has id i and a name that sorts in reverse of the ids.
void AddWindows(TDrawings& windows)
{
    for (int id = 0; id < WindowCount; ++id) {
        wchar_t name[16];
        std::swprintf(name, 16, L"Window%04d", WindowCount - id);
        auto* window =
            new TMMIDrawWindow(nullptr, testing_support::WindowPropertiesFor(name, id).get());
        window->Attr().Style = WS_POPUP;
        bench::Check(window->Create(), "a window was not created");
        windows.Add(window);
    }
}

struct TRun {
    double SetupMs;
    double AppendMs;
    double RemoveAllMs;
};

int Count(const TDynAttrPopWindowDialog& dialog, int list)
{
    return int(SendMessageA(dialog.GetDlgItem(list), LB_GETCOUNT, 0, 0));
}

TRun TimeOneEditor(owl::TWindow& parent, const TDrawings& windows)
{
    TDynAttrPopWindow attr;
    for (int id = 0; id < NamedCount; ++id)
        attr.AddItem(new TPopWindowItem(std::uint32_t(id * 2), WindowOpen));
    TDynAttrPopWindowDialog dialog(&parent, attr, windows, false);
    TRun run{};
    bench::Step("set-up");
    auto start = Clock::now();
    const bool opened = dialog.Create();
    run.SetupMs = Milliseconds(start);
    bench::Check(opened, "the editor did not open");

    bench::Step("Append");
    SendMessageA(dialog.GetDlgItem(IDL_POPWIN_WINDOWS), LB_SETSEL, TRUE, -1);
    start = Clock::now();
    dialog.SendMessage(WM_COMMAND, IDB_POPWIN_APPEND, 0);
    run.AppendMs = Milliseconds(start);
    bench::Check(Count(dialog, IDL_POPWIN_AFFECTED) == WindowCount,
                 "Append did not take every window");

    bench::Step("Remove All");
    start = Clock::now();
    dialog.SendMessage(WM_COMMAND, IDB_POPWIN_REMOVE_ALL, 0);
    run.RemoveAllMs = Milliseconds(start);
    bench::Check(Count(dialog, IDL_POPWIN_WINDOWS) == WindowCount,
                 "Remove All did not put every window back");
    dialog.Destroy(IDCANCEL);
    return run;
}

int Main(int, char**)
{
    const bench::TBenchRun benchRun;
    bench::Step("making the windows");
    owl::TFrameWindow parent(nullptr, "Windows editor bench");
    parent.Create();
    TDrawings windows;
    AddWindows(windows);
    std::vector<double> setup;
    std::vector<double> append;
    std::vector<double> removeAll;
    for (int run = 0; run < Runs; ++run) {
        const TRun times = TimeOneEditor(parent, windows);
        setup.push_back(times.SetupMs);
        append.push_back(times.AppendMs);
        removeAll.push_back(times.RemoveAllMs);
    }
    bool ok = bench::Report("Windows editor set up: 1,000 windows, 500 named (median of 5)",
                            Median(setup), "ms", TargetMs);
    ok = bench::Report("Append of 500 windows", Median(append), "ms", TargetMs) && ok;
    ok = bench::Report("Remove All of 1,000 entries", Median(removeAll), "ms", TargetMs) && ok;
    return benchRun.End(ok);
}

} // namespace windows_editor_bench
