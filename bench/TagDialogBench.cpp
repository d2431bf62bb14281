// Times the tag picker on the shared strategy of 20,000 objects: opening it
// on a bound integer tag (set-up through its first paint, which lists the
// engine's item types and the integers), and the fill of the item list when
// the user picks the item type of the most objects (the integers, pointers
// to integers among them). The strategy is loaded
// once beforehand, as the strategy manager keeps it; the load is timed
// apart, and so is one check of the strategy file's stamp, which the
// strategy manager makes on every request for the lists. It also times the
// inline picker of the tag-bound attribute dialogs: the fill of its item
// combo with every object of the engine whose value, or one of whose
// fields, reads as a current value, as a selection of the engine makes it.
// Run by hand on a display: daskel_bench.exe tagdialog_bench

#include "bench/BenchStrategy.h"
#include "bench/BenchTiming.h"

#include "dialogs/tags/DynAttrTagDialog.h"
#include "dialogs/tags/TagDialog.h"
#include "dynattr/TagValueKind.h"
#include "foundation/system/File.h"
#include "foundation/text/IndexBitSet.h"
#include "foundation/text/TimeDate.h"
#include "foundation/ui/MessageBox.h"
#include "project/MMIProject.h"
#include "resources/dialogs/tags/DynAttrTagDialogIds.h"
#include "resources/dialogs/tags/TagDialogIds.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/Quelan200Tag.h"
#include "tags/StrategyMgr.h"
#include "tags/TagList.h"

#include "support/EngineDefinitions.h"
#include "support/TempFiles.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace tagdialog_bench {

using namespace bench;
using namespace testing_support;

const int Runs = Repeats(7);
// The strategy stamp checks of opening the picker on a bound tag: the check
// of the tag on set-up and the request for the engine's lists.
constexpr int OpenStampChecks = 2;

// Picks the item type as a click does.
void ChooseItemType(TTagDialog& dialog, const char* text)
{
    const HWND list = dialog.GetDlgItem(IDL_TAG_ITEM_TYPES);
    SendMessageA(list, LB_SETCURSEL,
                 WPARAM(SendMessageA(list, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text))), 0);
    SendMessageA(dialog.GetHandle(), WM_COMMAND, MAKEWPARAM(IDL_TAG_ITEM_TYPES, LBN_SELCHANGE),
                 LPARAM(list));
    UpdateWindow(dialog.GetHandle());
}

// A tag-bound attribute dialog over the tests' template of the tag part
// alone, reading its tag as a current value.
class ValueTagDialog : public TDynAttrTagDialog {
  public:
    explicit ValueTagDialog(std::unique_ptr<TTag>& slot)
        : TDynAttrTagDialog(nullptr, "TestTagBoundDialog", slot, 0, 1, 0)
    {
        TagTypeEnabled[ControlEngineTagType] = 1;
    }

    void ReadAsCurrentValue()
    {
        ValueKind.Set(TTagValueKind::CurrentValue);
        ApplyValueKind();
    }
};

// Selects the engine shown in the engine combo again, as the end of a
// selection in its list does.
void SelectEngine(TDynAttrTagDialog& dialog)
{
    SendMessageA(dialog.GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_PICKER_ENGINE, CBN_SELENDOK),
                 LPARAM(dialog.GetDlgItem(IDC_PICKER_ENGINE)));
}

int Main(int, char**)
{
    const TBenchRun benchRun;
    Step("writing and loading the strategy");
    BenchProject bench("TagDialogBench");
    const TController* engine = &bench.Engine();

    auto start = std::chrono::steady_clock::now();
    const TStrategyTypeLists* lists =
        GetStrategyMgr()->GetTypeLists(engine->GetId(), nullptr, false, false);
    const double loadSeconds = Seconds(start);
    const TTagList* integers = lists != nullptr ? lists->FindTypeList(1) : nullptr;
    if (integers == nullptr) {
        std::fprintf(stderr, "the strategy did not load\n");
        return 1;
    }
    const int integerCount = int(integers->Count());

    Step("strategy stamp checks");
    std::vector<double> stamps;
    for (int run = 0; run < Runs; ++run) {
        TTimeDate stamp;
        start = std::chrono::steady_clock::now();
        GetStrategyMgr()->StampById(engine->GetId(), stamp, false);
        stamps.push_back(Seconds(start));
    }

    Step("tag picker opened and filled");
    std::vector<double> opens;
    std::vector<double> fills;
    int listed = 0;
    for (int run = 0; run < Runs; ++run) {
        TQuelan200Tag tag;
        tag.Assign(integers->TagListFindByName("Integer0"));
        tag.engineId = engine->GetId();
        TIndexBitSet allowed(18);
        for (const int type : {1, 2, 5, 6})
            allowed.Set(type);
        TTagDialog dialog(nullptr, &tag, &allowed, 0, 0, 0, 1, 0);

        start = std::chrono::steady_clock::now();
        dialog.Create();
        ShowWindow(dialog.GetHandle(), SW_SHOW);
        UpdateWindow(dialog.GetHandle());
        opens.push_back(Seconds(start));

        ChooseItemType(dialog, "Float");
        start = std::chrono::steady_clock::now();
        ChooseItemType(dialog, "Integer");
        fills.push_back(Seconds(start));
        listed = int(SendMessageA(dialog.GetDlgItem(IDL_TAG_ITEM_NAMES), LB_GETCOUNT, 0, 0));
    }

    Check(listed == integerCount, "the picker did not list every integer");
    Step("inline item combo filled");
    std::vector<double> itemFills;
    int itemEntries = 0;
    for (int run = 0; run < Runs; ++run) {
        auto tag = std::make_unique<TQuelan200Tag>();
        tag->Assign(integers->TagListFindByName("Integer0"));
        tag->engineId = engine->GetId();
        std::unique_ptr<TTag> slot = std::move(tag);
        ValueTagDialog dialog(slot);
        dialog.Create();
        dialog.ReadAsCurrentValue();

        start = std::chrono::steady_clock::now();
        SelectEngine(dialog);
        itemFills.push_back(Seconds(start));
        itemEntries =
            int(SendMessageA(dialog.GetDlgItem(IDC_PICKER_ITEM), CB_GETCOUNT, 0, 0));
    }

    std::printf("strategy of %d objects loaded in %.3f s\n", ObjectCount, loadSeconds);
    std::printf("strategy stamp check: median %.1f ms\n", Median(stamps) * 1e3);
    std::printf("open (set-up to shown, %d integers listed): median %.1f ms, worst %.1f ms\n",
                integerCount, Median(opens) * 1e3,
                *std::max_element(opens.begin(), opens.end()) * 1e3);
    std::printf("  of which the picker's own, less %d stamp checks: about %.1f ms\n",
                OpenStampChecks, (Median(opens) - OpenStampChecks * Median(stamps)) * 1e3);
    std::printf("item list fill (%d entries): median %.1f ms, worst %.1f ms\n", listed,
                Median(fills) * 1e3, *std::max_element(fills.begin(), fills.end()) * 1e3);
    std::printf("inline item combo fill (%d entries): median %.1f ms, worst %.1f ms\n",
                itemEntries, Median(itemFills) * 1e3,
                *std::max_element(itemFills.begin(), itemFills.end()) * 1e3);
    std::printf("  of which the picker's own, less 1 stamp check: about %.1f ms\n",
                (Median(itemFills) - Median(stamps)) * 1e3);
    return benchRun.End(Check(itemEntries >= integerCount, "the item combo lacks integers"));
}

} // namespace tagdialog_bench
