#pragma once
// The Y-axis label of a SuperTrend: a value in fixed or exponential form as
// the SuperTrend's label settings ask.

#include <string>

class TSuperTrend;

// Decimal labels are fixed unless "exponential above" is set and the value
// exceeds the upper threshold, or "exponential below" is set and it falls
// short of the lower one; Exponential labels always are exponential. Any
// other label format, or a null SuperTrend, leaves out as it was. out holds
// at least TrendNumberSize bytes.
void FormatSuperTrendLabel(float value, char* out, const TSuperTrend* trend, int decimals);
// The same label whole, however long: empty for another label format.
std::string SuperTrendLabelText(float value, const TSuperTrend& trend, int decimals);
