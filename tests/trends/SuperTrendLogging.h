#pragma once
// A SuperTrend that logs to <folder>\Logs\ST.DAT, each record written at
// once, with logging active.

#include "trends/SuperTrend.h"

#include "logs/FileAccessA.h"
#include "logs/FileAccessWriterTestSupport.h"

#include <string>
#include <utility>

namespace supertrend_log_testing {

class SuperTrendLogging : public testing_support::LogFixture {
  protected:
    explicit SuperTrendLogging(const char* folder) : LogFixture(folder, "STREND")
    {
        auto log = MakeLog<TFileAccessA>("TREND.DAT");
        log->fileNameSource = lfFixed;
        log->fixedFileName->Assign("ST.DAT", 0);
        log->linesBuffered = 1;
        Trend.SetLogFile(std::move(log));
        Trend.SetLoggingActive(true);
    }
    std::string Written() const { return testing_support::ReadWholeFile(LogsIn("ST.DAT")); }

    TSuperTrend Trend{0, 0, 100, 50, 1};
};

} // namespace supertrend_log_testing
