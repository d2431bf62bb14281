// Times the attribute report viewer ("View ...") over 1,000 selected
// rectangles, each with a tag-bound Visibility attribute, a Fill Color
// attribute and a Windows attribute: the list's set-up (target: 500 ms) and
// the Notepad file written by "View in Notepad", Notepad itself not started
// (target: 100 ms).
// Run by hand on a display: daskel_bench.exe view_attributes_bench

#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"
#include "bench/BoundRectangle.h"

#include "dialogs/dynattr/ViewDADialog.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrColor.h"
#include "dynattr/DynAttrPopWindow.h"
#include "foundation/system/ProgramLaunch.h"
#include "foundation/text/ReportBuffer.h"
#include "resources/dialogs/dynattr/ViewDADialogIds.h"
#include "shapes/Chosen.h"
#include "shapes/Picture.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"

#include <chrono>
#include <cstdio>
#include <vector>

namespace view_attributes_bench {

const int Runs = bench::Repeats(5);
constexpr double ListTargetMs = 500.0;
constexpr double FileTargetMs = 100.0;
// The second figure is the size of a smoke run: 2 rectangles instead of 1,000.
const int Graphics = bench::Sized(1000, 2);

// Builds the nth rectangle on top of what BoundRectangle sets up from its tag. The fill colour
// goes in through the engine setter and the window attribute through the operator setter, and
// neither of these two is given a tag here.
TGraphic* ReportedRectangle(int n)
{
    TRectangle* rectangle = BoundRectangle(n, LevelTag(n));
    TDynObjInterface& attributes = rectangle->GetOrCreateInterface();
    attributes.SetEngineAttr(new TDynAttrColor(FillColorKind));
    attributes.SetOperatorAttr(new TDynAttrPopWindow);
    return rectangle;
}

int Main(int, char**)
{
    const bench::TBenchRun benchRun;
    CreateReportBuffer();
    // The hook answers true in place of a real launch, so the button's handler can run to its end
    // in every run without a Notepad window opening.
    SetProgramLaunchTestHook([](const TProgramLaunch&) { return true; });
    TPicture window(1);
    TChosen selection(1);
    for (int n = 0; n < Graphics; ++n) {
        window.Add(ReportedRectangle(n));
        // The selection takes the same object the picture holds, not a second rectangle. Index n
        // is right because the picture starts empty and gains one graphic per pass.
        selection.Add(window.At(n));
    }
    std::vector<double> lists;
    std::vector<double> files;
    int lines = 0;
    for (int run = 0; run < Runs; ++run) {
        // A new dialog each run makes every set-up start from nothing; its construction stays
        // outside the timed part.
        TViewDADialog dialog(nullptr, &selection);
        bench::Step("listing the attributes");
        auto start = std::chrono::steady_clock::now();
        if (!bench::Check(dialog.Create(), "the viewer could not be created (no display?)"))
            return benchRun.End();
        lists.push_back(Milliseconds(start));
        lines = int(SendDlgItemMessageA(dialog.GetHandle(), IDL_VIEW_DA_LINES, LB_GETCOUNT, 0, 0));
        bench::Check(lines > 0, "the viewer lists nothing");
        bench::Step("writing the Notepad file");
        start = std::chrono::steady_clock::now();
        // SendMessageA returns only once the dialog has handled the click, so the time read next
        // covers the whole handler. A posted message would return before the work was done.
        SendMessageA(dialog.GetHandle(), WM_COMMAND, MAKEWPARAM(IDB_VIEW_DA_NOTEPAD, BN_CLICKED),
                     0);
        files.push_back(Milliseconds(start));
        dialog.Destroy();
    }
    std::printf("View ... over %d graphics of three attributes (%d lines): %.1f ms "
                "(median of %d; target %.0f ms)\n",
                Graphics, lines, Median(lists), Runs, ListTargetMs);
    std::printf("Its Notepad file: %.1f ms (median of %d; target %.0f ms)\n", Median(files), Runs,
                FileTargetMs);
    // Both results are taken before they are combined, so a missed list target does not skip the
    // file's check.
    const bool listed = bench::Met(Median(lists) <= ListTargetMs);
    const bool written = bench::Met(Median(files) <= FileTargetMs);
    return benchRun.End(listed && written);
}

} // namespace view_attributes_bench
