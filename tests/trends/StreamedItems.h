#pragma once
// Entries for the records of the project's trend-side lists: real historic
// logs and snapshots, each holding a registered attribute that carries a
// mark. The attribute counts the objects of its kind alive, so a test sees
// that a failed read freed every entry it had built.

#include "dynattr/DynamicAttr.h"
#include "owl/ObjStream.h"
#include "support/StreamBytes.h"

#include <cstdint>

template <class Base>
class TCounted : public Base {
  public:
    class Streamer : public owl::TStreamerFor<TCounted> {
      public:
        using owl::TStreamerFor<TCounted>::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32) const override
        {
            this->Target()->Mark = static_cast<int>(is.ReadWord32());
        }
        void Write(owl::opstream& os) const override
        {
            os.WriteWord32(static_cast<owl::uint32>(this->Target()->Mark));
        }
    };

    TCounted() { ++Alive; }
    explicit TCounted(owl::streamable_init) : TCounted() {}
    ~TCounted() override { --Alive; }

    int Mark = 0;
    static inline int Alive = 0;
};

class TestCountedAttr : public TCounted<TDynamicAttr> {
  public:
    using TCounted::TCounted;
    // A clone is of this kind and carries the mark, so a list's clone
    // stores what the list stores.
    TDynamicAttr* Clone() const override
    {
        auto* copy = new TestCountedAttr;
        copy->Assign(this);
        copy->Mark = Mark;
        return copy;
    }
};

// The record (an object pointer) of a historic log named "Log <mark>" with
// the mark as its log id, and of a snapshot named "Snapshot <mark>"; the
// container of each holds a counted attribute of the mark and nothing else.
testing_support::Bytes CountedLogRecord(std::uint32_t mark);
testing_support::Bytes CountedSnapshotRecord(std::uint32_t mark);
