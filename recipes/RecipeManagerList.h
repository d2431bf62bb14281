#pragma once
// The project's recipe managers: 256 upload and 256 download slots, and the
// counters from which new managers of each kind take their ids. A manager
// keeps its slot for its whole life in the list; slots are not compacted,
// and an id is not handed out again after its manager was deleted.
// Operations that answer "done" give -1, a failed slot search NoSlot.

#include "dynattr/ManagerSlots.h"
#include "foundation/Object.h"
#include "owl/ObjStream.h"
#include "recipes/RecipeManager.h"
#include "resources/TypeIds.h"

#include <cstdint>

class THugeBufferW;
struct TReplaceTagRequest;

class TRecipeManagerList : public Object, public owl::TStreamableBase {
  public:
    // Both counters, the slot count (256 when written), then that many
    // object pointers for the upload slots and as many for the download
    // slots, a free slot as the null pointer. A record of more slots than
    // the list has is refused; one of fewer leaves the others free.
    class Streamer : public owl::TStreamerFor<TRecipeManagerList> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    static constexpr int SlotCount = 256;
    using TSlots = TManagerSlots<TRecipeManager, SlotCount>;
    static constexpr int NoSlot = TSlots::NoSlot;
    using TManagerFunction = TSlots::TManagerFunction;

    // Every slot free, both counters 0.
    TRecipeManagerList() = default;
    explicit TRecipeManagerList(owl::streamable_init) {}
    TRecipeManagerList(const TRecipeManagerList&) = delete;
    TRecipeManagerList& operator=(const TRecipeManagerList&) = delete;

    virtual TRecipeManagerList* Clone() const;
    // Both counters, and every slot a clone of the source's manager (or
    // free). A null source changes nothing.
    void CopyFrom(const TRecipeManagerList* source);
    int IsA() const override { return TypeId::TRecipeManagerList; }
    const char* NameOf() const override { return "TRecipeManagerList"; }
    // Equal counters, and each slot of both tables free in both lists or
    // holding equal managers in both.
    bool IsEqual(const Object& other) const override;

    // The counter's id for a new manager; the counter then counts on.
    // Release steps it back, for an Add that was cancelled.
    std::uint32_t AllocateUploadId() { return NextUploadId++; }
    std::uint32_t AllocateDownloadId() { return NextDownloadId++; }
    void ReleaseUploadId() { --NextUploadId; }
    void ReleaseDownloadId() { --NextDownloadId; }

    // The first free slot takes the manager, which the list then owns; 0,
    // and the manager still the caller's, when all 256 are taken.
    int AddUpload(TRecipeManager* manager) { return Uploads.Add(manager); }
    int AddDownload(TRecipeManager* manager) { return Downloads.Add(manager); }
    bool HasFreeUploadSlot() const { return Uploads.FirstFreeSlot() != NoSlot; }
    bool HasFreeDownloadSlot() const { return Downloads.FirstFreeSlot() != NoSlot; }

    int IndexOfUploadId(std::uint32_t id) const { return Uploads.SlotOfId(id); }
    int IndexOfDownloadId(std::uint32_t id) const { return Downloads.SlotOfId(id); }
    TRecipeManager* FindUploadById(std::uint32_t id) const { return Uploads.At(Uploads.SlotOfId(id)); }
    TRecipeManager* FindDownloadById(std::uint32_t id) const
    {
        return Downloads.At(Downloads.SlotOfId(id));
    }
    // Names compared without regard to case.
    int IndexOfUploadName(const wchar_t* name) const { return Uploads.SlotOfName(name); }
    int IndexOfDownloadName(const wchar_t* name) const { return Downloads.SlotOfName(name); }
    TRecipeManager* FindUploadByName(const wchar_t* name) const
    {
        return Uploads.At(Uploads.SlotOfName(name));
    }
    TRecipeManager* FindDownloadByName(const wchar_t* name) const
    {
        return Downloads.At(Downloads.SlotOfName(name));
    }
    bool HasUploadName(const wchar_t* name) const { return IndexOfUploadName(name) != NoSlot; }
    bool HasDownloadName(const wchar_t* name) const { return IndexOfDownloadName(name) != NoSlot; }
    // Whether a manager of that kind has the given manager's id.
    bool HasUploadId(const TRecipeManager* manager) const;
    bool HasDownloadId(const TRecipeManager* manager) const;

    void DeleteUploadAt(int slot) { Uploads.DeleteAt(slot); }
    void DeleteDownloadAt(int slot) { Downloads.DeleteAt(slot); }
    // -1 after deleting the manager of the id; 0 when none has it. The
    // counter stays.
    int DeleteUploadById(std::uint32_t id) { return Uploads.DeleteById(id); }
    int DeleteDownloadById(std::uint32_t id) { return Downloads.DeleteById(id); }
    // The slot of the id takes a clone of the manager, which stays the
    // caller's; -1, or 0 when none has the id.
    int ReplaceUploadById(std::uint32_t id, const TRecipeManager* manager)
    {
        return Uploads.ReplaceById(id, manager);
    }
    int ReplaceDownloadById(std::uint32_t id, const TRecipeManager* manager)
    {
        return Downloads.ReplaceById(id, manager);
    }

    // fn(manager, user) for every occupied slot in slot order.
    void ForEachUploadManager(TManagerFunction fn, void* user) const { Uploads.ForEach(fn, user); }
    void ForEachDownloadManager(TManagerFunction fn, void* user) const
    {
        Downloads.ForEach(fn, user);
    }
    TRecipeManager* UploadAt(int slot) const { return Uploads.At(slot); }
    TRecipeManager* DownloadAt(int slot) const { return Downloads.At(slot); }

    // The upload heading with its total and each upload manager's report,
    // then the same for the download managers.
    void AppendReport(THugeBufferW& report) const;

    // Every upload manager, then every download manager, in slot order, with
    // failures recorded under the recipe kind; afterwards no kind and no
    // object are current in the replace report.
    void ReplaceTags(const TReplaceTagRequest& request) const;

  private:
    TSlots Uploads;
    TSlots Downloads;
    std::uint32_t NextUploadId = 0;
    std::uint32_t NextDownloadId = 0;
};

// The open project's list, null while there is no project. The project sets
// it; the list stays the setter's.
TRecipeManagerList* GetRecipeManagerList();
void SetRecipeManagerList(TRecipeManagerList* list);
