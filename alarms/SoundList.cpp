/*
 * Keeps sounds in a fixed array of owned slots, with an id allocator and a count that have to
 * change together with the slots. Lookups scan the slots from 0 upwards and give an index or
 * NotFound, which At turns into null, so the finders need no check of their own. Deleting frees
 * the slot and the id in one step, while Add fills a slot and leaves the id to its caller. Saving
 * closes the gaps between sounds, and loading rebuilds slots, ids and count from the stream.
 */
#include "alarms/SoundList.h"

#include "alarms/SoundItem.h"
#include "alarms/StoredCount.h"
#include "dynattr/AttributeTagReplace.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/DynamicAttr.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/IdMgr.h"
#include "foundation/text/TextBuffer.h"
#include "owl/OwnedPointer.h"
#include "owl/SameObjects.h"
#include "tags/Quelan200Tag.h"
#include "tags/ReplaceTagReport.h"
#include "tags/ReplaceTagRequest.h"

#include <cwchar>
#include <string>

namespace {

const owl::TStreamRegistration<TSoundList> SoundListRegistration;

TSoundList* CurrentSoundList = nullptr;

// The exact-text search on a trigger's tag; a name the strategy does not
// know is recorded under the sound item being walked.
void ReplaceSoundTriggerTag(const TDynamicAttr& attribute, const TReplaceTagRequest& request)
{
    TQuelan200Tag* tag = ReplaceableTag(attribute);
    if (tag != nullptr && !ReplaceTagNameText(request, *tag))
        ReplaceTagReportAdd(TReplaceTagReport::SoundManager, nullptr, tag, nullptr);
}

// One attribute of an item's container, for the container's for-each.
void ReplaceItemAttribute(TDynamicAttr* attribute, void* user)
{
    const auto& request = *static_cast<const TReplaceTagRequest*>(user);
    if (attribute == nullptr)
        return;
    // An exact-text search that leaves tag names alone does nothing here, since only the item's
    // own name can then change.
    if (request.SearchFor != TReplaceTagRequest::SearchExactText)
        ReplaceTagInAttribute(*attribute, request);
    else if (request.ChangesTagNames())
        ReplaceSoundTriggerTag(*attribute, request);
}

} // namespace

TSoundList::TSoundList() { Reset(); }

TSoundList::TSoundList(owl::streamable_init) { Reset(); }

// Defined here because the header only forward-declares the item and allocator types, which the
// owning pointers must see complete to delete them.
TSoundList::~TSoundList() = default;

void TSoundList::Reset()
{
    // A fresh allocator forgets all former ids at once, so the slots emptied next need not release
    // theirs one by one.
    Ids = std::make_unique<TIdMgr>(SlotCount);
    for (auto& slot : Slots)
        slot.reset();
    Count = 0;
    Playing = {-1, -1};
}

bool TSoundList::Add(TSoundItem* item)
{
    for (auto& slot : Slots)
        if (!slot) {
            slot.reset(item);
            ++Count;
            return true;
        }
    return false;
}

int TSoundList::AllocateId()
{
    int id = NotFound;
    return Ids->Allocate(id) != 0 ? id : NotFound;
}

void TSoundList::ReleaseId(int id) { Ids->Release(id); }

bool TSoundList::HasFreeSlot() const
{
    for (const auto& slot : Slots)
        if (!slot)
            return true;
    return false;
}

int TSoundList::IndexOfId(int id) const
{
    // The id is widened to 64 bits, so a stored 4294967295 does not match a searched -1, as it
    // would after a cast to int.
    for (int i = 0; i < SlotCount; ++i)
        if (Slots[i] && static_cast<std::int64_t>(Slots[i]->GetId()) == id)
            return i;
    return NotFound;
}

// NotFound is negative, so At answers null for an unknown id.
TSoundItem* TSoundList::FindById(int id) const { return At(IndexOfId(id)); }

int TSoundList::IndexOfName(const wchar_t* text) const
{
    if (text == nullptr)
        return NotFound;
    for (int i = 0; i < SlotCount; ++i)
        if (Slots[i] && _wcsicmp(Slots[i]->GetNameText(), text) == 0)
            return i;
    return NotFound;
}

TSoundItem* TSoundList::FindByName(const wchar_t* text) const { return At(IndexOfName(text)); }

bool TSoundList::NameTakenByAnother(const wchar_t* text, int id) const
{
    if (text == nullptr)
        return false;
    for (const auto& item : Slots)
        if (item && static_cast<int>(item->GetId()) != id
            && _wcsicmp(item->GetNameText(), text) == 0)
            return true;
    return false;
}

TSoundItem* TSoundList::At(int slot) const
{
    return slot >= 0 && slot < SlotCount ? Slots[slot].get() : nullptr;
}

bool TSoundList::ContainsId(const TSoundItem& item) const
{
    return IndexOfId(static_cast<int>(item.GetId())) != NotFound;
}

void TSoundList::DeleteAt(int slot)
{
    TSoundItem* item = At(slot);
    if (item == nullptr)
        return;
    // The id is read from the item, so it must be released before the slot deletes that item.
    Ids->Release(static_cast<int>(item->GetId()));
    Slots[slot].reset();
    --Count;
}

bool TSoundList::DeleteById(int id)
{
    const int slot = IndexOfId(id);
    if (slot == NotFound)
        return false;
    DeleteAt(slot);
    return true;
}

// The clone is made first: the item may be the one the list deletes.
bool TSoundList::ReplaceById(int id, const TSoundItem& item)
{
    const int slot = IndexOfId(id);
    if (slot == NotFound)
        return false;
    std::unique_ptr<TSoundItem> copy(item.Clone());
    DeleteAt(slot);
    Ids->Reserve(static_cast<int>(copy->GetId()));
    // Add cannot fail here because DeleteAt has just emptied a slot, so the released pointer
    // always finds an owner. The clone may move: replacing the item of slot 5 while slot 2 is
    // empty puts it into slot 2.
    return Add(copy.release());
}

void TSoundList::ForEach(TItemFunction function, void* user) const
{
    for (const auto& slot : Slots)
        if (slot)
            function(slot.get(), user);
}

// The container's engine-driven attributes, then its other objects (the
// triggers), then its operator-driven attributes.
void TSoundList::ReplaceTags(const TReplaceTagRequest& request)
{
    ReplaceTagReportSetKind(TReplaceTagReport::SoundManager);
    const bool textSearch = request.SearchFor == TReplaceTagRequest::SearchExactText;
    // The for-each callbacks take a plain void pointer; ReplaceItemAttribute casts it back to
    // const, so the request is not changed through it.
    void* user = const_cast<TReplaceTagRequest*>(&request);
    for (const auto& slot : Slots) {
        if (!slot)
            continue;
        // Renaming comes before the container check, so an item without a container still gets its
        // new name, and the report below shows the name after the change.
        if (textSearch && request.ChangesObjectText())
            ReplaceNameText(request, slot->GetName());
        const TDynObjInterface* objects = slot->GetInterface();
        if (objects == nullptr)
            continue;
        ReplaceTagReportSetName(daskel::detail::WideToAnsi(slot->GetNameText()).c_str());
        objects->ForEachEngineAttr(ReplaceItemAttribute, user);
        objects->ForEachOtherObject(ReplaceItemAttribute, user);
        objects->ForEachOperatorAttr(ReplaceItemAttribute, user);
    }
    ReplaceTagReportSetKind(TReplaceTagReport::CurrentKind);
    ReplaceTagReportSetName("");
}

void TSoundList::SetPlaying(int kind, int value)
{
    if (kind == 0 || kind == 1)
        Playing[static_cast<std::size_t>(kind)] = value;
}

int TSoundList::GetPlaying(int kind) const { return kind == 0 ? Playing[0] : Playing[1]; }

void TSoundList::Describe(THugeBufferW& report) const
{
    // Counts the occupied slots themselves instead of relying on Count, so the heading agrees with
    // the items listed below it.
    int occupied = 0;
    for (const auto& slot : Slots)
        occupied += slot ? 1 : 0;
    report.Append(
        (L"\r\n\tSound Manager (Total: " + std::to_wstring(occupied) + L")\r\n\t=============\r\n")
            .c_str());
    for (const auto& slot : Slots)
        if (slot)
            slot->Describe(report);
}

TSoundList* TSoundList::Clone() const
{
    auto* copy = new TSoundList;
    copy->CopyFrom(this);
    return copy;
}

void TSoundList::CopyFrom(const TSoundList* source)
{
    // Copying a list onto itself would replace each item by its clone and leave pointers to the
    // old items dangling.
    if (source == nullptr || source == this)
        return;
    Ids.reset(source->Ids->Clone());
    Playing = source->Playing;
    Count = source->Count;
    // Clones keep their slot numbers, gaps included, because IsEqual compares the lists slot by
    // slot.
    for (int i = 0; i < SlotCount; ++i)
        Slots[i].reset(source->Slots[i] ? source->Slots[i]->Clone() : nullptr);
}

bool TSoundList::IsEqual(const Object& other) const
{
    const auto* list = dynamic_cast<const TSoundList*>(&other);
    return list != nullptr && Playing == list->Playing && owl::SameObjects(Slots, list->Slots);
}

void TSoundList::Streamer::Write(owl::opstream& os) const
{
    const TSoundList& list = *Target();
    os.WriteWord32(static_cast<owl::uint32>(list.Count));
    int written = 0;
    // Empty slots are skipped, so sounds in slots 0, 3 and 7 are written as three entries and come
    // back in slots 0, 1 and 2. The limit keeps the entries from outnumbering the count already
    // written.
    for (const auto& slot : list.Slots)
        if (slot && written < list.Count) {
            os << static_cast<const TSoundItem*>(slot.get());
            ++written;
        }
}

// The count kept is that of the sounds taken, so null entries leave no
// trace in it. Each entry is at least one byte; an entry of another class
// fails the record.
void TSoundList::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TSoundList& list = *Target();
    list.Reset();
    // A failed count comes back as -1, which passes the limit check and runs no loop, leaving the
    // list empty.
    const int count = ReadStoredCount(is, 1);
    if (count > SlotCount) {
        is.SetState(owl::pstream::failbit);
        return;
    }
    for (int i = 0; i < count && is.Good(); ++i) {
        std::unique_ptr<owl::TStreamableBase> entry =
            owl::ReadOwnedPointer<owl::TStreamableBase>(is);
        if (!entry || !is.Good())
            continue;
        // Until the release below, both pointers hold the same object; on a failed cast only entry
        // owns it and deletes it.
        std::unique_ptr<TSoundItem> item(dynamic_cast<TSoundItem*>(entry.get()));
        if (!item) {
            is.SetState(owl::pstream::failbit);
            return;
        }
        entry.release();
        const std::uint32_t id = item->GetId();
        // The comparison is unsigned and comes before the cast to int, so ids from 1000 up to the
        // largest 32-bit value are refused. Sounds read before a failure stay in the list.
        if (id >= static_cast<std::uint32_t>(SlotCount) || list.ContainsId(*item)) {
            is.SetState(owl::pstream::failbit);
            return;
        }
        list.Ids->Reserve(static_cast<int>(id));
        // The entry's position picks the slot: of three entries with the second null, slots 0 and
        // 2 are filled and Count ends at 2.
        list.Slots[static_cast<std::size_t>(i)] = std::move(item);
        ++list.Count;
    }
}

TSoundList* GetSoundList() { return CurrentSoundList; }

// The former list is not deleted, so its owner must set null or another list before destroying it.
void SetSoundList(TSoundList* list) { CurrentSoundList = list; }
