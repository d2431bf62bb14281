#pragma once
// Where a colour shows along a line of pixels: the rows down a column, or
// the columns along a row. The grid tests find the lines a chart drew so.

#include <windows.h>

#include <functional>
#include <vector>

namespace testing_support {

// The colour of the pixel at x, y.
using TPixelAt = std::function<COLORREF(int x, int y)>;

// Down column at (or along row at), the positions from..to of the colour.
inline std::vector<int> ColorPositions(const TPixelAt& pixel, bool down, int at, int from, int to,
                                       COLORREF color)
{
    std::vector<int> found;
    for (int p = from; p <= to; ++p)
        if ((down ? pixel(at, p) : pixel(p, at)) == color)
            found.push_back(p);
    return found;
}

} // namespace testing_support
