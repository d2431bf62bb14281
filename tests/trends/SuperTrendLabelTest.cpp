/*
 * Checks how a value becomes label text: plain decimals, or an exponent form when the format asks
 * for it or the value passes a limit that is switched on.
 */
#include "trends/SuperTrendLabel.h"

#include "foundation/text/TrendNumber.h"
#include "trends/SuperTrend.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SuperTrendLabel, FormatsByTheLabelSettings)
{
    const struct {
        int Format, Above, Below;
        float Value;
        int Decimals;
        const char* Text;
    } cases[] = {
        {0, 1, 0, 1000.0f, 3, "1000.000"},   {0, 1, 0, 1000.5f, 3, "1.000e+03"},
        {0, 0, 0, 1000.5f, 1, "1000.5"},     {0, 0, 1, -1000.0f, 2, "-1000.00"},
        {0, 0, 1, -2000.0f, 2, "-2.00e+03"}, {1, 0, 0, 0.5f, 2, "5.00e-01"},
    };
    TSuperTrend trend(0, 0, 100, 50, 1);
    for (const auto& c : cases) {
        // The limits are strict: 1000.0 stays plain at a limit of 1000, while 1000.5 does not. The
        // decimals handed to the formatter win over the 3 stored here, so 1000.5 with 1 gives
        // "1000.5".
        trend.SetLabelFormat(c.Format, c.Above, c.Below, 1000.0f, -1000.0f, 3);
        char text[TrendNumberSize] = "";
        FormatSuperTrendLabel(c.Value, text, &trend, c.Decimals);
        EXPECT_STREQ(text, c.Text) << c.Value;
    }
    // Any other format, or no SuperTrend, leaves the buffer as it was.
    trend.SetLabelFormat(2, 1, 1, 1000.0f, -1000.0f, 3);
    char kept[TrendNumberSize] = "kept";
    FormatSuperTrendLabel(5.0f, kept, &trend, 3);
    EXPECT_STREQ(kept, "kept");
    FormatSuperTrendLabel(5.0f, kept, nullptr, 3);
    EXPECT_STREQ(kept, "kept");
}

} // namespace
