/*
 * Holds borrowed pointers, one slot per engine id, and never deletes them, so lists must be
 * forgotten here before they are deleted, or Get would hand out a dangling pointer.
 */
#include "tags/TypeListCache.h"

#include <algorithm>

namespace {

TTypeListCache* CurrentCache = nullptr;

// Checked before the cast to an index, since a negative id would become a huge one.
bool IsEngineId(int engineId) { return engineId >= 0 && engineId < TTypeListCache::EngineCount; }

} // namespace

TTypeListCache* GetTypeListCache() { return CurrentCache; }

void SetTypeListCache(TTypeListCache* cache) { CurrentCache = cache; }

TStrategyTypeLists* TTypeListCache::Get(int engineId) const
{
    return IsEngineId(engineId) ? Lists[static_cast<std::size_t>(engineId)] : nullptr;
}

void TTypeListCache::Set(int engineId, TStrategyTypeLists* lists)
{
    if (IsEngineId(engineId))
        Lists[static_cast<std::size_t>(engineId)] = lists;
}

bool TTypeListCache::HasAny() const
{
    return std::any_of(Lists.begin(), Lists.end(),
                       [](const auto* lists) { return lists != nullptr; });
}

void TTypeListCache::Clear() { Lists.fill(nullptr); }

void TTypeListCache::Forget(const TStrategyTypeLists* lists)
{
    if (lists == nullptr)
        return;
    // Scans the whole array, because the same lists may be held under several ids.
    std::replace_if(
        Lists.begin(), Lists.end(), [lists](const auto* cached) { return cached == lists; },
        nullptr);
}
