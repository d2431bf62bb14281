/*
 * Keeps untyped pointers in the first Count slots of one array, in order and without gaps, with
 * Count never above Limit. Items enter through InsertAt, which Add calls with the index just
 * behind the last item; when the array is full it goes through Grow to SetLimit, which
 * reallocates. Removing closes the gap and leaves the item alone, while the deleting methods also
 * pass it to DeleteItem. The destructor deletes what is left only while OwnsItems is set.
 */
#include "foundation/text/NSCollection.h"

#include <algorithm>
#include <new>

namespace {

// A step too large for the array to ever use grows it to its maximum; a
// negative one never grows it.
int DeltaForStep(int step)
{
    // Multiplying as long long keeps a huge step from overflowing before the clamp; a step of 10
    // gives 50 slots, one of 4000 gives 16380 instead of 20000.
    return static_cast<int>(std::clamp(5LL * step, 0LL, 1LL * TNSCollection::MaxLimit));
}

} // namespace

TNSCollection::TNSCollection() : Delta(50) {}

TNSCollection::TNSCollection(int limit, int step) : Delta(DeltaForStep(step)) { SetLimit(limit); }

TNSCollection::~TNSCollection()
{
    if (OwnsItems)
        DeleteAll();
}

void TNSCollection::SetDelta(int delta) { Delta = std::clamp(delta, 0, MaxLimit); }

void* TNSCollection::At(int index) const { return IsValidIndex(index) ? Items[index] : nullptr; }

int TNSCollection::IndexOf(const void* item) const
{
    for (int i = 0; i < Count; ++i) {
        if (Items[i] == item)
            return i;
    }
    return -1;
}

int TNSCollection::Add(void* item)
{
    const int index = Count;
    return InsertAt(index, item) ? index : -1;
}

bool TNSCollection::InsertAt(int index, void* item)
{
    if (index < 0 || index > Count)
        return false;
    if (Count == Limit && !Grow())
        return false;
    void** slots = Items.get();
    // Shifts the tail up by one from the back, because the ranges overlap and a forward copy would
    // overwrite items not yet moved.
    std::copy_backward(slots + index, slots + Count, slots + Count + 1);
    slots[index] = item;
    ++Count;
    return true;
}

// Adds up to delta slots; false when no slot could be added.
bool TNSCollection::Grow()
{
    // With 16350 items and a Delta of 50 the limit becomes 16380, not 16400. A Delta of 0 asks for
    // the present limit, so nothing changes and the insert is refused.
    SetLimit(Delta < MaxLimit - Count ? Count + Delta : MaxLimit);
    return Count < Limit;
}

void TNSCollection::ReplaceAt(int index, void* item)
{
    if (IsValidIndex(index))
        Items[index] = item;
}

void TNSCollection::RemoveAt(int index)
{
    if (!IsValidIndex(index))
        return;
    void** slots = Items.get();
    std::copy(slots + index + 1, slots + Count, slots + index);
    --Count;
}

// An absent item gives index -1, which RemoveAt ignores.
void TNSCollection::Remove(const void* item) { RemoveAt(IndexOf(item)); }

void TNSCollection::DeleteAt(int index)
{
    if (!IsValidIndex(index))
        return;
    void* item = Items[index];
    RemoveAt(index);
    DeleteItem(item);
}

void TNSCollection::Delete(void* item)
{
    Remove(item);
    DeleteItem(item);
}

void TNSCollection::RemoveAll() { Count = 0; }

void TNSCollection::DeleteAll()
{
    for (int i = 0; i < Count; ++i)
        DeleteItem(Items[i]);
    Count = 0;
}

void TNSCollection::DeleteItem(void* item) { ::operator delete(item); }

void TNSCollection::SetLimit(int limit)
{
    // Count as the lower bound means that shrinking never drops an item.
    limit = std::clamp(limit, Count, MaxLimit);
    if (limit == Limit)
        return;
    std::unique_ptr<void*[]> items;
    if (limit > 0) {
        items = std::make_unique<void*[]>(limit);
        std::copy(Items.get(), Items.get() + Count, items.get());
    }
    Items = std::move(items);
    Limit = limit;
}

void TNSCollection::ForEach(TActionFunc action, void* user) const
{
    for (int i = 0; i < Count; ++i)
        action(Items[i], user);
}

void* TNSCollection::FirstThat(TTestFunc test, void* user) const
{
    for (int i = 0; i < Count; ++i) {
        if (test(Items[i], user) == 1)
            return Items[i];
    }
    return nullptr;
}

void* TNSCollection::LastThat(TTestFunc test, void* user) const
{
    for (int i = Count - 1; i >= 0; --i) {
        if (test(Items[i], user) == 1)
            return Items[i];
    }
    return nullptr;
}
