// Records the undo of a Replace Tags run over 500 windows of 200 graphics
// (rectangles whose fill colour follows a control-engine tag): the time and
// the memory of the record beside the memory of the windows' graphics, and
// the time of its Undo, each per window beside the run's target of 20 ms a
// window. Run by hand: daskel_bench.exe replace_undo_bench

#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrColor.h"
#include "dynattr/DynObjInterface.h"
#include "editor/ConDrawWindow.h"
#include "editor/UndoTagNodes.h"
#include "project/ConProject.h"
#include "project/WindowProperties.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "support/HeapUse.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace replace_undo_bench {

const int Windows = bench::Sized(500, 2);
const int GraphicsPerWindow = bench::Sized(200, 2);
constexpr double TargetPerWindow = 20.0;
// What the replace adds to each tag's object id.
constexpr int ReplacedIdOffset = 100000;

TGraphic* TaggedRectangle(int n)
{
    auto* tag = new TQuelan200Tag;
    tag->engineId = 1;
    tag->itemType = itInteger;
    tag->objectId = n;
    tag->SetName(("Item_" + std::to_string(n)).c_str());
    auto* attribute = new TDynAttrColor(FillColorKind);
    attribute->SetTag(tag);
    const int x = 12 * (n % 100);
    const int y = 12 * (n / 100);
    auto* rectangle = new TRectangle(x, y, x + 10, y + 10, 1);
    rectangle->GetOrCreateInterface().SetEngineAttr(attribute);
    return rectangle;
}

// Windows kept in memory, as the run leaves them: never read from a file.
std::vector<std::unique_ptr<TConDrawWindow>> MakeWindows()
{
    std::vector<std::unique_ptr<TConDrawWindow>> windows;
    for (int id = 0; id < Windows; ++id) {
        TWindowProperties properties;
        properties.WindowId = static_cast<std::uint32_t>(id);
        properties.AlwaysInMemory = 1;
        auto window = std::make_unique<TConDrawWindow>(nullptr, &properties);
        window->MarkContentsLoaded();
        for (int n = 0; n < GraphicsPerWindow; ++n)
            window->GetContents()->Add(TaggedRectangle(n));
        windows.push_back(std::move(window));
    }
    return windows;
}

// The tag of a window's graphic n.
TQuelan200Tag* TagOf(TConDrawWindow& window, int n)
{
    auto* attribute = window.GetContents()->At(n)->GetInterface()->GetEngineAttr(FillColorKind);
    return static_cast<TQuelan200Tag*>(attribute->GetTag());
}

// The replace the record stands for: every tag gets another item.
void ReplaceEveryTag(const std::vector<TConDrawWindow*>& windows)
{
    for (TConDrawWindow* window : windows)
        for (int n = 0; n < GraphicsPerWindow; ++n)
            TagOf(*window, n)->objectId += ReplacedIdOffset;
}

// Whether every graphic's tag names its own item, plus the offset.
bool EveryTagIs(const std::vector<TConDrawWindow*>& windows, int offset)
{
    for (TConDrawWindow* window : windows) {
        if (window->GetContents()->GetCount() != GraphicsPerWindow)
            return false;
        for (int n = 0; n < GraphicsPerWindow; ++n)
            if (TagOf(*window, n)->objectId != n + offset)
                return false;
    }
    return true;
}

// Prints the step's time and its time a window beside the target; whether
// it met it.
bool ReportPerWindow(const char* what, double milliseconds)
{
    std::printf("%-28s %9.1f ms  %7.3f ms a window (target %.0f ms)\n", what, milliseconds,
                milliseconds / Windows, TargetPerWindow);
    return bench::Met(milliseconds / Windows <= TargetPerWindow);
}

int Main(int, char**)
{
    const bench::TBenchRun benchRun;
    bench::Step("building the windows");
    TConProject project;
    const SIZE_T empty = PrivateBytes();
    const auto windows = MakeWindows();
    const SIZE_T graphics = PrivateBytes() - empty;
    std::vector<TConDrawWindow*> listed;
    for (const auto& window : windows)
        listed.push_back(window.get());

    bench::Step("recording the undo");
    const SIZE_T beforeRecord = PrivateBytes();
    const auto start = std::chrono::steady_clock::now();
    UndoReplaceTagsNode record(listed, "Replace Tags");
    const double recording = Milliseconds(start);
    const SIZE_T recordBytes = PrivateBytes() - beforeRecord;
    ReplaceEveryTag(listed);

    bench::Step("Undo");
    const auto undoStart = std::chrono::steady_clock::now();
    record.Undo();
    const double undoing = Milliseconds(undoStart);
    bench::Check(EveryTagIs(listed, 0), "Undo did not restore every replaced tag");
    record.Redo();
    bench::Check(EveryTagIs(listed, ReplacedIdOffset), "Redo did not replace every tag again");

    std::printf("%d windows x %d graphics\n", Windows, GraphicsPerWindow);
    const bool recorded = ReportPerWindow("record", recording);
    const bool undone = ReportPerWindow("undo", undoing);
    std::printf("graphics %.1f MB, record %.1f MB (%.2f of the graphics)\n", Megabytes(graphics),
                Megabytes(recordBytes), double(recordBytes) / double(graphics));
    return benchRun.End(recorded && undone);
}

} // namespace replace_undo_bench
