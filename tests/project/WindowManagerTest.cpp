// The window manager applies its Windows attribute to its windows each time
// its trigger fires on a value of the trigger's kind; and the runtime
// options' default window states close every other open window.

#include "project/WindowManager.h"

#include "dynattr/DrawWindowSet.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A set of windows that counts the walks the attribute makes over it.
class TWalkedWindows : public TDrawWindowSet {
  public:
    TDrawWindowRef* FindById(int) const override { return nullptr; }
    void ForEach(TDrawWindowAction, void*) const override { ++Walks; }

    mutable int Walks = 0;
};

class WindowManagerTest : public testing::Test {
  protected:
    WindowManagerTest()
    {
        // Every other closed window opens, so each application walks the set.
        Manager.GetWindowAction().othersIfClosed = WindowOpen;
        Manager.SetRuntimeWindows(&Windows);
    }

    TTrigger& Trigger() const
    {
        return *dynamic_cast<TTrigger*>(
            Manager.GetInterface()->GetOtherObject(TWindowManager::TriggerKey));
    }

    TWalkedWindows Windows;
    TWindowManager Manager;
};

TEST_F(WindowManagerTest, NewManagerHoldsATriggerAndAnEmptyWindowsAttribute)
{
    const TWindowManager manager;
    ASSERT_NE(manager.GetInterface(), nullptr);
    EXPECT_NE(dynamic_cast<TTrigger*>(manager.GetInterface()->GetOtherObject(0)), nullptr);
    EXPECT_EQ(manager.GetWindowAction().GetItemCount(), 0);
    EXPECT_EQ(manager.GetWindowAction().GetKind(), 5);
}

// The trigger's default condition, greater than -1, fires on the value that
// turns it true and not again while it stays true.
TEST_F(WindowManagerTest, AppliesEachTimeTheTriggerFires)
{
    const struct {
        const char* Step;
        float Value;
        int Kind;
        int Walks;
    } steps[] = {
        {"below", -5.0F, 0, 0}, {"rises", 3.0F, 0, 1},        {"stays", 4.0F, 0, 1},
        {"falls", -2.0F, 0, 1}, {"another kind", 6.0F, 1, 1}, {"rises again", 6.0F, 0, 2},
    };
    for (const auto& s : steps) {
        Manager.OnFloatValue(s.Value, s.Kind, -1, nullptr);
        EXPECT_EQ(Windows.Walks, s.Walks) << s.Step;
    }
    Manager.OnIntValue(-3, 0, -1, nullptr);
    Manager.OnIntValue(2, 0, -1, nullptr);
    EXPECT_EQ(Windows.Walks, 3) << "int values fire as floats";
}

TEST_F(WindowManagerTest, SixtyFourBitValuesFireTransitionTriggers)
{
    Trigger().SetValueKind(TTagValueKind::Discrete);
    const TInt64Value off(0, 0);
    const TInt64Value on(0, 1);
    Manager.OnInt64Value(&off, 0, -1, nullptr);
    Manager.OnInt64Value(&on, 1, -1, nullptr);
    EXPECT_EQ(Windows.Walks, 0);
    Manager.OnInt64Value(&on, 0, -1, nullptr);
    EXPECT_EQ(Windows.Walks, 1);
}

TEST_F(WindowManagerTest, CloneIsEqualAndIndependent)
{
    Manager.GetWindowAction().AddItem(new TPopWindowItem(4, WindowClose));
    const std::unique_ptr<TWindowManager> clone(Manager.Clone());
    EXPECT_TRUE(clone->IsEqual(Manager));
    clone->GetWindowAction().othersIfOpen = WindowIconify;
    EXPECT_FALSE(clone->IsEqual(Manager));
}

} // namespace
