// Times the runtime message viewer and the open-window list: 10,000 messages
// of 200 characters added to a viewer that holds its 300 lines, with the
// pop-up off (target: at most 1 ms a message); a resize that measures 300
// wrapped lines again (target: 100 ms); the "Bring Window To Front" list set
// up over 1,000 open windows (target: 100 ms).
// Run by hand on a display: daskel_bench.exe message_viewer_bench

#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"

#include "dialogs/common/MessageMgrDialog.h"
#include "dialogs/common/OpenWindowListDialog.h"
#include "project/Drawings.h"

#include "support/WindowPropertiesFor.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace message_viewer_bench {

const int Runs = bench::Repeats(5);
// The second number given to Sized is the count for a shortened run: two messages, and likewise
// two windows below.
const int Messages = bench::Sized(10000, 2);
const int OpenWindows = bench::Sized(1000, 2);
constexpr double AddTargetMs = 1.0;
constexpr double ResizeTargetMs = 100.0;
constexpr double ListTargetMs = 100.0;

// Returns the mean time of one message, not the whole batch: 10,000 messages added in 5,000 ms
// give 0.5.
double AddingMessages(TMessageMgrDialog& viewer)
{
    const std::wstring message(200, L'm');
    // Filling the viewer to MaxLines before the clock starts means the timed additions meet a full
    // viewer, even in the first run.
    for (int line = 0; line < TMessageMgrDialog::MaxLines; ++line)
        viewer.AddMessage(message.c_str());
    const auto start = std::chrono::steady_clock::now();
    for (int added = 0; added < Messages; ++added)
        viewer.AddMessage(message.c_str());
    return Milliseconds(start) / Messages;
}

// Each resize changes the width, so every line wraps anew.
double Resizing(TMessageMgrDialog& viewer, int run)
{
    // Main hides the viewer while messages are added, so it is shown again here, before the clock
    // starts.
    ShowWindow(viewer.GetHandle(), SW_SHOW);
    const auto start = std::chrono::steady_clock::now();
    // Even runs ask for a width of 560 and odd runs for 600, at a constant height of 420, so two
    // successive runs never ask for the same width. SWP_NOMOVE makes the two zeros for the
    // position count for nothing.
    SetWindowPos(viewer.GetHandle(), nullptr, 0, 0, 560 + 40 * (run % 2), 420,
                 SWP_NOMOVE | SWP_NOZORDER);
    return Milliseconds(start);
}

double SettingUpTheWindowList(const TSubDrawings& windows)
{
    TMMIDrawWindow* chosen = nullptr;
    TOpenWindowListDialog dialog(nullptr, &windows, &chosen);
    const auto start = std::chrono::steady_clock::now();
    if (!bench::Check(dialog.Create(), "the window list could not be created"))
        return -1;
    // The time is taken before Destroy, so closing the dialog is not part of the figure.
    const double time = Milliseconds(start);
    dialog.Destroy();
    return time;
}

int Main(int, char**)
{
    const bench::TBenchRun benchRun;
    bench::Step("adding messages");
    TMessageMgrDialog viewer(nullptr);
    if (!viewer.Create()) {
        std::printf("The viewer could not be created (no display?)\n");
        return 1;
    }
    viewer.SetPopUpOnMessage(0);
    ShowWindow(viewer.GetHandle(), SW_HIDE);
    std::vector<double> adds;
    std::vector<double> sizes;
    for (int run = 0; run < Runs; ++run)
        adds.push_back(AddingMessages(viewer));
    bench::Step("resizing");
    // This has to follow the adding step, whose lines are still in the viewer and are what gets
    // wrapped again.
    for (int run = 0; run < Runs; ++run)
        sizes.push_back(Resizing(viewer, run));
    viewer.Destroy();

    bench::Step("window list set-up");
    // These pointers own the windows, while the list below is handed raw ones, so the windows must
    // stay alive for as long as the list is used.
    std::vector<std::unique_ptr<TMMIDrawWindow>> owned;
    TSubDrawings windows;
    for (int id = 1; id <= OpenWindows; ++id) {
        const auto properties =
            testing_support::WindowPropertiesFor((L"Window " + std::to_wstring(id)).c_str(), id);
        owned.push_back(std::make_unique<TMMIDrawWindow>(nullptr, properties.get()));
        owned.back()->Create();
        windows.Add(owned.back().get());
    }
    std::vector<double> lists;
    for (int run = 0; run < Runs; ++run)
        lists.push_back(SettingUpTheWindowList(windows));
    // Empties the list while the windows it was given still exist; owned destroys them when Main
    // returns.
    windows.RemoveAll();

    std::printf("AddMessage of 200 characters at 300 lines, pop-up off: %.3f ms a message "
                "(median of %d runs of %d; target %.0f ms)\n",
                Median(adds), Runs, Messages, AddTargetMs);
    std::printf("Resize re-measuring 300 wrapped lines: %.1f ms (median of %d; target %.0f ms)\n",
                Median(sizes), Runs, ResizeTargetMs);
    std::printf("Window list set-up over %d open windows: %.1f ms (median of %d; target %.0f ms)\n",
                OpenWindows, Median(lists), Runs, ListTargetMs);
    // Each verdict is stored before they are combined, so Met is called for all three; calls
    // joined by && would stop at the first miss. A median equal to its target passes.
    const bool added = bench::Met(Median(adds) <= AddTargetMs);
    const bool resized = bench::Met(Median(sizes) <= ResizeTargetMs);
    const bool listed = bench::Met(Median(lists) <= ListTargetMs);
    return benchRun.End(added && resized && listed);
}

} // namespace message_viewer_bench
