#pragma once
// An outlet of the alarm value thread and the discrete values that records
// what it is handed, for the alarm tests.

#include "alarms/AlarmValueThread.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

// Records what the value thread hands out, with the pass it happened in.
class TRecordingOutlet : public TAlarmValueOutlet {
  public:
    struct TPosted {
        AlarmPointValueMessage Message;
        int Pass;
    };

    void PostValue(std::unique_ptr<AlarmPointValueMessage> message) override
    {
        Touch();
        std::lock_guard lock(Lock);
        Posted.push_back({*message, TAlarmPDBDataDequeThread::PassCount()});
    }
    void RequestRepaint(int pointId) override
    {
        Touch();
        std::lock_guard lock(Lock);
        Repainted.push_back(pointId);
    }
    void PostDiscreteValue(const AlarmDiscreteValue& value) override
    {
        std::lock_guard lock(Lock);
        Discrete.push_back(value);
    }
    bool MessageBoxOptionOn() const override { return OptionOn; }
    void ServeSentMessages() override { ++Pumps; }

    std::vector<TPosted> PostedValues() const
    {
        std::lock_guard lock(Lock);
        return Posted;
    }
    std::size_t RepaintCount() const
    {
        std::lock_guard lock(Lock);
        return Repainted.size();
    }
    std::vector<int> RepaintedIds() const
    {
        std::lock_guard lock(Lock);
        return Repainted;
    }
    std::vector<AlarmDiscreteValue> DiscreteValues() const
    {
        std::lock_guard lock(Lock);
        return Discrete;
    }

    std::atomic<bool> OptionOn = false;
    std::atomic<int> Pumps = 0;
    // Set when the thread reached the outlet after the points were gone.
    std::atomic<bool> PointsGone = false;
    // Set when a point went while the value thread still ran.
    std::atomic<bool> PointWentWhileThreadRan = false;
    HANDLE ValueThread = nullptr;
    std::atomic<bool> TouchedAfterPointsGone = false;

  private:
    void Touch()
    {
        if (PointsGone)
            TouchedAfterPointsGone = true;
    }

    mutable std::mutex Lock;
    std::vector<TPosted> Posted;
    std::vector<int> Repainted;
    std::vector<AlarmDiscreteValue> Discrete;
};
