// The control-engine list: slots and ids, look-ups, copy and compare, the
// stream record, the INI form and the operations over all engines.

#include "foundation/streams/FileVersion.h"
#include "foundation/system/File.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/VantikString.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/Quelan200Tag.h"
#include "tags/TagList.h"

#include "support/EngineDefinitions.h"
#include "support/EqualityCases.h"
#include "support/FileVersionFixtures.h"
#include "support/NarrowText.h"
#include "support/StreamBytes.h"
#include "support/TempFiles.h"
#include "tags/StrategyMgrTestDoubles.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// The list's answer for no slot and no free id.
constexpr int None = -32767;

// "E<n>".
std::string Numbered(int n)
{
    std::string name = "E";
    name += std::to_string(n);
    return name;
}

// The engine is a bare heap object: callers hand it to a list, or hold it themselves when the list
// is expected to refuse it or only to clone it.
TController* NewEngine(int id, const std::string& name)
{
    auto* engine = new TController;
    engine->SetId(id);
    engine->SetName(name.c_str());
    return engine;
}

// A list of engines "E<id>" with the ids given, each id reserved.
std::unique_ptr<TControllerList> ListOf(std::initializer_list<int> ids)
{
    // Slots follow the order of the arguments, not of the ids, and a repeated id is allowed: {7,
    // 3, 7} gives slots 0 and 2 the same id.
    auto list = std::make_unique<TControllerList>();
    for (int id : ids) {
        list->ReserveId(id);
        list->Add(NewEngine(id, Numbered(id)));
    }
    return list;
}

// Shows the list as one id per slot, with None for a hole, so that a test can compare positions
// and ids at once.
std::vector<int> SlotIds(const TControllerList& list)
{
    std::vector<int> ids;
    for (int i = 0; i < TControllerList::SlotCount; ++i)
        ids.push_back(list.At(i) != nullptr ? list.At(i)->GetId() : None);
    // Trailing empty slots are dropped, or each expected vector would need an entry for every
    // slot. Holes before the last engine stay, and an empty list gives an empty vector.
    while (!ids.empty() && ids.back() == None)
        ids.pop_back();
    return ids;
}

using ControllerList = CurrentFileVersionFixture;

//
// Slots and ids
//

TEST(ControllerListSlots, AddFillsTheLowestEmptySlotAndRemoveEmptiesOne)
{
    const auto list = ListOf({10, 11, 12, 13, 14});
    // Removal leaves a hole instead of moving later engines up: 14 stays in slot 4.
    list->RemoveAt(3);
    EXPECT_EQ((std::vector<int>{10, 11, 12, None, 14}), SlotIds(*list));
    EXPECT_EQ(4, list->Count());
    // A slot already empty, a negative index and the first index past the end are all ignored, so
    // the count stays at 4.
    list->RemoveAt(3);
    list->RemoveAt(-1);
    list->RemoveAt(TControllerList::SlotCount);
    EXPECT_EQ(4, list->Count());
    // The new engine goes into the hole at slot 3, not behind the last engine in slot 5.
    EXPECT_TRUE(list->Add(NewEngine(20, "E20")));
    EXPECT_EQ((std::vector<int>{10, 11, 12, 20, 14}), SlotIds(*list));
    EXPECT_EQ(5, list->Count());
}

TEST(ControllerListSlots, IdsAreAllocatedLowestFirstAndReleasedWithTheirEngine)
{
    TControllerList list;
    EXPECT_EQ(0, list.AllocateId());
    EXPECT_EQ(1, list.AllocateId());
    // A reserved id counts as taken just as an allocated one does: with 0, 1 and 2 gone, the next
    // is 3.
    list.ReserveId(2);
    EXPECT_EQ(3, list.AllocateId());
    list.ReleaseId(1);
    EXPECT_EQ(1, list.AllocateId());

    // Id 0 is still taken from the first allocation. Deleting its engine gives it back, so 0 comes
    // out again below while 1, 2 and 3 stay taken. The second deletion finds no engine and answers
    // false.
    list.Add(NewEngine(0, "A"));
    EXPECT_TRUE(list.DeleteById(0));
    EXPECT_FALSE(list.DeleteById(0));
    EXPECT_EQ(0, list.AllocateId());
}

// An id the project still names is passed over; the ids passed over stay
// free. When every free id is avoided, the lowest free one is taken.
TEST(ControllerListSlots, AllocationAvoidingIdsTakesTheLowestFreeOneOutsideThem)
{
    // Held ids are reserved beforehand, Avoided ones are only passed to the call. In the last row
    // 0 and 2 are held, 1 and 3 avoided, so 4 is the answer; a plain allocation afterwards takes
    // 1, the lowest id that was merely avoided.
    const struct {
        const char* What;
        std::vector<int> Held;
        std::set<int> Avoided;
        int Expected;
        int NextFree;
    } cases[] = {
        {"nothing avoided", {1}, {}, 0, 2},
        {"a deleted engine's id", {1}, {0}, 2, 0},
        {"avoided and held alike", {0, 2}, {0, 1, 3, 5}, 4, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TControllerList list;
        for (const int id : c.Held)
            list.ReserveId(id);
        EXPECT_EQ(c.Expected, list.AllocateIdAvoiding(c.Avoided));
        // This must follow the avoiding call: it shows that the call took its own answer and
        // nothing else.
        EXPECT_EQ(c.NextFree, list.AllocateId()) << "the ids passed over are free";
    }
    TControllerList full;
    std::set<int> all;
    for (int id = 0; id < TControllerList::SlotCount; ++id)
        all.insert(id);
    // All ids but 998 and 999 are reserved, and all are avoided. The avoiding call falls back to
    // 998, the plain one takes 999, and after that even the fallback has nothing to give and
    // answers None.
    for (int id = 0; id < TControllerList::SlotCount - 2; ++id)
        full.ReserveId(id);
    EXPECT_EQ(TControllerList::SlotCount - 2, full.AllocateIdAvoiding(all));
    EXPECT_EQ(TControllerList::SlotCount - 1, full.AllocateId());
    EXPECT_EQ(None, full.AllocateIdAvoiding(all));
}

TEST(ControllerListSlots, AThousandEnginesFillTheList)
{
    TControllerList list;
    // Each AddNew takes both a slot and an id, so the two run out together and engine "E<n>" has
    // id n.
    for (int i = 0; i < TControllerList::SlotCount; ++i)
        ASSERT_NE(nullptr, list.AddNew(Numbered(i).c_str()));
    EXPECT_EQ(1000, list.Count());
    EXPECT_FALSE(list.HasFreeSlot());
    EXPECT_EQ(None, list.AllocateId());
    EXPECT_EQ(nullptr, list.AddNew("OneTooMany"));
    // Add refuses this engine and so does not take it over; the unique_ptr stays its owner.
    const std::unique_ptr<TController> extra(NewEngine(5, "Extra"));
    EXPECT_FALSE(list.Add(extra.get()));
    EXPECT_EQ(999, list.FindByName("E999")->GetId());

    // Deletion frees slot 500 and id 500 together. As each is the only one free, the next engine
    // must get both, which the id and the index below confirm.
    list.DeleteById(500);
    EXPECT_TRUE(list.HasFreeSlot());
    TController* added = list.AddNew("Again");
    ASSERT_NE(nullptr, added);
    EXPECT_EQ(500, added->GetId());
    EXPECT_EQ(500, list.IndexOfName("again"));
}

TEST(ControllerListSlots, AddNewRefusesATakenNameInAnyCase)
{
    TControllerList list;
    TController* north = list.AddNew("North");
    ASSERT_NE(nullptr, north);
    EXPECT_EQ(0, north->GetId());
    EXPECT_STREQ("North", north->GetName());
    EXPECT_EQ(nullptr, list.AddNew("NORTH"));
    // South gets id 1, so the refused "NORTH" used up no id.
    EXPECT_EQ(1, list.AddNew("South")->GetId());
    EXPECT_EQ(2, list.Count());
    // A name too long for an engine takes no id.
    EXPECT_EQ(nullptr, list.AddNew(std::string(51, 'x').c_str()));
    // Ids 0 and 1 belong to North and South; 2 being next shows that the 51-character name was
    // turned down without costing an id.
    EXPECT_EQ(2, list.AllocateId());
}

TEST(ControllerListSlots, ReplaceByIdPutsACloneInWithItsIdReserved)
{
    const auto list = ListOf({4, 5});
    // The replacement keeps its own id 0 rather than taking over id 4, and stays the test's
    // property because the list stores a clone.
    const std::unique_ptr<TController> replacement(NewEngine(0, "New"));
    // No engine has id 9, so nothing is replaced and the answer is false.
    EXPECT_FALSE(list->ReplaceById(9, *replacement));
    EXPECT_TRUE(list->ReplaceById(4, *replacement));
    TController* added = list->FindById(0);
    ASSERT_NE(nullptr, added);
    EXPECT_NE(replacement.get(), added);
    EXPECT_EQ(nullptr, list->FindById(4));
    // Taken are now 0, from the clone, and 5. Id 4 was released with the engine it belonged to, so
    // four allocations run from 1 to 4 without a gap.
    EXPECT_EQ(1, list->AllocateId());
    EXPECT_EQ(2, list->AllocateId());
    EXPECT_EQ(3, list->AllocateId());
    EXPECT_EQ(4, list->AllocateId());
}

TEST(ControllerListSlots, DeleteAllEmptiesTheListAndFreesTheIds)
{
    const auto list = ListOf({3, 1, 2});
    list->DeleteAll();
    EXPECT_EQ(0, list->Count());
    EXPECT_EQ(std::vector<int>{}, SlotIds(*list));
    // Id 0 was free all along; it is the 1 on the next line that proves the engines' ids were
    // released.
    EXPECT_EQ(0, list->AllocateId());
    EXPECT_EQ(1, list->AllocateId());
}

//
// Look-ups
//

TEST(ControllerListLookUps, FindEnginesByNameWithoutRegardToCaseAndById)
{
    // The repeated 7 puts two engines of one id into slots 0 and 2, with 3 between them, so that
    // the look-ups by id have a first match to choose.
    const auto list = ListOf({7, 3, 7});
    list->FindById(3)->SetName("boiler house");
    EXPECT_EQ(list->At(1), list->FindByName("BOILER HOUSE"));
    EXPECT_TRUE(list->Exists("Boiler House"));
    // Only the whole name matches, not the beginning of one.
    EXPECT_FALSE(list->Exists("Boiler"));
    EXPECT_EQ(nullptr, list->FindByName(nullptr));
    EXPECT_EQ(1, list->IndexOfName("boiler HOUSE"));
    EXPECT_EQ(None, list->IndexOfName("nothing"));
    // The first engine of an id.
    EXPECT_EQ(list->At(0), list->FindById(7));
    EXPECT_EQ(0, list->IndexOfId(7));
    EXPECT_EQ(None, list->IndexOfId(8));
    EXPECT_EQ(nullptr, list->FindById(8));

    std::vector<int> visited;
    // The lambda captures nothing; the vector reaches it through the user pointer that ForEach
    // hands on. Engines are visited in slot order, both with id 7 included.
    list->ForEach([](TController* e, void* user) {
        static_cast<std::vector<int>*>(user)->push_back(e->GetId());
    }, &visited);
    EXPECT_EQ((std::vector<int>{7, 3, 7}), visited);
}

TEST(ControllerListLookUps, ThePublishedListGivesEngineAddresses)
{
    TestEngines engines;
    TControllerList list;
    list.Add(NewEngine(4, engines.Define("10.1.1.4", "", 22001, 0, 0)));
    char address[32] = {};
    int port = 0;
    // The engine is already in the list, but the look-up works through the published list, and
    // none is published yet.
    EXPECT_FALSE(GetEngineAddress(4, address, sizeof address, &port));
    SetControllerList(&list);
    EXPECT_TRUE(GetEngineAddress(4, address, sizeof address, &port));
    EXPECT_STREQ("10.1.1.4", address);
    EXPECT_EQ(22001, port);
    EXPECT_FALSE(GetEngineAddress(5, address, sizeof address, &port));
    // The list is a local object, so it must be withdrawn before it goes out of scope. The checks
    // above are EXPECTs, which do not leave the test, so this line is reached even when one fails.
    SetControllerList(nullptr);
}

//
// Copy and compare
//

TEST(ControllerListCopies, AClonesHoldsEqualEnginesInTheSameSlotsAndTheSameIds)
{
    const auto list = ListOf({4, 5, 6});
    // The removal makes a hole in slot 1 and releases id 5; the clone has to carry over both.
    list->RemoveAt(1);
    const std::unique_ptr<TControllerList> clone(list->Clone());
    EXPECT_TRUE(clone->IsEqual(*list));
    EXPECT_EQ((std::vector<int>{4, None, 6}), SlotIds(*clone));
    // The clone has engines of its own, not pointers to the source's.
    EXPECT_NE(list->At(0), clone->At(0));
    // Ids 4 and 6 are taken in the clone, so the allocations give 0 to 3, skip 4 and then hand out
    // the released 5.
    EXPECT_EQ(0, clone->AllocateId());
    EXPECT_EQ(1, clone->AllocateId());
    EXPECT_EQ(2, clone->AllocateId());
    EXPECT_EQ(3, clone->AllocateId());
    EXPECT_EQ(5, clone->AllocateId());
}

// The file keeps the engines in slot order: the same engines in other slots
// differ, as an added, a removed or a changed engine does.
TEST(ControllerListCopies, ListsDifferInCountSlotsOrEngines)
{
    // Each row names a change, makes it to a list of engines 4 and 5, and says whether the result
    // should still equal an unchanged one.
    ExpectEqualities<TControllerList>(
        [] {
            return ListOf({4, 5});
        },
        {
            {"a clone", [](TControllerList&) {}, true},
            {"one added",
             [](TControllerList& d) {
                 d.ReserveId(6);
                 d.Add(NewEngine(6, Numbered(6)));
             },
             false},
            {"one removed", [](TControllerList& d) { d.DeleteById(5); }, false},
            {"one changed", [](TControllerList& d) { d.FindById(5)->SetName("Other"); }, false},
            {"the order changed",
             [](TControllerList& d) {
                 // Both engines are deleted before either is added again, so 5 lands in slot 0 and
                 // 4 in slot 1. Engines and taken ids are the same as before; only the slots
                 // differ.
                 d.DeleteById(4);
                 d.DeleteById(5);
                 for (const int id : {5, 4}) {
                     d.ReserveId(id);
                     d.Add(NewEngine(id, Numbered(id)));
                 }
             },
             false},
        });
    // The two lists are built separately and share no engine, so equality rests on contents, not
    // on pointers.
    EXPECT_TRUE(ListOf({4, 5})->IsEqual(*ListOf({4, 5})));
}

//
// Stream record
//

TEST_F(ControllerList, TheRecordHoldsTheCountAndTheOccupiedSlots)
{
    const auto list = ListOf({4, 5, 6});
    // The hole in slot 1 must leave no trace in the record.
    list->RemoveAt(1);
    const Bytes engine4 = Written([&](owl::opstream& os) { os << *list->At(0); });
    const Bytes engine6 = Written([&](owl::opstream& os) { os << *list->At(2); });
    // An engine written by itself starts with Prefix. Inside the list's record it is written as a
    // pointer, so the prefix is cut off and the ptObject mark put in front.
    const auto recordOf = [](const Bytes& written) {
        return Concat({{owl::ptObject}, Bytes(written.begin() + static_cast<std::ptrdiff_t>(Prefix.size()), written.end())});
    };
    // The count is 2, the engines present, not 3, the slots up to the last one.
    const Bytes expected = Concat({Prefix, Record("TControllerList", Concat({Word32(2), recordOf(engine4), recordOf(engine6)}))});
    EXPECT_EQ(Hex(expected), Hex(Written([&](owl::opstream& os) { os << *list; })));

    // Read back, the engines come in the first slots with their ids.
    TControllerList read;
    ASSERT_EQ(owl::pstream::goodbit, ReadInto(read, expected));
    // As the record does not tell of the hole, engine 6 moves from slot 2 to slot 1 on reading.
    EXPECT_EQ((std::vector<int>{4, 6}), SlotIds(read));
    EXPECT_EQ(2, read.Count());
    EXPECT_TRUE(read.At(0)->IsEqual(*list->At(0)));
    // Reading must also mark the engines' ids as taken: the allocations below step over 4 and 6.
    EXPECT_EQ(0, read.AllocateId());
    EXPECT_EQ(1, read.AllocateId());
    EXPECT_EQ(2, read.AllocateId());
    EXPECT_EQ(3, read.AllocateId());
    EXPECT_EQ(5, read.AllocateId());
    EXPECT_EQ(7, read.AllocateId());
}

TEST_F(ControllerList, AnEmptyListIsItsCount)
{
    const TControllerList list;
    EXPECT_EQ(Hex(Concat({Prefix, Record("TControllerList", Word32(0))})),
              Hex(Written([&](owl::opstream& os) { os << list; })));
}

TEST_F(ControllerList, AFullListReadsBackWithEveryIdTaken)
{
    TControllerList list;
    for (int i = 0; i < TControllerList::SlotCount; ++i)
        list.AddNew(Numbered(i).c_str());
    TControllerList read;
    ASSERT_EQ(owl::pstream::goodbit,
              ReadInto(read, Written([&](owl::opstream& os) { os << list; })));
    EXPECT_EQ(1000, read.Count());
    EXPECT_TRUE(read.IsEqual(list));
    EXPECT_FALSE(read.HasFreeSlot());
    // The ids are tested apart from the slots: a reader that filled the slots without reserving
    // the ids would still pass the checks above and give out 0 here.
    EXPECT_EQ(None, read.AllocateId());
}

TEST_F(ControllerList, ACountBeyondTheSlotsFailsTheStream)
{
    // 1001 engines that are all there: the last has no slot.
    const TController engine;
    const Bytes written = Written([&](owl::opstream& os) { os << engine; });
    // The same exchange of Prefix for the object mark as in the record test above, since the
    // engine stands inside a list's record here.
    const Bytes record = Concat({{owl::ptObject}, Bytes(written.begin() + static_cast<std::ptrdiff_t>(Prefix.size()), written.end())});
    Bytes data = Word32(1001);
    // All 1001 engines are supplied, so the stream cannot fail by running out of data; the count
    // itself has to be refused.
    for (int i = 0; i < 1001; ++i)
        data.insert(data.end(), record.begin(), record.end());
    TControllerList list;
    EXPECT_NE(owl::pstream::goodbit, ReadInto(list, Concat({Prefix, Record("TControllerList", data)})));
    // The list stays empty and does not keep the first thousand engines.
    EXPECT_EQ(0, list.Count());

    // The largest signed 32-bit number, and the one that reads as -1 when taken as signed. No
    // engines follow either count, and each is read into a fresh list.
    for (std::uint32_t count : {0x7FFFFFFFu, 0xFFFFFFFFu}) {
        TControllerList other;
        EXPECT_NE(owl::pstream::goodbit,
                  ReadInto(other, Concat({Prefix, Record("TControllerList", Word32(count))})))
            << count;
    }
}

TEST_F(ControllerList, ReadingReplacesTheEnginesAndSkipsNullOnes)
{
    const auto source = ListOf({8});
    const Bytes engine = Written([&](owl::opstream& os) { os << *source->At(0); });
    const Bytes record = Concat({{owl::ptObject}, Bytes(engine.begin() + static_cast<std::ptrdiff_t>(Prefix.size()), engine.end())});
    // The list starts with three engines, so any that survived the reading would show up in the
    // slots below.
    const auto list = ListOf({1, 2, 3});
    ASSERT_EQ(owl::pstream::goodbit,
              ReadInto(*list, Concat({Prefix, Record("TControllerList",
                                                     Concat({Word32(2), NullPointer, record}))})));
    // A null pointer uses up its place in the record: slot 0 stays empty and engine 8 goes into
    // slot 1. The count is then 1, although the record says 2.
    EXPECT_EQ((std::vector<int>{None, 8}), SlotIds(*list));
    EXPECT_EQ(1, list->Count());
    EXPECT_EQ(0, list->AllocateId());
}

TEST_F(ControllerList, AnEngineThatRefersBackFailsTheStream)
{
    // The count of 1 is valid here, so the failure comes from the entry, which is a reference to
    // an earlier object instead of an engine of its own.
    TControllerList list;
    EXPECT_NE(owl::pstream::goodbit,
              ReadInto(list, Concat({Prefix, Record("TControllerList",
                                                    Concat({Word32(1), BackReference(1)}))})));
    EXPECT_EQ(0, list.Count());
}

//
// INI form
//

TEST(ControllerListIni, TheListRoundTripsThroughAnIniFile)
{
    const TempFile ini;
    TControllerList list;
    // Names longer than the first key buffer.
    const std::vector<std::string> names = {"North plant controller", "South", "East wing engine"};
    for (const std::string& name : names)
        list.AddNew(name.c_str())->GetStrategyFile()->SetPath(("C:\\" + name + ".idb").c_str());
    // Only South's retry value is changed; North plant's 30 further down shows that the value is
    // kept per engine.
    list.FindByName("South")->SetEnableRetry(5.0f);
    list.WriteIniAll(ini.Name().c_str(), "Controllers");
    // A key no engine could have written.
    WritePrivateProfileStringA("Controllers", std::string(51, 'k').c_str(), "Y", ini.Name().c_str());

    // "Old" is there to show that reading replaces the engines instead of adding to them.
    TControllerList read;
    read.AddNew("Old");
    read.ReadIniAll(ini.Name().c_str(), "Controllers");
    // Neither "Old" nor the 51-character key adds to the three engines written.
    EXPECT_EQ(3, read.Count());
    EXPECT_FALSE(read.Exists("Old"));
    for (std::size_t i = 0; i < names.size(); ++i) {
        const TController* engine = read.At(static_cast<int>(i));
        ASSERT_NE(nullptr, engine);
        EXPECT_EQ(names[i], engine->GetName());
        EXPECT_EQ(static_cast<int>(i), engine->GetId());
        EXPECT_EQ("C:\\" + names[i] + ".idb", engine->GetStrategyFile()->GetPath());
    }
    EXPECT_FLOAT_EQ(5.0f, read.FindByName("South")->GetEnableRetry());
    EXPECT_FLOAT_EQ(30.0f, read.FindByName("North plant controller")->GetEnableRetry());

    // Removal reaches only the engines the list holds.
    read.DeleteById(1);
    // Id 1 is South, deleted from this list just above. Only the other two engines are therefore
    // removed from the file, and a fresh list still finds South in it.
    read.RemoveIniAll(ini.Name().c_str(), "Controllers");
    TControllerList rest;
    rest.ReadIniAll(ini.Name().c_str(), "Controllers");
    EXPECT_EQ(1, rest.Count());
    EXPECT_TRUE(rest.Exists("South"));
}

//
// Operations over all engines
//

TQuelan200Tag* StrategyObject(int engineId, int itemType, int objectId, const char* name)
{
    auto* tag = new TQuelan200Tag;
    tag->engineId = engineId;
    tag->itemType = itemType;
    tag->objectId = objectId;
    tag->SetName(name);
    return tag;
}

// The mask is kept in two fields, low and high; most units here need only the low one.
TQuelan200Tag* Unit(int engineId, int itemType, int objectId, const char* name, unsigned mask,
                    unsigned maskHigh = 0)
{
    TQuelan200Tag* unit = StrategyObject(engineId, itemType, objectId, name);
    unit->unitMask = mask;
    unit->unitMaskHigh = maskHigh;
    return unit;
}

std::vector<std::string> Names(const std::vector<TTag*>& tags)
{
    std::vector<std::string> names;
    // The cast is valid because each tag these tests put into the index comes from StrategyObject,
    // which makes a TQuelan200Tag.
    for (const TTag* tag : tags)
        names.push_back(static_cast<const TQuelan200Tag*>(tag)->GetName());
    return names;
}

TEST(ControllerListStrategies, TheTagIndexHoldsEveryObjectOfEveryEngineTypeByType)
{
    TestStrategyMgr manager;
    // Engine 2 comes before engine 1 on purpose: the index follows the slots, not the ids.
    const auto list = ListOf({2, 1, 3});
    TStrategyTypeLists& two = manager.ListsOf(2);
    two.AddObject(StrategyObject(2, 5, 1, "table"));
    two.AddObject(StrategyObject(2, 1, 2, "first"));
    two.AddObject(StrategyObject(2, 1, 3, "second"));
    // 256 added to a type marks the pointer form. Type 257 is expected right after type 1 and
    // ahead of type 5, so the index pairs each type with its pointer form and does not sort by
    // number.
    two.AddObject(StrategyObject(2, 1 + 256, 4, "pointer"));
    manager.ListsOf(1).AddObject(StrategyObject(1, 53, 1, "last type"));
    // Engine 9 is not in the list, so its object must not reach the index although the manager
    // holds it.
    manager.ListsOf(9).AddObject(StrategyObject(9, 1, 1, "no such engine"));

    list->RebuildTagIndex();
    EXPECT_EQ((std::vector<std::string>{"first", "second", "pointer", "table", "last type"}),
              Names(list->GetTagIndex()));
    // Engine 3 was given no objects, hence 2 of 3. The six prompts checked next are three engines
    // asked about once by the rebuild and once by this count.
    EXPECT_EQ(2, list->CountEnginesWithStrategy());
    // Neither asks the user anything.
    EXPECT_EQ(std::vector<bool>(6, false), manager.Prompts);

    // The index was filled above, so finding it empty shows that a rebuild starts afresh.
    manager.Lists.clear();
    list->RebuildTagIndex();
    EXPECT_TRUE(list->GetTagIndex().empty());
    EXPECT_EQ(0, list->CountEnginesWithStrategy());
}

TEST(ControllerListStrategies, WithoutAStrategyManagerNoEngineHasAStrategy)
{
    // No manager is published here. The test depends on those that publish one withdrawing it
    // again, as ControllerListChecks does in its destructor.
    const auto list = ListOf({1});
    list->RebuildTagIndex();
    EXPECT_TRUE(list->GetTagIndex().empty());
    EXPECT_EQ(0, list->CountEnginesWithStrategy());
    TVantikString direct(""), via("");
    list->ListIoUnits(direct, via);
    EXPECT_STREQ("", direct.GetText());
}

TEST(ControllerListStrategies, IoUnitsAreListedByHowTheyAreRead)
{
    TestStrategyMgr manager;
    const auto list = ListOf({1, 2});
    list->FindById(1)->SetName("North");
    list->FindById(2)->SetName("South");
    // The mark belongs to engine 1 alone: South has a unit with the same object id 11 below, and
    // that one is still listed as read directly.
    list->FindById(1)->AddViaEngineIoUnit(11);
    TStrategyTypeLists& north = manager.ListsOf(1);
    north.AddObject(Unit(1, 8, 10, "plain digital", 1));
    // Of the two type 8 units, mask 1 is listed and mask 2 is not, so the mask decides and not the
    // type alone.
    north.AddObject(Unit(1, 8, 12, "multifunction digital", 2));
    north.AddObject(Unit(1, 42, 11, "analog via engine", 16));
    north.AddObject(Unit(1, 42, 13, "kind 256", 256));
    north.AddObject(Unit(1, 42, 14, "kind 512", 512));
    // The low mask equals that of the unit before it, which is not listed; only the high mask
    // tells them apart.
    north.AddObject(Unit(1, 42, 15, "kind 512 high", 512, 1));
    north.AddObject(Unit(1, 43, 16, "digital 64", 0x40000));
    // Type and mask match "analog via engine", but a pointer to a unit is not a unit and appears
    // in neither text.
    north.AddObject(Unit(1, 42 + 256, 17, "pointer", 16));
    north.AddObject(Unit(1, 9, 18, "digital unit", 2));
    manager.ListsOf(2).AddObject(Unit(2, 43, 11, "south unit", 0x40000));

    TVantikString direct(""), via("");
    list->ListIoUnits(direct, via);
    // Within an engine the units come by type, 42, then 43, then 8, although the type 8 units were
    // added first. Engines follow in slot order.
    EXPECT_STREQ("North : kind 512 high\r\n"
                 "North : digital 64\r\n"
                 "North : plain digital\r\n"
                 "South : south unit\r\n",
                 direct.GetText());
    EXPECT_STREQ("North : analog via engine\r\n", via.GetText());
    // The user may be asked about missing strategies.
    EXPECT_EQ(std::vector<bool>(2, true), manager.Prompts);
}

TEST(ControllerListStrategies, CollectsEachStrategyFileOnce)
{
    const auto list = ListOf({1, 2, 3});
    list->FindById(1)->GetStrategyFile()->SetPath("C:\\S\\North.idb");
    // The same path in other letter case, so it counts as the file of engine 1.
    list->FindById(2)->GetStrategyFile()->SetPath("c:\\s\\NORTH.IDB");
    list->FindById(3)->GetStrategyFile()->SetPath("C:\\S\\South.gml");
    const auto files = list->CollectStrategyFiles();
    ASSERT_EQ(2u, files->size());
    // The collection holds the engines' own file objects, not copies, and of two equal paths the
    // first engine's object is kept.
    EXPECT_EQ(list->FindById(1)->GetStrategyFile(), *files->begin());
    EXPECT_EQ(list->FindById(3)->GetStrategyFile(), *files->rbegin());
}

// Publishes a strategy manager for the length of each test. The constructor's body runs after the
// members are made and the destructor's before they go, so the manager is published only while it
// exists.
class ControllerListChecks : public testing::Test {
  protected:
    ControllerListChecks() { SetStrategyMgr(&Manager); }
    ~ControllerListChecks() override { SetStrategyMgr(nullptr); }

    TController* AddEngine(const std::string& name, const std::string& strategy)
    {
        // AddNew answers null for a name already taken, and the result is used at once, so each
        // call within a test needs a different name.
        TController* engine = List.AddNew(name.c_str());
        engine->GetStrategyFile()->SetPath(strategy.c_str());
        return engine;
    }

    TStrategyMgr Manager;
    TestEngines Engines;
    TempFile Strategy;
    TControllerList List;
};

TEST_F(ControllerListChecks, EnginesWithAddressAndStrategyPassTheCheck)
{
    AddEngine(Engines.Define("10.0.0.1", "", 0, 0, 0), Strategy.Name());
    AddEngine(Engines.Define("10.0.0.2", "", 0, 0, 0), Strategy.Name())
        ->SetSecondaryName(Engines.Define("10.0.0.3", "", 0, 0, 0).c_str());
    std::vector<std::string> problems;
    // The answer 1 means that all passed; it is not a count, as two engines are checked.
    EXPECT_EQ(1, List.VerifyEngines(problems));
    EXPECT_TRUE(problems.empty());
}

TEST_F(ControllerListChecks, TheCheckNamesEveryEngineThatFails)
{
    // Name gives a name without defining an address for it, where Define gives the name of a
    // defined engine.
    const std::string noAddress = Engines.Name();
    const std::string noStrategy = Engines.Define("10.0.0.2", "", 0, 0, 0);
    const std::string withBadSecondary = Engines.Define("10.0.0.3", "", 0, 0, 0);
    const std::string badSecondary = Engines.Name();
    const std::string badSecondaryOfFailing = Engines.Name();
    // This engine fails by its own name already, so its bad secondary is not reported as well; the
    // third engine's is, because its primary passes.
    AddEngine(noAddress, Strategy.Name())->SetSecondaryName(badSecondaryOfFailing.c_str());
    AddEngine(noStrategy, Strategy.Name() + ".missing");
    AddEngine(withBadSecondary, Strategy.Name())->SetSecondaryName(badSecondary.c_str());
    // The entry already present shows that problems are appended and the vector is not cleared.
    std::vector<std::string> problems = {"earlier"};
    EXPECT_EQ(0, List.VerifyEngines(problems));
    // A bad secondary is reported under its own name, not under that of the engine it backs up.
    EXPECT_EQ((std::vector<std::string>{"earlier", noAddress, noStrategy, badSecondary}), problems);
}

TEST_F(ControllerListChecks, LastAddressesFollowTheDefinitions)
{
    TController* north = AddEngine(Engines.Define("10.0.0.1", "", 0, 0, 0), "");
    TController* south = AddEngine(Engines.Define("10.0.0.2", "", 0, 0, 0), "");
    north->SetLastAddress("10.0.0.1");
    // South starts with an outdated address while north's is right, so exactly one engine needs
    // correcting.
    south->SetLastAddress("10.0.0.1");
    // The answer is 0 when an address had to be changed and 1 when all were up to date, which is
    // why the second call differs.
    EXPECT_EQ(0, List.RefreshLastAddresses());
    EXPECT_STREQ("10.0.0.2", south->GetLastAddress());
    EXPECT_EQ(1, List.RefreshLastAddresses());

    EXPECT_EQ(south, List.FindByAddress("10.0.0.2"));
    EXPECT_EQ(nullptr, List.FindByAddress("10.0.0.3"));
    EXPECT_EQ(nullptr, List.FindByAddress(nullptr));
}

TEST(ControllerListReport, TheReportCountsTheEnginesAndListsEach)
{
    const auto list = ListOf({4, 2});
    // Removing engine 4 leaves slot 0 empty; the report passes over it and gives a total of 1.
    list->RemoveAt(0);
    list->FindById(2)->GetStrategyFile()->SetPath("C:\\S\\P.idb");
    THugeBufferW report(1024, 0);
    list->AppendReport(report);
    EXPECT_EQ("\tControllers and Strategies Used (Total: 1)\r\n"
              "\t===============================\r\n"
              "Primary                       : \r\n"
              "Backup                        : \r\n"
              "ID                            : 2\r\n"
              "Strategy File                 : C:\\S\\P.idb\r\n\r\n",
              Narrow(report.GetText()));
}

} // namespace
