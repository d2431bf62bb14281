#pragma once
// A group that holds a group: the outer group holds the inner group, then
// a rectangle; the inner group holds a rectangle. For the tests of what
// reaches a group's members at every depth.

#include "shapes/Picture.h"
#include "shapes/Rectangle.h"

#include <memory>
#include <vector>

namespace testing_support {

struct NestedGroup {
    NestedGroup()
    {
        Inner->Add(Deep);
        Group->Add(Inner);
        Group->Add(Top);
    }

    // Everything the outer group holds, at any depth.
    std::vector<TGraphic*> Members() const { return {Deep, Inner, Top}; }

    std::unique_ptr<TPicture> Group = std::make_unique<TPicture>(1);
    TPicture* Inner = new TPicture(1);
    TRectangle* Deep = new TRectangle(0, 0, 10, 10, 1);
    TRectangle* Top = new TRectangle(20, 0, 30, 10, 1);
};

} // namespace testing_support
