#pragma once
// A growable array of untyped item pointers that may own its items.
//
// The array grows only when an insert finds it full, by the growth step at a
// time, and never beyond MaxLimit slots; an insert that finds it full and
// unable to grow is refused. Growing copies the pointers into a new array, so
// the items themselves never move.
//
// A derived class changes how items are added or freed by overriding Add or
// DeleteItem. The destructor can only reach the base DeleteItem, so a class
// that frees its items its own way deletes them in its own destructor.

#include <memory>

class TNSCollection {
  public:
    static constexpr int MaxLimit = 16380;

    using TActionFunc = void (*)(void* item, void* user);
    using TTestFunc = int (*)(void* item, void* user);

    // Empty, no array, grows by 50 slots at a time, owns its items.
    TNSCollection();
    // Empty with limit slots; the array grows by 5 * step slots at a time
    // (none for a negative step, at most MaxLimit).
    TNSCollection(int limit, int step);
    virtual ~TNSCollection();
    TNSCollection(const TNSCollection&) = delete;
    TNSCollection& operator=(const TNSCollection&) = delete;

    int GetCount() const { return Count; }
    int GetLimit() const { return Limit; }
    int GetDelta() const { return Delta; }
    // The number of slots an insert adds to a full array, as a stream
    // stored it; clamped to 0..MaxLimit.
    void SetDelta(int delta);
    bool GetOwnsItems() const { return OwnsItems; }
    void SetOwnsItems(bool owns) { OwnsItems = owns; }

    // Null when index is outside 0..count - 1.
    void* At(int index) const;
    // The first index holding exactly this pointer; -1 when absent.
    virtual int IndexOf(const void* item) const;
    // The index the item was stored at; -1 when the array is full.
    virtual int Add(void* item);
    // False, changing nothing, for an index outside 0..count or a full array.
    bool InsertAt(int index, void* item);
    // The replaced item is neither deleted nor returned.
    void ReplaceAt(int index, void* item);
    void RemoveAt(int index);
    void Remove(const void* item);
    void DeleteAt(int index);
    // Deletes the item even when the collection does not hold it.
    void Delete(void* item);
    void RemoveAll();
    // Keeps the array allocated.
    void DeleteAll();
    // Frees the item's storage; no destructor runs.
    virtual void DeleteItem(void* item);
    // Clamped to count..MaxLimit; a changed limit reallocates the array.
    virtual void SetLimit(int limit);

    void ForEach(TActionFunc action, void* user) const;
    // The first (last) item for which test returns exactly 1; null when none.
    void* FirstThat(TTestFunc test, void* user) const;
    void* LastThat(TTestFunc test, void* user) const;

  private:
    bool IsValidIndex(int index) const { return index >= 0 && index < Count; }
    bool Grow();

    std::unique_ptr<void*[]> Items;
    int Count = 0;
    int Limit = 0;
    int Delta;
    bool OwnsItems = true;
};
