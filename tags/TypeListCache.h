#pragma once
// The project's type-list cache: for each engine id the strategy type lists
// that item addresses were last built from, so that a save does not ask the
// strategy manager once per tag. The project owns it and clears it when it
// is created and when a save starts; the lists stay the strategy manager's,
// which forgets them here when it replaces or deletes them.

#include <array>

class TStrategyTypeLists;

class TTypeListCache {
  public:
    static constexpr int EngineCount = 1000;

    // The lists cached for the engine; null when none or the id is outside
    // 0..999.
    TStrategyTypeLists* Get(int engineId) const;
    // Caches the lists (null clears the entry); ids outside 0..999 are
    // ignored.
    void Set(int engineId, TStrategyTypeLists* lists);
    // Whether any engine has lists cached.
    bool HasAny() const;
    void Clear();
    // Drops every entry that points at the lists.
    void Forget(const TStrategyTypeLists* lists);

  private:
    std::array<TStrategyTypeLists*, EngineCount> Lists{};
};

// The cache of the open project, null while there is none. The project sets
// it; the cache stays the setter's.
TTypeListCache* GetTypeListCache();
void SetTypeListCache(TTypeListCache* cache);
