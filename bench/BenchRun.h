#pragma once
// The run of every bench. A full run measures at the bench's own sizes and
// prints its figures beside their targets. A smoke run, made when the
// environment holds DASKEL_BENCH_SMOKE=1 (the test command runs every bench
// so), runs each measured step once at the smallest sizes that still reach
// every path of the step, to show that the bench works: it asserts nothing
// about time. Either run fails, with a line naming the step, when a step's
// result is wrong, when the process crashes, or when a message box or a
// balloon tip comes up that the bench does not answer itself; a smoke run
// also fails when it outlasts its limit. A smoke run that passes ends with
// the line "bench: smoke run passed", which the test command looks for.
// The kit's own boxes (a failing callback's, the validator's) fail a run as
// any other box does. A bench that makes no TBenchRun has no smoke run: the
// test command runs it at its full sizes until the test's time-out ends it.
//
// A bench's Main makes one TBenchRun first, names its steps as they start,
// takes its sizes and repeats from Sized and Repeats, checks its steps'
// results, passes each target through Met (or Report, which prints the
// figure too) and returns End with the result of them all.

#include <chrono>

namespace bench {

// Whether this process makes a smoke run.
bool SmokeRun();
// The full run's size, or the smoke run's.
int Sized(int full, int smoke);
// The full run's count of repeats, or one.
int Repeats(int full);
// A time target, as it counts for the run's result: a missed one fails a full
// run only.
bool Met(bool withinTarget);
// Prints the figure beside its target, marked "OVER" when above it, on a
// line of its own, and counts it as Met does: whether it is within.
bool Report(const char* what, double figure, const char* unit, double target);

// Names the step that runs from now until the next, for the lines that
// report a failure.
void Step(const char* name);
// A step's result: false fails the run, naming the step and what went wrong;
// returns ok.
bool Check(bool ok, const char* what);

class TBenchRun {
  public:
    // How long a smoke run may take on a loaded 2-core machine.
    static constexpr std::chrono::seconds DefaultSmokeLimit{60};

    // From now on, a message box or balloon tip that nobody answers fails
    // the run (answered IDCANCEL), as does a crash; a smoke run is bounded by
    // the limit.
    explicit TBenchRun(std::chrono::seconds smokeLimit = DefaultSmokeLimit);
    ~TBenchRun();
    TBenchRun(const TBenchRun&) = delete;
    TBenchRun& operator=(const TBenchRun&) = delete;

    // The process's exit status: 0 when ok and no step failed (nor, in a
    // full run, a target was missed), else 1, with a line that says why.
    int End(bool ok = true) const;

  private:
    const std::chrono::steady_clock::time_point Started;
};

} // namespace bench
