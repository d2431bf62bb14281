// Times the opening of the application- and window-manager list dialogs over
// 1,000 managers each: set-up with every line added, shown and painted
// (target: 100 ms each). Each time is the median of its runs.
// Run by hand on a display: window_dialogs_bench.exe

#include "bench/BenchTiming.h"

#include "dialogs/settings/ApplicationManagerListDialog.h"
#include "dialogs/settings/WindowManagerListDialog.h"
#include "foundation/system/File.h"
#include "project/Drawings.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int ManagerListRuns = 5;
constexpr double ManagerListTargetMs = 100;

// The list full of managers named "Manager 0" to "Manager 999".
template <class TList, class TManager>
void FillManagerList(TList& list)
{
    for (int index = 0; index < TList::SlotCount; ++index) {
        auto* manager = new TManager;
        const std::wstring name = L"Manager " + std::to_wstring(index);
        manager->GetName().Assign(name.c_str(), 0);
        manager->SetId(std::uint32_t(list.TakeId()));
        list.Add(manager);
    }
}

// The median time the dialog made by make takes to open and paint; true
// when within the target.
template <class TMake>
bool TimeManagerList(const char* name, TMake make)
{
    std::vector<double> opens;
    for (int run = 0; run < ManagerListRuns; ++run) {
        auto dialog = make();
        const auto start = std::chrono::steady_clock::now();
        dialog->Create();
        ShowWindow(dialog->GetHandle(), SW_SHOW);
        UpdateWindow(dialog->GetHandle());
        opens.push_back(Milliseconds(start));
        dialog->Destroy();
    }
    const double median = Median(opens);
    std::printf("%-22s over %d managers: open %6.1f ms (median of %d; target %.0f ms)\n", name,
                TWindowManagerList::SlotCount, median, ManagerListRuns, ManagerListTargetMs);
    return median <= ManagerListTargetMs;
}

bool ManagerListsOpenInTime()
{
    TAppMangList applications;
    FillManagerList<TAppMangList, TApplicationManager>(applications);
    TWindowManagerList windowManagers;
    FillManagerList<TWindowManagerList, TWindowManager>(windowManagers);
    const daskel::TFile projectPath;
    const TDrawings windows;
    const bool applicationsInTime = TimeManagerList("Application Managers", [&] {
        return std::make_unique<TApplicationManagerListDialog>(nullptr, applications, projectPath);
    });
    const bool windowManagersInTime = TimeManagerList("Window Managers", [&] {
        return std::make_unique<TWindowManagerListDialog>(nullptr, windowManagers, windows);
    });
    return applicationsInTime && windowManagersInTime;
}

} // namespace

int main() { return ManagerListsOpenInTime() ? 0 : 1; }
