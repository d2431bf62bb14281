#pragma once
// The project's list of named sounds that play on tag conditions. The list
// has room for SlotCount sounds; this program builds no sound items, so a
// list is always empty: its record is an empty one, and a stored sound
// fails the read.

#include "foundation/Object.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

class TSoundList : public Object, public owl::TStreamableBase {
  public:
    // The int32 count of sounds, then a pointer for each.
    class Streamer : public owl::TStreamerFor<TSoundList> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    static constexpr int SlotCount = 1000;

    TSoundList() = default;
    explicit TSoundList(owl::streamable_init) {}

    // Another empty list.
    virtual TSoundList* Clone() const;

    int IsA() const override { return TypeId::TSoundList; }
    const char* NameOf() const override { return "TSoundList"; }
    // Any other sound list: both are empty.
    bool IsEqual(const Object& other) const override;
};

// The open project's sound list; null while there is no project. The
// project sets it; the list stays the setter's.
TSoundList* GetSoundList();
void SetSoundList(TSoundList* list);
