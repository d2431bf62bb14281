#pragma once
// The project's recipe managers: 256 upload and 256 download slots, and the
// counters from which new managers of each kind take their ids. A recipe
// manager is a run-time object that does not stream, so the list keeps no
// managers: its record stores every slot free, and a record that stores a
// manager cannot be read.

#include "foundation/Object.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

#include <cstdint>

class TRecipeManagerList : public Object, public owl::TStreamableBase {
  public:
    class Streamer : public owl::TStreamerFor<TRecipeManagerList> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    static constexpr int SlotCount = 256;

    // Both counters 0.
    TRecipeManagerList();
    explicit TRecipeManagerList(owl::streamable_init);

    virtual TRecipeManagerList* Clone() const;
    int IsA() const override { return TypeId::TRecipeManagerList; }
    const char* NameOf() const override { return "TRecipeManagerList"; }
    // Both counters equal.
    bool IsEqual(const Object& other) const override;

    // The counter's id for a new manager; the counter then counts on.
    std::uint32_t AllocateUploadId() { return NextUploadId++; }
    std::uint32_t AllocateDownloadId() { return NextDownloadId++; }

  private:
    std::uint32_t NextUploadId = 0;
    std::uint32_t NextDownloadId = 0;
};

// The open project's list, null while there is no project. The project sets
// it; the list stays the setter's.
TRecipeManagerList* GetRecipeManagerList();
void SetRecipeManagerList(TRecipeManagerList* list);
