// Times the save and the reopening of a project of 200 windows, each
// holding two trends and two XY plots: the whole Save (project file, trend
// manager's copies and every window file), then the project's Open and the
// loading of every window's contents. Each prints its time a window beside
// the target of 10 ms a window. Run by hand on a display:
// daskel_bench.exe chart_save_bench

#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"
#include "editor/MMIDrawWindow.h"
#include "foundation/system/File.h"
#include "foundation/text/IdMgr.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "shapes/Picture.h"
#include "trends/Trend.h"
#include "trends/TrendMgr.h"
#include "trends/XYPlot.h"

#include "support/TempFiles.h"
#include "support/WindowPropertiesFor.h"

#include <cstdio>
#include <string>

namespace chart_save_bench {

const int WindowCount = bench::Sized(200, 2);
constexpr double TargetMsAWindow = 10.0;

// A window with two trends and two XY plots side by side.
TMMIDrawWindow* ChartWindow(int id)
{
    const std::wstring name = L"Charts " + std::to_wstring(id);
    auto* window =
        new TMMIDrawWindow(nullptr, testing_support::WindowPropertiesFor(name.c_str(), id).get());
    window->MarkContentsLoaded();
    TPicture& contents = *window->GetContents();
    contents.Add(new TTrend(10, 10, 310, 210, 1));
    contents.Add(new TTrend(320, 10, 620, 210, 1));
    contents.Add(new TXYPlot(window, 10, 220, 310, 420, 1));
    contents.Add(new TXYPlot(window, 320, 220, 620, 420, 1));
    window->SetModified();
    return window;
}

int Main(int, char**)
{
    const bench::TBenchRun benchRun;
    bench::Step("save");
    const testing_support::TempFolder folder("chart-save-bench");
    const std::string path = folder.In("Charts.UUI");
    double saveMs = 0.0;
    {
        TConProject project;
        project.ProjectFile->SetPath(path.c_str());
        for (int id = 1; id <= WindowCount; ++id) {
            project.Drawings->Add(ChartWindow(id));
            project.WindowIds->Reserve(id);
        }
        project.SetModified();
        const auto before = std::chrono::steady_clock::now();
        if (!bench::Check(project.Save(nullptr) == -1, "the save failed"))
            return benchRun.End();
        saveMs = Milliseconds(before);
        std::printf("trend copies saved: %d\n", project.TrendMgr->GetCount());
    }

    bench::Step("reopening");
    TConProject reopened;
    const auto before = std::chrono::steady_clock::now();
    if (!bench::Check(reopened.Open(path.c_str(), nullptr) == -1, "the project does not open"))
        return benchRun.End();
    int graphics = 0;
    for (int i = 0; i < reopened.Drawings->Count(); ++i) {
        TMMIDrawWindow* window = reopened.Drawings->At(i);
        window->LoadContents(true);
        if (window->GetContents() != nullptr)
            graphics += window->GetContents()->GetCount();
    }
    const double openMs = Milliseconds(before);

    std::printf("%d windows of two trends and two XY plots (%d graphics read back)\n", WindowCount,
                graphics);
    std::printf("save: %.2f ms a window (target <= %.0f ms)\n", saveMs / WindowCount,
                TargetMsAWindow);
    std::printf("reopen: %.2f ms a window (target <= %.0f ms)\n", openMs / WindowCount,
                TargetMsAWindow);
    const bool readBack =
        bench::Check(graphics == 4 * WindowCount, "not every graphic was read back");
    const bool saved = bench::Met(saveMs / WindowCount <= TargetMsAWindow);
    const bool opened = bench::Met(openMs / WindowCount <= TargetMsAWindow);
    return benchRun.End(readBack && saved && opened);
}

} // namespace chart_save_bench
