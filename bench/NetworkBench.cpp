// Times the network dialog expanding a domain of 2,000 computers, read
// through the network hook from a feed of the bench's own (one read takes
// as many as the dialog asks for); the median is printed beside its 500 ms
// target.
// Run by hand on a display: daskel_bench.exe network_bench

#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"
#include "dialogs/network/NetworkDialog.h"
#include "foundation/text/VantikString.h"
#include "resources/dialogs/network/NetworkDialogIds.h"

#include "support/DialogDriving.h"
#include "support/NetworkFeed.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace network_bench {

const int ComputerCount = bench::Sized(2000, 2);
const int Runs = bench::Repeats(9);
constexpr double TargetMs = 500.0;

std::vector<std::string> BenchComputers()
{
    std::vector<std::string> computers;
    for (int i = 0; i < ComputerCount; ++i)
        computers.push_back("\\\\STATION" + std::to_string(i));
    return computers;
}

int Main(int, char**)
{
    const bench::TBenchRun benchRun;
    bench::Step("expanding the domain");
    const testing_support::NetworkFeed feed({{"PLANT", BenchComputers()}});
    std::vector<double> times;
    std::size_t listed = 0;
    for (int run = 0; run < Runs; ++run) {
        TVantikString result("");
        TNetworkDialog dialog(nullptr, &result, false);
        if (!bench::Check(dialog.Create(), "no dialog (no display?)"))
            return benchRun.End();
        const HWND tree = dialog.GetDlgItem(IDC_NETWORK_TREE);
        const HTREEITEM root = testing_support::TreeChild(tree, TVI_ROOT, "Network");
        const HTREEITEM domain = testing_support::TreeChild(tree, root, "PLANT");
        const auto start = std::chrono::steady_clock::now();
        testing_support::ExpandTreeItem(tree, domain);
        times.push_back(Milliseconds(start));
        listed = testing_support::TreeChildren(tree, domain).size();
        if (!bench::Check(listed != 0, "no computer was listed"))
            return benchRun.End();
        dialog.Destroy();
    }
    std::printf("Network dialog, a domain of %d computers expanded (%zu listed, as many as one "
                "read takes): %.1f ms (median of %d, target %.0f ms)%s\n",
                ComputerCount, listed, Median(times), Runs, TargetMs,
                Median(times) > TargetMs ? "  OVER" : "");
    return benchRun.End(bench::Met(Median(times) <= TargetMs));
}

} // namespace network_bench
