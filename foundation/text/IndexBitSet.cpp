/*
 * Maps each index to a bit by its distance from First. Single-index calls check the range before
 * the bit map is touched, and the set operations go through those same calls index by index.
 */
#include "foundation/text/IndexBitSet.h"

#include <algorithm>
#include <climits>

TIndexBitSet::TIndexBitSet(int count, int first) { Init(count, first); }

// The upper limit is the count of ints from first to INT_MAX: with first = INT_MAX - 2 and count
// 10, Count becomes 3.
void TIndexBitSet::Init(int count, int first)
{
    // The range ends at the largest int, so every index of it is an int.
    Count = static_cast<int>(std::clamp(1LL * count, 0LL, INT_MAX - 1LL * first + 1));
    First = first;
    Bits.assign(Count / 8 + (Count % 8 != 0), 0);
}

bool TIndexBitSet::InRange(int index) const
{
    // Widened so that a range near the ends of int cannot overflow.
    const long long offset = 1LL * index - First;
    return offset >= 0 && offset < Count;
}

void TIndexBitSet::Set(int index) { Assign(index, true); }

void TIndexBitSet::Clear(int index) { Assign(index, false); }

bool TIndexBitSet::IsSet(int index) const
{
    if (!InRange(index))
        return false;
    const int offset = index - First;
    return (Bits[offset / 8] >> (offset % 8)) & 1;
}

void TIndexBitSet::Assign(int index, bool on)
{
    if (!InRange(index))
        return;
    const int offset = index - First;
    const unsigned char mask = 1u << (offset % 8);
    if (on)
        Bits[offset / 8] |= mask;
    else
        Bits[offset / 8] &= ~mask;
}

void TIndexBitSet::SetAll() { std::fill(Bits.begin(), Bits.end(), 0xFF); }

void TIndexBitSet::ClearAll() { std::fill(Bits.begin(), Bits.end(), 0); }

bool TIndexBitSet::IsEmpty() const
{
    return std::all_of(Bits.begin(), Bits.end(), [](unsigned char b) { return b == 0; });
}

void TIndexBitSet::UnionWith(const TIndexBitSet& other)
{
    // Bytes cannot simply be combined, because the two ranges may start differently: index 8 is
    // bit 0 of byte 1 when First is 0, but bit 5 of byte 0 when First is 3.
    for (int i = 0; i < Count; ++i)
        Assign(First + i, IsSet(First + i) || other.IsSet(First + i));
}

void TIndexBitSet::IntersectWith(const TIndexBitSet& other)
{
    for (int i = 0; i < Count; ++i)
        Assign(First + i, IsSet(First + i) && other.IsSet(First + i));
}
