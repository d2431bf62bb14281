#pragma once
// The owned tags of one item type of a strategy, with a cursor for walking
// them. The searches look only at control-engine tags, from the front, and
// pass over empty entries.

#include <cstddef>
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

    // The first control-engine tag named text (case-sensitive).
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
    std::size_t Cursor = 0;
};
