#pragma once
// The compact text of a float for the value fields and axes of trends, the
// dialogs that show a trend's ranges and the limits of alarm points.

// The caller's buffer holds at least this many bytes; a longer text (a huge
// value with many decimals) is cut to it.
inline constexpr int TrendNumberSize = 40;

// Values above 10000 in fixed form with the precision, trailing zeros after
// the point and a bare point dropped (12000.000 gives 12000, 12000.500
// stays); any other value in "%g" form, or in "%.1e" form when that shows
// four or more characters after its point (0.0123 gives 1.2e-02).
void FormatTrendNumber(float value, char* out, int precision);
