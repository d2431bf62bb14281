#pragma once
// The project's list of named sounds that play on tag conditions: SlotCount
// slots of owned sound items (empty slots null, items in no particular
// order), the allocator of their ids 0..SlotCount - 1, and the run-time
// records of the wave and MIDI sound playing.

#include "foundation/Object.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

#include <array>
#include <cstdint>
#include <memory>

class THugeBufferW;
class TIdMgr;
class TSoundItem;
struct TReplaceTagRequest;

class TSoundList : public Object, public owl::TStreamableBase {
  public:
    // The int32 count of sounds, then a pointer for each in slot order.
    // Reading puts the n-th sound into slot n and reserves its id; a null
    // pointer leaves its slot empty. A count above SlotCount, an id outside
    // the allocator's range or one read twice fails the record.
    class Streamer : public owl::TStreamerFor<TSoundList> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    static constexpr int SlotCount = 1000;
    // The answer of lookups and allocations that find nothing.
    static constexpr int NotFound = -32767;

    TSoundList();
    explicit TSoundList(owl::streamable_init);
    ~TSoundList() override;
    TSoundList(const TSoundList&) = delete;
    TSoundList& operator=(const TSoundList&) = delete;

    // A new allocator for SlotCount ids, every slot empty, no playing record.
    void Reset();

    // The first empty slot takes the item, whose id the caller allocated;
    // false, the item not taken, when every slot is used.
    bool Add(TSoundItem* item);
    // The lowest free id, marked used; NotFound when none is free.
    int AllocateId();
    void ReleaseId(int id);
    bool HasFreeSlot() const;
    // The first item in slot order with the id, or null / NotFound.
    TSoundItem* FindById(int id) const;
    int IndexOfId(int id) const;
    // The first item whose name equals the text ignoring case, or null /
    // NotFound.
    TSoundItem* FindByName(const wchar_t* text) const;
    int IndexOfName(const wchar_t* text) const;
    bool HasName(const wchar_t* text) const { return IndexOfName(text) != NotFound; }
    // Whether an item other than the one of the id has the name, ignoring
    // case: an item renamed in letter case alone keeps its own name.
    bool NameTakenByAnother(const wchar_t* text, int id) const;
    // The slot's item, null when it is empty or out of range.
    TSoundItem* At(int slot) const;
    // Whether some item has the given one's id.
    bool ContainsId(const TSoundItem& item) const;
    // Releases the id of the slot's item and deletes it; an empty slot
    // changes nothing.
    void DeleteAt(int slot);
    // False when no item has the id.
    bool DeleteById(int id);
    // Deletes the item with the id and adds a clone of item under item's id
    // (into the first empty slot); false when no item has the id.
    bool ReplaceById(int id, const TSoundItem& item);
    using TItemFunction = void (*)(TSoundItem* item, void* user);
    // function(item, user) for each occupied slot in slot order.
    void ForEach(TItemFunction function, void* user) const;
    int GetCount() const { return Count; }

    // The playing record of file kind 0 or 1; other kinds set nothing, and
    // reading any kind but 0 reads kind 1's. -1 is none.
    void SetPlaying(int kind, int value);
    void ClearPlaying(int kind) { SetPlaying(kind, -1); }
    int GetPlaying(int kind) const;

    // Applies a Replace Tags request to every item, in slot order, with
    // the replace report's object kind that of sound managers while it
    // runs: the exact-text search changes the item's name when it changes
    // object texts, and its triggers' item names when it changes tag names
    // (a name the strategy does not know is recorded under the item's name);
    // the other searches go through the lists' shared attribute step. The
    // report's kind and object name are cleared at the end.
    void ReplaceTags(const TReplaceTagRequest& request);

    // The "Sound Manager" heading with the count, then each item's report.
    void Describe(THugeBufferW& report) const;

    virtual TSoundList* Clone() const;
    // A clone of the source's ids, its playing records and count, and a
    // clone of its item in every slot (empty where its slot is). Null
    // changes nothing.
    void CopyFrom(const TSoundList* source);

    int IsA() const override { return TypeId::TSoundList; }
    const char* NameOf() const override { return "TSoundList"; }
    // Equal playing records, and each slot empty in both lists or holding
    // equal items in both: slot order is the order the file keeps.
    bool IsEqual(const Object& other) const override;

  private:
    std::array<std::unique_ptr<TSoundItem>, SlotCount> Slots;
    std::unique_ptr<TIdMgr> Ids;
    std::array<std::int32_t, 2> Playing{-1, -1};
    std::int32_t Count = 0;
};

// The open project's sound list; null while there is no project. The
// project sets it; the list stays the setter's.
TSoundList* GetSoundList();
void SetSoundList(TSoundList* list);
