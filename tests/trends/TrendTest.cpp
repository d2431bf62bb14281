#include "trends/SuperTrend.h"
#include "trends/Trend.h"
#include "trends/XYPlot.h"

#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace {

using Corners = std::array<int, 4>;

Corners CornersOf(const TMathRect& r)
{
    return {r.FirstCorner().X, r.FirstCorner().Y, r.SecondCorner().X, r.SecondCorner().Y};
}

struct RescaleCase {
    Corners Before;
    double XFactor;
    double YFactor;
    Corners After;
};

// Corner 1 scales from the origin; corner 2 keeps its scaled offset from
// it; values are truncated toward zero and a factor of 1 leaves its axis.
const RescaleCase RescaleCases[] = {
    {{10, 10, 110, 60}, 2.0, 1.5, {20, 15, 220, 90}},
    {{10, 10, 110, 60}, 1.0, 1.0, {10, 10, 110, 60}},
    {{-5, 7, 95, 57}, 1.5, 1.0, {-7, 7, 143, 57}},
    {{3, 3, 103, 53}, 1.0, 0.5, {3, 1, 103, 26}},
};

TEST(Trend, RescaleScalesTheFirstCornerAndTheSize)
{
    for (const RescaleCase& c : RescaleCases) {
        TTrend trend(c.Before[0], c.Before[1], c.Before[2], c.Before[3], 1);
        trend.RescaleContainer(c.XFactor, c.YFactor);
        EXPECT_EQ(CornersOf(trend), c.After) << c.XFactor << " " << c.YFactor;
        // The frame rectangle lies one unit inside.
        ASSERT_NE(trend.GetFrame(), nullptr);
        EXPECT_EQ(CornersOf(*trend.GetFrame()),
                  (Corners{c.After[0] + 1, c.After[1] + 1, c.After[2] - 1, c.After[3] - 1}));
    }
}

// Each layout replaces the frame rectangle: the trend keeps exactly one
// member, and its corners stay.
TEST(Trend, RelayingOutKeepsOneFrameAndTheCorners)
{
    TTrend trend(40, 50, 190, 130, 1);
    trend.Relayout();
    trend.Relayout();
    EXPECT_EQ(trend.GetCount(), 1);
    EXPECT_EQ(trend.First(), trend.GetFrame());
    EXPECT_EQ(CornersOf(trend), (Corners{40, 50, 190, 130}));
}

TEST(SuperTrend, RescalesLikeATrendAndKeepsItsLayout)
{
    TSuperTrend trend(10, 10, 30, 20, 1);
    trend.SetDisplayMode(2);
    trend.RescaleContainer(2.0, 1.5);
    EXPECT_EQ(CornersOf(trend), (Corners{20, 15, 60, 30}));
    EXPECT_EQ(trend.GetLayout(), 2);

    const std::unique_ptr<TGraphic> copy(trend.Clone());
    EXPECT_EQ(static_cast<TSuperTrend*>(copy.get())->GetDisplayMode(), 2);
}

TEST(SuperTrend, DisplayModesOutsideTheLayoutsLayOutAsTheFirst)
{
    TSuperTrend trend(0, 0, 10, 10, 1);
    for (const int mode : {-1, 0, 1, 2, 3, 4, 100}) {
        trend.SetDisplayMode(mode);
        EXPECT_EQ(trend.GetDisplayMode(), mode);
        EXPECT_EQ(trend.GetLayout(), mode >= 0 && mode <= 3 ? mode : 0) << mode;
    }
}

// Trends, XY plots and SuperTrends change the first occurrence in each of
// their texts and say whether any changed; copies keep the texts, and a
// SuperTrend's copy its pens' tags and its refresh group.
TEST(TrendTexts, ReplaceTheFirstOccurrenceAndAreCopied)
{
    TTrend trend(0, 0, 10, 10, 1);
    trend.GetTitle() = L"Pump Pump";
    EXPECT_FALSE(trend.ReplaceTitleText(L"Fan", L"Motor"));
    EXPECT_TRUE(trend.ReplaceTitleText(L"Pump", L"Fan"));
    EXPECT_STREQ(trend.GetTitle().GetText(), L"Fan Pump");
    const std::unique_ptr<TGraphic> trendCopy(trend.Clone());
    EXPECT_STREQ(static_cast<TTrend*>(trendCopy.get())->GetTitle().GetText(), L"Fan Pump");

    TXYPlot plot(nullptr, 0, 0, 10, 10, 1);
    plot.GetTitle() = L"Flow";
    EXPECT_FALSE(plot.ReplaceInTitle(L"Pump", L"Fan"));
    EXPECT_TRUE(plot.ReplaceInTitle(L"low", L"ill"));
    const std::unique_ptr<TGraphic> plotCopy(plot.Clone());
    EXPECT_STREQ(static_cast<TXYPlot*>(plotCopy.get())->GetTitle().GetText(), L"Fill");

    TSuperTrend superTrend(0, 0, 10, 10, 1);
    superTrend.GetPen(1).GetName() = L"Pump 1";
    superTrend.GetPen(16).GetName() = L"Pump 16 Pump";
    auto tag = std::make_unique<TQuelan200Tag>();
    tag->SetName("Speed");
    tag->engineId = 1;
    tag->objectId = 2;
    tag->itemType = itFloat;
    superTrend.GetPen(16).SetTag(tag.release());
    superTrend.SetRefreshGroup(7);
    EXPECT_FALSE(superTrend.ReplacePenNameText(L"Fan", L"Motor"));
    EXPECT_TRUE(superTrend.ReplacePenNameText(L"Pump", L"Fan"));
    // Only pens with a configured tag have their names replaced.
    EXPECT_STREQ(superTrend.GetPen(1).GetName().GetText(), L"Pump 1");
    EXPECT_STREQ(superTrend.GetPen(16).GetName().GetText(), L"Fan 16 Pump");
    EXPECT_THROW(superTrend.GetPen(17), std::out_of_range);
    const std::unique_ptr<TGraphic> copy(superTrend.Clone());
    const auto& copied = static_cast<const TSuperTrend&>(*copy);
    EXPECT_EQ(copied.GetRefreshGroup(), 7);
    for (int pen = 1; pen <= TSuperTrend::PenCount; ++pen)
        EXPECT_EQ(copied.GetPen(pen).GetNumber(), pen);
    EXPECT_STREQ(copied.GetPen(16).GetName().GetText(), L"Fan 16 Pump");
    ASSERT_NE(copied.GetPen(16).GetTag(), superTrend.GetPen(16).GetTag());
    EXPECT_STREQ(static_cast<TQuelan200Tag*>(copied.GetPen(16).GetTag())->GetName(), "Speed");
}

} // namespace
