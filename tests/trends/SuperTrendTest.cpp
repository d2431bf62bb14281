#include "trends/SuperTrend.h"

#include "owl/Window.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(SuperTrend, Identity)
{
    const TSuperTrend trend(0, 0, 10, 10, 1);
    EXPECT_EQ(trend.IsA(), 11050);
    EXPECT_EQ(trend.GetSuperTrendId(), -1);
    const std::unique_ptr<TGraphic> copy(trend.Clone());
    EXPECT_EQ(copy->IsA(), 11050);
}

// The manager gives each SuperTrend without an id one that no listed
// SuperTrend has, and keeps the id of one that has it.
TEST(SuperTrend, AttachingGivesANewIdOnlyWhenThereIsNone)
{
    owl::TWindow window(nullptr, "Draw window");
    TSuperTrendMgr& manager = SuperTrendManager();
    auto kept = std::make_unique<TSuperTrend>(0, 0, 10, 10, 1);
    kept->SetSuperTrendId(500);
    kept->AttachToWindow(&window);
    EXPECT_EQ(kept->GetWindow(), &window);
    EXPECT_EQ(kept->GetSuperTrendId(), 500);
    EXPECT_TRUE(manager.Contains(kept.get()));

    auto first = std::make_unique<TSuperTrend>(0, 0, 10, 10, 1);
    auto second = std::make_unique<TSuperTrend>(0, 0, 10, 10, 1);
    first->AttachToWindow(&window);
    second->AttachToWindow(&window);
    EXPECT_GT(first->GetSuperTrendId(), 500);
    EXPECT_GT(second->GetSuperTrendId(), first->GetSuperTrendId());

    const int count = manager.GetCount();
    const TSuperTrend* gone = first.get();
    first.reset();
    EXPECT_FALSE(manager.Contains(gone));
    EXPECT_EQ(manager.GetCount(), count - 1);
}

// The kinds of a SuperTrend's pen items carry its number.
TEST(SuperTrend, PenItemKindsCarryTheNumber)
{
    TSuperTrend trend(0, 0, 10, 10, 1);
    trend.SetSuperTrendId(3);
    EXPECT_EQ(trend.PenItemKind(0), 0x100030);
    EXPECT_EQ(trend.PenItemKind(15), 0x10003F);
}

} // namespace
