// Times the security dialog's set-up over a fake account directory whose
// domain controller answers 20,000 users, paged 100 at a time, and 4,000
// global groups: the domain, first in the sorted sources, is listed when the
// dialog opens (target: 1 s).
// Run by hand on a display: daskel_bench.exe securitydialog_bench

#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"

#include "dialogs/security/SecurityDialog.h"
#include "security/PermissionList.h"

#include "support/AccountDirectoryFake.h"

#include <lm.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace securitydialog_bench {

const int Runs = bench::Repeats(5);
constexpr double SetupTargetMs = 1000.0;

std::vector<std::wstring> BenchNames(const wchar_t* prefix, int count)
{
    std::vector<std::wstring> names;
    names.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        names.push_back(prefix + std::to_wstring(i));
    return names;
}

int Main(int, char**)
{
    const bench::TBenchRun benchRun;
    bench::Step("set-up of the dialog");
    testing_support::AccountDirectoryFake directory;
    directory.Group = L"ACME";
    directory.ControllerStatus = NERR_Success;
    directory.Controller = L"\\\\DC1";
    // In a smoke run, one user past the first page.
    directory.Users[L"\\\\DC1"] = BenchNames(L"user", bench::Sized(20000, 101));
    directory.GlobalGroups[L"\\\\DC1"] = BenchNames(L"group", bench::Sized(4000, 2));
    std::vector<double> times;
    for (int run = 0; run < Runs; ++run) {
        auto list = std::make_unique<TPermissionList>();
        TSecurityDialog dialog(nullptr, list);
        const auto start = std::chrono::steady_clock::now();
        if (!bench::Check(dialog.Create(), "the dialog could not be created (no display?)"))
            return benchRun.End();
        times.push_back(Milliseconds(start));
        dialog.Destroy();
    }
    std::printf("Security dialog set-up, 20,000 users and 4,000 groups: %.1f ms (median of %d; "
                "target %.0f ms)\n",
                Median(times), Runs, SetupTargetMs);
    return benchRun.End(bench::Met(Median(times) <= SetupTargetMs));
}

} // namespace securitydialog_bench
