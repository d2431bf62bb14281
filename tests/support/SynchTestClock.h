#pragma once
// The clock the next clock synchronisation is counted from, set by a test
// while the object lives.

#include "project/SynchTime.h"

#include <windows.h>

namespace testing_support {

class SynchTestClock {
  public:
    explicit SynchTestClock(const SYSTEMTIME& now)
    {
        Now = now;
        SetSynchClock(&Read);
    }
    ~SynchTestClock() { SetSynchClock(nullptr); }
    SynchTestClock(const SynchTestClock&) = delete;
    SynchTestClock& operator=(const SynchTestClock&) = delete;

  private:
    static void Read(SYSTEMTIME* now) { *now = Now; }

    static inline SYSTEMTIME Now = {};
};

} // namespace testing_support
