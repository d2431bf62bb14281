/*
 * Keeps the recently used projects as numbered texts under the key, slot 0 the newest. Every call
 * reads and writes the key directly, with no list held in memory.
 */
#include "app/RecentProjects.h"

#include "resources/foundation/StringIds.h"

std::string TRecentProjects::Entry(int index) const
{
    return Key.ReadText(IDS_REG_MRU0 + index);
}

void TRecentProjects::SetEntry(int index, const std::string& path)
{
    Key.WriteText(IDS_REG_MRU0 + index, path.c_str());
}

void TRecentProjects::Add(const std::string& path) { MoveToFront(path, Count - 1); }

bool TRecentProjects::Find(const std::string& path)
{
    for (int index = 0; index < Count; ++index) {
        if (Entry(index) != path)
            continue;
        if (index > 0)
            MoveToFront(path, index);
        return true;
    }
    return false;
}

// Copies from the bottom up so that no entry is overwritten before it has moved; what stood at
// index is lost. With index 2, A B C becomes path A B.
void TRecentProjects::MoveToFront(const std::string& path, int index)
{
    for (int slot = index; slot > 0; --slot)
        SetEntry(slot, Entry(slot - 1));
    SetEntry(0, path);
}

// The tenth slot stands behind the ninth, so that a removal from a full
// list moves its content up and then empties it.
void TRecentProjects::Remove(const std::string& path)
{
    for (int index = 0; index < Count; ++index) {
        const std::string entry = Entry(index);
        // Empty slots never match, so an empty path removes nothing.
        if (entry.empty() || entry != path)
            continue;
        bool emptyCopied = false;
        // Stops once an empty entry has moved up: removing B from A B C writes C, then the empty
        // text.
        for (int slot = index; slot < Count && !emptyCopied; ++slot) {
            const std::string next = Entry(slot + 1);
            SetEntry(slot, next);
            emptyCopied = next.empty();
        }
        if (!emptyCopied)
            SetEntry(Count, "");
    }
}

void TRecentProjects::Record(const std::string& path)
{
    if (!Find(path))
        Add(path);
}
