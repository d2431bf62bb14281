// The timer manager: every second tick notifies, each timer key fires once
// per period, and the window timer delivers ticks through the message loop.

#include "tags/TimerMgr.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class KindRecorder : public TDynamicObjectBase {
  public:
    void Reserved() override {}
    void OnTagValue(TTag* source, TValue, int kind, int, const FILETIME*) override
    {
        Kinds.push_back(kind);
        Sources.push_back(source);
    }

    std::vector<int> Kinds;
    std::vector<TTag*> Sources;
};

TEST(TimerMgr, KeysFireOncePerPeriodOfEverySecondTick)
{
    TTimerMgr manager;
    KindRecorder observer;
    TTimerTag everyTime(1);
    TTimerTag everySecond(2);
    TTimerTag never(0);
    manager.Subscribe(1, &everyTime, &observer, 10);
    manager.Subscribe(2, &everySecond, &observer, 20);
    manager.Subscribe(3, &never, &observer, 30);
    for (int tick = 0; tick < 8; ++tick)
        manager.Tick();
    EXPECT_EQ(observer.Kinds, (std::vector<int>{10, 10, 20, 10, 10, 20}));
    ASSERT_FALSE(observer.Sources.empty());
    EXPECT_EQ(observer.Sources.front()->IsA(), TypeId::TTimerTag);
    EXPECT_EQ(everySecond.Countdown, 2);
}

TEST(TimerMgr, TheWindowTimerTicks)
{
    TTimerMgr manager;
    KindRecorder observer;
    TTimerTag key(1);
    manager.Subscribe(1, &key, &observer, 4);
    if (!manager.Start())
        GTEST_SKIP() << "no window timer here";
    const ULONGLONG deadline = GetTickCount64() + 10000;
    MSG message;
    while (observer.Kinds.size() < 2 && GetTickCount64() < deadline) {
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        else
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    manager.Stop();
    EXPECT_EQ(observer.Kinds, (std::vector<int>{4, 4}));
}

} // namespace
