#pragma once
// The attribute of an alarm window. It carries nothing of its own and nothing
// creates one any more; it stays a stream class so that files holding one
// still read. Its record holds no data, not even the attribute's base part.

#include "dynattr/DynamicAttr.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

class TDynAttrAlarm : public TDynamicAttr {
  public:
    class Streamer : public owl::TStreamerFor<TDynAttrAlarm> {
      public:
        using TStreamerFor::TStreamerFor;
        // Reads and writes nothing.
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // Kind -1, an unbound control-engine tag, enabled.
    TDynAttrAlarm() = default;
    // No tag, for the stream.
    explicit TDynAttrAlarm(owl::streamable_init init) : TDynamicAttr(init) {}

    // A new default attribute: nothing of this one is copied.
    TDynAttrAlarm* Clone() const override;
    int IsA() const override { return TypeId::TDynAttrAlarm; }
    const char* NameOf() const override { return "TDynAttrAlarm"; }
    // Never equal, not even to itself.
    bool IsEqual(const Object&) const override { return false; }
};
