#pragma once
// The grids of the trend and the XY plot, laid out at most once per pixel.
// Division counts come from files and may reach 2^31 on a plot of a few
// hundred pixels; a grid line or label per division would take work and
// memory that follow the counts. An axis's lines are walked in the order
// the layout lays them, and of each run of lines that land on one pixel the
// layout lays one, so that work and memory follow the plot's size. Where no
// two lines share a pixel, every line is laid as before.

#include <algorithm>
#include <cstdint>

// A position along an axis, truncated to a pixel and kept to the span the
// lines of that axis cover (either way round), so that rounding at the ends
// of the int range cannot carry it out of the plot.
inline std::int64_t AxisPixel(double position, int from, int to)
{
    return std::clamp(static_cast<std::int64_t>(position), std::int64_t{std::min(from, to)},
                      std::int64_t{std::max(from, to)});
}

// Calls lay(first, last, pixel) for each run of indices first..last of
// 0..count-1 whose positions are the one pixel, in order. Positions must not
// turn back along the index (they grow or shrink with it, or stay), so that
// the end of a run is found by doubling and halving: the positions asked
// follow the number of runs, at most the pixels of the span, not the count.
template <class Position, class Lay>
void ForEachPixelRun(std::int64_t count, Position position, Lay lay)
{
    std::int64_t first = 0;
    while (first < count) {
        const std::int64_t pixel = position(first);
        // The run ends below high; low is in it.
        std::int64_t low = first;
        std::int64_t high = first + 1;
        std::int64_t reach = 1;
        while (high < count && position(high) == pixel) {
            low = high;
            reach = std::min(reach * 2, count - low);
            high = low + reach;
        }
        high = std::min(high, count);
        while (high - low > 1) {
            const std::int64_t middle = low + (high - low) / 2;
            if (position(middle) == pixel)
                low = middle;
            else
                high = middle;
        }
        lay(first, low, pixel);
        first = low + 1;
    }
}

// The lines of one axis in the order the layouts lay them: each major
// division's line followed by its minor lines, then the closing line at the
// far end. Both counts are at least 1.
class TAxisLines {
  public:
    TAxisLines(int divisions, int minor) : Divisions(divisions), Minor(minor) {}

    std::int64_t Count() const { return std::int64_t{Divisions} * Minor + 1; }
    // The major division a line belongs to (Divisions for the closing line).
    std::int64_t Division(std::int64_t line) const { return line / Minor; }
    // The line's number within its division: 0 for the major line.
    std::int64_t MinorLine(std::int64_t line) const { return line % Minor; }
    bool IsClosing(std::int64_t line) const { return Division(line) == Divisions; }
    // The major line of a division (the closing line for Divisions).
    std::int64_t MajorLine(std::int64_t division) const { return division * Minor; }

    // The pixel of a line: a division's line lies step on from the one
    // before, starting at origin, its minor lines step / minor apart, the
    // closing line at closing. Taken in the precision of Real, truncated and
    // kept to from..to (AxisPixel).
    template <class Real>
    std::int64_t Pixel(std::int64_t line, Real origin, Real step, int closing, int from,
                       int to) const
    {
        if (IsClosing(line))
            return closing;
        const Real major = origin + static_cast<Real>(Division(line)) * step;
        return AxisPixel(major
                             + static_cast<Real>(MinorLine(line)) * step / static_cast<Real>(Minor),
                         from, to);
    }

  private:
    int Divisions;
    int Minor;
};
