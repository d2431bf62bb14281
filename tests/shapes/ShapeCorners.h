#pragma once
// A shape's corners as the shape tests compare them: the first corner's x
// and y, then the second corner's.

#include "graphics/model/MathRect.h"

#include <array>

namespace shapes_test {

using Corners = std::array<int, 4>;

inline Corners CornersOf(const TMathRect& r)
{
    return {r.FirstCorner().X, r.FirstCorner().Y, r.SecondCorner().X, r.SecondCorner().Y};
}

} // namespace shapes_test
