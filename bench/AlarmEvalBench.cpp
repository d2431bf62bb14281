// Times the alarm model's run-time paths: 10,000,000 evaluations of values
// by alarm points of every kind of limit (integer and float constants, limit
// tags, a deadband, an enable condition), target 50 ns an evaluation; and
// 100,000 tag values queued for 10,000 points from the delivering thread,
// target 200 ms. Each runs five times; the medians are printed beside the
// targets.
// Run by hand: daskel_bench.exe alarm_eval_bench

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmValueThread.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"

#include "BenchTiming.h"
#include "bench/BenchRun.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace alarm_eval_bench {

// In a smoke run, every value at every point once.
const int Evaluations = bench::Sized(10000000, 120);
const int QueuedValues = bench::Sized(100000, 20);
const int PointCount = bench::Sized(10000, 10);
const int Runs = bench::Repeats(5);
constexpr double EvaluationTargetNs = 50.0;
constexpr double QueueTargetMs = 200.0;

using Clock = std::chrono::steady_clock;

// The value thread's results are dropped: the bench times the queueing.
class TDroppingOutlet : public TAlarmValueOutlet {
  public:
    void PostValue(std::unique_ptr<AlarmPointValueMessage>) override {}
    void RequestRepaint(int) override {}
    void PostDiscreteValue(const AlarmDiscreteValue&) override {}
    bool MessageBoxOptionOn() const override { return false; }
    void ServeSentMessages() override {}
};

// Point i: a Current Value point with limits 90, 80, 20, 10; every second
// one compares HiHi and Lo with limit tags holding 95 and 25, every third
// has a deadband of 2, every fifth an enable condition that holds.
std::unique_ptr<TAlarmPoint> MakePoint(int index)
{
    auto point = std::make_unique<TAlarmPoint>(index + 1);
    point->Settings.IntLimits = {90, 80, 20, 10};
    point->Settings.FloatLimits = {90.0F, 80.0F, 20.0F, 10.0F};
    if (index % 2 == 0) {
        point->Settings.UseLimitTag = {1, 0, 1, 0};
        point->GetLimitTag(TAlarmPoint::HiHiLimit).GetHolder(0).GetValue()->SetInteger(95);
        point->GetLimitTag(TAlarmPoint::LoLimit).GetHolder(2).GetValue()->SetInteger(25);
    }
    if (index % 3 == 0)
        point->Settings.Deadband = 2.0F;
    if (index % 5 == 0) {
        point->Settings.AlwaysEnabled = 0;
        point->Settings.ConditionOperator = TAlarmPoint::IsOn;
        point->ConditionTag.SetName("ENABLE");
        point->ConditionTag.itemType = itInteger;
        point->ConditionTag.objectId = 1;
        point->ConditionTag.engineId = 1;
        point->ConditionValue.GetValue()->SetInteger(1);
    }
    point->Runtime.CurrentState = TAlarmPointState::NormalState;
    return point;
}

// Nanoseconds an evaluation, integer and float values taking turns over the
// points and over values that cross every level.
double TimeEvaluations(const std::vector<std::unique_ptr<TAlarmPoint>>& points)
{
    static constexpr int Values[] = {5, 15, 22, 50, 85, 92, 99, 18};
    long long sink = 0;
    const auto start = Clock::now();
    for (int i = 0; i < Evaluations; ++i) {
        const TAlarmPoint& point = *points[std::size_t(i) % points.size()];
        const int value = Values[i & 7];
        sink += (i & 1) != 0 ? point.EvaluateInt(value)
                             : point.EvaluateFloat(static_cast<float>(value) + 0.5F);
    }
    const double ms = Milliseconds(start);
    bench::Check(sink != 0, "no evaluation gave a state");
    return ms * 1e6 / Evaluations;
}

double TimeQueueing()
{
    TDroppingOutlet outlet;
    TAlarmPointDataBase database;
    database.SetValueOutlet(outlet);
    for (int i = 0; i < PointCount; ++i)
        database.AddAlarmPoint(new TAlarmPoint(0));
    TQuelan200Tag source;
    // The first value starts the thread, which the timing leaves out.
    database.QueueTagValue(&source, 0, 0.0F, 0, 1, 1);
    const auto start = Clock::now();
    for (int i = 0; i < QueuedValues; ++i)
        database.QueueTagValue(&source, 0, 0.0F, i, 1, i % PointCount + 1);
    return Milliseconds(start);
}

int Main(int, char**)
{
    const bench::TBenchRun benchRun;
    std::vector<std::unique_ptr<TAlarmPoint>> points;
    for (int i = 0; i < 30; ++i)
        points.push_back(MakePoint(i));

    std::vector<double> evaluation;
    std::vector<double> queueing;
    for (int run = 0; run < Runs; ++run) {
        bench::Step("evaluations");
        evaluation.push_back(TimeEvaluations(points));
        bench::Step("queueing");
        queueing.push_back(TimeQueueing());
    }
    const bool evaluated = bench::Report("evaluation of a value (median of 5)", Median(evaluation),
                                         "ns", EvaluationTargetNs);
    const bool queued = bench::Report("100,000 values queued for 10,000 points", Median(queueing),
                                      "ms", QueueTargetMs);
    return benchRun.End(evaluated && queued);
}

} // namespace alarm_eval_bench
