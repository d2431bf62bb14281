#pragma once
// The tag of a run-time draw window's own notifications. Its kind says what
// happened (0, 1 or 2); kind 1 carries the mouse point as a Point value.

#include "resources/TypeIds.h"
#include "tags/Tag.h"

class TDrawWindowTag : public TTag {
  public:
    static constexpr int PointKind = 1;

    explicit TDrawWindowTag(int kind = 0) : Kind(kind) {}

    TTag* Clone() const override { return new TDrawWindowTag(Kind); }
    int IsA() const override { return TypeId::TDrawWindowTag; }
    const char* NameOf() const override { return "TDrawWindowTag"; }
    // Another draw-window tag of the same kind.
    bool IsEqual(const Object& other) const override;

    int Kind;
};
