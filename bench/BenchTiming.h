#pragma once
// The benches' timing: the time since a moment, and the median of runs.

#include <algorithm>
#include <chrono>
#include <vector>

inline double Milliseconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
        .count();
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
