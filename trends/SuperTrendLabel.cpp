#include "trends/SuperTrendLabel.h"

#include "foundation/text/TrendNumber.h"
#include "trends/SuperTrend.h"

#include <cstdio>

void FormatSuperTrendLabel(float value, char* out, const TSuperTrend* trend, int decimals)
{
    if (trend == nullptr)
        return;
    bool exponential = false;
    switch (trend->GetLabelFormat()) {
        case 0:
            exponential = (trend->GetExponentialAbove() && value > trend->GetUpperThreshold())
                || (trend->GetExponentialBelow() && value < trend->GetLowerThreshold());
            break;
        case 1:
            exponential = true;
            break;
        default:
            return;
    }
    std::snprintf(out, TrendNumberSize, exponential ? "%.*e" : "%.*f", decimals, double(value));
}
