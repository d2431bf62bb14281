// Control engines and their list, and the equality of the run-time tags
// that subscriptions are keyed by.

#include "graphics/model/Graphic.h"
#include "tags/Controller.h"
#include "tags/DrawWindowTag.h"
#include "tags/TimerTag.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ControllerList, FindsEnginesById)
{
    TControllerList list;
    EXPECT_EQ(list.FindById(1), nullptr);
    auto* first = new TController(1);
    list.Add(first);
    list.Add(new TController(2));
    list.Add(new TController(1));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.FindById(1), first);
    EXPECT_EQ(list.FindById(2)->GetId(), 2);
    EXPECT_EQ(list.FindById(3), nullptr);
}

TEST(Controller, TheDependentGraphicsListStartsOnFirstUse)
{
    TController engine(5);
    EXPECT_EQ(engine.GetDependentGraphics(), nullptr);
    EXPECT_EQ(engine.GetStatus(), 0);
    TGraphic g(0, 0, 1, 1);
    engine.AddDependentGraphic(&g);
    engine.AddDependentGraphic(&g);
    ASSERT_NE(engine.GetDependentGraphics(), nullptr);
    EXPECT_EQ(engine.GetDependentGraphics()->size(), 2u);
    EXPECT_EQ(engine.GetDependentGraphics()->back(), &g);
}

TEST(RuntimeTags, EqualByTheirFirstField)
{
    EXPECT_TRUE(TTimerTag(4).IsEqual(TTimerTag(4)));
    EXPECT_FALSE(TTimerTag(4).IsEqual(TTimerTag(5)));
    EXPECT_FALSE(TTimerTag(0).IsEqual(TDrawWindowTag(0)));
    EXPECT_TRUE(TDrawWindowTag(1).IsEqual(TDrawWindowTag(1)));
    EXPECT_FALSE(TDrawWindowTag(1).IsEqual(TDrawWindowTag(2)));
    const std::unique_ptr<TTag> clone(TTimerTag(7).Clone());
    EXPECT_EQ(clone->IsA(), 10980);
    EXPECT_TRUE(clone->IsEqual(TTimerTag(7)));
    EXPECT_EQ(std::unique_ptr<TTag>(TDrawWindowTag(2).Clone())->IsA(), 10978);
}

} // namespace
