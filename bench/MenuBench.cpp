// Times fitting the main frame's menu bar to a selection of 10,000
// graphics (rectangles, lines, ellipses and labels, every tenth with an
// operator-driven attribute): one scan for the facts, then the items set.
// Prints the median of the runs. Run by hand: daskel_bench.exe menu_bench

#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"
#include "dynattr/DynAttrUploadRecipe.h"
#include "dynattr/DynObjInterface.h"
#include "editor/SelectionMenus.h"
#include "graphics/label/MMILabel.h"
#include "resources/app/MenuCommandIds.h"
#include "shapes/Chosen.h"
#include "shapes/Ellipse.h"
#include "shapes/Line.h"
#include "shapes/Rectangle.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace menu_bench {

// In a smoke run, every kind with and without an operator-driven attribute.
const int Graphics = bench::Sized(10000, 10);
const int Repeats = bench::Repeats(25);

std::unique_ptr<TGraphic> MakeGraphic(int index)
{
    std::unique_ptr<TGraphic> graphic;
    const int at = index % 500;
    switch (index % 4) {
    case 0: graphic = std::make_unique<TRectangle>(at, at, at + 20, at + 10, 0); break;
    case 1: graphic = std::make_unique<TLine>(at, at, at + 20, at + 10, 0); break;
    case 2: graphic = std::make_unique<TEllipse>(at, at, at + 20, at + 10, 0); break;
    default: graphic = std::make_unique<TMMILabel>(at, at, L"Label", 0); break;
    }
    if (index % 10 == 0)
        graphic->GetOrCreateInterface().SetOperatorAttr(new TDynAttrUploadRecipe);
    return graphic;
}

int Main(int, char**)
{
    const bench::TBenchRun benchRun;
    bench::Step("fitting the menu bar");
    std::vector<std::unique_ptr<TGraphic>> graphics;
    TChosen selection(1);
    for (int i = 0; i < Graphics; ++i) {
        graphics.push_back(MakeGraphic(i));
        selection.Add(graphics.back().get());
    }
    const HMENU bar = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDM_PROJECT_MENU));
    if (!bench::Check(bar != nullptr, "the menu bar resource did not load"))
        return benchRun.End();
    std::vector<double> runs;
    for (int run = 0; run < Repeats; ++run) {
        const auto start = std::chrono::steady_clock::now();
        selection_menus::EnableFormatMenus(bar);
        selection_menus::UpdateMenusForSelection(
            bar, selection_menus::GatherSelectionFacts(selection), selection_menus::TMenuContext{});
        runs.push_back(Milliseconds(start));
    }
    std::printf("UpdateMenusForSelection over %d graphics: median %.3f ms of %d runs\n", Graphics,
                Median(runs), Repeats);
    selection.ForgetAll();
    DestroyMenu(bar);
    return benchRun.End();
}

} // namespace menu_bench
