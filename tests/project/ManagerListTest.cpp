// The slot table both manager lists share: the id counter, the first free
// slot, searches from slot 0, clones and equality, the report and the
// record of the list, which must refuse counts a damaged file overstates.

#include "project/ApplicationManager.h"
#include "project/WindowManager.h"

#include "dynattr/DynAttrPopWindow.h"
#include "foundation/text/VantikStringW.h"

#include "project/ManagerTestBytes.h"
#include "support/BufferText.h"
#include "support/EqualityCases.h"
#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

using namespace testing_support;

namespace {

// The class of the managers a list holds.
template <class TList>
using ManagerOf = std::remove_pointer_t<decltype(std::declval<const TList&>().At(0))>;

// A new manager of the list's kind with a name and an id.
template <class TList>
ManagerOf<TList>* Named(const wchar_t* name, std::uint32_t id)
{
    auto* manager = new ManagerOf<TList>;
    manager->GetName().Assign(name, 0);
    manager->SetId(id);
    return manager;
}

// A list whose first slots hold managers named M<id> with ids from the
// counter.
template <class TList>
std::unique_ptr<TList> Filled(int count)
{
    auto list = std::make_unique<TList>();
    for (int i = 0; i < count; ++i) {
        const int id = list->TakeId();
        EXPECT_EQ(list->Add(Named<TList>((L"M" + std::to_wstring(id)).c_str(), id)), -1);
    }
    return list;
}

template <class TList>
class ManagerList : public testing::Test {};

using Lists = testing::Types<TWindowManagerList, TAppMangList>;
TYPED_TEST_SUITE(ManagerList, Lists);

TYPED_TEST(ManagerList, IdsCountUpAndTheLastCanBeGivenBack)
{
    TypeParam list;
    for (const int expected : {0, 1, 2})
        EXPECT_EQ(list.TakeId(), expected);
    list.ReleaseId();
    EXPECT_EQ(list.TakeId(), 2);
    EXPECT_EQ(list.GetNextId(), 3);
}

TYPED_TEST(ManagerList, TheThousandAndFirstAddFails)
{
    const std::unique_ptr<TypeParam> list = Filled<TypeParam>(1000);
    EXPECT_EQ(list->HasFreeSlot(), 0);
    const std::unique_ptr<TypeParam> before(list->Clone());
    const std::unique_ptr<ManagerOf<TypeParam>> extra(
        Named<TypeParam>(L"Extra", 5000));
    EXPECT_EQ(list->Add(extra.get()), 0);
    EXPECT_EQ(list->Count(), 1000);
    EXPECT_EQ(list->FindById(5000), nullptr);
    EXPECT_TRUE(list->IsEqual(*before));
    EXPECT_EQ(list->Add(nullptr), 0);
}

// A deleted manager's slot is the next one filled: list order is slot
// order, not the order managers were added in.
TYPED_TEST(ManagerList, AFreedSlotIsFilledFirst)
{
    const std::unique_ptr<TypeParam> list = Filled<TypeParam>(5);
    EXPECT_EQ(list->DeleteById(3), -1);
    EXPECT_EQ(list->At(3), nullptr);
    EXPECT_EQ(list->DeleteById(3), 0);
    EXPECT_EQ(list->HasFreeSlot(), 1);
    EXPECT_EQ(list->Add(Named<TypeParam>(L"Late", 9)), -1);
    EXPECT_EQ(list->At(3), list->FindById(9));

    std::vector<std::uint32_t> ids;
    list->ForEach(
        [](auto* manager, void* user) {
            static_cast<std::vector<std::uint32_t>*>(user)->push_back(manager->GetId());
        },
        &ids);
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{0, 1, 2, 9, 4}));
}

TYPED_TEST(ManagerList, SearchesByNameIgnoreCaseAndByIdTakeTheFirstSlot)
{
    const std::unique_ptr<TypeParam> list = Filled<TypeParam>(3);
    list->Add(Named<TypeParam>(L"m1", 1));
    const struct {
        const wchar_t* Name;
        int Slot;
    } names[] = {{L"M1", 1}, {L"m1", 1}, {L"M2", 2}, {L"M", -1}, {L"M1 ", -1}, {nullptr, -1}};
    for (const auto& c : names) {
        EXPECT_EQ(list->FindByName(c.Name), list->At(c.Slot)) << (c.Name ? c.Name : L"null");
        EXPECT_EQ(list->ContainsName(c.Name), c.Slot >= 0 ? 1 : 0);
    }
    EXPECT_EQ(list->FindById(1), list->At(1));
    EXPECT_EQ(list->FindById(7), nullptr);

    const std::unique_ptr<ManagerOf<TypeParam>> outside(
        Named<TypeParam>(L"Outside", 2));
    EXPECT_EQ(list->ContainsIdOf(outside.get()), 1);
    outside->SetId(8);
    EXPECT_EQ(list->ContainsIdOf(outside.get()), 0);
    EXPECT_EQ(list->ContainsIdOf(nullptr), 0);
}

// The slot of the id takes a clone; the given manager stays the caller's.
TYPED_TEST(ManagerList, ReplaceByIdKeepsTheSlot)
{
    const std::unique_ptr<TypeParam> list = Filled<TypeParam>(3);
    const std::unique_ptr<ManagerOf<TypeParam>> edited(
        Named<TypeParam>(L"Edited", 1));
    EXPECT_EQ(list->ReplaceById(1, edited.get()), -1);
    ASSERT_NE(list->At(1), nullptr);
    EXPECT_NE(list->At(1), edited.get());
    EXPECT_STREQ(list->At(1)->GetNameText(), L"Edited");
    EXPECT_EQ(list->ReplaceById(6, edited.get()), 0);
    EXPECT_EQ(list->Count(), 3);
}

TYPED_TEST(ManagerList, CloneEqualsItsOriginal)
{
    const std::unique_ptr<TypeParam> list = Filled<TypeParam>(4);
    list->DeleteById(1);
    const std::unique_ptr<TypeParam> clone(list->Clone());
    EXPECT_TRUE(clone->IsEqual(*list));
    EXPECT_EQ(clone->At(1), nullptr);
    EXPECT_NE(clone->At(2), list->At(2));
    EXPECT_EQ(clone->GetNextId(), 4);

    clone->At(2)->GetName().Assign(L"Changed", 0);
    EXPECT_FALSE(clone->IsEqual(*list));

    TypeParam copy;
    copy.CopyFrom(nullptr);
    copy.CopyFrom(list.get());
    EXPECT_TRUE(copy.IsEqual(*list));
}

// The file keeps every slot, so lists are equal with the same counter and
// equal managers in the same slots. A manager added or deleted without the
// counter moving, as a dialog that gives back its id leaves it, tells them
// apart both ways.
TYPED_TEST(ManagerList, EqualListsHoldEqualManagersInTheSameSlots)
{
    using TList = TypeParam;
    ExpectEqualities<TList>(
        [] { return Filled<TList>(2); },
        {
            {"a clone", [](TList&) {}, true},
            {"one added", [](TList& d) { d.Add(Named<TList>(L"M2", 2)); }, false},
            {"one removed", [](TList& d) { d.DeleteById(1); }, false},
            {"one changed", [](TList& d) { d.At(1)->GetName().Assign(L"Changed", 0); }, false},
            {"the order changed",
             [](TList& d) {
                 d.DeleteById(0);
                 d.DeleteById(1);
                 d.Add(Named<TList>(L"M1", 1));
                 d.Add(Named<TList>(L"M0", 0));
             },
             false},
            {"the counter moved", [](TList& d) { d.TakeId(); }, false},
        });
    EXPECT_FALSE(Filled<TypeParam>(2)->IsEqual(TDynamicObject()));
}

TEST(ManagerListReport, EmptyListsShowTheirTitleWithTotalZero)
{
    THugeBufferW report(0, 0.0F);
    TWindowManagerList().AppendReport(report);
    TAppMangList().AppendReport(report);
    EXPECT_EQ(TextOf(report), L"\r\n\tWindow Managers (Total: 0)\r\n\t===============\r\n\r\n"
                              L"\r\n\tApplication Managers (Total: 0)\r\n"
                              L"\t====================\r\n\r\n");
}

// Only the name and the application (with its unbound append tag's lines):
// neither the trigger nor the notification are reported.
TEST(ManagerListReport, OneDefaultApplicationManager)
{
    TAppMangList list;
    list.Add(new TApplicationManager);
    THugeBufferW report(0, 0.0F);
    list.AppendReport(report);
    EXPECT_EQ(TextOf(report), L"\r\n\tApplication Managers (Total: 1)\r\n"
                              L"\t====================\r\n"
                              L"Name                          : Example Application Manager\r\n"
                              L"Launch Application:\r\n"
                              L"  WorkingDirectory            : \r\n"
                              L"  Command Line                : \r\n"
                              L"  Tolvin String               : :\r\n"
                              L"Tag Type                      : null (0)\r\n\r\n"
                              L"  Launch Options              : Multiple Instance\r\n"
                              L"  Show Options                : Normal\r\n"
                              L"\r\n");
}

TEST(ManagerListIdentity, TypeIdsAndNames)
{
    const TWindowManagerList windows;
    const TAppMangList applications;
    EXPECT_EQ(windows.IsA(), 10924);
    EXPECT_STREQ(windows.NameOf(), "TWindowManagerList");
    EXPECT_EQ(applications.IsA(), 10930);
    EXPECT_STREQ(applications.NameOf(), "TAppMangList");
}

TEST(ManagerListGlobals, TheProjectsListsAreNullUntilSet)
{
    EXPECT_EQ(GetWindowManagerList(), nullptr);
    EXPECT_EQ(GetAppMangList(), nullptr);
    TWindowManagerList windows;
    TAppMangList applications;
    SetWindowManagerList(&windows);
    SetAppMangList(&applications);
    EXPECT_EQ(GetWindowManagerList(), &windows);
    EXPECT_EQ(GetAppMangList(), &applications);
    SetWindowManagerList(nullptr);
    SetAppMangList(nullptr);
}

//
// The list record
//

// NextId, the slot count, then 1000 slots: the given records at their
// slots, null pointers elsewhere.
Bytes ListData(std::uint32_t nextId, std::uint32_t count,
               const std::vector<std::pair<std::size_t, Bytes>>& records = {})
{
    std::vector<Bytes> slots(count, NullPointer);
    for (const auto& [slot, record] : records)
        slots[slot] = record;
    Bytes data = Concat({Word32(nextId), Word32(count)});
    for (const Bytes& slot : slots)
        data.insert(data.end(), slot.begin(), slot.end());
    return data;
}

class ManagerListStream : public CurrentFileVersionFixture {};

TEST_F(ManagerListStream, AnEmptyListRoundTripsByteForByte)
{
    const Bytes whole = Concat({Prefix, Record("TWindowManagerList", ListData(0, 1000))});
    EXPECT_EQ(Hex(Written([](owl::opstream& os) { os << TWindowManagerList(); })), Hex(whole));
    const std::unique_ptr<TWindowManagerList> read = ReadDamagedPointer<TWindowManagerList>(
        Concat({Prefix, NewRecord("TWindowManagerList", ListData(0, 1000))}));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Count(), 0);
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << *read; })), Hex(whole));
}

// Every manager is read back at its slot, the gaps included.
TEST_F(ManagerListStream, ManagersKeepTheirSlots)
{
    TWindowManagerList list;
    for (int i = 0; i < 7; ++i)
        list.TakeId();
    list.Add(BareManager(L"Ab", 4).release());
    list.Add(BareManager(L"Filler", 100).release());
    for (std::uint32_t gap = 2; gap < 999; ++gap)
        list.Add(BareManager(L"Gap", 1000 + gap).release());
    list.Add(BareManager(L"Last", 999).release());
    for (int gap = 2; gap < 999; ++gap)
        list.DeleteById(1000 + gap);

    const Bytes data = ListData(7, 1000,
                                {{0, BareManagerRecord(L"Ab", 4)},
                                 {1, BareManagerRecord(L"Filler", 100)},
                                 {999, BareManagerRecord(L"Last", 999)}});
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << list; })),
              Hex(Concat({Prefix, Record("TWindowManagerList", data)})));

    const Bytes whole = Concat({Prefix, NewRecord("TWindowManagerList", data)});
    const std::unique_ptr<TWindowManagerList> read = ReadDamagedPointer<TWindowManagerList>(whole);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Count(), 3);
    EXPECT_EQ(read->GetNextId(), 7);
    EXPECT_EQ(read->FindById(4), read->At(0));
    EXPECT_EQ(read->FindById(100), read->At(1));
    EXPECT_EQ(read->FindById(999), read->At(999));
    EXPECT_TRUE(read->IsEqual(list));
    EXPECT_TRUE(list.IsEqual(*read));
}

// Fewer stored slots than the table fill the first ones; reading into a
// list by reference frees what it held.
TEST_F(ManagerListStream, ShortListsFillTheirFirstSlots)
{
    TWindowManagerList list;
    for (int i = 0; i < 6; ++i)
        list.Add(BareManager(L"Old", 50).release());
    const Bytes data = ListData(2, 2, {{1, BareManagerRecord(L"New", 1)}});
    EXPECT_EQ(ReadInto(list, Concat({Prefix, Record("TWindowManagerList", data)})),
              owl::pstream::goodbit);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_STREQ(list.At(1)->GetNameText(), L"New");
    EXPECT_EQ(list.FindById(50), nullptr);
}

// A count beyond the table, or beyond what the data left could hold, fails
// the stream and the stream frees the list it was reading.
TEST_F(ManagerListStream, OverstatedCountsFailCleanly)
{
    const Bytes one = BareManagerRecord(L"Ab", 4);
    const struct {
        const char* What;
        Bytes Data;
    } cases[] = {
        {"1001 slots", ListData(0, 1001)},
        {"2^31 slots", Concat({Word32(0), Word32(0x80000000u), one})},
        {"all bits", Concat({Word32(0), Word32(0xFFFFFFFFu), one})},
        {"1000 slots, 3 stored", Concat({Word32(0), Word32(1000), one, NullPointer, NullPointer})},
        {"a slot referring back", Concat({Word32(0), Word32(2), one, BackReference(2)})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadDamagedPointer<TWindowManagerList>(
                      Concat({Prefix, NewRecord("TWindowManagerList", c.Data)})),
                  nullptr)
            << c.What;
    ExpectEveryCutFails<TWindowManagerList>(
        Concat({Prefix, NewRecord("TWindowManagerList", ListData(1, 3, {{2, one}}))}));
}

// The counter is a 32-bit word of the file: taking ids past its top wraps
// it, never overflows.
TEST_F(ManagerListStream, TheIdCounterWrapsAtTheTopOfItsWord)
{
    const std::unique_ptr<TWindowManagerList> read = ReadDamagedPointer<TWindowManagerList>(
        Concat({Prefix, NewRecord("TWindowManagerList", ListData(0x7FFFFFFF, 0))}));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->TakeId(), INT_MAX);
    EXPECT_EQ(read->TakeId(), INT_MIN);
    read->ReleaseId();
    read->ReleaseId();
    EXPECT_EQ(read->GetNextId(), INT_MAX);
}

// A record of the other list's managers does not fit a window manager's
// slot: the slot stays free.
TEST_F(ManagerListStream, AnotherClassInASlotLeavesItFree)
{
    const Bytes alien = Written([](owl::opstream& os) {
        os << static_cast<const TApplicationManager*>(std::make_unique<TApplicationManager>().get());
    });
    const Bytes data =
        Concat({Word32(0), Word32(1), Bytes(alien.begin() + Prefix.size(), alien.end())});
    const std::unique_ptr<TWindowManagerList> read = ReadDamagedPointer<TWindowManagerList>(
        Concat({Prefix, NewRecord("TWindowManagerList", data)}));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Count(), 0);
}

} // namespace
