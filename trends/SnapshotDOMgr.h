#pragma once
// The project's table of at most 10 snapshots and the allocator of their ids
// 0 .. 9.

#include "foundation/Object.h"
#include "foundation/text/IdMgr.h"
#include "owl/ObjStream.h"
#include "owl/OwnedSlots.h"
#include "resources/TypeIds.h"
#include "trends/SnapshotDO.h"

#include <memory>

class TSnapshotDOMgr : public Object, public owl::TStreamableBase {
  public:
    // The number of snapshots, then the snapshots as object pointers in slot
    // order. Reading frees every id, then reserves the id of every snapshot
    // read.
    class Streamer : public owl::TStreamerFor<TSnapshotDOMgr> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    static constexpr int SlotCount = 10;
    // What NextId answers when every id is in use.
    static constexpr int NoId = -32767;

    // No snapshots; every id free.
    TSnapshotDOMgr() = default;
    explicit TSnapshotDOMgr(owl::streamable_init) {}

    // A clone of every snapshot, each in its slot, and the ids in use.
    virtual TSnapshotDOMgr* Clone() const;

    int IsA() const override { return TypeId::TSnapshotDOMgr; }
    const char* NameOf() const override { return "TSnapshotDOMgr"; }
    // The same number of snapshots, and every snapshot of this manager equal
    // to the one in the same slot of the other.
    bool IsEqual(const Object& other) const override;

    // Null for an empty slot.
    TSnapshotDO* At(int index) const { return Snapshots.At(index); }
    int GetCount() const { return Snapshots.Occupied(); }
    // The lowest free id, now in use; NoId when all are taken.
    int NextId();

  private:
    owl::TOwnedSlots<TSnapshotDO, SlotCount> Snapshots;
    std::unique_ptr<TIdMgr> Ids = std::make_unique<TIdMgr>(SlotCount);
};

// The open project's snapshot manager; null while there is no project. The
// project sets it; the manager stays the setter's.
TSnapshotDOMgr* GetSnapshotDOMgr();
void SetSnapshotDOMgr(TSnapshotDOMgr* manager);
