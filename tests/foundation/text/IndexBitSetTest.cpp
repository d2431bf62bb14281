/*
 * Tests TIndexBitSet, a set of ints limited to a range given by a count and a first index, with
 * one bit per index. SetOf builds a set and Members lists it by asking IsSet for each index of the
 * range. Members therefore cannot see the spare bits of the last byte, whereas IsEmpty can, and
 * several tests rest on that difference.
 */
#include "foundation/text/IndexBitSet.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

std::vector<int> Members(const TIndexBitSet& set)
{
    std::vector<int> members;
    for (int i = 0; i < set.GetCount(); ++i) {
        if (set.IsSet(set.GetFirst() + i))
            members.push_back(set.GetFirst() + i);
    }
    return members;
}

TIndexBitSet SetOf(int count, int first, std::vector<int> members)
{
    TIndexBitSet set(count, first);
    // Indices outside the range are dropped silently, so the result may hold fewer members than
    // were passed.
    for (int i : members)
        set.Set(i);
    return set;
}

TEST(IndexBitSetTest, StorageIsOneBitPerIndexRoundedUpToBytes)
{
    struct Case {
        int count, bytes;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {8, 1}, {9, 2}, {10, 2}, {14, 2}, {131, 17}, {-3, 0}};
    for (const Case& c : cases) {
        const TIndexBitSet set(c.count, 0);
        EXPECT_EQ(c.bytes, set.GetByteCount()) << c.count;
        EXPECT_TRUE(set.IsEmpty()) << c.count;
    }
}

TEST(IndexBitSetTest, OnlyIndicesOfTheRangeAreMembers)
{
    TIndexBitSet set(10, 100);
    for (int i : {99, 100, 105, 109, 110})
        set.Set(i);
    EXPECT_EQ(Members(set), (std::vector<int>{100, 105, 109}));
    EXPECT_FALSE(set.IsSet(99));
    EXPECT_FALSE(set.IsSet(110));

    struct Case {
        int index;
        bool inRange;
    };
    // The extreme ints matter because INT_MIN - 100 does not fit an int, so the check cannot rest
    // on a plain subtraction.
    const Case cases[] = {{99, false},  {100, true},      {109, true},
                          {110, false}, {INT_MIN, false}, {INT_MAX, false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.inRange, set.InRange(c.index)) << c.index;
}

TEST(IndexBitSetTest, RangeMayStartBelowZero)
{
    TIndexBitSet set(5, -2);
    set.Set(-2);
    set.Set(2);
    set.Set(3);
    EXPECT_EQ(Members(set), (std::vector<int>{-2, 2}));
}

TEST(IndexBitSetTest, RangeEndsAtLargestInt)
{
    // The range would run past INT_MAX, so the count is cut from 100 to the 10 indices that exist.
    TIndexBitSet set(100, INT_MAX - 9);
    EXPECT_EQ(10, set.GetCount());
    set.SetAll();
    set.IntersectWith(SetOf(10, INT_MAX - 9, {INT_MAX}));
    EXPECT_EQ(Members(set), (std::vector<int>{INT_MAX}));
}

TEST(IndexBitSetTest, ClearRemovesOneMember)
{
    // 7 and 8 are neighbours in different bytes, so clearing 7 must not touch 8. Index 14 is just
    // outside the range and is ignored.
    TIndexBitSet set = SetOf(14, 0, {0, 7, 8, 13});
    set.Clear(7);
    set.Clear(14);
    EXPECT_EQ(Members(set), (std::vector<int>{0, 8, 13}));
}

TEST(IndexBitSetTest, SetAllAlsoSetsTheSpareBits)
{
    TIndexBitSet set(10, 0);
    set.SetAll();
    EXPECT_EQ(10u, Members(set).size());
    for (int i = 0; i < 10; ++i)
        set.Clear(i);
    // The ten members are gone, but the six spare bits set by SetAll remain and IsEmpty counts
    // them. Only ClearAll removes them; a count of 16 has none.
    EXPECT_FALSE(set.IsEmpty());
    set.ClearAll();
    EXPECT_TRUE(set.IsEmpty());

    TIndexBitSet whole(16, 0);
    whole.SetAll();
    for (int i = 0; i < 16; ++i)
        whole.Clear(i);
    EXPECT_TRUE(whole.IsEmpty());
}

TEST(IndexBitSetTest, WithoutStorageEverythingIsANoOp)
{
    TIndexBitSet set(0, 0);
    set.SetAll();
    set.Set(0);
    EXPECT_TRUE(set.IsEmpty());
    EXPECT_FALSE(set.IsSet(0));
    set.ClearAll();
    EXPECT_TRUE(set.IsEmpty());
}

TEST(IndexBitSetTest, InitStartsOverWithAClearRange)
{
    TIndexBitSet set(0, 0);
    set.Init(14, 0);
    EXPECT_EQ(2, set.GetByteCount());
    set.SetAll();

    // Init drops the old members along with the old range: 18 indices take three clear bytes.
    set.Init(18, 5);
    EXPECT_EQ(18, set.GetCount());
    EXPECT_EQ(5, set.GetFirst());
    EXPECT_EQ(3, set.GetByteCount());
    EXPECT_TRUE(set.IsEmpty());
}

// Sets are matched by index, not by bit position: index 5 is the sixth bit here and the first one
// in the other set. 14 lies outside this range and is not taken over by the union; 0 lies outside
// the other range and drops out of the intersection.
TEST(IndexBitSetTest, CombiningKeepsThisRange)
{
    const TIndexBitSet other = SetOf(10, 5, {5, 6, 9, 14});
    struct Case {
        bool unite;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {true, {0, 5, 6, 9}},
        {false, {5, 9}},
    };
    for (const Case& c : cases) {
        TIndexBitSet set = SetOf(10, 0, {0, 5, 9});
        if (c.unite)
            set.UnionWith(other);
        else
            set.IntersectWith(other);
        EXPECT_EQ(c.expected, Members(set)) << (c.unite ? "union" : "intersection");
        EXPECT_EQ(2, set.GetByteCount());
    }
}

TEST(IndexBitSetTest, CombiningLeavesTheSpareBits)
{
    TIndexBitSet set(10, 0);
    set.SetAll();
    // Intersecting with an empty set removes the members but not the spare bits, so IsEmpty still
    // answers false.
    set.IntersectWith(TIndexBitSet(10, 0));
    EXPECT_TRUE(Members(set).empty());
    EXPECT_FALSE(set.IsEmpty());
}

} // namespace
