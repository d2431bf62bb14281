/*
 * Keeps the project's snapshots in a fixed table of slots, together with the allocator of their
 * ids. Lookups scan the slots in order and stop at the first match. Slots and ids are managed
 * separately: Add fills a slot without touching the allocator, so an id has to be taken with
 * NextId or ReserveId, whereas DeleteAt gives back both. Reading a file builds a new allocator and
 * numbers the snapshots afresh.
 */
#include "trends/SnapshotDOMgr.h"

#include "dynattr/AttributeTagReplace.h"
#include "dynattr/DynObjInterface.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/ReportBuffer.h"
#include "foundation/text/TextBuffer.h"
#include "tags/Quelan200Tag.h"
#include "tags/ReplaceTagReport.h"
#include "tags/ReplaceTagRequest.h"

#include <cwchar>

namespace {

const owl::TStreamRegistration<TSnapshotDOMgr> SnapshotDOMgrRegistration;

TSnapshotDOMgr* CurrentSnapshotMgr = nullptr;

// The manager's title line is formatted in a buffer of this size.
constexpr int SnapshotMgrReportScratch = 1024;

} // namespace

TSnapshotDOMgr* TSnapshotDOMgr::Clone() const
{
    auto copy = std::make_unique<TSnapshotDOMgr>();
    copy->Snapshots.CopyFrom(Snapshots);
    // The ids in use are copied too, so that NextId on the copy does not hand out an id that one
    // of its snapshots already has.
    copy->Ids.reset(Ids->Clone());
    return copy.release();
}

// The ids take no part: managers with equal snapshots in the same slots are equal even if the ids
// differ.
bool TSnapshotDOMgr::IsEqual(const Object& other) const
{
    const auto* manager = dynamic_cast<const TSnapshotDOMgr*>(&other);
    return manager != nullptr && Snapshots.IsSameAs(manager->Snapshots);
}

int TSnapshotDOMgr::IndexOfName(const wchar_t* name) const
{
    // A null name matches nothing and ends in NoId.
    for (int i = 0; i < SlotCount; ++i)
        if (const TSnapshotDO* snapshot = At(i))
            if (name != nullptr && _wcsicmp(snapshot->GetNameText(), name) == 0)
                return i;
    return NoId;
}

int TSnapshotDOMgr::IndexOfId(int id) const
{
    for (int i = 0; i < SlotCount; ++i)
        if (const TSnapshotDO* snapshot = At(i);
            snapshot != nullptr && snapshot->GetSnapshotId() == id)
            return i;
    return NoId;
}

// The id counts as used at once, so a caller that then drops its snapshot has to give it back with
// ReleaseId.
int TSnapshotDOMgr::NextId()
{
    int id = 0;
    return Ids->Allocate(id) != 0 ? id : NoId;
}

bool TSnapshotDOMgr::Add(TSnapshotDO* snapshot)
{
    for (int i = 0; i < SlotCount; ++i)
        if (At(i) == nullptr) {
            // Ownership passes only here; when the result is false, the caller still has to delete
            // the snapshot.
            Snapshots.Set(i, std::unique_ptr<TSnapshotDO>(snapshot));
            return true;
        }
    return false;
}

void TSnapshotDOMgr::DeleteAt(int index)
{
    if (const TSnapshotDO* snapshot = At(index)) {
        // The id is read before the slot is cleared, because clearing deletes the snapshot it
        // comes from.
        Ids->Release(snapshot->GetSnapshotId());
        Snapshots.Set(index, nullptr);
    }
}

void TSnapshotDOMgr::DeleteAll()
{
    for (int index = SlotCount - 1; index >= 0; --index)
        DeleteAt(index);
}

bool TSnapshotDOMgr::RemoveById(int id)
{
    const int index = IndexOfId(id);
    if (index == NoId)
        return false;
    DeleteAt(index);
    return true;
}

bool TSnapshotDOMgr::ReplaceById(int id, const TSnapshotDO* snapshot)
{
    const int index = IndexOfId(id);
    if (index == NoId || snapshot == nullptr)
        return false;
    // Deleting first frees the old id, which the new snapshot may carry as well, and leaves at
    // least one free slot for Add. Add takes the first free slot, so with slot 0 empty, a
    // replacement for slot 3 lands in slot 0.
    DeleteAt(index);
    Ids->Reserve(snapshot->GetSnapshotId());
    return Add(snapshot->Clone());
}

void TSnapshotDOMgr::ForEach(TSnapshotFunction function, void* user) const
{
    for (int i = 0; i < SlotCount; ++i)
        if (TSnapshotDO* snapshot = At(i))
            function(snapshot, user);
}

void TSnapshotDOMgr::Describe(THugeBufferW& report) const
{
    AppendReportFormat(report, SnapshotMgrReportScratch,
                       L"\r\n\tSnapshots (Total: %d)\r\n\t=========\r\n", GetCount());
    // A plain function pointer cannot capture, so the report travels through the user argument.
    ForEach([](TSnapshotDO* snapshot,
               void* user) { snapshot->Describe(*static_cast<THugeBufferW*>(user)); },
            &report);
}

// The name and the container of every snapshot, in slot order.
void TSnapshotDOMgr::ReplaceTags(const TReplaceTagRequest& request)
{
    const TReplaceTagReportKind kind(TReplaceTagReport::Snapshot);
    for (int i = 0; i < SlotCount; ++i)
        if (TSnapshotDO* snapshot = At(i))
            ReplaceNamedItemTags(snapshot->GetName(), snapshot->GetInterface(), request,
                                 TReplaceTagReport::Snapshot);
}

void TSnapshotDOMgr::Streamer::Write(owl::opstream& os) const
{
    const TSnapshotDOMgr& manager = *Target();
    // Counts the occupied slots, not SlotCount; Read passes this number to ReadObjects.
    os << manager.GetCount();
    manager.Snapshots.WriteObjects(os);
}

void TSnapshotDOMgr::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TSnapshotDOMgr& manager = *Target();
    int count = 0;
    is >> count;
    manager.Snapshots.ReadObjects(is, count);
    // The file keeps no ids: each snapshot read takes a fresh one, as a new
    // snapshot does.
    manager.Ids = std::make_unique<TIdMgr>(SlotCount);
    // Ids can change over a save and load: snapshots with ids 0 and 2, in that slot order, come
    // back with 0 and 1.
    for (int i = 0; i < SlotCount; ++i)
        if (TSnapshotDO* snapshot = manager.At(i))
            snapshot->SetSnapshotId(manager.NextId());
}

TSnapshotDOMgr* GetSnapshotDOMgr() { return CurrentSnapshotMgr; }

// Stores the pointer without deleting the previous manager; the owner should set null before it
// destroys the current one.
void SetSnapshotDOMgr(TSnapshotDOMgr* manager) { CurrentSnapshotMgr = manager; }
