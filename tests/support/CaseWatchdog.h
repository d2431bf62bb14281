#pragma once
// A test program runs every case of a suite in one process, and the runner
// hands its output to CTest only once the process has ended, so a case that
// hangs until CTest kills it, or that crashes the process, must name itself.
// The watchdog does: a case that runs past the limit is reported on stderr
// and ends the process with a failure status, and a crash (an illegal
// instruction where the checked build traps on undefined behaviour) or an
// abort reports the running case before the process ends as it would.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class CaseWatchdog : public testing::EmptyTestEventListener {
  public:
    // Listens to the cases of the program from now until destroyed.
    explicit CaseWatchdog(std::chrono::seconds limit);
    ~CaseWatchdog() override;
    CaseWatchdog(const CaseWatchdog&) = delete;
    CaseWatchdog& operator=(const CaseWatchdog&) = delete;

    void OnTestStart(const testing::TestInfo& test) override;
    void OnTestEnd(const testing::TestInfo& test) override;

  private:
    void Watch();

    const std::chrono::seconds Limit;
    std::mutex Mutex;
    std::condition_variable Changed;
    // Cases started so far: tells a case from the one after it.
    unsigned Started = 0;
    bool Running = false;
    bool Stopping = false;
    std::thread Thread;
};
