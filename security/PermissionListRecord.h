#pragma once
// Writing a permission list drops the runtime user and group ids that the
// project no longer has. While a save scope exists, every list written looks
// its ids up in the sets the scope built from the project's users and groups
// when it was made, so a save of many lists builds them once; without one,
// each write builds its own. The project's save holds a scope around the
// files it writes; users and groups do not change while it does.

#include "owl/ObjStream.h"

#include <memory>

class TPermissionList;
class TRuntimeIdSnapshot;

class TPermissionSaveScope {
  public:
    TPermissionSaveScope();
    ~TPermissionSaveScope();
    TPermissionSaveScope(const TPermissionSaveScope&) = delete;
    TPermissionSaveScope& operator=(const TPermissionSaveScope&) = delete;

  private:
    friend owl::opstream& operator<<(owl::opstream& os, const TPermissionList& list);

    std::unique_ptr<TRuntimeIdSnapshot> Snapshot;
    TPermissionSaveScope* Outer;
};
