#include "trends/SnapshotDOMgr.h"

namespace {

const owl::TStreamRegistration<TSnapshotDOMgr> SnapshotDOMgrRegistration;

TSnapshotDOMgr* CurrentSnapshotMgr = nullptr;

} // namespace

TSnapshotDOMgr* TSnapshotDOMgr::Clone() const
{
    auto copy = std::make_unique<TSnapshotDOMgr>();
    copy->Snapshots.CopyFrom(Snapshots);
    copy->Ids.reset(Ids->Clone());
    return copy.release();
}

bool TSnapshotDOMgr::IsEqual(const Object& other) const
{
    const auto* manager = dynamic_cast<const TSnapshotDOMgr*>(&other);
    return manager != nullptr && manager->GetCount() == GetCount()
        && Snapshots.CoveredBy(manager->Snapshots);
}

int TSnapshotDOMgr::NextId()
{
    int id = 0;
    return Ids->Allocate(id) != 0 ? id : NoId;
}

void TSnapshotDOMgr::Streamer::Write(owl::opstream& os) const
{
    const TSnapshotDOMgr& manager = *Target();
    os << manager.GetCount();
    manager.Snapshots.WriteObjects(os);
}

void TSnapshotDOMgr::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TSnapshotDOMgr& manager = *Target();
    int count = 0;
    is >> count;
    manager.Snapshots.ReadObjects(is, count);
    manager.Ids = std::make_unique<TIdMgr>(SlotCount);
    for (int i = 0; i < SlotCount; ++i)
        if (const TSnapshotDO* snapshot = manager.At(i))
            manager.Ids->Reserve(snapshot->GetSnapshotId());
}

TSnapshotDOMgr* GetSnapshotDOMgr() { return CurrentSnapshotMgr; }

void SetSnapshotDOMgr(TSnapshotDOMgr* manager) { CurrentSnapshotMgr = manager; }
