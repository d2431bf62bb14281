/*
 * Keeps the state of a bench run and turns it into an exit status and lines on standard error.
 * Step sets the current name, Check and the hooks for message boxes and balloon tips count
 * failures through Fail, and Met counts missed targets. TBenchRun installs the crash handlers and
 * hooks and, in a smoke run, starts the watchdog thread; its destructor stops the thread and
 * clears the hooks. The counts and the step name belong to the process, so a second TBenchRun
 * would go on from the first one's.
 */
#include "bench/BenchRun.h"

#include "foundation/ui/MessageBox.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"

#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"

#include <windows.h>

#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

namespace bench {

namespace {

using testing_support::Narrow;

// The step running now, kept in a fixed buffer that a crash report can read
// on any thread.
char StepName[160] = "start-up";
int StepCount = 0;
int Failures = 0;
int MissedTargets = 0;

// Straight to the handle: after a crash or on the watchdog's thread, the C
// library's streams may be locked or hold text that nobody flushes.
void Say(const std::string& line)
{
    const std::string text = "bench: " + line + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text.data(), static_cast<DWORD>(text.size()),
              &written, nullptr);
}

std::string InStep() { return std::string("in step \"") + StepName + "\""; }

void Fail(const std::string& what)
{
    ++Failures;
    Say("FAILED " + InStep() + ": " + what);
}

LONG WINAPI ReportBenchCrash(EXCEPTION_POINTERS* exception)
{
    char code[64];
    std::snprintf(code, sizeof code, "exception 0x%08lX at %p",
                  exception->ExceptionRecord->ExceptionCode,
                  exception->ExceptionRecord->ExceptionAddress);
    Say("crashed " + InStep() + " with " + code);
    return EXCEPTION_CONTINUE_SEARCH; // on to Wine's back-trace and a failing status
}

void ReportBenchAbort(int) { Say("aborted " + InStep()); }

// Ends a smoke run that outlasts its limit.
class TSmokeWatchdog {
  public:
    // The predicate makes a Stop that comes before the wait count too, and sends a spurious
    // wake-up back to waiting. wait_for gives false only when the limit has passed with Stopping
    // still false.
    void Start(std::chrono::seconds limit)
    {
        Thread = std::thread([this, limit] {
            std::unique_lock lock(Mutex);
            if (Stopped.wait_for(lock, limit, [this] { return Stopping; }))
                return;
            Say("FAILED " + InStep() + ": the smoke run did not end within its limit of "
                + std::to_string(limit.count()) + " s");
            // Ends the process from this thread, since the bench's own thread may be stuck and
            // never reach End.
            TerminateProcess(GetCurrentProcess(), 1);
        });
    }
    void Stop()
    {
        // A full run never starts the thread, and join throws on a thread that is not joinable.
        if (!Thread.joinable())
            return;
        {
            // Stopping changes under the lock so that the change can't fall between the waiter's
            // test and its sleep; the wake-up would then be lost and join would wait out the
            // limit.
            const std::lock_guard lock(Mutex);
            Stopping = true;
        }
        Stopped.notify_one();
        Thread.join();
    }

  private:
    std::mutex Mutex;
    std::condition_variable Stopped;
    bool Stopping = false;
    std::thread Thread;
};

TSmokeWatchdog Watchdog;

} // namespace

bool SmokeRun()
{
    // Read once, at the first call, which can come while a bench's globals are initialized, as
    // with the sizes of auto_correct_bench. An unset or empty variable, or "0", means a full run.
    static const bool smoke = [] {
        const char* value = std::getenv("DASKEL_BENCH_SMOKE");
        return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
    }();
    return smoke;
}

int Sized(int full, int smoke) { return SmokeRun() ? smoke : full; }

int Repeats(int full) { return Sized(full, 1); }

bool Met(bool withinTarget)
{
    if (SmokeRun())
        return true;
    if (!withinTarget)
        ++MissedTargets;
    return withinTarget;
}

bool Report(const char* what, double figure, const char* unit, double target)
{
    const bool within = figure <= target;
    std::printf("%-60s %9.2f %s  (target %g %s)%s\n", what, figure, unit, target, unit,
                within ? "" : "  OVER");
    return Met(within);
}

void Step(const char* name)
{
    // A name longer than 159 characters is cut to fit the buffer.
    std::snprintf(StepName, sizeof StepName, "%s", name);
    ++StepCount;
}

bool Check(bool ok, const char* what)
{
    if (!ok)
        Fail(what);
    return ok;
}

TBenchRun::TBenchRun(std::chrono::seconds smokeLimit) : Started(std::chrono::steady_clock::now())
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    SetUnhandledExceptionFilter(ReportBenchCrash);
    std::signal(SIGABRT, ReportBenchAbort);
    // Also what a bench's own MessageBoxRecorder puts back when it ends.
    SetUnexpectedMessageBoxHook([](const TMessageBoxCall& call) {
        Fail("a message box came up: \"" + Narrow(call.Caption) + "\": " + Narrow(call.Text));
        return IDCANCEL;
    });
    SetBalloonTestHook([](const TBalloonCall& call) {
        Fail("a balloon tip came up: \"" + Narrow(call.Title) + "\": " + Narrow(call.Text));
    });
    if (SmokeRun())
        Watchdog.Start(smokeLimit);
}

TBenchRun::~TBenchRun()
{
    Watchdog.Stop();
    SetBalloonTestHook({});
    SetUnexpectedMessageBoxHook({});
}

int TBenchRun::End(bool ok) const
{
    // A bench can pass false with no failed Check and no counted miss, as in a smoke run, where
    // Met counts none; this gives that result a line of its own.
    if (!ok && Failures == 0 && MissedTargets == 0)
        Fail("the bench's result is wrong");
    if (Failures > 0) {
        Say(std::to_string(Failures) + " failure(s)");
        return 1;
    }
    if (!ok) {
        Say(std::to_string(MissedTargets) + " target(s) missed");
        return 1;
    }
    if (SmokeRun()) {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - Started).count();
        char line[96];
        std::snprintf(line, sizeof line, "smoke run passed (%d steps in %.1f s)", StepCount,
                      seconds);
        Say(line);
    }
    return 0;
}

} // namespace bench
