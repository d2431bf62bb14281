#include "recipes/RecipeManagerList.h"

namespace {

const owl::TStreamRegistration<TRecipeManagerList> RecipeManagerListRegistration;

TRecipeManagerList* CurrentList = nullptr;

// No streamed object is a recipe manager: an object of a registered class
// in a slot reads as a free slot, and a manager's record names a class the
// stream does not know, which fails the read.
bool NoManager(const owl::TStreamableBase*) { return false; }

} // namespace

TRecipeManagerList* GetRecipeManagerList() { return CurrentList; }

void SetRecipeManagerList(TRecipeManagerList* list) { CurrentList = list; }

TRecipeManagerList::TRecipeManagerList() = default;

TRecipeManagerList::TRecipeManagerList(owl::streamable_init) {}

TRecipeManagerList* TRecipeManagerList::Clone() const { return new TRecipeManagerList(*this); }

bool TRecipeManagerList::IsEqual(const Object& other) const
{
    const auto* list = dynamic_cast<const TRecipeManagerList*>(&other);
    return list != nullptr && list->NextUploadId == NextUploadId
        && list->NextDownloadId == NextDownloadId;
}

// The two counters, the slot count, then one pointer per upload slot and one
// per download slot.
void TRecipeManagerList::Streamer::Write(owl::opstream& os) const
{
    const TRecipeManagerList& list = *Target();
    os.WriteWord32(list.NextUploadId);
    os.WriteWord32(list.NextDownloadId);
    os.WriteWord32(SlotCount);
    for (int slot = 0; slot < 2 * SlotCount; ++slot)
        os.WriteObjectPointer(nullptr, owl::GetStreamModuleId());
}

// A record of fewer slots leaves the others free; one of more slots than the
// list has is refused.
void TRecipeManagerList::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TRecipeManagerList& list = *Target();
    list.NextUploadId = is.ReadWord32();
    list.NextDownloadId = is.ReadWord32();
    const owl::uint32 count = is.ReadWord();
    if (count > SlotCount) {
        is.SetState(is.State() | owl::pstream::failbit);
        return;
    }
    for (owl::uint32 slot = 0; slot < 2 * count && is.Good(); ++slot) {
        owl::TStreamableBase* manager = nullptr;
        is.ReadObjectPointer(manager, owl::GetStreamModuleId(), &NoManager);
    }
}
