// A bench run fails at once, naming the step and the box's text, when one
// of the kit's own boxes comes up: the box a failing callback shows and the
// validator's. Neither may wait for a user nor leave the run to its
// watchdog.

#include "bench/BenchRun.h"

#include "owl/CallbackGuard.h"
#include "owl/Except.h"
#include "owl/Validator.h"

#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

using testing_support::TempFolder;

// What the run writes to the standard error while the work runs, with the
// run's status.
struct TRunReport {
    int Status;
    std::string Said;
};

TRunReport RunBench(const char* step, const std::function<void()>& work)
{
    TempFolder folder("bench-run");
    const std::string path = folder.In("stderr.txt");
    const HANDLE said = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    const HANDLE standardError = GetStdHandle(STD_ERROR_HANDLE);
    SetStdHandle(STD_ERROR_HANDLE, said);
    int status = 0;
    {
        const bench::TBenchRun run;
        bench::Step(step);
        work();
        status = run.End();
    }
    SetStdHandle(STD_ERROR_HANDLE, standardError);
    CloseHandle(said);
    std::ifstream in(path, std::ios::binary);
    return {status, std::string(std::istreambuf_iterator<char>(in), {})};
}

TEST(BenchRun, TheKitsOwnBoxesFailTheRunNamingTheStepAndTheText)
{
    const struct {
        const char* Step;
        std::function<void()> Work;
        const char* Said;
    } cases[] = {
        {"failing callback",
         [] {
             owl::GuardCallback({"window procedure"}, LRESULT{0},
                                []() -> LRESULT { throw owl::TXBase("no text today"); });
         },
         "FAILED in step \"failing callback\": a message box came up: \"Fatal Error\": Unhandled "
         "exception in the window procedure: owl::TXBase: no text today"},
        {"refused value", [] { owl::TRangeValidator(0, 10).Error(nullptr); },
         "FAILED in step \"refused value\": a message box came up: \"Validator Error\": Value is "
         "not in the range 0 to 10."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Step);
        const TRunReport report = RunBench(c.Step, c.Work);
        EXPECT_EQ(report.Status, 1);
        EXPECT_NE(report.Said.find(c.Said), std::string::npos) << report.Said;
    }
}

} // namespace
