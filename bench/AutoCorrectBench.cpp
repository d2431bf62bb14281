// Times the AutoCorrect Tags run one window at a time, each a timer step of
// the real dialog driven directly, over 500 windows of 200 graphics, each a
// rectangle whose Visibility attribute is bound to an Integer variable of
// the shared strategy. Two runs: every tag still matching its strategy item
// (nothing written), and every tag with a stale object id (each corrected,
// one record a tag in the results file). Prints the median milliseconds a
// window of each, the corrections, and the message boxes that came up (none
// expected). Run by hand on a display: daskel_bench.exe auto_correct_bench [windows]

#include "bench/BenchStrategy.h"
#include "bench/BenchTiming.h"
#include "dialogs/tags/AutoCorrectTagsDialog.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrVisibleBlink.h"
#include "dynattr/DynObjInterface.h"
#include "editor/ConDrawWindow.h"
#include "foundation/system/ResourceCounters.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "tags/Controller.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/StrategyMgr.h"
#include "tags/TagList.h"

#include "support/TempFiles.h"
#include "support/WindowPropertiesFor.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace auto_correct_bench {

// A first argument runs fewer windows.
int Windows = bench::Sized(500, 2);
const int GraphicsPerWindow = bench::Sized(200, 2);
// Added to a stale tag's object id; the strategy's ids stay below it.
constexpr int StaleIdOffset = 100000;

// A window in memory whose graphics are bound to copies of the strategy's
// Integer items, their object ids stale when asked.
std::unique_ptr<TConDrawWindow> BoundWindow(int id, const TTagList& integers, bool stale)
{
    auto properties = testing_support::WindowPropertiesFor(L"Screen", id + 1);
    auto window = std::make_unique<TConDrawWindow>(nullptr, properties.get());
    window->MarkContentsLoaded();
    for (int n = 0; n < GraphicsPerWindow; ++n) {
        const std::string name =
            "Integer" + std::to_string((id * GraphicsPerWindow + n) % bench::IntegerCount);
        auto* tag = static_cast<TQuelan200Tag*>(integers.TagListFindByName(name.c_str())->Clone());
        if (stale)
            tag->objectId += StaleIdOffset;
        auto* visibility = new TDynAttrVisibleBlink;
        visibility->SetTag(tag);
        auto* rectangle = new TRectangle(n, n, n + 20, n + 10, 1);
        rectangle->GetOrCreateInterface().SetEngineAttr(visibility);
        window->GetContents()->Add(rectangle);
    }
    return window;
}

// Whether every graphic's tag has the object id of the strategy item of its
// name.
bool TagsMatchStrategy(TConDrawWindow& window, const TTagList& integers)
{
    for (int n = 0; n < window.GetContents()->GetCount(); ++n) {
        const TDynObjInterface* attributes = window.GetContents()->At(n)->GetInterface();
        const auto* visibility =
            attributes != nullptr ? attributes->GetEngineAttr(VisibilityBlinkKind) : nullptr;
        const auto* tag =
            visibility != nullptr ? static_cast<TQuelan200Tag*>(visibility->GetTag()) : nullptr;
        const TQuelan200Tag* item =
            tag != nullptr ? integers.TagListFindByName(tag->GetName()) : nullptr;
        if (item == nullptr || item->objectId != tag->objectId)
            return false;
    }
    return true;
}

// Runs the dialog over fresh windows; every stale tag must be corrected and
// none of the others, and afterwards every tag names its strategy item again.
void Time(const char* what, const TTagList& integers, bool stale)
{
    std::vector<std::unique_ptr<TConDrawWindow>> windows;
    for (int id = 0; id < Windows; ++id)
        windows.push_back(BoundWindow(id, integers, stale));
    TAutoCorrectTagsDialog dialog(nullptr, nullptr);
    // The windows are in memory, so the GDI guard has nothing to guard.
    SetGdiObjectCounter([] { return DWORD(0); });
    for (const auto& window : windows)
        dialog.GetChosenWindows().Add(window.get());
    if (!bench::Check(dialog.Create(), "the dialog could not be created"))
        return;
    std::vector<double> steps;
    while (dialog.GetStage() == TAutoCorrectTagsDialog::WindowsStage && !dialog.IsStopped()) {
        const auto start = std::chrono::steady_clock::now();
        dialog.EvTimer(TAutoCorrectTagsDialog::TimerId);
        steps.push_back(Milliseconds(start));
    }
    std::printf("%-10s %7.3f ms a window (median of %zu), %d tags corrected\n", what,
                steps.empty() ? 0.0 : Median(steps), steps.size(), dialog.GetCorrections());
    bench::Check(dialog.GetCorrections() == (stale ? Windows * GraphicsPerWindow : 0),
                 "the run did not correct exactly the stale tags");
    bench::Check(std::all_of(windows.begin(), windows.end(),
                             [&integers](const auto& window) {
                                 return TagsMatchStrategy(*window, integers);
                             }),
                 "a tag does not name its strategy item after the run");
}

int Main(int argc, char** argv)
{
    if (argc > 1)
        Windows = std::max(1, std::atoi(argv[1]));
    const bench::TBenchRun benchRun;
    bench::Step("writing the strategy");
    bench::BenchProject project("auto_correct_bench");
    // The results files go to a temporary folder of the bench's own.
    const testing_support::TempFolder results("auto_correct_results");
    _putenv_s("TMP", results.Path().c_str());

    const TStrategyTypeLists* lists =
        GetStrategyMgr()->GetTypeLists(project.Engine().GetId(), nullptr, false, false);
    const TTagList* integers = lists != nullptr ? lists->FindTypeList(itInteger) : nullptr;
    if (integers == nullptr) {
        std::printf("the strategy could not be loaded\n");
        return 1;
    }
    bench::Step("windows whose tags match");
    Time("unchanged", *integers, false);
    bench::Step("windows whose tags are stale");
    Time("stale ids", *integers, true);
    return benchRun.End();
}

} // namespace auto_correct_bench
