// Times a draw window's Replace Tags run over 500 windows of 200 graphics,
// each graphic a rectangle whose Visibility attribute is bound to an
// Integer variable of the shared strategy: the engine replace (to a second
// engine of the same strategy), the item-name replace and the text search
// in tags and object texts. Prints the milliseconds per window of each
// beside the 20 ms target, the tags changed, and the message boxes that
// came up (none expected). Run by hand: daskel_bench.exe replace_bench [windows]

#include "bench/BenchStrategy.h"
#include "bench/BenchTiming.h"
#include "bench/BoundRectangle.h"
#include "editor/ConDrawWindow.h"
#include "editor/TagReplaceWalks.h"
#include "foundation/system/File.h"
#include "shapes/Picture.h"
#include "tags/Controller.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/ReplaceTagRequest.h"
#include "tags/StrategyMgr.h"

#include "support/WindowPropertiesFor.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace replace_bench {

// A first argument runs fewer windows.
int Windows = bench::Sized(500, 2);
const int GraphicsPerWindow = bench::Sized(200, 3);
constexpr double TargetMs = 20.0;

std::unique_ptr<TConDrawWindow> BoundWindow(int id, int engineId)
{
    auto properties = testing_support::WindowPropertiesFor(L"Screen", id);
    auto window = std::make_unique<TConDrawWindow>(nullptr, properties.get());
    for (int n = 0; n < GraphicsPerWindow; ++n) {
        auto* tag = new TQuelan200Tag;
        tag->engineId = engineId;
        tag->itemType = itInteger;
        tag->SetName(
            ("Integer" + std::to_string((id * GraphicsPerWindow + n) % bench::IntegerCount))
                .c_str());
        window->GetContents()->Add(BoundRectangle(n, tag));
    }
    return window;
}

// Whether the run met its target a window.
bool Time(const char* what, std::vector<std::unique_ptr<TConDrawWindow>>& windows,
          const TReplaceTagRequest& request)
{
    bench::Step(what);
    ResetTagsChangedTotal();
    const auto start = std::chrono::steady_clock::now();
    // A command over many windows holds the strategies for all of them, so
    // that each strategy file is checked once a command, not once a window.
    const TStrategyHold strategies;
    for (const auto& window : windows)
        window->ReplaceSelectionTags(request);
    const double perWindow = Milliseconds(start) / Windows;
    std::printf("%-12s %7.3f ms a window (target %.0f ms), %d tags changed\n", what, perWindow,
                TargetMs, GetTagsChangedTotal());
    bench::Check(GetTagsChangedTotal() > 0, "no tag was changed");
    return bench::Met(perWindow <= TargetMs);
}

int Main(int argc, char** argv)
{
    if (argc > 1)
        Windows = std::max(1, std::atoi(argv[1]));
    const bench::TBenchRun benchRun;
    bench::Step("writing the strategy");
    bench::BenchProject project("replace_bench");
    TController& first = project.Engine();
    TController* second =
        GetControllerList()->AddNew(project.Definitions().Define("10.0.0.7", "", 22001, 0, 0).c_str());
    second->GetStrategyFile()->SetPath(first.GetStrategyFile()->GetPath());

    const auto built = std::chrono::steady_clock::now();
    std::vector<std::unique_ptr<TConDrawWindow>> windows;
    for (int id = 0; id < Windows; ++id)
        windows.push_back(BoundWindow(id, first.GetId()));
    std::printf("%d windows of %d graphics built in %.0f ms\n", Windows,
                GraphicsPerWindow, Milliseconds(built));

    TReplaceTagRequest engine;
    engine.SearchFor = TReplaceTagRequest::SearchControlEngine;
    engine.FindEngine = &first;
    engine.ReplaceEngine = second;
    bool ok = Time("engine", windows, engine);

    TReplaceTagRequest itemName;
    itemName.SearchFor = TReplaceTagRequest::SearchItemName;
    std::strcpy(itemName.FindString, "Integer1");
    std::strcpy(itemName.ReplaceString, "Integer2");
    ok = Time("item name", windows, itemName) && ok;

    TReplaceTagRequest text;
    text.SearchFor = TReplaceTagRequest::SearchExactText;
    text.InEverywhere = 1;
    std::wcscpy(text.FindStringW, L"Integer3");
    std::wcscpy(text.ReplaceStringW, L"Integer4");
    ok = Time("text", windows, text) && ok;
    return benchRun.End(ok);
}

} // namespace replace_bench
