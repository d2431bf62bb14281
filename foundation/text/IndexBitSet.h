#pragma once
// A set of integer indices over the fixed range first..first + count - 1,
// held as a bit map: bit k of byte j stands for index first + 8 * j + k.
// Indices outside the range are never members, and setting or clearing one
// changes nothing. The spare high bits of the last byte belong to no index;
// only SetAll sets them, and IsEmpty sees them.

#include <vector>

class TIndexBitSet {
  public:
    // A negative count gives an empty range; a range is cut off at the
    // largest int.
    explicit TIndexBitSet(int count = 0, int first = 0);

    // Starts over with the given range, every index clear.
    void Init(int count, int first);

    int GetCount() const { return Count; }
    int GetFirst() const { return First; }
    int GetByteCount() const { return static_cast<int>(Bits.size()); }

    bool InRange(int index) const;
    void Set(int index);
    void Clear(int index);
    bool IsSet(int index) const;
    void SetAll();
    void ClearAll();
    bool IsEmpty() const;
    // The same range with the same members (and spare bits).
    bool operator==(const TIndexBitSet&) const = default;
    // Both keep this set's range; other's indices outside it are ignored.
    void UnionWith(const TIndexBitSet& other);
    void IntersectWith(const TIndexBitSet& other);

  private:
    void Assign(int index, bool on);

    int Count = 0;
    int First = 0;
    std::vector<unsigned char> Bits;
};
