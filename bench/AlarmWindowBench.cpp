// Times an alarm window's rows at run time over 10,000 alarm points
// (Current Value, integer, only HiHi enabled):
// - a Summary window prepared for run time, shown every point's value
//   turning HiHi through the alarm-window database's route until it lists
//   10,000 rows; target 2 s for all of them, and the last 1,000 rows within
//   1.5 times the first 1,000 (each row goes in at its place, and the list
//   view costs no more for a long list than for a short one);
// - a History window of Max Lines 10,000 loading an alarm log of 100,000
//   lines in the logger's format; target 2 s.
// Each runs three times on fresh windows; the medians are printed beside
// the targets. Run by hand on a display: daskel_bench.exe alarm_window_bench

#include "alarms/AlarmDataBase.h"
#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmWindow.h"
#include "alarms/AlarmWindowHost.h"
#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"
#include "foundation/system/ProgramMode.h"
#include "graphics/model/RuntimeWindow.h"

#include "support/KitDrawWindow.h"
#include "support/TempFiles.h"

#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace alarm_window_bench {

using Clock = std::chrono::steady_clock;

const int PointCount = bench::Sized(10000, 4);
const int BlockRows = bench::Sized(1000, 2);
const int LogLines = bench::Sized(100000, 8);
const int HistoryMaxLines = bench::Sized(10000, 4);
const int Runs = bench::Repeats(3);
constexpr int HiHiLimit = 90;
constexpr int HiHiValue = 95;
constexpr int HiHiPriority = 500;
constexpr double SummaryTargetMs = 2000.0;
constexpr double BlockRatioTarget = 1.5;
constexpr double HistoryTargetMs = 2000.0;

// The project's side: the alarm log the History window reads.
class TBenchAlarmHost : public TAlarmWindowHost {
  public:
    bool CurrentAlarmLog(TAlarmLogSource& source) const override
    {
        source.Path = LogPath;
        source.Delimiter = ',';
        return !LogPath.empty();
    }

    std::string LogPath;
};

class TBenchRuntimeWindow : public TRuntimeWindow {
  public:
    const TGraphSpace* GetGraphSpace() const override { return nullptr; }
    void InvalidateAll() override {}
};

std::wstring PointName(int index)
{
    wchar_t name[16];
    std::swprintf(name, 16, L"Point%05d", index + 1);
    return name;
}

// Point i has id i + 1 and alarms at HiHi only.
void AddPoints(TAlarmPointDataBase& database)
{
    for (int i = 0; i < PointCount; ++i) {
        auto* point = new TAlarmPoint(i + 1);
        point->SetWideName(PointName(i).c_str());
        point->Settings.IntLimits = {HiHiLimit, 80, 20, 10};
        point->Settings.LevelEnabled = {1, 0, 0, 0, 0};
        point->Settings.LevelPriorities = {HiHiPriority, 0, 0, 0, 0};
        database.AddAlarmPoint(point);
        point->SetId(i + 1);
    }
}

// A window of the view over every point, its controls on the owner.
std::unique_ptr<TAlarm> MakeAlarm(int view, testing_support::KitDrawWindow& owner,
                                  const TAlarmPointDataBase& points)
{
    auto alarm = std::make_unique<TAlarm>();
    alarm->SetView(view);
    alarm->SetMaxLines(HistoryMaxLines);
    alarm->SetCorners(10, 10, 790, 590);
    alarm->SetOwnerWindow(&owner);
    for (int i = 0; i < PointCount; ++i)
        alarm->AddAlarmPoint(points.FindById(i + 1));
    alarm->CreateControls();
    return alarm;
}

int RowCount(const TAlarm& alarm)
{
    return static_cast<int>(SendMessageW(alarm.GetListView(), LVM_GETITEMCOUNT, 0, 0));
}

struct TSummaryRun {
    double TotalMs;
    double FirstBlockMs;
    double LastBlockMs;
};

// Every point turns HiHi, routed to the window as the run time routes it.
TSummaryRun RunSummary(testing_support::KitDrawWindow& owner, TAlarmPointDataBase& points,
                       TRuntimeWindow& runtime)
{
    TAlarmDataBase windows;
    SetAlarmDataBase(&windows);
    std::unique_ptr<TAlarm> alarm = MakeAlarm(TAlarm::SummaryView, owner, points);
    windows.AddAlarmWindow(alarm.get());
    alarm->PrepareRuntime(&runtime);
    const int windowId = alarm->GetAlarmWindowId();

    TSummaryRun run{};
    const auto start = Clock::now();
    auto block = start;
    for (int i = 0; i < PointCount; ++i) {
        if (i == PointCount - BlockRows)
            block = Clock::now();
        windows.RouteValue(windowId, HiHiValue, static_cast<float>(HiHiValue), 1,
                           points.FindById(i + 1));
        if (i == BlockRows - 1)
            run.FirstBlockMs = Milliseconds(start);
    }
    run.LastBlockMs = Milliseconds(block);
    run.TotalMs = Milliseconds(start);
    bench::Check(RowCount(*alarm) == PointCount, "the Summary window does not list every point");
    windows.RemoveAlarmWindow(alarm.get());
    SetAlarmDataBase(nullptr);
    return run;
}

// 100,000 HiHi events of the points in turn, one a second, as UTF-16 lines
// after a byte-order mark.
std::string AlarmLog()
{
    std::string bytes("\xFF\xFE", 2);
    wchar_t line[128];
    for (int i = 0; i < LogLines; ++i) {
        const int seconds = i % 86400;
        std::swprintf(line, 128, L"%02d:%02d:%02d,12/15/2026,%ls,%d,HiHi,%d,\r\n", seconds / 3600,
                      seconds / 60 % 60, seconds % 60, PointName(i % PointCount).c_str(), HiHiValue,
                      HiHiPriority);
        for (const wchar_t* c = line; *c != L'\0'; ++c) {
            bytes += static_cast<char>(*c & 0xFF);
            bytes += static_cast<char>(*c >> 8);
        }
    }
    return bytes;
}

double RunHistory(testing_support::KitDrawWindow& owner, TAlarmPointDataBase& points,
                  TRuntimeWindow& runtime)
{
    std::unique_ptr<TAlarm> alarm = MakeAlarm(TAlarm::HistoryView, owner, points);
    alarm->PrepareRuntime(&runtime);
    const auto start = Clock::now();
    alarm->LoadHistory();
    const double ms = Milliseconds(start);
    bench::Check(RowCount(*alarm) == HistoryMaxLines,
                 "the History window does not list its Max Lines");
    return ms;
}

int Main(int, char**)
{
    const bench::TBenchRun benchRun;
    SetRuntimeMode(true);
    TAlarmPointDataBase points;
    SetAlarmPointDataBase(&points);
    AddPoints(points);
    const testing_support::TempFile log(AlarmLog());
    TBenchAlarmHost host;
    host.LogPath = log.Name();
    SetAlarmWindowHost(&host);
    TBenchRuntimeWindow runtime;
    testing_support::KitDrawWindow owner("Alarm window bench", 1);

    std::vector<double> total;
    std::vector<double> first;
    std::vector<double> last;
    std::vector<double> ratio;
    std::vector<double> history;
    for (int run = 0; run < Runs; ++run) {
        bench::Step("Summary");
        const TSummaryRun summary = RunSummary(owner, points, runtime);
        total.push_back(summary.TotalMs);
        first.push_back(summary.FirstBlockMs);
        last.push_back(summary.LastBlockMs);
        ratio.push_back(summary.LastBlockMs / summary.FirstBlockMs);
        bench::Step("History");
        history.push_back(RunHistory(owner, points, runtime));
    }
    bool ok = bench::Report("Summary: 10,000 rows routed in (median of 3)", Median(total), "ms",
                            SummaryTargetMs);
    std::printf("%-60s %9.2f ms\n", "  the first 1,000 rows", Median(first));
    std::printf("%-60s %9.2f ms\n", "  the last 1,000 rows", Median(last));
    ok = bench::Report("  last 1,000 / first 1,000", Median(ratio), "x", BlockRatioTarget) && ok;
    ok = bench::Report("History: 100,000 log lines into 10,000 rows", Median(history), "ms",
                       HistoryTargetMs)
        && ok;

    SetAlarmWindowHost(nullptr);
    SetAlarmPointDataBase(nullptr);
    SetRuntimeMode(false);
    return benchRun.End(ok);
}

} // namespace alarm_window_bench
