/*
 * Turns a value into label text, choosing fixed or exponential form from the trend's settings; the
 * buffer version cuts the string version's result to TrendNumberSize.
 */
#include "trends/SuperTrendLabel.h"

#include "foundation/text/TrendNumber.h"
#include "trends/SuperTrend.h"

#include <cstdio>

std::string SuperTrendLabelText(float value, const TSuperTrend& trend, int decimals)
{
    bool exponential = false;
    switch (trend.GetLabelFormat()) {
        case 0:
            exponential = (trend.GetExponentialAbove() && value > trend.GetUpperThreshold())
                || (trend.GetExponentialBelow() && value < trend.GetLowerThreshold());
            break;
        case 1:
            exponential = true;
            break;
        default:
            return {};
    }
    const char* format = exponential ? "%.*e" : "%.*f";
    // The first call only measures, so no length is cut; a failure gives an empty text.
    const int length = std::snprintf(nullptr, 0, format, decimals, double(value));
    std::string text(std::size_t(length > 0 ? length : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, format, decimals, double(value));
    return text;
}

void FormatSuperTrendLabel(float value, char* out, const TSuperTrend* trend, int decimals)
{
    // Tested here as well, because the empty text for other formats would overwrite out.
    if (trend == nullptr || (trend->GetLabelFormat() != 0 && trend->GetLabelFormat() != 1))
        return;
    std::snprintf(out, TrendNumberSize, "%s", SuperTrendLabelText(value, *trend, decimals).c_str());
}
