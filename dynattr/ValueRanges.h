#pragma once
// The mapping that colour and visibility attributes share: in discrete mode
// one result for a non-zero value and another for zero; otherwise four
// cutoffs split the values into five ranges, each with its result, a value
// on a cutoff belonging to the range below it. Each value form has cutoffs
// of its own.

#include "dynattr/Int64Arithmetic.h"

#include <array>

template <class Result>
class TValueRanges {
  public:
    static constexpr int DiscreteKind = 0;
    static constexpr int CurrentValueKind = 1;

    TValueRanges(Result on, Result off, Result range) : On(on), Off(off)
    {
        Ranges.fill(range);
    }

    Result Lookup(float value) const
    {
        if (ValueKind == DiscreteKind)
            return value != 0.0F ? On : Off;
        return InRange([&](int i) { return value <= Limits[i]; });
    }
    Result Lookup(int value) const
    {
        if (ValueKind == DiscreteKind)
            return value != 0 ? On : Off;
        return InRange([&](int i) { return value <= IntLimits[i]; });
    }
    Result Lookup(const TInt64Value& value) const
    {
        if (ValueKind == DiscreteKind)
            return value.Low != 0 || value.High != 0 ? On : Off;
        return InRange([&](int i) { return CompareInt64(value, Int64Limits[i]) <= 0; });
    }

    // 0 discrete, any other value the ranges.
    int ValueKind = CurrentValueKind;
    Result On;
    Result Off;
    std::array<float, 4> Limits{};
    std::array<int, 4> IntLimits{};
    std::array<TInt64Value, 4> Int64Limits{TInt64Value(0, 0), TInt64Value(0, 0),
                                           TInt64Value(0, 0), TInt64Value(0, 0)};
    // Lowest range first.
    std::array<Result, 5> Ranges;

  private:
    // A value that is no number is below no cutoff and lands in the top
    // range.
    template <class Below>
    Result InRange(Below below) const
    {
        for (int i = 0; i < 4; ++i)
            if (below(i))
                return Ranges[i];
        return Ranges[4];
    }
};
