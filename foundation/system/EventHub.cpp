/*
 * Keeps a plain pointer to the hub, without owning it.
 */
#include "foundation/system/EventHub.h"

namespace {

TEventHub* Hub = nullptr;

} // namespace

TEventHub* GetEventHub() { return Hub; }

void SetEventHub(TEventHub* hub) { Hub = hub; }
