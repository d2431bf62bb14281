// The timer manager: keys woken once per period of notifications, the timer
// procedure notifying the current manager on every second tick, and the
// window timer on the owner window, which starts again after a stop.

#include "owl/Window.h"
#include "tags/TimerMgr.h"

#include <gtest/gtest.h>

#include <memory>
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

// Makes the manager current for the test's lifetime.
class CurrentManager {
  public:
    explicit CurrentManager(TTimerMgr& manager) { SetCurrentTimerMgr(&manager); }
    ~CurrentManager() { SetCurrentTimerMgr(nullptr); }
};

// An unshown top-level window of the test's own to carry the timer.
std::unique_ptr<owl::TWindow> OwnerWindow()
{
    auto window = std::make_unique<owl::TWindow>(nullptr, "Timer owner");
    window->Attr().Style = WS_POPUP;
    return window;
}

TEST(TimerMgr, AKeyIsWokenOnEveryPeriodthNotification)
{
    struct TCase {
        int Period;
        std::vector<int> Woken;
    };
    const TCase cases[] = {
        {3, {3, 6, 9}},
        {1, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {4, {4, 8}},
        {0, {}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Period);
        TTimerMgr manager(nullptr);
        KindRecorder observer;
        TTimerTag key(test.Period);
        manager.Subscribe(1, &key, &observer, 7);
        std::vector<int> woken;
        TTimerTag source(0);
        for (int notification = 1; notification <= 9; ++notification) {
            const std::size_t before = observer.Kinds.size();
            manager.Notify(&source, TValue());
            if (observer.Kinds.size() > before)
                woken.push_back(notification);
        }
        EXPECT_EQ(woken, test.Woken);
    }
}

TEST(TimerMgr, ARecordWithoutAKeyIsNeverWoken)
{
    TTimerMgr manager(nullptr);
    KindRecorder observer;
    manager.Subscribe(1, nullptr, &observer, 7);
    TTimerTag source(0);
    manager.Notify(&source, TValue());
    EXPECT_TRUE(observer.Kinds.empty());
}

TEST(TimerMgr, TheTimerProcedureNotifiesTheCurrentManagerOnEverySecondTick)
{
    TTimerMgr manager(nullptr);
    KindRecorder observer;
    TTimerTag key(1);
    manager.Subscribe(1, &key, &observer, 5);
    {
        const CurrentManager current(manager);
        for (int tick = 0; tick < 6; ++tick)
            TTimerMgr::TimerProc(nullptr, WM_TIMER, 107, 0);
    }
    EXPECT_EQ(observer.Kinds, (std::vector<int>{5, 5, 5}));
    ASSERT_FALSE(observer.Sources.empty());
    EXPECT_EQ(observer.Sources.front()->IsA(), TypeId::TTimerTag);
    EXPECT_EQ(dynamic_cast<TTimerTag*>(observer.Sources.front())->period, 0);

    // Without a current manager the ticks reach nobody.
    for (int tick = 0; tick < 4; ++tick)
        TTimerMgr::TimerProc(nullptr, WM_TIMER, 107, 0);
    EXPECT_EQ(observer.Kinds.size(), 3u);
}

TEST(TimerMgr, ADestroyedManagerIsNoLongerCurrent)
{
    auto manager = std::make_unique<TTimerMgr>(nullptr);
    SetCurrentTimerMgr(manager.get());
    manager.reset();
    EXPECT_EQ(GetCurrentTimerMgr(), nullptr);
}

TEST(TimerMgr, WithoutAnOwnerWindowNoTimerIsSet)
{
    TTimerMgr orphan(nullptr);
    EXPECT_FALSE(orphan.Start());
    EXPECT_FALSE(orphan.IsRunning());
    const auto owner = OwnerWindow();
    TTimerMgr beforeCreate(owner.get());
    EXPECT_FALSE(beforeCreate.Start());
}

// Pumps the thread's messages until count notifications arrived or ten
// seconds passed.
void PumpUntil(const KindRecorder& observer, std::size_t count)
{
    const ULONGLONG deadline = GetTickCount64() + 10000;
    MSG message;
    while (observer.Kinds.size() < count && GetTickCount64() < deadline) {
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        else
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
}

TEST(TimerMgr, TheOwnerWindowsTimerTicksAndStartsAgainAfterAStop)
{
    const auto owner = OwnerWindow();
    ASSERT_TRUE(owner->Create());
    TTimerMgr manager(owner.get());
    const CurrentManager current(manager);
    KindRecorder observer;
    TTimerTag key(1);
    manager.Subscribe(1, &key, &observer, 4);

    EXPECT_EQ(TTimerMgr::TimerPeriod, 165u);
    ASSERT_TRUE(manager.Start());
    EXPECT_TRUE(manager.Start());
    PumpUntil(observer, 2);
    EXPECT_EQ(observer.Kinds, (std::vector<int>{4, 4}));

    manager.Stop();
    EXPECT_FALSE(manager.IsRunning());
    // The timer (id 107) is gone from the window: killing it again fails.
    EXPECT_FALSE(KillTimer(owner->GetHandle(), 107));

    ASSERT_TRUE(manager.Start());
    EXPECT_TRUE(manager.IsRunning());
    PumpUntil(observer, 4);
    manager.Stop();
    EXPECT_EQ(observer.Kinds.size(), 4u);
}

} // namespace
