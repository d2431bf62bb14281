#pragma once
// A snapshot: a project-wide item that has the runtime save pictures into a
// directory at a repeating interval while it is triggered. So far it holds
// only its key in the project's snapshot manager. A snapshot has no stream
// record yet: a stored snapshot fails the read of the file that holds it.

#include "dynattr/DynamicObject.h"

class TSnapshotDO : public TDynamicObject {
  public:
    // Id 0.
    TSnapshotDO() = default;

    // The dynamic-object part and the id.
    TSnapshotDO* Clone() const override;

    int IsA() const override { return TypeId::TSnapshotDO; }
    const char* NameOf() const override { return "TSnapahotDO"; }

    // Handed out by the manager; not part of the stream record, so a
    // snapshot read from a file has id 0.
    int GetSnapshotId() const { return SnapshotId; }
    void SetSnapshotId(int id) { SnapshotId = id; }

  private:
    int SnapshotId = 0;
};
