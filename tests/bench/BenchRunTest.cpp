// A bench run fails at once, naming the step and the box's text, when one
// of the kit's own boxes comes up: the box a failing callback shows and the
// validator's, both as the kit shows them when the program has set no
// reporter of its own (the bench program sets none) and as the program's
// reporters show them. Neither may wait for a user nor leave the run to its
// watchdog.

#include "bench/BenchRun.h"

#include "owl/CallbackGuard.h"
#include "owl/Except.h"
#include "owl/Validator.h"

#include "support/DialogDriving.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

namespace {

using testing_support::TempFolder;
using testing_support::WhenShown;

// While it lives, the program's reporters are taken away, as in the bench
// program, so that the kit shows its own boxes.
class TKitsOwnBoxes {
  public:
    TKitsOwnBoxes()
        : Callback(owl::SetUnhandledExceptionReporter(nullptr)),
          Validator(owl::SetValidatorErrorReporter(nullptr))
    {}
    ~TKitsOwnBoxes()
    {
        owl::SetUnhandledExceptionReporter(Callback);
        owl::SetValidatorErrorReporter(Validator);
    }
    TKitsOwnBoxes(const TKitsOwnBoxes&) = delete;
    TKitsOwnBoxes& operator=(const TKitsOwnBoxes&) = delete;

  private:
    const owl::TUnhandledExceptionReporter Callback;
    const owl::TValidatorErrorReporter Validator;
};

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
    const auto failingCallback = [] {
        owl::GuardCallback({"window procedure"}, LRESULT{0},
                           []() -> LRESULT { throw owl::TXBase("no text today"); });
    };
    const auto refusedValue = [] { owl::TRangeValidator(0, 10).Error(nullptr); };
    const std::string failure = "Unhandled exception in the window procedure: owl::TXBase: no "
                                "text today";
    const std::string refusal = "Value is not in the range 0 to 10.";
    const struct {
        const char* Step;
        bool KitsOwn;
        std::function<void()> Work;
        const char* Caption;
        std::string Text;
    } cases[] = {
        {"kit's failing callback", true, failingCallback, "Unhandled exception", failure},
        {"kit's refused value", true, refusedValue, "Validator Error", refusal},
        {"program's failing callback", false, failingCallback, "Fatal Error", failure},
        {"program's refused value", false, refusedValue, "Validator Error", refusal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Step);
        std::optional<TKitsOwnBoxes> kitsOwn;
        if (c.KitsOwn)
            kitsOwn.emplace();
        // A box shown for real, past the run's hook, is closed here, so
        // that the case fails instead of waiting for a user.
        const WhenShown shown(c.Caption, [](HWND box) { PostMessageA(box, WM_COMMAND, IDOK, 0); });
        const TRunReport report = RunBench(c.Step, c.Work);
        EXPECT_FALSE(shown.Done()) << "the box was shown on the screen";
        EXPECT_EQ(report.Status, 1);
        const std::string said = std::string("FAILED in step \"") + c.Step
            + "\": a message box came up: \"" + c.Caption + "\": " + c.Text;
        EXPECT_NE(report.Said.find(said), std::string::npos) << report.Said;
    }
}

} // namespace
