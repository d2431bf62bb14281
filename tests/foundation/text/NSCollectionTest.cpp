/*
 * Tests TNSCollection, a growing array of untyped pointers that can remove items or delete them.
 * The fixture supplies addresses of its own ints as items, and RecordingCollection notes each
 * deletion instead of freeing anything, so tests can tell removal from deletion. ItemsOf takes a
 * snapshot of the order, which shows whether a refused or out-of-range call left the content
 * alone. Growth, limits, searching and visiting are covered in turn.
 */
#include "foundation/text/NSCollection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Holds pointers to its own slots and records what it is asked to delete
// instead of freeing it.
class RecordingCollection : public TNSCollection {
  public:
    // The items are slots of an array and must not be freed. The override alone would not ensure
    // that, because a virtual call made from the base destructor no longer reaches it; so
    // ownership is switched off too.
    RecordingCollection(int limit, int step) : TNSCollection(limit, step) { SetOwnsItems(false); }

    void DeleteItem(void* item) override { Deleted.push_back(item); }

    std::vector<void*> Deleted;
};

class NSCollectionTest : public testing::Test {
  protected:
    // Valid for 0 to 15. The ints start at zero for each test, so items differ by address and not
    // by value.
    void* P(int i) { return &Values[i]; }

    // A collection holding P(0)..P(n - 1) in order.
    void Fill(TNSCollection& collection, int n)
    {
        for (int i = 0; i < n; ++i)
            collection.Add(P(i));
    }

    static std::vector<void*> ItemsOf(const TNSCollection& collection)
    {
        std::vector<void*> items;
        for (int i = 0; i < collection.GetCount(); ++i)
            items.push_back(collection.At(i));
        return items;
    }

    // Starts with room for 10 and grows by 10, which the limits expected in the tests rely on.
    RecordingCollection Items{10, 2};
    int Values[16] = {};
};

TEST_F(NSCollectionTest, ConstructionSetsLimitAndGrowthStep)
{
    struct Case {
        int limit, step, expectedLimit, expectedDelta;
    };
    // Limits are held between 0 and MaxLimit. The growth delta comes out at five times the step, 2
    // giving 10 and 1 giving 5, and a negative step gives 0.
    const Case cases[] = {
        {10, 2, 10, 10},
        {0, 0, 0, 0},
        {20000, 1, TNSCollection::MaxLimit, 5},
        {-5, -1, 0, 0},
    };
    for (const Case& c : cases) {
        const TNSCollection collection(c.limit, c.step);
        EXPECT_EQ(c.expectedLimit, collection.GetLimit()) << c.limit << "," << c.step;
        EXPECT_EQ(c.expectedDelta, collection.GetDelta()) << c.limit << "," << c.step;
        EXPECT_EQ(0, collection.GetCount());
        EXPECT_TRUE(collection.GetOwnsItems());
    }
    const TNSCollection byDefault;
    EXPECT_EQ(0, byDefault.GetLimit());
    EXPECT_EQ(50, byDefault.GetDelta());
}

TEST_F(NSCollectionTest, GrowsByDeltaOnlyWhenFull)
{
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(i, Items.Add(P(i)));
    EXPECT_EQ(10, Items.GetLimit());

    // The eleventh item finds the array full, so the limit goes from 10 to 20 and the earlier
    // items move along.
    EXPECT_EQ(10, Items.Add(P(10)));
    EXPECT_EQ(20, Items.GetLimit());
    EXPECT_EQ(P(0), Items.At(0));
    EXPECT_EQ(P(10), Items.At(10));

    TNSCollection byDefault;
    byDefault.SetOwnsItems(false);
    byDefault.Add(P(0));
    EXPECT_EQ(50, byDefault.GetLimit());
}

TEST_F(NSCollectionTest, RefusesInsertWhenFullAndUnableToGrow)
{
    // A step of 0 means the collection cannot grow beyond its two places; Add then answers -1 and
    // InsertAt false.
    RecordingCollection fixed(2, 0);
    Fill(fixed, 2);
    EXPECT_EQ(-1, fixed.Add(P(2)));
    EXPECT_FALSE(fixed.InsertAt(0, P(2)));
    EXPECT_EQ(ItemsOf(fixed), (std::vector<void*>{P(0), P(1)}));

    // One more target than the collection can hold, so the last address is left for the calls that
    // must be refused.
    std::vector<char> targets(TNSCollection::MaxLimit + 1);
    TNSCollection largest;
    largest.SetOwnsItems(false);
    for (int i = 0; i < TNSCollection::MaxLimit; ++i)
        ASSERT_EQ(i, largest.Add(&targets[i]));
    EXPECT_EQ(TNSCollection::MaxLimit, largest.GetLimit());
    EXPECT_EQ(-1, largest.Add(&targets.back()));
    EXPECT_FALSE(largest.InsertAt(0, &targets.back()));
    EXPECT_EQ(TNSCollection::MaxLimit, largest.GetCount());
    // The refused insert at the front must not have shifted anything before it gave up.
    EXPECT_EQ(&targets[0], largest.At(0));
}

TEST_F(NSCollectionTest, InsertAtShiftsLaterItemsUp)
{
    EXPECT_TRUE(Items.InsertAt(0, P(2)));
    EXPECT_TRUE(Items.InsertAt(0, P(0)));
    EXPECT_TRUE(Items.InsertAt(1, P(1)));
    // An index equal to the count is allowed and appends. With four items, 4 would be the last
    // valid position, so 5 is refused.
    EXPECT_TRUE(Items.InsertAt(3, P(3)));
    EXPECT_EQ(ItemsOf(Items), (std::vector<void*>{P(0), P(1), P(2), P(3)}));

    EXPECT_FALSE(Items.InsertAt(-1, P(4)));
    EXPECT_FALSE(Items.InsertAt(5, P(4)));
    EXPECT_EQ(4, Items.GetCount());
}

TEST_F(NSCollectionTest, IndexOfFindsFirstSlotOfExactPointer)
{
    Fill(Items, 3);
    // The same pointer may be held twice; the search reports slot 1 and not slot 3.
    Items.Add(P(1));
    EXPECT_EQ(1, Items.IndexOf(P(1)));
    // All the ints are zero, so this fails only because the addresses are compared, not the values
    // behind them.
    EXPECT_EQ(-1, Items.IndexOf(P(5)));
    EXPECT_EQ(-1, Items.IndexOf(nullptr));
}

TEST_F(NSCollectionTest, IndexOutsideItemsChangesNothing)
{
    Fill(Items, 3);
    const std::vector<void*> before = ItemsOf(Items);
    // 3 equals the count and is the first index without an item, although the array has room
    // there.
    for (int index : {-1, 3, 100}) {
        EXPECT_EQ(nullptr, Items.At(index)) << index;
        Items.ReplaceAt(index, P(9));
        Items.RemoveAt(index);
        Items.DeleteAt(index);
        EXPECT_EQ(before, ItemsOf(Items)) << index;
    }
    EXPECT_TRUE(Items.Deleted.empty());
}

TEST_F(NSCollectionTest, RemovingKeepsItemsAndDeletingFreesThem)
{
    Fill(Items, 5);
    // Works on shifted positions: removing slot 1 and then P(3) leaves P(0), P(2), P(4), and P(9)
    // replaces the first. The replaced pointer is not deleted either.
    Items.RemoveAt(1);
    Items.Remove(P(3));
    Items.ReplaceAt(0, P(9));
    EXPECT_EQ(ItemsOf(Items), (std::vector<void*>{P(9), P(2), P(4)}));
    EXPECT_TRUE(Items.Deleted.empty());

    Items.DeleteAt(1);
    Items.Delete(P(4));
    EXPECT_EQ(ItemsOf(Items), (std::vector<void*>{P(9)}));
    EXPECT_EQ(Items.Deleted, (std::vector<void*>{P(2), P(4)}));
}

TEST_F(NSCollectionTest, AbsentPointerIsNotRemovedButStillDeleted)
{
    Fill(Items, 2);
    Items.Remove(P(7));
    EXPECT_EQ(ItemsOf(Items), (std::vector<void*>{P(0), P(1)}));

    // Delete passes the pointer on to DeleteItem without needing to find it, so the caller must
    // not hand in a pointer that was freed already.
    Items.Delete(P(7));
    EXPECT_EQ(ItemsOf(Items), (std::vector<void*>{P(0), P(1)}));
    EXPECT_EQ(Items.Deleted, (std::vector<void*>{P(7)}));
}

TEST_F(NSCollectionTest, EmptyingKeepsTheArray)
{
    Fill(Items, 3);
    Items.RemoveAll();
    EXPECT_EQ(0, Items.GetCount());
    EXPECT_TRUE(Items.Deleted.empty());

    Fill(Items, 3);
    Items.DeleteAll();
    EXPECT_EQ(0, Items.GetCount());
    // The room is kept for refilling. Items are deleted from front to back.
    EXPECT_EQ(10, Items.GetLimit());
    EXPECT_EQ(Items.Deleted, (std::vector<void*>{P(0), P(1), P(2)}));
}

TEST_F(NSCollectionTest, SetLimitStaysBetweenCountAndMaximum)
{
    struct Case {
        int items, limit, expected;
    };
    // clang-format off
    const Case cases[] = {
        {8, 5, 8},
        {0, 20000, TNSCollection::MaxLimit},
        {3, 12, 12},
        {3, -4, 3},
        {0, 0, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        RecordingCollection collection(c.items, 1);
        Fill(collection, c.items);
        const std::vector<void*> before = ItemsOf(collection);
        collection.SetLimit(c.limit);
        EXPECT_EQ(c.expected, collection.GetLimit()) << c.items << "," << c.limit;
        EXPECT_EQ(before, ItemsOf(collection)) << c.items << "," << c.limit;
    }
}

TEST_F(NSCollectionTest, ForEachVisitsItemsInOrder)
{
    Fill(Items, 3);
    std::vector<void*> visited;
    // The lambda captures nothing; the vector reaches it through the user pointer, which ForEach
    // passes along with each item.
    Items.ForEach(
        [](void* item, void* user) { static_cast<std::vector<void*>*>(user)->push_back(item); },
        &visited);
    EXPECT_EQ(ItemsOf(Items), visited);
}

TEST_F(NSCollectionTest, FirstAndLastThatAcceptOnlyOne)
{
    Fill(Items, 6);
    // Answers the value each item points at.
    const auto answer = [](void* item, void*) { return *static_cast<int*>(item); };
    struct Case {
        std::vector<int> answers;
        int first, last; // indices; -1 for none
    };
    // Only an answer of exactly 1 is a match; other nonzero answers are not. In -1, 0, 2, 0, 1, 5
    // the item at index 4 is thus both the first and the last match.
    const Case cases[] = {
        {{0, 1, 0, 1, 0, 0}, 1, 3},
        {{2, 2, 2, 2, 2, 2}, -1, -1},
        {{-1, 0, 2, 0, 1, 5}, 4, 4},
        {{0, 0, 0, 0, 0, 0}, -1, -1},
    };
    for (const Case& c : cases) {
        std::copy(c.answers.begin(), c.answers.end(), Values);
        EXPECT_EQ(c.first < 0 ? nullptr : P(c.first), Items.FirstThat(answer, nullptr));
        EXPECT_EQ(c.last < 0 ? nullptr : P(c.last), Items.LastThat(answer, nullptr));
    }
}

TEST_F(NSCollectionTest, FirstThatPassesUserValue)
{
    Fill(Items, 4);
    Values[2] = 7;
    int wanted = 7;
    // Compares values, not addresses, and turns the result into the 1 that FirstThat requires.
    const auto equal = [](void* item, void* user) {
        return *static_cast<int*>(item) == *static_cast<int*>(user) ? 1 : 0;
    };
    EXPECT_EQ(P(2), Items.FirstThat(equal, &wanted));
}

} // namespace
