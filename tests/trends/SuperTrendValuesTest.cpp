// A SuperTrend's pen values: samples, force-logging ticks and the log
// writer; the scanning switch by window state; pens of engines off line.

#include "trends/SuperTrend.h"

#include "SuperTrendLogStamps.h"
#include "SuperTrendLogging.h"
#include "tags/Quelan200Tag.h"
#include "trends/TrendMgr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using supertrend_log_testing::LogFileTime;

bool StValuesSameTime(const FILETIME& a, const FILETIME& b) { return CompareFileTime(&a, &b) == 0; }

// A real-time SuperTrend that logs, whose pens keep four samples each.
class SuperTrendValues : public ::testing::Test {
  protected:
    SuperTrendValues()
    {
        Trend.SetDisplayMode(TSuperTrend::RealTime);
        Trend.SetLoggingActive(true);
        for (int pen = 0; pen <= TSuperTrend::PenCount; ++pen) {
            Trend.GetPen(pen).SetCapacity(4);
            Trend.GetPen(pen).AllocateSamples();
        }
    }
    // The pen's samples, oldest first.
    std::string SamplesOf(int pen) const
    {
        std::string text;
        Trend.GetPen(pen).ForEachSampleNewestFirst([&](int slot) {
            text.insert(0, std::to_string(Trend.GetPen(pen).SampleValue(slot)).substr(0, 4) + " ");
        });
        return text;
    }

    TSuperTrend Trend{0, 0, 100, 50, 1};
};

TEST_F(SuperTrendValues, AValueBecomesASampleAndTheLastTime)
{
    const FILETIME stamp = LogFileTime(12, 0);
    Trend.OnFloatValue(4.5f, 3, 0, &stamp);
    EXPECT_EQ(SamplesOf(3), "4.50 ");
    EXPECT_TRUE(StValuesSameTime(stamp, Trend.GetLogLastTime()));
    EXPECT_EQ(Trend.GetPen(3).SampleTime(0).dwLowDateTime, stamp.dwLowDateTime);
}

// Values that change nothing: logging inactive, a slot outside 0 .. 16, and
// 0 or less on a logarithmic axis.
TEST_F(SuperTrendValues, ValuesOutsideWhatIsLoggedAreIgnored)
{
    Trend.SetLoggingActive(false);
    Trend.OnFloatValue(1.0f, 1, 0, nullptr);
    Trend.OnIntValue(1, 1, 0, nullptr);
    Trend.SetLoggingActive(true);
    Trend.OnFloatValue(1.0f, 17, 0, nullptr);
    Trend.OnIntValue(1, -1, 0, nullptr);
    Trend.SetLogarithmic(true);
    Trend.OnFloatValue(0.0f, 1, 0, nullptr);
    Trend.OnFloatValue(-3.0f, 1, 0, nullptr);
    for (int pen = 0; pen <= TSuperTrend::PenCount; ++pen)
        EXPECT_EQ(SamplesOf(pen), "") << pen;
    const FILETIME never{};
    EXPECT_TRUE(StValuesSameTime(never, Trend.GetLogLastTime()));
}

TEST_F(SuperTrendValues, ABitTagsIntegerIsTakenAsItsMagnitude)
{
    auto* bit = dynamic_cast<TQuelan200Tag*>(Trend.GetPen(2).GetTag());
    ASSERT_NE(bit, nullptr);
    bit->bitIndex = 3;
    Trend.OnIntValue(-1, 2, 0, nullptr);
    Trend.OnIntValue(-1, 4, 0, nullptr);
    EXPECT_EQ(SamplesOf(2), "1.00 ");
    EXPECT_EQ(SamplesOf(4), "-1.0 ");
}

// A 2-minute pen: the first tick is ignored, the second logs the newest
// sample again (not the tick's value) without adding a sample, and the
// count starts again.
class SuperTrendForcedValues : public supertrend_log_testing::SuperTrendLogging {
  protected:
    SuperTrendForcedValues() : SuperTrendLogging("stforced")
    {
        Trend.SetDeadband(1, 100.0f, false);
        TSuperTrendPen& pen = Trend.GetPen(1);
        pen.SetCapacity(4);
        pen.AllocateSamples();
        pen.SetForceLogging(2, TSuperTrendPen::flMinutes);
        pen.SetForceLogMinutes(2, TSuperTrendPen::flMinutes);
    }
};

TEST_F(SuperTrendForcedValues, TheSecondTickLogsTheNewestSample)
{
    const FILETIME first = LogFileTime(10, 0);
    Trend.OnFloatValue(5.0f, 1, 0, &first);
    ASSERT_EQ(Trend.GetLastLoggedValue(1), 5.0f);
    Trend.OnFloatValue(60.0f, 1, 0, &first);
    ASSERT_EQ(Trend.GetLastLoggedValue(1), 5.0f) << "inside the deadband";

    const FILETIME tick = LogFileTime(20, 0);
    Trend.OnFloatValue(9.0f, 1, 1, &tick);
    EXPECT_TRUE(StValuesSameTime(first, Trend.GetLogLastTime())) << "the first tick counts";
    Trend.OnFloatValue(9.0f, 1, 1, &tick);
    EXPECT_TRUE(StValuesSameTime(tick, Trend.GetLogLastTime()));
    EXPECT_EQ(Trend.GetLastLoggedValue(1), 60.0f) << "the newest sample, forced";
    EXPECT_EQ(Trend.GetPen(1).GetWriteIndex(), 2) << "a tick adds no sample";

    const FILETIME later = LogFileTime(30, 0);
    Trend.OnFloatValue(9.0f, 1, 1, &later);
    EXPECT_TRUE(StValuesSameTime(tick, Trend.GetLogLastTime())) << "the count started again";
}

// A Historical SuperTrend's tick ends at the count: no sample, no record.
TEST_F(SuperTrendForcedValues, AHistoricalTickLogsNothing)
{
    Trend.SetDisplayMode(TSuperTrend::Historical);
    const FILETIME tick = LogFileTime(20, 0);
    Trend.OnFloatValue(9.0f, 1, 1, &tick);
    Trend.OnFloatValue(9.0f, 1, 1, &tick);
    EXPECT_EQ(Trend.GetLastLoggedValue(1), TSuperTrend::NothingLogged);
    const FILETIME never{};
    EXPECT_TRUE(StValuesSameTime(never, Trend.GetLogLastTime()));
}

class StValuesScanControl : public TTrendScanControl {
  public:
    void Suspend(int group) override { Calls += "S" + std::to_string(group); }
    void Resume(int group) override { Calls += "R" + std::to_string(group); }
    std::string Calls;
};

// Events 0 (closed), 6 (minimised) and 5 (shown) for each setting, and
// without a scan group.
TEST(SuperTrendScanning, WindowEventsSwitchTheScanGroupBySetting)
{
    const struct {
        int DisableScanning;
        int HasScanGroup;
        const char* Calls;
    } cases[] = {
        {0, 1, ""}, {1, 1, "S7R7R7"}, {2, 1, "R7S7R7"}, {3, 1, "S7S7R7"}, {2, 0, ""},
    };
    for (const auto& c : cases) {
        TSuperTrend trend(0, 0, 100, 50, 1);
        trend.SetDisableScanning(c.DisableScanning);
        trend.SetScanGroup(7, c.HasScanGroup);
        StValuesScanControl control;
        for (const int event : {SW_HIDE, SW_MINIMIZE, SW_SHOW})
            trend.UpdateScanning(event, control, 0);
        EXPECT_EQ(control.Calls, c.Calls) << c.DisableScanning << " " << c.HasScanGroup;
    }
}

// Pens 1 and 2 of engine 4 and pen 3 of engine 9, all active; engine 4 off
// line.
class SuperTrendOfflinePens : public ::testing::Test {
  protected:
    void SetUp() override
    {
        for (const int slot : {1, 2, 3}) {
            auto* tag = dynamic_cast<TQuelan200Tag*>(Trend.GetPen(slot).GetTag());
            ASSERT_NE(tag, nullptr);
            tag->engineId = slot == 3 ? 9 : 4;
            tag->SetName("Level");
            Trend.GetPen(slot).SetActive(1);
        }
        Trend.SetEngineOnline(4, false);
    }

    TSuperTrend Trend{0, 0, 100, 50, 1};
};

// Pens of an engine off line go inactive with the SuperTrend and come back
// when it is enabled again; other engines' pens stay as they are.
TEST_F(SuperTrendOfflinePens, FollowEnableAndDisable)
{
    EXPECT_EQ(Trend.GetOfflinePenMask(), 0b110);
    Trend.Enable();
    Trend.Disable();
    EXPECT_EQ(Trend.GetPen(1).GetActive(), 0);
    EXPECT_EQ(Trend.GetPen(2).GetActive(), 0);
    EXPECT_EQ(Trend.GetPen(3).GetActive(), 1);
    Trend.Enable();
    EXPECT_EQ(Trend.GetPen(1).GetActive(), 1);
    EXPECT_EQ(Trend.GetPen(2).GetActive(), 1);
    Trend.SetEngineOnline(4, true);
    EXPECT_EQ(Trend.GetOfflinePenMask(), 0);
}

// Only a pen whose engine is off line is deactivated; the chart is asked to
// draw again either way.
TEST_F(SuperTrendOfflinePens, DeactivateTakesOnlyAnOfflinePen)
{
    Trend.DeactivateOfflinePen(3);
    EXPECT_EQ(Trend.GetPen(3).GetActive(), 1) << "its engine is on line";
    EXPECT_TRUE(Trend.IsRedrawPending());
    Trend.DeactivateOfflinePen(1);
    EXPECT_EQ(Trend.GetPen(1).GetActive(), 0);
    EXPECT_EQ(Trend.GetPen(2).GetActive(), 1);
}

} // namespace
