// Regenerates the I/O scanner tag names of a project of 20 and of one of 200
// windows of 1,000 graphics each, every graphic bound to the integer of a
// strategy written by the tests' strategy fixture: the project-wide lists,
// then every window, as a save does. Prints the time per rebuilt tag of
// each and the ratio of the two times, which stays near the ratio of the
// window counts (10) while the work grows linearly.
// Run by hand: daskel_bench.exe regeneration_bench

#include "bench/BenchRun.h"

#include "dynattr/DynAttrVisibleBlink.h"
#include "dynattr/DynObjInterface.h"
#include "editor/ConDrawWindow.h"
#include "foundation/system/File.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/ProjectWalks.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "tags/Quelan200Tag.h"

#include "support/ScannerEngine.h"
#include "support/TempFiles.h"
#include "support/WindowPropertiesFor.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace regeneration_bench {

using namespace testing_support;

const int GraphicsPerWindow = bench::Sized(1000, 2);
const int SmallProject = bench::Sized(20, 1);
const int LargeProject = bench::Sized(200, 2);
// The large run's time beside the small one's: near the ratio of their
// window counts while the work grows linearly.
constexpr double RatioTarget = 12.0;

struct TRun {
    double Seconds = 0;
    std::uint32_t Tags = 0;
    bool Built = false;
};

// A window of graphics bound to copies of the prototype; the last copy made
// into last.
TConDrawWindow* BoundWindow(int id, const TQuelan200Tag& prototype, TQuelan200Tag*& last)
{
    const std::wstring name = L"Screen " + std::to_wstring(id);
    const auto properties = WindowPropertiesFor(name.c_str(), id);
    auto* window = new TConDrawWindow(nullptr, properties.get());
    window->MarkContentsLoaded();
    for (int i = 0; i < GraphicsPerWindow; ++i) {
        const int x = (i % 40) * 45;
        const int y = (i / 40) * 35;
        auto* rectangle = new TRectangle(x, y, x + 40, y + 30, 1);
        auto* tag = new TQuelan200Tag;
        tag->Assign(&prototype);
        auto* attr = new TDynAttrVisibleBlink;
        attr->SetTag(tag);
        last = tag;
        rectangle->GetOrCreateInterface().SetEngineAttr(attr);
        window->GetContents()->Add(rectangle);
    }
    return window;
}

// The lists, then each window, then the end of the run; the time of that
// alone.
TRun Regenerate(int windowCount)
{
    TempFolder folder("RegenerationBench");
    TConProject project;
    project.ProjectFile->SetPath(folder.In("Bench.UUI").c_str());
    const ScannerEngine engine(project, folder.Path(), "Bench");
    const std::unique_ptr<TQuelan200Tag> prototype = engine.StaleTag();
    TQuelan200Tag* last = nullptr;
    for (int id = 0; id < windowCount; ++id)
        project.Drawings->Add(BoundWindow(id, *prototype, last));

    TRun run;
    const auto start = std::chrono::steady_clock::now();
    run.Built = project.RegenerateOPCNames();
    for (int index = 0; index < project.Drawings->Count(); ++index)
        run.Built = project.UpdateScannerProgress(project.Drawings->At(index)) && run.Built;
    project.UpdateScannerProgress(nullptr);
    run.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.Tags = RebuiltTagCount();
    run.Built = run.Built && std::strcmp(last->GetItemAddress(), ScannerEngine::SpeedAddress) == 0;
    return run;
}

void Print(int windows, const TRun& run)
{
    std::printf("%3d windows: %7u tags rebuilt in %7.3f s, %6.2f us per tag%s\n", windows, run.Tags,
                run.Seconds, run.Tags != 0 ? run.Seconds * 1e6 / run.Tags : 0.0,
                run.Built ? "" : "  (NOT ALL BUILT)");
}

int Main(int, char**)
{
    const bench::TBenchRun benchRun;
    bench::Step("the small project");
    const TRun small = Regenerate(SmallProject);
    Print(SmallProject, small);
    bench::Step("the large project");
    const TRun large = Regenerate(LargeProject);
    Print(LargeProject, large);
    const double ratio = small.Seconds > 0 ? large.Seconds / small.Seconds : 0.0;
    std::printf("ratio %d/%d windows: %.2f (linear: %d; target at most %.0f)\n", LargeProject,
                SmallProject, ratio, LargeProject / SmallProject, RatioTarget);
    const bool built = bench::Check(small.Built && large.Built, "not every tag was built");
    return benchRun.End(built && bench::Met(ratio <= RatioTarget));
}

} // namespace regeneration_bench
