#pragma once
// The recently used projects: nine full paths in the start-up key, "MRU0"
// the newest to "MRU8" the oldest. The list is read from the registry at
// each use; nothing is kept between uses. "MRU9" is a tenth slot that only
// the removal from a full list reads.

#include "app/StartupKey.h"

#include <string>
#include <utility>

class TRecentProjects {
  public:
    static constexpr int Count = 9;

    explicit TRecentProjects(TStartupKey key) : Key(std::move(key)) {}

    // The entry's path; empty when the value cannot be read.
    std::string Entry(int index) const;

    // The path becomes the newest entry; the others move down one place and
    // the oldest drops out.
    void Add(const std::string& path);
    // Whether an entry equals the path exactly (letter case counts). An
    // entry found below the top moves to the top.
    bool Find(const std::string& path);
    // The entries above the index move down one place and the path becomes
    // the newest entry.
    void MoveToFront(const std::string& path, int index);
    // Every entry equal to the path goes; the entries after it move up one
    // place, as far as the first empty one.
    void Remove(const std::string& path);
    // A project just opened or saved: to the top, added when it is new.
    void Record(const std::string& path);

  private:
    void SetEntry(int index, const std::string& path);

    TStartupKey Key;
};
