// Times a runtime user list file of 5,000 users: each run writes the list
// as a ".dklin" file through the file-operation layer and reads it back
// into a list of its own; the median of write plus read is printed beside
// its 200 ms target, with the medians of each half.
// Run by hand: daskel_bench.exe user_files_bench

#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"
#include "foundation/streams/FileHeader.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/text/VantikString.h"
#include "project/ConProject.h"
#include "project/LoginUserFiles.h"
#include "security/LoginUser.h"

#include "support/TempFiles.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace user_files_bench {

using Clock = std::chrono::steady_clock;

const int UserCount = bench::Sized(5000, 2);
const int Runs = bench::Repeats(9);
constexpr double TargetMs = 200.0;

// Users as the users dialog keeps them: a name, a password hash, a
// schedule row in use and an id each.
TLoginUserList BenchUsers()
{
    TLoginUserList users;
    for (int id = 1; id <= UserCount; ++id) {
        auto user = std::make_unique<TLoginUser>();
        user->SetId(id);
        user->SetName((L"Operator " + std::to_wstring(id)).c_str());
        user->SetPassword(L"shift change");
        user->Schedule()[0].InUse = 1;
        users.push_back(std::move(user));
    }
    return users;
}

int Main(int, char**)
{
    const bench::TBenchRun benchRun;
    const TConProject project;
    CurrentFileVersion->Assign(CurrentFormatVersion, 0);
    const testing_support::TempFolder folder("UserFilesBench");
    const std::string path = folder.In("users.dklin");
    const TLoginUserList users = BenchUsers();
    std::vector<double> writes;
    std::vector<double> reads;
    std::vector<double> wholes;
    for (int run = 0; run < Runs; ++run) {
        bench::Step("writing the file");
        const Clock::time_point start = Clock::now();
        if (!bench::Check(WriteUserFile(path.c_str(), users), "the file was not written"))
            return benchRun.End();
        writes.push_back(Milliseconds(start));
        const Clock::time_point readStart = Clock::now();
        bench::Step("reading the file");
        TLoginUserList read;
        if (!bench::Check(ReadUserFile(path.c_str(), read) && read.size() == users.size(),
                          "the file was not read back whole"))
            return benchRun.End();
        reads.push_back(Milliseconds(readStart));
        wholes.push_back(Milliseconds(start));
    }
    std::printf("User list file of %d users, median of %d runs:\n", UserCount, Runs);
    std::printf("%-60s %9.2f ms\n", "  write", Median(writes));
    std::printf("%-60s %9.2f ms\n", "  read", Median(reads));
    return benchRun.End(bench::Report("  write plus read", Median(wholes), "ms", TargetMs));
}

} // namespace user_files_bench
