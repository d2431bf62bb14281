#pragma once
// Records the failures that the kit's callbacks catch, in place of the
// program's reporter, which it puts back when it goes.

#include "owl/CallbackGuard.h"

#include <string>
#include <vector>

class FailureReportRecorder {
  public:
    FailureReportRecorder();
    ~FailureReportRecorder();
    FailureReportRecorder(const FailureReportRecorder&) = delete;
    FailureReportRecorder& operator=(const FailureReportRecorder&) = delete;

    const std::vector<std::string>& Reports() const { return Recorded; }

  private:
    static void Record(const char* text);

    owl::TUnhandledExceptionReporter Previous;
    std::vector<std::string> Recorded;
};
