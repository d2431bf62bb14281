#include "trends/SnapshotDO.h"

#include <memory>

TSnapshotDO* TSnapshotDO::Clone() const
{
    auto copy = std::make_unique<TSnapshotDO>();
    copy->CopyBaseFrom(this);
    copy->SnapshotId = SnapshotId;
    return copy.release();
}
