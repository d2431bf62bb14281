// The compact number text of trends and their dialogs: fixed form above
// 10000 without zero decimals, "%g" form below, exponent form when "%g"
// shows four or more decimals.

#include "foundation/text/TrendNumber.h"

#include <gtest/gtest.h>

#include <string>

TEST(TrendNumber, FormsByValueAndPrecision)
{
    const struct {
        float Value;
        int Precision;
        const char* Text;
    } cases[] = {
        {10000.0f, 2, "10000"},
        {10000.5f, 2, "10000.50"},
        {20000.0f, 3, "20000"},
        {12000.5f, 3, "12000.500"},
        {123456.0f, 0, "123456"},
        {0.5f, 0, "0.5"},
        {0.125f, 0, "0.125"},
        {0.0123f, 0, "1.2e-02"},
        {0.00001f, 0, "1e-05"},
        {-20000.0f, 2, "-20000"},
        {-3.4028235e38f, 0, "-3.4e+38"},
        {3.4028235e38f, 0, "340282346638528859811704183484516925440"},
        {0.0f, 0, "0"},
    };
    for (const auto& c : cases) {
        char text[TrendNumberSize] = "";
        FormatTrendNumber(c.Value, text, c.Precision);
        EXPECT_EQ(std::string(text), c.Text) << c.Value << " precision " << c.Precision;
    }
}

// A huge value with decimals is cut to the caller's buffer.
TEST(TrendNumber, StaysWithinTheBuffer)
{
    char text[TrendNumberSize + 4];
    std::string(sizeof text, '#').copy(text, sizeof text);
    FormatTrendNumber(3.4028235e38f, text, 6);
    EXPECT_EQ(std::string(text).size(), std::size_t(TrendNumberSize - 1));
    for (std::size_t i = TrendNumberSize; i < sizeof text; ++i)
        EXPECT_EQ(text[i], '#');
}
