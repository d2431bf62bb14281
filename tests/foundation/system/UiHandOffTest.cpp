#include "foundation/system/UiHandOff.h"

#include <gtest/gtest.h>

// Only the object queued for exactly that message is taken, once, with the
// work queued for it.
TEST(UiHandOff, TakesOnlyWhatWasQueuedForTheMessageOnce)
{
    int object = 0;
    int other = 0;
    const auto key = reinterpret_cast<LPARAM>(&object);
    int runs = 0;
    QueueHandOff(WM_USER + 105, key, [&runs] { ++runs; });

    EXPECT_FALSE(TakeHandOff(WM_USER + 9, key));
    EXPECT_FALSE(TakeHandOff(WM_USER + 105, reinterpret_cast<LPARAM>(&other)));
    std::function<void()> work;
    ASSERT_TRUE(TakeHandOff(WM_USER + 105, key, &work));
    ASSERT_TRUE(work);
    work();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(TakeHandOff(WM_USER + 105, key, &work));
}
