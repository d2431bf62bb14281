// Times the Find Tag search in report mode over 500 windows of 200
// graphics, each a rectangle whose Visibility attribute is bound to a tag of
// engine 3, one graphic in 50 to the tag searched for. The search pauses
// 1 ms before each window; the bench runs it with those pauses and without
// them, and prints both with the pauses' count and the lines written. Run by
// hand:
// daskel_bench.exe find_tag_bench [windows]

#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"
#include "bench/BoundRectangle.h"
#include "dialogs/tags/FindTagSearch.h"
#include "editor/ConDrawWindow.h"
#include "foundation/system/File.h"
#include "foundation/ui/MessageBox.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "shapes/Picture.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"

#include "support/WindowPropertiesFor.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace find_tag_bench {

// A first argument runs fewer windows.
int Windows = bench::Sized(500, 2);
const int GraphicsPerWindow = bench::Sized(200, 2);
constexpr int EngineId = 3;
constexpr int FoundEvery = 50;
constexpr TFindKey Searched{EngineId, itInteger, 7};

TConDrawWindow* BoundWindow(int id)
{
    auto properties = testing_support::WindowPropertiesFor(L"Screen", id);
    auto* window = new TConDrawWindow(nullptr, properties.get());
    window->MarkContentsLoaded();
    for (int n = 0; n < GraphicsPerWindow; ++n) {
        auto* tag = new TQuelan200Tag;
        tag->engineId = EngineId;
        tag->itemType = itInteger;
        tag->objectId = n % FoundEvery == 0 ? Searched.ObjectId : 1000 + n;
        window->GetContents()->Add(BoundRectangle(n, tag));
    }
    return window;
}

// Report mode shows nothing.
struct NoPresenter : TFindTagPresenter {
    void ShowGraphic(TConDrawWindow&, TGraphic&) override {}
    void LeaveWindow(TConDrawWindow&) override {}
    TListItemShown ShowListItem(TFindListKind, int) override { return TListItemShown::NoDialog; }
};

double Time(TFindTagResults& results, TFindTagSearch::TPause pause)
{
    NoPresenter presenter;
    TFindTagSearch search(presenter, results, std::move(pause));
    TFindTagSearch::TKinds kinds{};
    kinds.fill(true);
    const auto start = std::chrono::steady_clock::now();
    search.Run(Searched, kinds, false, L"PLANT:LEVEL");
    return Milliseconds(start);
}

// The places the results file names (one "Window:" line each; the file is
// UTF-16 text).
int PlacesWritten(const TFindTagResults& results)
{
    std::ifstream file(results.GetPath(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    const std::wstring text(reinterpret_cast<const wchar_t*>(bytes.data()),
                            bytes.size() / sizeof(wchar_t));
    int places = 0;
    for (auto at = text.find(L"Window: "); at != std::wstring::npos;
         at = text.find(L"Window: ", at + 1))
        ++places;
    return places;
}

// Every window holds the searched tag at graphics 0, 50, 100, ...
int PlacesExpected() { return Windows * ((GraphicsPerWindow + FoundEvery - 1) / FoundEvery); }

int Main(int argc, char** argv)
{
    if (argc > 1)
        Windows = std::max(1, std::atoi(argv[1]));
    const bench::TBenchRun benchRun;
    bench::Step("building the project");
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    const std::string projectPath = std::string(folder) + "FindTagBench.UUI";
    TConProject project;
    project.ProjectFile->SetPath(projectPath.c_str());
    for (int id = 0; id < Windows; ++id)
        project.Drawings->Add(BoundWindow(id));

    TFindTagResults results;
    results.SetPath(std::string(folder) + "FindTagResults.txt");
    bench::Step("search with its pauses");
    int pauses = 0;
    const double paused = Time(results, [&pauses] {
        ++pauses;
        TFindTagSearch::DefaultPause();
    });
    bench::Check(PlacesWritten(results) == PlacesExpected(),
                 "the search with pauses did not write every place of the tag");
    bench::Step("search without pauses");
    const double unpaused = Time(results, [] {});
    bench::Check(PlacesWritten(results) == PlacesExpected(),
                 "the search without pauses did not write every place of the tag");
    std::printf("Find Tag, report mode, %d windows of %d graphics, %d places:\n", Windows,
                GraphicsPerWindow, PlacesExpected());
    std::printf("  with its 1 ms pauses (%d) %9.1f ms\n", pauses, paused);
    std::printf("  the search alone          %9.1f ms (%.3f ms a window)\n", unpaused,
                unpaused / Windows);
    DeleteFileA(results.GetPath().c_str());
    return benchRun.End();
}

} // namespace find_tag_bench
