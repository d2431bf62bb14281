#pragma once
// The owned tags of one item type of a strategy, with a cursor for walking
// them. The searches look only at control-engine tags, from the front, and
// pass over empty entries.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

class TTag;
class TQuelan200Tag;

class TTagList {
  public:
    TTagList() = default;
    // Deletes every tag.
    ~TTagList();
    TTagList(const TTagList&) = delete;
    TTagList& operator=(const TTagList&) = delete;

    // Takes ownership; null entries are kept but never found.
    void Add(TTag* tag);
    std::size_t Count() const { return Tags.size(); }
    TTag* At(std::size_t index) const { return index < Tags.size() ? Tags[index] : nullptr; }

    // Puts the cursor on the first tag.
    void TagListRewind();
    // The tag at the cursor, moving on; null at the end.
    TTag* TagListNext();

    // The first control-engine tag named text (case-sensitive). A tag
    // renamed, after a search, to the name of a later tag may be found
    // after that one.
    TQuelan200Tag* TagListFindByName(const char* text) const;
    // The first control-engine tag with objectId whose unit matches: -1 on
    // either side matches any unit.
    TQuelan200Tag* TagListFindByObjectId(int objectId, int unitId) const;
    // The first control-engine tag whose scanner item number is item.
    TQuelan200Tag* TagListFindByScanItem(int item) const;

  private:
    template <class Test>
    TQuelan200Tag* FindFirst(Test test) const;

    std::vector<TTag*> Tags;
    // The control-engine tags among them, in the same order: the searches
    // run over large strategies for every tag resolved, so each tag's kind
    // is told once, when it is added.
    std::vector<TQuelan200Tag*> EngineTags;
    // The first of them by name as they were named when indexed, for the
    // name search; a hit is checked against the tag's name now, and a miss
    // or a stale hit falls back to the scan, so that renamed tags are
    // still found.
    mutable std::unordered_map<std::string, TQuelan200Tag*> ByName;
    mutable std::size_t IndexedCount = 0;
    std::size_t Cursor = 0;
};
