// Times the security dialog's set-up over a fake account directory whose
// domain controller answers 20,000 users, paged 100 at a time, and 4,000
// global groups: the domain, first in the sorted sources, is listed when the
// dialog opens.
// Run by hand on a display: securitydialog_bench.exe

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

namespace {

constexpr int Runs = 5;

std::vector<std::wstring> BenchNames(const wchar_t* prefix, int count)
{
    std::vector<std::wstring> names;
    names.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        names.push_back(prefix + std::to_wstring(i));
    return names;
}

} // namespace

int main()
{
    testing_support::AccountDirectoryFake directory;
    directory.Group = L"ACME";
    directory.ControllerStatus = NERR_Success;
    directory.Controller = L"\\\\DC1";
    directory.Users[L"\\\\DC1"] = BenchNames(L"user", 20000);
    directory.GlobalGroups[L"\\\\DC1"] = BenchNames(L"group", 4000);
    std::vector<double> times;
    for (int run = 0; run < Runs; ++run) {
        auto list = std::make_unique<TPermissionList>();
        TSecurityDialog dialog(nullptr, list);
        const auto start = std::chrono::steady_clock::now();
        if (!dialog.Create()) {
            std::printf("The dialog could not be created (no display?)\n");
            return 1;
        }
        times.push_back(Milliseconds(start));
        dialog.Destroy();
    }
    std::printf("Security dialog set-up, 20,000 users and 4,000 groups: %.1f ms (median of %d)\n",
                Median(times), Runs);
    return 0;
}
