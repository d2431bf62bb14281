#include "trends/SuperTrend.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A copy keeps the id: the SuperTrend manager finds its copies by it.
TEST(SuperTrend, IdentityAndCopy)
{
    TSuperTrend trend(0, 0, 10, 10, 1);
    EXPECT_EQ(trend.IsA(), 11050);
    EXPECT_EQ(trend.GetSuperTrendId(), -1);
    trend.SetSuperTrendId(3);
    const std::unique_ptr<TGraphic> copy(trend.Clone());
    EXPECT_EQ(copy->IsA(), 11050);
    EXPECT_EQ(static_cast<TSuperTrend*>(copy.get())->GetSuperTrendId(), 3);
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
