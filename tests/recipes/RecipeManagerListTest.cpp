// The recipe-manager list: its id counters, clones and equality, and its
// record of two runs of free slots.

#include "foundation/text/VantikStringW.h"
#include "recipes/RecipeManagerList.h"

#include "support/StreamBytes.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// The record's data: both counters, the slot count, then count pointers for
// each run of slots.
Bytes ListData(std::uint32_t nextUpload, std::uint32_t nextDownload, std::uint32_t count,
               const Bytes& slots)
{
    return Concat({Word32(nextUpload), Word32(nextDownload), Word32(count), slots});
}

Bytes FreeSlots(std::size_t count) { return Bytes(count, owl::ptNull); }

TEST(RecipeManagerList, IdsCountOnPerKind)
{
    TRecipeManagerList list;
    EXPECT_EQ(list.AllocateUploadId(), 0U);
    EXPECT_EQ(list.AllocateUploadId(), 1U);
    EXPECT_EQ(list.AllocateDownloadId(), 0U);
    EXPECT_EQ(list.IsA(), 10932);
    EXPECT_STREQ(list.NameOf(), "TRecipeManagerList");
}

TEST(RecipeManagerList, ClonesAreEqualUntilACounterMoves)
{
    TRecipeManagerList list;
    list.AllocateUploadId();
    const std::unique_ptr<TRecipeManagerList> clone(list.Clone());
    EXPECT_TRUE(clone->IsEqual(list));
    EXPECT_TRUE(list.IsEqual(*clone));

    clone->AllocateDownloadId();
    EXPECT_FALSE(clone->IsEqual(list));
    EXPECT_FALSE(list.IsEqual(*clone));
    list.AllocateDownloadId();
    EXPECT_TRUE(list.IsEqual(*clone));
    list.AllocateUploadId();
    EXPECT_FALSE(list.IsEqual(*clone));
    EXPECT_FALSE(list.IsEqual(TVantikStringW()));
}

TEST(RecipeManagerList, RecordStoresEverySlotFree)
{
    const TRecipeManagerList empty;
    const Bytes emptyWhole =
        Concat({Prefix, NewRecord("TRecipeManagerList", ListData(0, 0, 256, FreeSlots(512)))});
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << &empty; })), Hex(emptyWhole));

    TRecipeManagerList list;
    list.AllocateUploadId();
    list.AllocateUploadId();
    list.AllocateDownloadId();
    const Bytes whole =
        Concat({Prefix, NewRecord("TRecipeManagerList", ListData(2, 1, 256, FreeSlots(512)))});
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << &list; })), Hex(whole));

    const auto read = ReadDamagedPointer<TRecipeManagerList>(whole);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(list));
    EXPECT_EQ(read->AllocateUploadId(), 2U);
    EXPECT_EQ(read->AllocateDownloadId(), 1U);
    ExpectEveryCutFails<TRecipeManagerList>(whole);
}

TEST(RecipeManagerList, ReadingSlots)
{
    // A recipe manager's record in a slot: its class does not stream.
    const Bytes manager = NewRecord("TRecipeManager", {});
    const struct {
        const char* What;
        Bytes Data;
        bool Reads;
    } cases[] = {
        {"no slots", ListData(3, 4, 0, {}), true},
        {"fewer slots", ListData(3, 4, 3, FreeSlots(6)), true},
        {"an object of another class", ListData(3, 4, 1, Concat({FreeSlots(1),
                                                                 NewRecord("TVantikStringW",
                                                                           WideText(L"M"))})),
         true},
        {"more slots than the list has", ListData(3, 4, 257, FreeSlots(514)), false},
        {"a huge slot count", ListData(3, 4, 0xFFFFFFFFU, FreeSlots(8)), false},
        {"a stored manager", ListData(3, 4, 1, Concat({manager, FreeSlots(1)})), false},
        {"a run cut short", ListData(3, 4, 2, FreeSlots(3)), false},
    };
    for (const auto& c : cases) {
        const auto read =
            ReadDamagedPointer<TRecipeManagerList>(Concat({Prefix, NewRecord("TRecipeManagerList",
                                                                             c.Data)}));
        EXPECT_EQ(read != nullptr, c.Reads) << c.What;
        if (read != nullptr) {
            EXPECT_EQ(read->AllocateUploadId(), 3U) << c.What;
            EXPECT_EQ(read->AllocateDownloadId(), 4U) << c.What;
        }
    }
}

} // namespace
