/*
 * Tests TIdMgr, which hands out ids from 0 up to its size and keeps one bit for each. The answers
 * are ints compared with True and False from KitTruth.h. Many tests drain a manager with
 * AllocateAll, so the list of ids it returns shows which ones were free. Sizes that do not fill
 * their last byte get special attention, as their spare bits must not come out as ids.
 */
#include "foundation/text/IdMgr.h"

#include "KitTruth.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using testing_support::False;
using testing_support::True;

// The ids Allocate hands out until it first fails.
std::vector<int> AllocateAll(TIdMgr& ids)
{
    std::vector<int> given;
    int id = -100;
    // Uses the manager up: afterwards no id is free until one is released.
    while (ids.Allocate(id) == True)
        given.push_back(id);
    return given;
}

TEST(IdMgrTest, StorageIsOneBitPerIdRoundedUpToBytes)
{
    struct Case {
        int size, bytes;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {8, 1}, {10, 2}, {1000, 125}, {5000, 625}, {-1, 0}};
    for (const Case& c : cases) {
        const TIdMgr ids(c.size);
        EXPECT_EQ(c.bytes, ids.GetByteCount()) << c.size;
    }
}

TEST(IdMgrTest, AllocatesLowestFreeIdFirst)
{
    TIdMgr ids(10);
    int id = -100;
    for (int expected = 0; expected < 3; ++expected) {
        ASSERT_EQ(True, ids.Allocate(id));
        EXPECT_EQ(expected, id);
    }
    EXPECT_EQ(True, ids.Release(1));
    ASSERT_EQ(True, ids.Allocate(id));
    EXPECT_EQ(1, id);

    // Reserve takes a chosen id out of circulation. With 0 to 3 in use the next free one is 4.
    EXPECT_EQ(True, ids.Reserve(3));
    ASSERT_EQ(True, ids.Allocate(id));
    EXPECT_EQ(4, id);
}

TEST(IdMgrTest, ExhaustionFailsForEverySizeOfLastByte)
{
    for (int size : {1, 8, 10, 16}) {
        TIdMgr ids(size);
        EXPECT_EQ(static_cast<std::size_t>(size), AllocateAll(ids).size()) << size;
        int id = -100;
        // Size 10 occupies two bytes, so six bits stand for no id. Ten more attempts outnumber
        // them, and a spare bit handed out by mistake would show.
        for (int attempt = 0; attempt < 10; ++attempt)
            EXPECT_EQ(False, ids.Allocate(id)) << size;
    }
}

TEST(IdMgrTest, ReleasedIdIsGivenOutAfterSpareBitsWereTaken)
{
    TIdMgr ids(10);
    AllocateAll(ids);
    int id = -100;
    EXPECT_EQ(False, ids.Allocate(id));

    // Released in falling order from two different bytes, the ids still come back lowest first.
    EXPECT_EQ(True, ids.Release(9));
    EXPECT_EQ(True, ids.Release(2));
    EXPECT_EQ(AllocateAll(ids), (std::vector<int>{2, 9}));
}

TEST(IdMgrTest, FailureWhenEveryByteIsFullLeavesIdAlone)
{
    TIdMgr ids(8);
    AllocateAll(ids);
    int id = 1234;
    EXPECT_EQ(False, ids.Allocate(id));
    EXPECT_EQ(1234, id);
}

TEST(IdMgrTest, EmptyManagerGivesNothing)
{
    TIdMgr ids(0);
    int id = 1234;
    EXPECT_EQ(False, ids.Allocate(id));
    EXPECT_EQ(1234, id);
    EXPECT_EQ(False, ids.Reserve(0));
    EXPECT_EQ(False, ids.Release(0));
}

TEST(IdMgrTest, ReserveAndReleaseAnswerPerId)
{
    TIdMgr ids(10);
    EXPECT_EQ(True, ids.Reserve(5));
    // Reserving an id twice succeeds, so True does not mean that the id was free. Release tells
    // the difference: it answers False for an id not in use.
    EXPECT_EQ(True, ids.Reserve(5));
    EXPECT_EQ(True, ids.Release(5));
    EXPECT_EQ(False, ids.Release(5));
    EXPECT_EQ(False, ids.Release(6));

    // 10 and 15 have bits in the second byte but lie beyond the size, so the check must go by the
    // size, not by the storage.
    for (int outside : {-1, 10, 15, 1000}) {
        EXPECT_EQ(False, ids.Reserve(outside)) << outside;
        EXPECT_EQ(False, ids.Release(outside)) << outside;
    }
    EXPECT_EQ(10u, AllocateAll(ids).size());
}

TEST(IdMgrTest, CloneAndCopyFromCopySizeAndIdsInUse)
{
    TIdMgr ids(12);
    ids.Reserve(0);
    ids.Reserve(7);
    ids.Reserve(11);

    const std::unique_ptr<TIdMgr> clone(ids.Clone());
    EXPECT_EQ(12, clone->GetSize());
    EXPECT_EQ(2, clone->GetByteCount());
    // The clone was taken before this release and keeps 7 in use, while the copy made later finds
    // it free.
    ids.Release(7);
    EXPECT_EQ(AllocateAll(*clone), (std::vector<int>{1, 2, 3, 4, 5, 6, 8, 9, 10}));

    TIdMgr copy(3);
    copy.CopyFrom(&ids);
    EXPECT_EQ(12, copy.GetSize());
    EXPECT_EQ(AllocateAll(copy), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    copy.CopyFrom(nullptr);
    EXPECT_EQ(12, copy.GetSize());
}

} // namespace
