#pragma once
// A fixed table of owned objects addressed by slot, whose occupied slots need
// not be contiguous. It is streamed in one of two forms: the occupied
// objects only, in slot order (reading then packs them into the first
// slots, so a slot index does not survive a file), or every slot, a free one
// as the null pointer, so that each object keeps its slot. The owner writes
// the number of pointers where its record puts it.

#include "owl/OwnedPointer.h"
#include "owl/SameObjects.h"

#include <array>
#include <cstddef>
#include <memory>
#include <utility>

namespace owl {

template <class T, int N>
class TOwnedSlots {
  public:
    static constexpr int SlotCount = N;

    // Null for an empty slot and for an index outside the table.
    T* At(int index) const
    {
        return index >= 0 && index < N ? Slots[static_cast<std::size_t>(index)].get() : nullptr;
    }

    // Replaces the object of a slot (null frees it); an index outside the
    // table changes nothing and the object is freed.
    void Set(int index, std::unique_ptr<T> object)
    {
        if (index >= 0 && index < N)
            Slots[static_cast<std::size_t>(index)] = std::move(object);
    }

    int Occupied() const
    {
        int count = 0;
        for (const auto& slot : Slots)
            count += slot ? 1 : 0;
        return count;
    }

    void Clear()
    {
        for (auto& slot : Slots)
            slot.reset();
    }

    // Every slot a clone (T's Clone) of the other's object, or free where
    // the other's is.
    void CopyFrom(const TOwnedSlots& other)
    {
        for (std::size_t i = 0; i < Slots.size(); ++i)
            Slots[i].reset(other.Slots[i] ? other.Slots[i]->Clone() : nullptr);
    }

    // Whether each slot is free in both tables or holds equal objects (T's
    // IsEqual) in both.
    bool IsSameAs(const TOwnedSlots& other) const { return SameObjects(Slots, other.Slots); }

    void WriteObjects(opstream& os) const
    {
        for (const auto& slot : Slots)
            if (slot)
                os << static_cast<const T*>(slot.get());
    }

    // Every slot, a free one as the null pointer.
    void WriteAllSlots(opstream& os) const
    {
        for (const auto& slot : Slots)
            os << static_cast<const T*>(slot.get());
    }

    // Empties the table, then reads count object pointers into slots
    // 0 .. count - 1 (a null pointer leaves its slot empty). A count outside
    // 0 .. N, or more pointers than the data can hold, fails the stream.
    void ReadObjects(ipstream& is, int count)
    {
        Clear();
        if (!is.Good())
            return;
        if (count < 0 || count > N) {
            is.SetState(is.State() | pstream::failbit);
            return;
        }
        if (!is.Holds(static_cast<uint64>(count)))
            return;
        for (std::size_t i = 0; i < static_cast<std::size_t>(count) && is.Good(); ++i)
            Slots[i] = ReadOwnedPointer<T>(is);
    }

  private:
    std::array<std::unique_ptr<T>, N> Slots;
};

} // namespace owl
