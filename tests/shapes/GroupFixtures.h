#pragma once
// Groups of rectangles given by their corners, and the corners read back,
// for the tests of what a group does to its members.

#include "ShapeCorners.h"

#include "shapes/Picture.h"
#include "shapes/Rectangle.h"

#include <array>
#include <memory>
#include <vector>

namespace group_fixtures {

using shapes_test::Corners;
using shapes_test::CornersOf;
using CornerList = std::vector<Corners>;

// A group of rectangles on the shared one-unit pen, in the given order.
inline std::unique_ptr<TPicture> GroupOf(const CornerList& members)
{
    auto group = std::make_unique<TPicture>(1);
    for (const Corners& c : members)
        group->Add(new TRectangle(c[0], c[1], c[2], c[3], 1));
    return group;
}

inline CornerList MemberCorners(const TPicture& group)
{
    CornerList corners;
    for (int i = 0; i < group.GetCount(); ++i)
        corners.push_back(CornersOf(*group.At(i)));
    return corners;
}

} // namespace group_fixtures
