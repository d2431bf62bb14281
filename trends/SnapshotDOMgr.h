#pragma once
// The project's table of at most 10 snapshots and the allocator of their ids
// 0 .. 9. Lookups answer NoId when nothing matches; names match ignoring
// case.

#include "foundation/Object.h"
#include "foundation/text/IdMgr.h"
#include "owl/ObjStream.h"
#include "owl/OwnedSlots.h"
#include "resources/TypeIds.h"
#include "trends/SnapshotDO.h"

#include <memory>

class THugeBufferW;
struct TReplaceTagRequest;

class TSnapshotDOMgr : public Object, public owl::TStreamableBase {
  public:
    // The number of snapshots, then the snapshots as object pointers in slot
    // order. Reading frees every id, then gives every snapshot read the
    // lowest free one, in slot order.
    class Streamer : public owl::TStreamerFor<TSnapshotDOMgr> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    static constexpr int SlotCount = 10;
    // What NextId and the lookups answer when there is nothing to give.
    static constexpr int NoId = -32767;

    using TSnapshotFunction = void (*)(TSnapshotDO* snapshot, void* user);

    // No snapshots; every id free.
    TSnapshotDOMgr() = default;
    explicit TSnapshotDOMgr(owl::streamable_init) {}

    // A clone of every snapshot, each in its slot, and the ids in use.
    virtual TSnapshotDOMgr* Clone() const;

    int IsA() const override { return TypeId::TSnapshotDOMgr; }
    const char* NameOf() const override { return "TSnapshotDOMgr"; }
    // Each slot free in both managers or holding equal snapshots in both:
    // slot order is the order the file keeps.
    bool IsEqual(const Object& other) const override;

    // Null for an empty slot.
    TSnapshotDO* At(int index) const { return Snapshots.At(index); }
    TSnapshotDO* GetAt(int index) const { return At(index); }
    int GetCount() const { return Snapshots.Occupied(); }

    // The first slot whose snapshot has the name ignoring case, or NoId.
    int IndexOfName(const wchar_t* name) const;
    TSnapshotDO* FindByName(const wchar_t* name) const { return At(IndexOfName(name)); }
    bool ContainsName(const wchar_t* name) const { return IndexOfName(name) != NoId; }
    // The first slot whose snapshot has the id, or NoId.
    int IndexOfId(int id) const;
    TSnapshotDO* FindById(int id) const { return At(IndexOfId(id)); }

    // The lowest free id, now in use; NoId when all are taken.
    int NextId();
    void ReleaseId(int id) { Ids->Release(id); }
    // The id is in use from now on.
    void ReserveId(int id) { Ids->Reserve(id); }

    bool HasFreeSlot() const { return GetCount() < SlotCount; }
    // Takes the snapshot into the first free slot; false, the snapshot not
    // taken, when all are in use.
    bool Add(TSnapshotDO* snapshot);
    // Releases the id of the slot's snapshot and deletes it, if any.
    void DeleteAt(int index);
    void DeleteAll();
    // Deletes the snapshot with the id; false when there is none.
    bool RemoveById(int id);
    // A clone of the given snapshot, its id reserved, takes the place of
    // the snapshot with the id; false when there is none.
    bool ReplaceById(int id, const TSnapshotDO* snapshot);

    // Every snapshot in slot order.
    void ForEach(TSnapshotFunction function, void* user) const;
    // "\tSnapshots (Total: n)" and its rule, then every snapshot's report.
    void Describe(THugeBufferW& report) const;
    // The request on every snapshot's name (exact text in object texts) and
    // on the tags of its attributes; failures go under the snapshot kind.
    void ReplaceTags(const TReplaceTagRequest& request);

  private:
    owl::TOwnedSlots<TSnapshotDO, SlotCount> Snapshots;
    std::unique_ptr<TIdMgr> Ids = std::make_unique<TIdMgr>(SlotCount);
};

// The open project's snapshot manager; null while there is no project. The
// project sets it; the manager stays the setter's.
TSnapshotDOMgr* GetSnapshotDOMgr();
void SetSnapshotDOMgr(TSnapshotDOMgr* manager);
