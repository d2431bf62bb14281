#pragma once
// The base of every tag: a reference to a source of values that attributes,
// triggers, points and the run-time managers hold, compare, copy and store.
// The plain tag has no data of its own and equals every other tag, so a
// subscription keyed by it receives every notification.

#include "foundation/Object.h"
#include "foundation/text/Value.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

class TTag : public Object, public owl::TStreamableBase {
  public:
    // A plain tag record holds no data; derived tags write this part (just
    // its version) first.
    class Streamer : public owl::TStreamerFor<TTag> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream&, owl::uint32) const override {}
        void Write(owl::opstream&) const override {}
    };

    TTag() = default;
    explicit TTag(owl::streamable_init) {}
    TTag(const TTag&) = delete;
    TTag& operator=(const TTag&) = delete;

    // The value type code the tag delivers; the plain tag delivers none.
    virtual void GetValueType(TValueType& out) const { out = vtNull; }
    virtual TTag* Clone() const { return new TTag; }

    int IsA() const override { return TypeId::TTag; }
    const char* NameOf() const override { return "TTag"; }
    bool IsEqual(const Object&) const override { return true; }
};
