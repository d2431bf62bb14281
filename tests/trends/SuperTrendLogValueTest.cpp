#include "trends/SuperTrend.h"
#include "trends/SuperTrendLog.h"

#include "logs/FileAccessA.h"

#include "SuperTrendLogStamps.h"
#include "SuperTrendLogging.h"
#include "logs/FileAccessWriterTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using supertrend_log_testing::LogFileTime;
using supertrend_log_testing::LogStamp;

// A SuperTrend logging pen 1 with deadband 0.5 to <folder>\Logs\ST.DAT,
// each record written at once. The project names no logging computer, so
// this computer logs, whatever an earlier test of the process decided.
class SuperTrendLogValue : public supertrend_log_testing::SuperTrendLogging {
  protected:
    SuperTrendLogValue() : SuperTrendLogging("stlogvalue")
    {
        Trend.SetDeadband(1, 0.5f, false);
        TSuperTrend::DetermineLoggingComputer();
    }

    // The values of the deadband cases, at seconds 50, 51, ...; the
    // expected ones in the order logged.
    void LogDeadbandCases()
    {
        const struct {
            float Value;
            bool Forced;
        } calls[] = {{10.0f, false}, {10.4f, false}, {10.5f, false}, {10.0f, false},
                     {9.6f, false},  {9.7f, true},   {9.9f, false}};
        int second = 50;
        for (const auto& call : calls)
            Trend.LogValue(1, LogStamp(second++, 0), call.Value, call.Forced);
    }
};

// 10.4 and 9.6 stay inside the deadband; a difference of exactly 0.5 is
// logged; the forced 9.7 is logged and becomes the reference, so 9.9 is not.
TEST_F(SuperTrendLogValue, TextLinesUnderTheHeaderOutsideTheDeadband)
{
    LogDeadbandCases();
    EXPECT_EQ(Trend.GetLastLoggedValue(1), 9.7f);
    EXPECT_FALSE(Trend.GetHeaderPending());
    EXPECT_EQ(Written(),
              BuildSuperTrendLogHeader(Trend, true) + "\r\n"
                  + "1 12/31/2020 23:59:50.000 10.000000\r\n"
                    "1 12/31/2020 23:59:52.000 10.500000\r\n"
                    "1 12/31/2020 23:59:53.000 10.000000\r\n"
                    "1 12/31/2020 23:59:55.000 9.700000\r\n");
    std::string header;
    Trend.BuildLogHeader(header);
    EXPECT_EQ(header, BuildSuperTrendLogHeader(Trend, true));
}

TEST_F(SuperTrendLogValue, BinaryRecordsOfSixteenBytes)
{
    Trend.SetSaveAsText(0);
    Project.MonthFirst = false;
    LogDeadbandCases();
    std::string expected;
    for (const auto& logged : {std::make_pair(50, 10.0f), std::make_pair(52, 10.5f),
                               std::make_pair(53, 10.0f), std::make_pair(55, 9.7f)}) {
        SuperTrendLogRecord record;
        record.Set('N', 1, LogFileTime(logged.first, 0), logged.second);
        expected.append(reinterpret_cast<const char*>(record.Bytes), SuperTrendLogRecord::Size);
    }
    EXPECT_EQ(Written(), expected);
    EXPECT_TRUE(Trend.GetHeaderPending());
}

TEST_F(SuperTrendLogValue, NothingWhileLoggingIsInactive)
{
    Trend.SetLoggingActive(false);
    LogDeadbandCases();
    EXPECT_EQ(Written(), "");
    EXPECT_TRUE(Trend.GetHeaderPending());
}

} // namespace
