#pragma once
// One value of an XY plot's pen, its X or its Y: the tag whose value it
// plots.

#include "tags/Tag.h"

#include <memory>

class TXYValue {
  public:
    // Without a tag.
    TXYValue() = default;

    // A value with a copy of the tag.
    std::unique_ptr<TXYValue> Clone() const;

    // The value owns the tag; null for none.
    void SetTag(std::unique_ptr<TTag> tag) { Tag = std::move(tag); }
    TTag* GetTag() const { return Tag.get(); }

  private:
    std::unique_ptr<TTag> Tag;
};
