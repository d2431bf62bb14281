/*
 * Keeps a plain pointer to the manager, without owning it.
 */
#include "foundation/system/EventMgr.h"

namespace {

TEventMgr* Manager = nullptr;

} // namespace

TEventMgr* GetEventMgr() { return Manager; }

void SetEventMgr(TEventMgr* manager) { Manager = manager; }
