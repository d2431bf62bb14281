// The server connection: its configuration group, slots, removal, look-ups,
// reconnection, switches, the scan periods of refresh groups, and teardown
// while the library still calls back from its own threads.

#include "tags/RefreshTime.h"
#include "tags/TimerUnit.h"
#include "tags/opc/OpcDelivery.h"
#include "tags/opc/OpcServerConnection.h"

#include "support/EventRecorder.h"
#include "tags/opc/OpcTestSupport.h"
#include "tags/opc/ScannedOwners.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// Picks the calls of one library function, by its number, out of the library's call log and keeps
// their order. The tests use 14 for adding a group and 12 for releasing a server handle.
std::vector<VtkOpcTestCall> CallsOf(int ordinal)
{
    std::vector<VtkOpcTestCall> calls;
    for (int i = 0; i < VtkOpcTestCallCount(); ++i) {
        VtkOpcTestCall call{};
        VtkOpcTestGetCall(i, &call);
        if (call.ordinal == ordinal)
            calls.push_back(call);
    }
    return calls;
}

class Connection : public ::testing::Test {
  protected:
    void SetUp() override { VtkOpcTestReset(); }
    void TearDown() override
    {
        // Deliveries run on the library's threads, so they have to end before the state they use
        // is reset.
        VtkOpcTestWaitDeliveries();
        VtkOpcTestReset();
    }

    // A group with one item of the owner, added to the library with the
    // connection's callbacks.
    OpcGroup* NewScanGroup(const wchar_t* name, TDynamicObjectBase* owner,
                           const char* secondary = "")
    {
        // The caller gets a bare pointer and has to pass the group to a connection, which then
        // owns it.
        auto* group = new OpcGroup(name);
        MakeActive(*group, -1);
        OpcGroupTakeItem(group, NewItem(owner, VT_I4, Primary, 4, secondary));
        DWORD revised = 0;
        // The group itself goes along as the client value, and OpcGroupServerHandle supplies the
        // place for the server's handle, which MakeActive has set to -1.
        VtkOpcAddGroup(3, name, 0, 100, group, nullptr, nullptr, 0, OpcOnDataChange,
                       OpcOnReadComplete, OpcOnWriteComplete, nullptr, OpcGroupServerHandle(group),
                       &revised);
        return group;
    }

    EventRecorder events;
};

// The configuration group is added once; a group the server has already
// counts only when its handle came back.
TEST_F(Connection, EnsureConfigGroupKeepsAGroupTheServerHas)
{
    // Result and handle are judged together. A plain failure drops the group even though handle 23
    // came back, and an existing group is kept with 22 but not with -1. The reason is the HRESULT
    // in hexadecimal that ends the report: the Windows codes for an invalid argument and an
    // unspecified failure.
    struct Case {
        HRESULT result;
        std::int32_t serverGroup;
        bool kept;
        const char* reason;
    } cases[] = {
        {S_OK, 21, true, nullptr},
        {VtkOpcGroupExists, 22, true, nullptr},
        {VtkOpcGroupExists, -1, false, "0x80070057"},
        {VtkOpcFailure, 23, false, "0x80004005"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        VtkOpcTestReset();
        // A recorder for each case, so that the reports counted below come from this case alone.
        EventRecorder reports;
        OpcServerConnection connection(3);
        // The prepared answer must be queued after the reset and before EnsureConfigGroup makes
        // its library call.
        VtkOpcTestQueueAddGroup(c.result, c.serverGroup);
        // Starts as true so that the false expected below must have been written by the call.
        bool existed = true;
        OpcGroup* group = connection.EnsureConfigGroup(existed);
        EXPECT_FALSE(existed);
        const std::vector<VtkOpcTestCall> adds = CallsOf(14);
        ASSERT_EQ(adds.size(), 1u);
        EXPECT_EQ(adds[0].serverHandle, 3);
        EXPECT_STREQ(adds[0].groupName, L"_VtkConfig_");
        EXPECT_EQ(adds[0].active, 0);
        EXPECT_EQ(adds[0].updateRate, 1000u);
        if (!c.kept) {
            EXPECT_EQ(group, nullptr);
            EXPECT_EQ(connection.configGroup, nullptr);
            // The log still holds the pointer that was passed to the library; the group behind it
            // must have been deleted, not merely left out of configGroup.
            EXPECT_TRUE(OpcGroupIsGone(static_cast<OpcGroup*>(adds[0].clientGroup)));
            ASSERT_EQ(reports.Events.size(), 1u);
            EXPECT_EQ(Text(reports.Events[0].Text2),
                      std::string("Failed to add group _VtkConfig_ to OPC Server Reason: ")
                          + c.reason);
            continue;
        }
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(adds[0].clientGroup, group);
        EXPECT_EQ(group->serverGroupHandle, c.serverGroup);
        EXPECT_EQ(group->connection, &connection);
        EXPECT_TRUE(reports.Events.empty());
        // The second call returns the stored group without asking the library again, so the log
        // still holds one add.
        EXPECT_EQ(connection.EnsureConfigGroup(existed), group);
        EXPECT_TRUE(existed);
        EXPECT_EQ(CallsOf(14).size(), 1u);
    }
}

TEST_F(Connection, SlotsTakeRefreshGroupsZeroToThirteen)
{
    OpcServerConnection connection(3);
    OpcGroup a, b;
    // One below and one above the valid range of 0 to 13. The setters ignore such numbers and the
    // getters return null, so HasGroups stays false.
    for (int n : {-1, 14}) {
        connection.SetScanGroup(&a, n);
        connection.SetScanGroupB(&a, n);
        connection.SetSuperTrendGroup(&a, n);
        EXPECT_EQ(connection.GetScanGroupB(n), nullptr);
        EXPECT_EQ(connection.GetSuperTrendGroup(n), nullptr);
    }
    EXPECT_FALSE(connection.HasGroups());
    connection.SetScanGroupB(&a, 13);
    // Replaces the entry without deleting the group that was there: a lives on the stack and is
    // used again in the next line.
    connection.SetScanGroupB(&b, 13);
    connection.SetSuperTrendGroup(&a, 0);
    EXPECT_EQ(connection.GetScanGroupB(13), &b);
    EXPECT_EQ(connection.GetSuperTrendGroup(0), &a);
    // The slots keep their 14 entries, filled or not.
    EXPECT_EQ(connection.scanGroupsA->size(), 14u);
    EXPECT_TRUE(connection.HasGroups());
    // The connection owns its groups; these stay the test's.
    connection.scanGroupsB->assign(14, nullptr);
    connection.superTrendGroups->assign(14, nullptr);
}

TEST_F(Connection, RegistrationWaitsForDeliveriesToBeOn)
{
    OpcServerConnection connection(3);
    auto* group = new OpcGroup(L"G");
    OpcSetDeliveryEnabled(false);
    connection.AddGroup(group);
    connection.SetScanGroup(group, 1);
    OpcSetDeliveryEnabled(true);
    // Calls made while deliveries are off are dropped, not postponed, so switching them on brings
    // nothing back and the caller has to add the group again.
    EXPECT_FALSE(connection.HasGroups());
    connection.AddGroup(group);
    EXPECT_TRUE(connection.HasGroupNamed(L"G"));
    // Group names are compared with regard to case.
    EXPECT_FALSE(connection.HasGroupNamed(L"g"));
}

// Only a handle other than -1 is released, and only once.
TEST_F(Connection, TeardownReleasesTheServerHandleOnce)
{
    for (std::int32_t handle : {-1, 3}) {
        SCOPED_TRACE(handle);
        VtkOpcTestReset();
        {
            // The inner scope lets the destructor run after the explicit Teardown and before the
            // releases are counted, so a second release would show up.
            OpcServerConnection connection(handle);
            connection.AddGroup(new OpcGroup(L"G"));
            connection.heartbeatGroup = new OpcGroup(OpcServerConnection::HeartbeatGroupName);
            connection.Teardown();
            // The list object itself is gone, not just emptied, so code that runs after Teardown
            // must check the pointer before using it.
            EXPECT_EQ(connection.generalGroups, nullptr);
            EXPECT_EQ(connection.heartbeatGroup, nullptr);
            EXPECT_FALSE(connection.HasGroups());
        }
        const std::vector<VtkOpcTestCall> releases = CallsOf(12);
        ASSERT_EQ(releases.size(), handle == -1 ? 0u : 1u);
        for (const VtkOpcTestCall& release : releases)
            EXPECT_EQ(release.serverHandle, 3);
        // The delivery flag is global, not part of the connection. Left at 0 it would make
        // AddGroup on any other connection drop its group.
        EXPECT_EQ(opcDeliveryEnabled.load(), 1);
    }
}

// Only a group of generalGroups is removed; any other group is left alone,
// whatever the flag.
TEST_F(Connection, RemoveGroupFreesOnlyGroupsOfItsList)
{
    OpcServerConnection connection(3);
    auto* listed = new OpcGroup(L"Listed");
    auto* kept = new OpcGroup(L"Kept");
    OpcGroup outside(L"Outside");
    connection.AddGroup(listed);
    connection.AddGroup(kept);
    EXPECT_EQ(connection.RemoveGroup(nullptr, 0), VtkOpcInvalidArgument);
    // S_OK comes back although nothing was removed, so a caller cannot learn from the result
    // whether the group was in the list.
    EXPECT_EQ(connection.RemoveGroup(&outside, 0), S_OK);
    EXPECT_EQ(connection.RemoveGroup(&outside, 1), S_OK);
    EXPECT_FALSE(OpcGroupIsGone(&outside));
    EXPECT_EQ(outside.invalid, 0);
    EXPECT_EQ(connection.generalGroups->size(), 2u);
    EXPECT_EQ(connection.RemoveGroup(listed, 1), S_OK);
    EXPECT_TRUE(OpcGroupIsGone(listed));
    // The list closes up and keeps no null entry, unlike the slot lists, whose positions stand for
    // refresh group numbers.
    EXPECT_EQ(*connection.generalGroups, OpcServerConnection::TGroupList{kept});
    connection.Teardown();
    // Teardown has removed the list, so the same call that gave S_OK before now fails.
    EXPECT_EQ(connection.RemoveGroup(&outside, 0), VtkOpcFailure);
}

TEST_F(Connection, RefreshGroupSecondsByUnit)
{
    TRefreshTimeList list;
    // RefreshGroupSeconds is called without a connection and reads the periods from this global
    // list.
    SetRefreshTimeList(&list);
    // The period is the value times the length of its unit in seconds: 2 weeks are 2 * 7 * 86400 =
    // 1209600, and 500 milliseconds are 0.5. A month counts as 30 days, 2592000 seconds, and a
    // group without a unit gives 0.
    struct Case {
        int value;
        int unit;
        double seconds;
    } cases[] = {
        {2, TimerUnit::Weeks, 1209600.0},  {500, TimerUnit::Milliseconds, 0.5},
        {7, TimerUnit::Seconds, 7.0},      {3, TimerUnit::Minutes, 180.0},
        {2, TimerUnit::Hours, 7200.0},     {1, TimerUnit::Days, 86400.0},
        {1, TimerUnit::Months, 2592000.0}, {5, TimerUnit::None, 0.0},
    };
    for (const Case& c : cases) {
        list.GetGroup(13)->SetScanValue(c.value);
        list.GetGroup(13)->SetScanUnit(c.unit);
        EXPECT_DOUBLE_EQ(OpcServerConnection::RefreshGroupSeconds(13), c.seconds) << c.unit;
    }
    // 13 is the last refresh group. A number beyond it gives 0, as do a missing list and a missing
    // unit, so a caller has to take 0 as no period.
    EXPECT_EQ(OpcServerConnection::RefreshGroupSeconds(14), 0.0);
    // Also needed for cleanup: list is local and must not stay installed after the test.
    SetRefreshTimeList(nullptr);
    EXPECT_EQ(OpcServerConnection::RefreshGroupSeconds(13), 0.0);
}

TEST_F(Connection, LookUpsSearchTheirOwnLists)
{
    OpcServerConnection connection(3);
    RecordingOwner owner, other;
    // A group holding one item of the owner at the address, of that server
    // handle.
    const auto groupWith = [&](const wchar_t* name, const char* address, std::int32_t handle) {
        auto* group = new OpcGroup(name);
        OpcItem* item = NewItem(&owner, VT_I4, address);
        item->serverHandle = handle;
        OpcGroupTakeItem(group, item);
        return group;
    };
    // Address A is in the general list and in a scan slot under different handles, so the handle
    // returned shows which list was searched.
    OpcGroup* general = groupWith(L"General", "A", 11);
    OpcGroup* scan = groupWith(L"Scan", "A", 12);
    OpcGroup* beyondGap = groupWith(L"Beyond", "B", 13);
    const OpcItem* scanned = OpcGroupItemAt(scan, 0);
    connection.AddGroup(general);
    connection.SetScanGroup(scan, 0);
    // Slot 1 stays empty on purpose; the gap is what hides this group from the search by handle
    // below.
    connection.SetScanGroup(beyondGap, 2);

    // A value that no item here has, so an output left untouched can be told from one that was
    // written.
    std::int32_t handle = -5;
    OpcGroup* found = nullptr;
    connection.FindItem(0, "A", handle, found, true);
    EXPECT_EQ(found, general);
    EXPECT_EQ(handle, 11);
    handle = -5;
    // B exists, but only in a scan slot, and this look-up does not go there.
    connection.FindItem(0, "B", handle, found, true);
    EXPECT_EQ(found, nullptr);
    // A miss sets found to null but leaves the caller's handle as it was, so found is the output
    // to test.
    EXPECT_EQ(handle, -5);
    connection.FindScanItem(0, "A", handle, found, &owner);
    EXPECT_EQ(found, scan);
    EXPECT_EQ(handle, 12);
    // The address fits but the owner does not, and FindScanItem needs both.
    connection.FindScanItem(0, "A", handle, found, &other);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(connection.FindItemByHandle(12), scanned);
    // The walk by handle ends at the first empty slot.
    EXPECT_EQ(connection.FindItemByHandle(13), nullptr);

    scan->timerId2 = 77;
    connection.heartbeatGroup = new OpcGroup(OpcServerConnection::HeartbeatGroupName);
    connection.heartbeatGroup->timerId = 78;
    // Either timer field identifies a group: here it is timerId2 of a scan group, and in the next
    // line timerId of the heartbeat group.
    EXPECT_EQ(connection.FindGroupByTimer(77), scan);
    EXPECT_EQ(connection.FindGroupByTimer(78), connection.heartbeatGroup);
    EXPECT_EQ(connection.FindGroupByTimer(79), nullptr);
}

TEST_F(Connection, ReconnectKeepsEachGroupsStateAndTakesTheNewHandle)
{
    OpcServerConnection connection(3);
    RecordingOwner owner;
    auto* on = new OpcGroup(L"On");
    auto* off = new OpcGroup(L"Off");
    on->active = 1;
    OpcItem* item = NewItem(&owner, VT_I4, "A");
    item->serverHandle = 11;
    item->addedFlag = 1;
    OpcGroupTakeItem(on, item);
    connection.AddGroup(on);
    connection.SetScanGroupB(off, 4);
    connection.heartbeatGroup = new OpcGroup(OpcServerConnection::HeartbeatGroupName);
    bool existed = false;
    OpcGroup* config = connection.EnsureConfigGroup(existed);
    ASSERT_NE(config, nullptr);

    // Replaces handle 3 with 9 and passes it on to the groups of the general list, the scan slots
    // and both special groups set up above.
    connection.Reconnect(9);
    EXPECT_EQ(connection.serverHandle, 9);
    EXPECT_EQ(connection.reconnecting, 0);
    // wantEnabled keeps the active state the group had before the reconnection, so that it can be
    // restored later.
    EXPECT_EQ(on->wantEnabled, 1);
    EXPECT_EQ(off->wantEnabled, 0);
    // The heartbeat group was not active either, but unlike the group named Off it is to be
    // enabled regardless of its earlier state.
    EXPECT_EQ(connection.heartbeatGroup->wantEnabled, 1);
    for (const OpcGroup* group : {on, off, connection.heartbeatGroup, config})
        EXPECT_EQ(group->serverHandle, 9);
    // Handle 11 was given out under the old connection and means nothing under the new one.
    // Without the reset the item would look as if it were already added.
    EXPECT_EQ(item->serverHandle, -1);
    EXPECT_EQ(item->addedFlag, 0);
}

// A connection with one group in each list and the two timed special
// groups; every group is active and wants to be enabled. The group named
// "Unadded" has no server group handle, the others are on the server.
struct EveryList {
    explicit EveryList(std::int32_t serverHandle) : connection(serverHandle)
    {
        general = Group(L"General", 7);
        unadded = Group(L"Unadded", -1);
        scanA = Group(L"ScanA", 7);
        scanB = Group(L"ScanB", 7);
        extra = Group(L"Extra", 7);
        superTrend = Group(L"SuperTrend", 7);
        connection.AddGroup(general);
        connection.AddGroup(unadded);
        connection.SetScanGroup(scanA, 0);
        connection.SetScanGroupB(scanB, 0);
        connection.AddExtraGroup(extra);
        connection.SetSuperTrendGroup(superTrend, 0);
        connection.heartbeatGroup = Group(OpcServerConnection::HeartbeatGroupName, -1);
        // Plain numbers with no timer behind them; they only have to differ from 0 so that
        // clearing them can be seen.
        connection.heartbeatGroup->timerId = 41;
        connection.heartbeatGroup->timerId2 = 42;
        connection.extraGroup = Group(L"ExtraSpecial", 7);
    }

    OpcGroup* Group(const wchar_t* name, std::int32_t serverGroupHandle)
    {
        auto* group = new OpcGroup(name);
        MakeActive(*group, serverGroupHandle);
        group->wantEnabled = 1;
        OpcItem* item = NewItem(&owner, VT_I4, "A");
        // Marked as added, so a test can tell which operations ask for the items to be added
        // again.
        item->addedFlag = 1;
        OpcGroupTakeItem(group, item);
        return group;
    }

    // Declared before connection and so destroyed after it: the items in the connection's groups
    // point at this owner.
    RecordingOwner owner;
    OpcServerConnection connection;
    // Borrowed pointers: the connection owns these groups, and after DeleteKind they serve only as
    // addresses for OpcGroupIsGone.
    OpcGroup *general, *unadded, *scanA, *scanB, *extra, *superTrend;
};

// Stopping deactivates the groups not on the server, and only with a server
// handle; the heartbeat group's timers stop either way.
TEST_F(Connection, StopAllDeactivatesGroupsNotOnTheServer)
{
    for (std::int32_t serverHandle : {3, -1}) {
        SCOPED_TRACE(serverHandle);
        // A new set for each handle, because StopAll changes the groups and the heartbeat timers.
        EveryList all(serverHandle);
        all.connection.StopAll();
        const std::uint8_t activeAfter = serverHandle == -1 ? 1 : 0;
        EXPECT_EQ(all.unadded->active, activeAfter);
        // The heartbeat group was built with server group handle -1, so it shares the fate of
        // Unadded.
        EXPECT_EQ(all.connection.heartbeatGroup->active, activeAfter);
        for (const OpcGroup* group : {all.general, all.scanA, all.extra, all.connection.extraGroup})
            EXPECT_EQ(group->active, 1);
        EXPECT_EQ(all.connection.heartbeatGroup->timerId, 0);
        EXPECT_EQ(all.connection.heartbeatGroup->timerId2, 0);
    }
}

// Enabling restarts (active 0, to be set by the server) every group on the
// server that wants it; activating reports each group that is not added.
TEST_F(Connection, EnableAllAndActivateAllTakeTheGroupsOnTheServer)
{
    EveryList all(3);
    all.scanB->wantEnabled = 0;
    all.connection.extraGroup->wantEnabled = 0;
    // Four groups stay at 1: Unadded and the heartbeat group have no server group handle, while
    // ScanB and ExtraSpecial do not want to be enabled.
    all.connection.EnableAll();
    for (const OpcGroup* group : {all.general, all.scanA, all.extra, all.superTrend})
        EXPECT_EQ(group->active, 0);
    for (const OpcGroup* group :
         {all.unadded, all.scanB, all.connection.heartbeatGroup, all.connection.extraGroup})
        EXPECT_EQ(group->active, 1);

    // The result is 1 although two groups fail below, so failures have to be read from the events
    // and not from the return value.
    EXPECT_EQ(all.connection.ActivateAll(), 1);
    // One event for each group whose server group handle is -1, with the general list's group
    // before the heartbeat group.
    ASSERT_EQ(events.Events.size(), 2u);
    EXPECT_EQ(Text(events.Events[0].Text2),
              "Failed to add group Unadded to OPC Server Reason: 0x80070057");
    EXPECT_EQ(Text(events.Events[1].Text2),
              "Failed to add group _VtkHeartbeat_ to OPC Server Reason: 0x80070057");
}

TEST_F(Connection, DeactivateKindAndDeleteKindTakeTheirLists)
{
    // The kinds do not match the lists one to one: 0 takes the scan slots A, 1 takes the slots B
    // together with the extra list, 2 takes the SuperTrend slots, and 3 takes none.
    struct Case {
        int kind;
        std::vector<int> deactivated; // 0 scanA, 1 scanB, 2 extra, 3 superTrend
    } cases[] = {{0, {0}}, {1, {1, 2}}, {2, {3}}, {3, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EveryList all(3);
        all.connection.DeactivateKind(c.kind);
        const OpcGroup* const kinds[] = {all.scanA, all.scanB, all.extra, all.superTrend};
        for (int i = 0; i < 4; ++i) {
            const bool off =
                std::find(c.deactivated.begin(), c.deactivated.end(), i) != c.deactivated.end();
            EXPECT_EQ(kinds[i]->active, off ? 0 : 1) << i;
            // Only the scan groups' items are to be added again.
            EXPECT_EQ(OpcGroupItemAt(kinds[i], 0)->addedFlag, off && i == 0 ? 0 : 1) << i;
        }
        // The general list belongs to none of the four kinds.
        EXPECT_EQ(all.general->active, 1);
    }

    EveryList all(3);
    // DeleteKind numbers its kinds differently from DeactivateKind: 0 leaves even scanA alone,
    // while 1 deletes the groups of all four lists at once.
    all.connection.DeleteKind(0);
    EXPECT_FALSE(OpcGroupIsGone(all.scanA));
    all.connection.DeleteKind(1);
    for (const OpcGroup* group : {all.scanA, all.scanB, all.extra, all.superTrend})
        EXPECT_TRUE(OpcGroupIsGone(group));
    EXPECT_FALSE(OpcGroupIsGone(all.general));
    // The slot list keeps its 14 entries, now null, so refresh group numbers stay valid as
    // indexes; the extra list has no fixed positions and is simply emptied.
    EXPECT_EQ(*all.connection.scanGroupsA, OpcServerConnection::TGroupList(14, nullptr));
    EXPECT_TRUE(all.connection.extraGroups->empty());
    // Activating an engine must still work when the slots hold nothing but null.
    EXPECT_EQ(all.connection.ActivateEngine(4), S_OK);
}

// Requests are merged into the live inactive groups and carried out: their
// items move to the secondary engine, and the request keeps the address now
// in use.
TEST_F(Connection, SwitchRequestsMoveTheItemsOfInactiveGroups)
{
    OpcServerConnection connection(3);
    RecordingOwner owner;
    OpcGroup* idle = NewScanGroup(L"Idle", &owner, Secondary);
    OpcGroup* busy = NewScanGroup(L"Busy", &owner, Secondary);
    // Both groups start active with the same addresses, so this one field decides which of them
    // the first call may switch.
    idle->active = 0;
    connection.AddGroup(idle);
    connection.AddGroup(busy);
    OpcSwitchRequestSet requests;
    OpcSwitchRequest request;
    request.engineId = 4;
    std::strcpy(request.engineAddress, "10.0.0.5");
    // The request names no group. Each group gets its own copy with its own pointer filled in, and
    // OpcGroupSwitchEngine leaves a group alone when that pointer is not its own.
    requests.emplace(4, request);

    connection.ProcessSwitchRequests(requests);
    ASSERT_EQ(idle->switchRequests.size(), 1u);
    EXPECT_EQ(idle->switchRequests.at(4).group, idle);
    EXPECT_STREQ(idle->switchRequests.at(4).engineAddress, "10.0.0.6");
    EXPECT_STREQ(OpcGroupItemAt(idle, 0)->primaryAddress.GetText(), Secondary);
    EXPECT_TRUE(busy->switchRequests.empty());
    EXPECT_STREQ(OpcGroupItemAt(busy, 0)->primaryAddress.GetText(), Primary);

    connection.ProcessAllSwitchRequests(requests);
    EXPECT_EQ(busy->switchRequests.size(), 1u);
    EXPECT_STREQ(OpcGroupItemAt(busy, 0)->primaryAddress.GetText(), Secondary);
}

// Waits up to 5 s until the owner has handled more than count data changes.
bool HandledMoreThan(const RecordingOwner& owner, int count)
{
    // Polls in steps of 5 ms because the count is raised on the library's threads; the limit turns
    // a lost delivery into a failure instead of a hang.
    for (int waited = 0; waited < 5000 && owner.Refreshes.load() <= count; waited += 5)
        Sleep(5);
    // Reads the count once more, so a delivery that arrived during the last pause still counts.
    return owner.Refreshes.load() > count;
}

// Deliveries from the library's threads while groups switch and go: each is
// handled whole or not at all, and none reaches a freed group.
TEST_F(Connection, CallbacksDuringSwitchesAndTeardownAreSafe)
{
    // Declared before the connection, so the owners outlive it and its groups even when the test
    // ends early; callbacks still running refer to them.
    std::vector<std::unique_ptr<RecordingOwner>> owners;
    auto connection = std::make_unique<OpcServerConnection>(3);
    std::vector<OpcGroup*> groups;
    for (int i = 0; i < 4; ++i) {
        owners.push_back(std::make_unique<RecordingOwner>());
        OpcGroup* group = NewScanGroup(L"Scan", owners.back().get(), Secondary);
        connection->AddGroup(group);
        groups.push_back(group);
    }
    const Variant value = Int32Variant(5);
    const DWORD handle = 0;
    const HRESULT result = S_OK;
    const auto deliverToAll = [&](WORD quality) {
        for (OpcGroup* group : groups) {
            // One item with client handle 0, the index it got as the first item of its group. The
            // 20 at the end is the number of repeats, so an owner can see up to 20 refreshes in a
            // round.
            VtkOpcTestDelivery delivery{VtkOpcDataChange, group,  1,        S_OK,    S_OK,    1,
                                        &handle,          &value, &quality, nullptr, &result, 20};
            ASSERT_NE(VtkOpcTestStartDelivery(&delivery, nullptr), 0);
        }
    };

    // Failed engines queue switches while the connection carries them out.
    deliverToAll(CommFailure);
    // Waits for a first handled delivery so that the switches below overlap with the remaining
    // ones instead of running before them.
    ASSERT_TRUE(HandledMoreThan(*owners[0], 0));
    // The empty set adds nothing; the switches carried out here are the ones the callbacks have
    // queued in the groups.
    for (int i = 0; i < 10; ++i)
        connection->ProcessAllSwitchRequests({});
    VtkOpcTestWaitDeliveries();
    // The count is exact only after the wait. All 20 deliveries must have got through, none lost
    // to a switch running at the same time.
    EXPECT_EQ(owners[0]->Refreshes.load(), 20);
    // Twenty failures of the same engine leave one entry, since a group keeps one request for each
    // engine.
    EXPECT_EQ(groups[0]->switchRequests.size(), 1u);

    // Good values arrive while the connection goes.
    deliverToAll(Good);
    // The first round left the count at 20, so only a delivery of the second round can raise it
    // above that.
    ASSERT_TRUE(HandledMoreThan(*owners[0], 20));
    // Destroys the connection and its groups while callbacks may still be running. Those that come
    // later must find their group gone and do nothing.
    connection.reset();
    // Values is read below without a lock, so no callback may still be writing to it.
    VtkOpcTestWaitDeliveries();
    for (const auto& owner : owners) {
        // The first 20 refreshes had bad quality and stored no value, while each later one stores
        // exactly one: 27 refreshes would mean 7 values. A delivery cut off halfway would break
        // this sum. How many of the second round arrive depends on timing, so no fixed number is
        // expected.
        EXPECT_EQ(owner->Values.size(), static_cast<std::size_t>(owner->Refreshes.load() - 20));
        for (const ReceivedValue& got : owner->Values)
            EXPECT_EQ(got.Integer, 5);
    }
    // Destroying a connection must leave the global flag on, as an explicit Teardown does.
    EXPECT_EQ(opcDeliveryEnabled.load(), 1);
}

} // namespace
