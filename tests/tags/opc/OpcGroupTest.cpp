/*
 * Exercises the free functions that work on an OpcGroup: naming, deletion, item handling, timers,
 * searches, and the switch of an engine's items between two addresses. Groups are filled through
 * OpcGroupTakeItem, whose result is the index that OpcGroupItemAt later accepts. Queueing a switch
 * and carrying it out are tested apart: OpcGroupQueueSwitch stores a request, while
 * OpcGroupSwitchEngine swaps the addresses and writes the one now in use back into the request.
 * The switch fixture installs a global controller list and has to take it out again after each
 * test.
 */
#include "tags/opc/OpcGroup.h"

#include "dynattr/DynamicObjectBase.h"
#include "support/EventRecorder.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/Quelan200Tag.h"
#include "tags/opc/OpcTestSupport.h"
#include "trends/SuperTrend.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using testing_support::NewOpcItem;
using testing_support::Primary;
using testing_support::Secondary;
using testing_support::Text;

namespace {

// An item owner whose identity alone matters: the look-up cases pass its address to tell one
// owner's items from another's.
class Receiver : public TDynamicObjectBase {
  public:
    void Reserved() override {}
};

// A null wide id becomes an empty string, because a std::wstring must not be built from a null
// pointer.
std::wstring WideId(const OpcItem& item) { return item.WideId() != nullptr ? item.WideId() : L""; }

} // namespace

TEST(OpcGroup, NameReadsInvalidWhileInvalidOrBlank)
{
    OpcGroup named(L"Loop 1");
    EXPECT_STREQ(OpcGroupName(&named), L"Loop 1");
    // The flag outranks the text: a group with a usable name still reads INVALID once it is set.
    named.invalid = 1;
    EXPECT_STREQ(OpcGroupName(&named), L"INVALID");
    // Three spaces count as no name, so testing for an empty string would not be enough.
    OpcGroup blank(L"   ");
    EXPECT_STREQ(OpcGroupName(&blank), L"INVALID");
    OpcGroup unnamed;
    EXPECT_STREQ(OpcGroupName(&unnamed), L"INVALID");
}

TEST(OpcGroup, DefaultsOfANewGroup)
{
    OpcGroup group(L"G");
    EXPECT_EQ(group.invalid, 0);
    // The accessor gives a pointer, which the connection tests hand to VtkOpcAddGroup when they
    // add a group; a new group reads -1 there.
    EXPECT_EQ(*OpcGroupServerHandle(&group), -1);
    EXPECT_EQ(group.serverHandle, -1);
    // A new group has no item list at all, so the count and the access by index below have to cope
    // with a null pointer.
    EXPECT_EQ(group.items, nullptr);
    EXPECT_EQ(group.firstUpdate, 1);
    EXPECT_EQ(group.active, 0);
    EXPECT_EQ(OpcGroupItemCount(&group), 0);
    EXPECT_EQ(OpcGroupItemAt(&group, 0), nullptr);
}

TEST(OpcGroup, LiveWhileItExistsGoneAfterEveryKindOfDeletion)
{
    // Runs once for a valid group and once for one flagged invalid, as the flag must not keep a
    // group from being deleted.
    for (const int invalid : {0, 1}) {
        OpcGroup* group = new OpcGroup(L"G");
        EXPECT_FALSE(OpcGroupIsGone(group));
        group->invalid = invalid;
        // The second argument says whether the object is freed too: true for the heap groups here,
        // false for the local group further down.
        OpcGroupDelete(group, true);
        // The group may no longer be dereferenced here; the pointer only serves as the address
        // being asked about.
        EXPECT_TRUE(OpcGroupIsGone(group));
    }
    OpcGroup kept(L"G");
    OpcGroupTakeItem(&kept, NewOpcItem(Primary));
    OpcGroupDelete(&kept, false);
    // The object still exists on the stack, so being gone means deleted as a group, not freed
    // memory. Its destructor runs later, at the end of the scope, and must cope with a group
    // already deleted.
    EXPECT_TRUE(OpcGroupIsGone(&kept));
    EXPECT_EQ(OpcGroupItemCount(&kept), 0);
}

TEST(OpcGroup, ItemsAreIndexedByTheirClientHandle)
{
    OpcGroup group(L"G");
    OpcItem* first = NewOpcItem(Primary);
    OpcItem* second = NewOpcItem(Secondary);
    // Indexes count from 0 in the order of arrival, and the index returned is the client handle
    // under which the item is found again.
    EXPECT_EQ(OpcGroupTakeItem(&group, first), 0);
    EXPECT_EQ(OpcGroupTakeItem(&group, second), 1);
    EXPECT_EQ(OpcGroupItemAt(&group, 0), first);
    EXPECT_EQ(OpcGroupItemAt(&group, 1), second);
    // One below the range, one past the end for two items, and the largest 32-bit int: a handle
    // that fits no item gives null.
    for (const int outside : {-1, 2, 0x7FFFFFFF})
        EXPECT_EQ(OpcGroupItemAt(&group, outside), nullptr) << outside;
    EXPECT_EQ(OpcGroupItemCount(&group), 2);
}

TEST(OpcGroup, MoveTakesTheItemsAndTheirGroupLinks)
{
    OpcGroup source(L"Source");
    source.serverGroupHandle = 4;
    OpcGroupTakeItem(&source, NewOpcItem(Primary));
    // Links the item to source first, so the check after the move shows that the link was
    // rewritten to the new group.
    OpcGroupAdoptItems(&source);
    OpcGroup moved(std::move(source));
    EXPECT_STREQ(OpcGroupName(&moved), L"Source");
    EXPECT_EQ(moved.serverGroupHandle, 4);
    ASSERT_EQ(OpcGroupItemCount(&moved), 1);
    EXPECT_EQ(OpcGroupItemAt(&moved, 0)->group, &moved);
    // The emptied source can still be asked for its count; the item now belongs to moved alone.
    EXPECT_EQ(OpcGroupItemCount(&source), 0);
    EXPECT_FALSE(OpcGroupIsGone(&moved));
}

TEST(OpcGroup, ItemListChanges)
{
    OpcGroup group(L"G");
    OpcItem* a = NewOpcItem(Primary);
    OpcItem* b = NewOpcItem(Secondary);
    a->serverHandle = 11;
    a->addedFlag = 1;
    a->engineId = 4;
    b->engineId = 5;
    OpcGroupTakeItem(&group, a);
    OpcGroupTakeItem(&group, b);

    OpcGroupAdoptItems(&group);
    EXPECT_EQ(a->group, &group);
    EXPECT_EQ(a->addedFlag, 0);
    // Set to 1 again because adopting has just cleared it; this way each of the two functions is
    // seen to reset the flag by itself.
    a->addedFlag = 1;
    OpcGroupForgetItemHandles(&group);
    // Handle 11 goes back to -1, the value a default-constructed OpcItem starts with.
    EXPECT_EQ(a->serverHandle, -1);
    EXPECT_EQ(a->addedFlag, 0);

    // a carries engine id 4 and b carries 5, so collecting for 5 yields b alone, and the group
    // still holds both items.
    std::vector<OpcItem*> ofEngine;
    OpcGroupCollectEngineItems(&group, 5, ofEngine);
    EXPECT_EQ(ofEngine, std::vector<OpcItem*>{b});

    // Clearing drops the pointers without deleting the items, so whoever clears a group must
    // delete them, as the test does here.
    OpcGroupClearItems(&group);
    EXPECT_EQ(OpcGroupItemCount(&group), 0);
    delete a;
    delete b;
}

TEST(OpcGroup, DeactivatesOnlyWhenNotOnTheServer)
{
    OpcGroup group(L"G");
    group.active = 1;
    group.serverGroupHandle = 2;
    // The result is 0 here and below, so a caller cannot tell from it whether the group was
    // deactivated; the active field has to be read.
    EXPECT_EQ(OpcGroupDeactivateIfUnadded(&group), 0);
    EXPECT_EQ(group.active, 1);
    group.serverGroupHandle = -1;
    EXPECT_EQ(OpcGroupDeactivateIfUnadded(&group), 0);
    EXPECT_EQ(group.active, 0);
}

TEST(OpcGroup, StopTimersKillsOwnTimersAndOnlyClearsTheSharedOne)
{
    OpcGroup group(L"G");
    // With no window, the system picks the timer id, so the group must store the id returned. The
    // interval of 60000 ms is a full minute, far longer than the test runs.
    const UINT_PTR own = SetTimer(nullptr, 0, 60000, nullptr);
    ASSERT_NE(own, 0u);
    group.timerId = 112;
    group.timerId2 = static_cast<std::int32_t>(own);
    OpcGroupStopTimers(&group);
    EXPECT_EQ(group.timerId, 0);
    EXPECT_EQ(group.timerId2, 0);
    // KillTimer fails for a timer that no longer exists, which shows that the timer was really
    // killed and not just its field cleared.
    EXPECT_FALSE(KillTimer(nullptr, own));
}

TEST(OpcGroup, Searches)
{
    OpcGroup group(L"G");
    TQuelan200Tag tag;
    tag.engineId = 7;
    OpcItem* status =
        NewOpcItem("[CONT|ip|tcp:10.0.0.9:2001]Status", "", OpcItem::EngineStatusKind);
    OpcItem* value = NewOpcItem(Primary, Secondary);
    value->serverHandle = 21;
    // The match for engine 7 comes from the tag's engineId; the item's own engineId is not set in
    // this test.
    value->tag = &tag;
    OpcGroupTakeItem(&group, status);
    OpcGroupTakeItem(&group, value);

    EXPECT_EQ(OpcGroupFindItemByHandle(&group, 21), value);
    EXPECT_EQ(OpcGroupFindItemByHandle(&group, 22), nullptr);
    EXPECT_TRUE(OpcGroupHasEngineAddress(&group, "10.0.0.5"));
    // The engine-status item takes no part.
    EXPECT_FALSE(OpcGroupHasEngineAddress(&group, "10.0.0.9"));
    EXPECT_TRUE(OpcGroupHasTagOfEngine(&group, 7));
    EXPECT_FALSE(OpcGroupHasTagOfEngine(&group, 8));
    EXPECT_FALSE(OpcGroupHasMarkedItem(&group));
    value->marker = 1;
    EXPECT_TRUE(OpcGroupHasMarkedItem(&group));

    // The item with handle 21 is still in the list, but an invalid group finds nothing.
    group.invalid = 1;
    EXPECT_EQ(OpcGroupFindItemByHandle(&group, 21), nullptr);
}

TEST(OpcGroupFindItem, MatchesByOwnerAddressAndSuperTrendPen)
{
    Receiver trendOwner;
    Receiver other;
    TSuperTrend trend(0, 0, 100, 100, 1);
    trend.SetSuperTrendId(2);
    OpcGroup group(L"G");
    OpcItem* plain = NewOpcItem("A", "", 0, &other);
    plain->serverHandle = 1;
    // The kind packs SuperTrend and pen into one number: id 2 and pen 3 give SuperTrendPenKind +
    // 35. Pen 4 would be + 36, which is why that look-up misses.
    OpcItem* pen = NewOpcItem("A", "", OpcItem::SuperTrendPenKind + 16 * 2 + 3, &trendOwner);
    pen->serverHandle = 2;
    OpcGroupTakeItem(&group, plain);
    OpcGroupTakeItem(&group, pen);

    // Each row is one look-up with the handle it must yield: 1 for plain, 2 for pen, -1 for no
    // match. With a SuperTrend given, pen number, address and any owner given must all fit, and
    // the address flag changes nothing.
    const struct {
        const char* name;
        const char* address;
        int pen;
        bool addressOnly;
        const TDynamicObjectBase* owner;
        const TSuperTrend* trend;
        std::int32_t handle;
    } cases[] = {
        {"address only", "A", 0, true, nullptr, nullptr, 1},
        {"address only, other case", "a", 0, true, nullptr, nullptr, -1},
        {"address of an owner", "A", 0, true, &trendOwner, nullptr, 2},
        {"pen of the SuperTrend", "A", 3, false, nullptr, &trend, 2},
        {"pen with the address flag", "A", 3, true, nullptr, &trend, 2},
        {"other pen", "A", 4, false, nullptr, &trend, -1},
        {"pen at another address", "B", 3, false, nullptr, &trend, -1},
        {"no SuperTrend without the address flag", "A", 0, false, nullptr, nullptr, -1},
        {"pen of another owner", "A", 3, false, &other, &trend, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new look-up for each case, because the search hands back the handle through this
        // object.
        OpcItemLookup lookup;
        lookup.address = c.address;
        lookup.kindOrPen = c.pen;
        lookup.addressOnly = c.addressOnly;
        lookup.owner = c.owner;
        lookup.superTrend = c.trend;
        const OpcItem* found = OpcGroupFindItem(&group, lookup);
        EXPECT_EQ(lookup.serverHandle, c.handle);
        EXPECT_EQ(found != nullptr, c.handle != -1);
    }
    OpcGroup empty(L"E");
    OpcItemLookup lookup;
    lookup.address = "A";
    lookup.addressOnly = true;
    EXPECT_EQ(OpcGroupFindItem(&empty, lookup), nullptr);
}

TEST(OpcGroupQueueSwitch, OneRequestPerEngineAndNoneWithoutAnEngine)
{
    OpcGroup group(L"G");
    OpcSwitchRequest request;
    request.group = &group;
    request.engineId = 4;
    std::strcpy(request.engineAddress, "10.0.0.5");
    EXPECT_TRUE(OpcGroupQueueSwitch(&group, request));
    std::strcpy(request.engineAddress, "10.0.0.7");
    // The engine already has a request, so the newer address is refused and the queued one stays.
    EXPECT_FALSE(OpcGroupQueueSwitch(&group, request));
    request.engineId = -1;
    EXPECT_FALSE(OpcGroupQueueSwitch(&group, request));
    ASSERT_EQ(group.switchRequests.size(), 1u);
    EXPECT_STREQ(group.switchRequests.at(4).engineAddress, "10.0.0.5");
}

// One controller with id 4 and a group of three items, of which only Switching may move. The three
// item pointers are borrowed from the group.
class OpcGroupSwitch : public testing::Test {
  protected:
    void SetUp() override
    {
        auto* engine = new TController;
        engine->SetId(4);
        engine->SetName("CE1");
        engine->SetSecondaryName("CE1B");
        ASSERT_TRUE(Engines.Add(engine));
        SetControllerList(&Engines);
        // The same 4 as the controller's id and the request's engineId; it ties the item, through
        // its tag, to the engine being switched.
        Tag.engineId = 4;
        Switching = NewOpcItem(Primary, Secondary);
        Switching->tag = &Tag;
        Status = NewOpcItem(Primary, Secondary, OpcItem::EngineStatusKind);
        Single = NewOpcItem("[CONT|ip|tcp:10.0.0.5:2001]I32;Other");
        OpcGroupTakeItem(&Group, Switching);
        OpcGroupTakeItem(&Group, Status);
        OpcGroupTakeItem(&Group, Single);
        Request.group = &Group;
        Request.engineId = 4;
        std::strcpy(Request.engineAddress, "10.0.0.5");
    }
    // Engines is destroyed with the fixture, so the global pointer must be cleared or it would
    // outlive the list.
    void TearDown() override { SetControllerList(nullptr); }

  public:
    TControllerList Engines;
    testing_support::EventRecorder Events;
    // Declared before Group and so destroyed after it: an item in the group points at this tag.
    TQuelan200Tag Tag;
    OpcGroup Group{L"Loop 1"};
    OpcItem* Switching = nullptr;
    OpcItem* Status = nullptr;
    OpcItem* Single = nullptr;
    OpcSwitchRequest Request;
};

TEST_F(OpcGroupSwitch, MovesTheEnginesItemsToTheOtherAddressAndBack)
{
    OpcGroupSwitchEngine(Request, &Group);
    EXPECT_EQ(Text(Switching->primaryAddress), Secondary);
    EXPECT_EQ(Text(Switching->secondaryAddress), Primary);
    EXPECT_EQ(WideId(*Switching), L"[CONT|ip|tcp:10.0.0.6:2001]I32;Value");
    EXPECT_EQ(Tag.scanItem, Switching->LinkId());
    // Neither the engine-status item nor an item without a second address.
    EXPECT_EQ(Text(Status->primaryAddress), Primary);
    EXPECT_EQ(Text(Single->primaryAddress), "[CONT|ip|tcp:10.0.0.5:2001]I32;Other");
    EXPECT_STREQ(Request.engineAddress, "10.0.0.6");
    ASSERT_EQ(Events.Events.size(), 1u);
    EXPECT_EQ(Events.Events[0].Text2, L"Loop 1: Switching to Control Engine : 10.0.0.6");

    OpcGroupSwitchEngine(Request, &Group);
    EXPECT_EQ(Text(Switching->primaryAddress), Primary);
    EXPECT_STREQ(Request.engineAddress, "10.0.0.5");
}

TEST_F(OpcGroupSwitch, LeavesTheGroupAloneWhenTheRequestDoesNotFit)
{
    const struct {
        const char* name;
        void (*change)(OpcGroupSwitch&);
    } cases[] = {
        {"another group's request", [](OpcGroupSwitch& f) { f.Request.group = nullptr; }},
        {"an address no item uses",
         [](OpcGroupSwitch& f) { std::strcpy(f.Request.engineAddress, "10.0.0.8"); }},
        {"a first item without second address",
         [](OpcGroupSwitch& f) { f.Switching->secondaryAddress.Clear(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous case's change. Otherwise the null group of the first case would also
        // stop the later ones, and they would pass for the wrong reason.
        std::strcpy(Request.engineAddress, "10.0.0.5");
        Request.group = &Group;
        Switching->secondaryAddress.Assign(Secondary, 0);
        c.change(*this);
        OpcGroupSwitchEngine(Request, &Group);
        EXPECT_EQ(Text(Switching->primaryAddress), Primary);
        EXPECT_TRUE(Events.Events.empty());
    }
}

TEST_F(OpcGroupSwitch, NoReportForAnEngineWithoutSecondaryName)
{
    // The report depends on the secondary name although its text shows only the address. The
    // switch itself goes ahead without it.
    Engines.FindById(4)->SetSecondaryName("");
    OpcGroupSwitchEngine(Request, &Group);
    EXPECT_EQ(Text(Switching->primaryAddress), Secondary);
    EXPECT_TRUE(Events.Events.empty());
}
