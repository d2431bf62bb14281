#pragma once
// The minimum-size rule of the trend and the XY plot, which scale back up to
// their least size after a scale made them smaller.

// The factor of one axis, in percent, that brings a size below the limit
// back to it: 100 while the size reaches the limit, else (limit × 100 + 50)
// over the size. The size must not be 0.
inline int MinimumSizeFactor(int size, int limit)
{
    return size >= limit ? 100 : (limit * 100 + 50) / size;
}
