/*
 * Keeps the groups of one OPC server handle: two growing lists, three slotted lists and three
 * single groups for configuration, heartbeat and extra use. Lookups and bulk operations walk these
 * lists and skip groups that are gone. Across a reconnect, Reconnect notes which groups were
 * active as their wanted state and passes on the new handle; ActivateAll then deals with the items
 * and EnableAll acts on the wanted state. Deleting groups and moving their items happens while
 * data delivery is paused or off, since callbacks arrive on other threads. While delivery is off,
 * the add and set methods refuse new groups.
 */
#include "tags/opc/OpcServerConnection.h"

#include "alarms/AlarmPointDataBase.h"
#include "tags/ControllerList.h"
#include "tags/RefreshTime.h"
#include "tags/TimerUnit.h"
#include "tags/opc/OpcDelivery.h"

#include <algorithm>
#include <cwchar>

namespace {

constexpr DWORD ConfigGroupRateMs = 1000;

bool Usable(const OpcGroup* group) { return group != nullptr && !OpcGroupIsGone(group); }

// The slots are filled with null up front, so SetSlot and Slot can index straight into the list
// after their range check.
std::unique_ptr<OpcServerConnection::TGroupList> SlottedList()
{
    return std::make_unique<OpcServerConnection::TGroupList>(OpcServerConnection::SlotCount,
                                                             nullptr);
}

// A lookup of the item at the address with that kind or pen, of the
// owner's items when an owner is given; nothing found yet.
OpcItemLookup LookupOf(const char* address, int kindOrPen, const TDynamicObjectBase* owner)
{
    OpcItemLookup lookup;
    lookup.address = address;
    lookup.kindOrPen = kindOrPen;
    lookup.owner = owner;
    return lookup;
}

// Frees a group that the library may still call back for.
void FreeGroup(OpcGroup* group)
{
    // The pause object lives until the end of the scope, so the group is deleted before delivery
    // can resume.
    const OpcDeliveryPause pause;
    OpcGroupDelete(group, true);
}

} // namespace

OpcServerConnection::OpcServerConnection(std::int32_t serverHandle)
    : serverHandle(serverHandle), generalGroups(std::make_unique<TGroupList>()),
      scanGroupsA(SlottedList()), scanGroupsB(SlottedList()), superTrendGroups(SlottedList()),
      extraGroups(std::make_unique<TGroupList>())
{}

OpcServerConnection::~OpcServerConnection() { Teardown(); }

// Can run twice: the first pass leaves null lists, null single groups and a handle of -1, so the
// second finds nothing to free or release. The groups go before the server handle they were added
// under.
void OpcServerConnection::Teardown()
{
    // No callback runs while the groups go.
    OpcSetDeliveryEnabled(false);
    for (std::unique_ptr<TGroupList>* list :
         {&generalGroups, &scanGroupsA, &scanGroupsB, &extraGroups, &superTrendGroups}) {
        if (*list == nullptr)
            continue;
        for (OpcGroup* group : **list)
            if (Usable(group))
                OpcGroupDelete(group, true);
        // From here on the list pointer is null, which is the case the null checks in the other
        // methods cover.
        list->reset();
    }
    for (OpcGroup** special : {&configGroup, &heartbeatGroup, &extraGroup}) {
        OpcGroupDelete(*special, true);
        *special = nullptr;
    }
    // Released once: a second teardown (the destructor's) finds no handle.
    if (serverHandle != -1) {
        VtkOpcReleaseServer(serverHandle);
        serverHandle = -1;
    }
    OpcSetDeliveryEnabled(true);
}

// A refused group is not reported to the caller. It stays outside the lists, so this connection
// won't delete it either.
void OpcServerConnection::AddGroup(OpcGroup* group)
{
    if (opcDeliveryEnabled != 0 && group != nullptr && generalGroups != nullptr)
        generalGroups->push_back(group);
}

void OpcServerConnection::AddExtraGroup(OpcGroup* group)
{
    if (opcDeliveryEnabled != 0 && group != nullptr && extraGroups != nullptr)
        extraGroups->push_back(group);
}

// Valid slots run from 0 to SlotCount - 1. A null group is refused as well, so a slot can't be
// emptied this way; DeleteKind does that.
void OpcServerConnection::SetSlot(TGroupList* list, OpcGroup* group, int n)
{
    if (opcDeliveryEnabled == 0 || group == nullptr || list == nullptr || n < 0 || n >= SlotCount)
        return;
    (*list)[static_cast<std::size_t>(n)] = group;
}

// Null means either an empty slot or a number out of range; callers can't tell the two apart.
OpcGroup* OpcServerConnection::Slot(const TGroupList* list, int n)
{
    if (list == nullptr || n < 0 || n >= SlotCount)
        return nullptr;
    return (*list)[static_cast<std::size_t>(n)];
}

void OpcServerConnection::SetScanGroup(OpcGroup* group, int n)
{
    SetSlot(scanGroupsA.get(), group, n);
}

void OpcServerConnection::SetScanGroupB(OpcGroup* group, int n)
{
    SetSlot(scanGroupsB.get(), group, n);
}

void OpcServerConnection::SetSuperTrendGroup(OpcGroup* group, int n)
{
    SetSlot(superTrendGroups.get(), group, n);
}

OpcGroup* OpcServerConnection::GetScanGroupB(int n) const { return Slot(scanGroupsB.get(), n); }

OpcGroup* OpcServerConnection::GetSuperTrendGroup(int n) const
{
    return Slot(superTrendGroups.get(), n);
}

// Creates the configuration group on first use and returns the same one afterwards. existed tells
// whether it was there before the call and can be true even when null is returned, so callers must
// check the pointer itself.
OpcGroup* OpcServerConnection::EnsureConfigGroup(bool& existed)
{
    existed = configGroup != nullptr;
    if (configGroup == nullptr) {
        configGroup = new OpcGroup(ConfigGroupName);
        OpcGroupSetServerHandle(configGroup, serverHandle);
        OpcGroupSetUpdateRate(configGroup, ConfigGroupRateMs);
        OpcGroupSetConnection(configGroup, this);
        DWORD revisedRate = 0;
        const HRESULT result = VtkOpcAddGroup(serverHandle, ConfigGroupName, 0, ConfigGroupRateMs,
                                              configGroup, nullptr, nullptr, 0, OpcOnDataChange,
                                              OpcOnReadComplete, OpcOnWriteComplete, nullptr,
                                              OpcGroupServerHandle(configGroup), &revisedRate);
        // An answer that the group already exists on the server counts as success, and the new
        // local group is kept.
        if (result < 0 && result != VtkOpcGroupExists) {
            OpcGroupReportAddFailure(configGroup, result);
            FreeGroup(configGroup);
            configGroup = nullptr;
            return nullptr;
        }
    }
    // Applies to a group from an earlier call as well as to a new one: without a server group
    // handle it is useless, so it is freed and the next call starts afresh.
    if (configGroup->serverGroupHandle == -1) {
        OpcGroupReportAddFailure(configGroup, VtkOpcInvalidArgument);
        FreeGroup(configGroup);
        configGroup = nullptr;
        return nullptr;
    }
    return configGroup;
}

// Returns 0 even when the group isn't in the general list; such a group is deactivated but neither
// marked invalid nor freed.
HRESULT OpcServerConnection::RemoveGroup(OpcGroup* group, int)
{
    if (group == nullptr)
        return VtkOpcInvalidArgument;
    if (generalGroups == nullptr)
        return VtkOpcFailure;
    OpcGroupDeactivateIfUnadded(group);
    const auto found = std::find(generalGroups->begin(), generalGroups->end(), group);
    if (found != generalGroups->end()) {
        // The group leaves the list before it is freed, so a later walk can't meet a dangling
        // pointer.
        OpcGroupSetInvalid(group, 1);
        generalGroups->erase(found);
        FreeGroup(group);
    }
    return 0;
}

// The first match in list order wins. On a miss group is null and handle keeps the caller's value,
// so group is the one to test.
void OpcServerConnection::FindInList(const TGroupList* list, OpcItemLookup& lookup,
                                     std::int32_t& handle, OpcGroup*& group)
{
    group = nullptr;
    if (list == nullptr)
        return;
    for (OpcGroup* candidate : *list)
        if (Usable(candidate) && OpcGroupFindItem(candidate, lookup) != nullptr) {
            group = candidate;
            handle = lookup.serverHandle;
            return;
        }
}

void OpcServerConnection::FindItem(int kind, const char* address, std::int32_t& handle,
                                   OpcGroup*& group, bool addressOnly) const
{
    OpcItemLookup lookup = LookupOf(address, kind, nullptr);
    lookup.addressOnly = addressOnly;
    FindInList(generalGroups.get(), lookup, handle, group);
}

// Scan items are found by address, of the owner's items only.
void OpcServerConnection::FindScanItem(int kind, const char* address, std::int32_t& handle,
                                       OpcGroup*& group, const TDynamicObjectBase* owner) const
{
    OpcItemLookup lookup = LookupOf(address, kind, owner);
    lookup.addressOnly = true;
    FindInList(scanGroupsA.get(), lookup, handle, group);
}

void OpcServerConnection::FindSuperTrendItem(int pen, const char* address, std::int32_t& handle,
                                             OpcGroup*& group, const TDynamicObjectBase* owner,
                                             const TSuperTrend* superTrend) const
{
    OpcItemLookup lookup = LookupOf(address, pen, owner);
    lookup.superTrend = superTrend;
    FindInList(superTrendGroups.get(), lookup, handle, group);
}

// The walk ends at the first empty slot, so scan groups must fill the slots from 0 upwards without
// a gap to be reached.
OpcItem* OpcServerConnection::FindItemByHandle(std::int32_t serverItemHandle) const
{
    if (scanGroupsA == nullptr)
        return nullptr;
    for (OpcGroup* group : *scanGroupsA) {
        if (group == nullptr)
            break;
        if (OpcItem* item = OpcGroupFindItemByHandle(group, serverItemHandle))
            return item;
    }
    return nullptr;
}

// The heartbeat and extra groups are matched by timerId, the listed groups by timerId2. The single
// groups are tried first and win when a number occurs in both places. The list of extra groups
// isn't searched.
OpcGroup* OpcServerConnection::FindGroupByTimer(std::int32_t timerId) const
{
    if (heartbeatGroup != nullptr && heartbeatGroup->timerId == timerId)
        return heartbeatGroup;
    if (extraGroup != nullptr && extraGroup->timerId == timerId)
        return extraGroup;
    for (const TGroupList* list :
         {generalGroups.get(), scanGroupsA.get(), scanGroupsB.get(), superTrendGroups.get()}) {
        if (list == nullptr)
            continue;
        for (OpcGroup* group : *list)
            if (Usable(group) && group->timerId2 == timerId)
                return group;
    }
    return nullptr;
}

bool OpcServerConnection::HasGroupNamed(const wchar_t* name) const
{
    if (generalGroups == nullptr || name == nullptr)
        return false;
    return std::any_of(generalGroups->begin(), generalGroups->end(), [&](const OpcGroup* group) {
        return Usable(group) && std::wcscmp(OpcGroupName(group), name) == 0;
    });
}

// The slotted lists always have their 14 slots: a list counts when it holds
// a group.
bool OpcServerConnection::HasGroups() const
{
    // The configuration group alone is enough for true, while the heartbeat and extra groups are
    // not considered.
    if (configGroup != nullptr)
        return true;
    for (const TGroupList* list : {generalGroups.get(), scanGroupsA.get(), scanGroupsB.get(),
                                   extraGroups.get(), superTrendGroups.get()})
        if (list != nullptr && std::any_of(list->begin(), list->end(), [](const OpcGroup* g) {
                return g != nullptr;
            }))
            return true;
    return false;
}

// Visits the five lists but none of the single groups, which callers handle themselves. fn must
// not add or remove list entries, because that would invalidate the iterators of the running loop.
void OpcServerConnection::ForEachListed(const std::function<void(OpcGroup*)>& fn) const
{
    for (const TGroupList* list : {generalGroups.get(), scanGroupsA.get(), scanGroupsB.get(),
                                   extraGroups.get(), superTrendGroups.get()}) {
        if (list == nullptr)
            continue;
        for (OpcGroup* group : *list)
            if (Usable(group))
                fn(group);
    }
}

// Deactivation is attempted only with a server handle. The heartbeat timers are stopped either
// way, and before the heartbeat group is deactivated.
void OpcServerConnection::StopAll()
{
    if (serverHandle != -1) {
        ForEachListed([](OpcGroup* group) { OpcGroupDeactivateIfUnadded(group); });
        for (OpcGroup* special : {configGroup, extraGroup})
            if (special != nullptr)
                OpcGroupDeactivateIfUnadded(special);
    }
    if (heartbeatGroup != nullptr) {
        OpcGroupStopTimers(heartbeatGroup);
        if (serverHandle != -1)
            OpcGroupDeactivateIfUnadded(heartbeatGroup);
    }
}

void OpcServerConnection::EnableAll()
{
    // A group on the server that should be enabled is enabled and told so;
    // false for any other.
    const auto enableOnServer = [](OpcGroup* group) {
        if (group->serverGroupHandle == -1 || group->serverHandle == -1 || group->wantEnabled == 0)
            return false;
        // The group counts as inactive until the server has been asked, whatever state was left
        // over from before.
        group->active = 0;
        const HRESULT result = OpcGroupSetEnabled(group, 1, 1);
        if (result < 0)
            OpcGroupReportEnableFailure(group, 1, result);
        // True means that the group was dealt with on the server, even when enabling failed and
        // was reported. Otherwise the caller would go on to its fallback for groups without
        // handles.
        return true;
    };
    // A wanted group that lacks a handle still gets its enabled state set, with 0 instead of 1 as
    // the last argument. The heartbeat and extra groups below have no such fallback.
    ForEachListed([&](OpcGroup* group) {
        if (!enableOnServer(group) && group->wantEnabled != 0)
            OpcGroupSetEnabled(group, 1, 0);
    });
    for (OpcGroup* special : {heartbeatGroup, extraGroup})
        if (special != nullptr)
            enableOnServer(special);
}

// Changes local state and makes no server call. Kind 0 covers the first scan list and also clears
// the items' added flags; kind 1 covers the second scan list and the extra groups; kind 2 the
// SuperTrend groups. Other kinds do nothing, and the general groups aren't touched.
void OpcServerConnection::DeactivateKind(int kind)
{
    const auto deactivate = [](TGroupList* list, bool itemsToAddAgain) {
        if (list == nullptr)
            return;
        for (OpcGroup* group : *list) {
            if (!Usable(group))
                continue;
            if (itemsToAddAgain && group->items != nullptr)
                for (OpcItem* item : *group->items)
                    item->addedFlag = 0;
            group->active = 0;
        }
    };
    if (kind == 0) {
        deactivate(scanGroupsA.get(), true);
    } else if (kind == 1) {
        deactivate(scanGroupsB.get(), false);
        deactivate(extraGroups.get(), false);
    } else if (kind == 2) {
        deactivate(superTrendGroups.get(), false);
    }
}

// The slotted lists keep their 14 slots, empty; the extra groups' list is
// emptied.
void OpcServerConnection::DeleteKind(int argument)
{
    // Any value but 0 deletes the same four lists; the argument doesn't choose between them. The
    // general and single groups stay.
    if (argument == 0)
        return;
    const OpcDeliveryPause pause;
    for (TGroupList* list :
         {scanGroupsA.get(), scanGroupsB.get(), extraGroups.get(), superTrendGroups.get()}) {
        if (list == nullptr)
            continue;
        // Taken by reference so that the slot itself becomes null. A group that is already gone is
        // not deleted again but loses its slot too.
        for (OpcGroup*& group : *list) {
            if (Usable(group))
                OpcGroupDelete(group, true);
            group = nullptr;
        }
        if (list == extraGroups.get())
            list->clear();
    }
}

// Prepares the groups for a new server handle without adding them to the server. The order
// matters: the active states are saved first, then the item handles of the old connection are
// forgotten, and only then do the groups get the new handle.
void OpcServerConnection::Reconnect(std::int32_t newServerHandle)
{
    reconnecting = 1;
    // EnableAll reads this wanted state later, so a group that was inactive before the reconnect
    // isn't enabled by it.
    ForEachListed([](OpcGroup* group) { OpcGroupSetWantEnabled(group, group->active); });
    std::vector<OpcGroup*> groups;
    for (OpcGroup* special : {heartbeatGroup, extraGroup})
        if (special != nullptr) {
            // These two are wanted regardless of their earlier state, unlike the listed groups.
            OpcGroupSetWantEnabled(special, 1);
            groups.push_back(special);
        }
    if (heartbeatGroup != nullptr)
        OpcGroupStopTimers(heartbeatGroup);
    ForEachListed([&](OpcGroup* group) { groups.push_back(group); });
    // The configuration group takes part in the change of handles, but its wanted state is left
    // alone.
    if (configGroup != nullptr)
        groups.push_back(configGroup);
    for (OpcGroup* group : groups)
        OpcGroupForgetItemHandles(group);
    reconnecting = 0;
    serverHandle = newServerHandle;
    for (OpcGroup* group : groups)
        OpcGroupSetServerHandle(group, newServerHandle);
}

// A group without a server group handle is reported and skipped, and the walk goes on with the
// next one. The result is 1 in either case.
int OpcServerConnection::ActivateAll()
{
    const auto activate = [](OpcGroup* group) {
        if (group->serverGroupHandle == -1)
            OpcGroupReportAddFailure(group, VtkOpcInvalidArgument);
        else
            OpcGroupActivateItems(group, 1, 0);
    };
    ForEachListed(activate);
    for (OpcGroup* special : {heartbeatGroup, extraGroup})
        if (special != nullptr)
            activate(special);
    return 1;
}

// Stops at the first group that fails and returns its result. Groups handled before it stay
// activated, and neither the engine list nor the alarms are told. The list of extra groups isn't
// included.
HRESULT OpcServerConnection::ActivateEngine(int engineId)
{
    for (const TGroupList* list :
         {generalGroups.get(), scanGroupsA.get(), scanGroupsB.get(), superTrendGroups.get()}) {
        if (list == nullptr)
            continue;
        for (OpcGroup* group : *list) {
            if (!Usable(group))
                continue;
            const HRESULT result = OpcGroupSetEngineActive(group, engineId, 1);
            if (result < 0)
                return result;
        }
    }
    const TControllerList* engines = GetControllerList();
    if (engines == nullptr)
        return 0;
    engines->OnEngineStatus(engineId, 0, 1, 1);
    TAlarmPointDataBase* alarms = GetAlarmPointDataBase();
    // The alarms hear of the engine only when the ID is known to the engine list and an alarm
    // database exists.
    if (TController* engine = engines->FindById(engineId); engine != nullptr && alarms != nullptr)
        alarms->OnControlEngineStatus(engine, "");
    return 0;
}

// Queues the requests on each group and runs that group's whole queue, including entries left from
// earlier calls. OpcGroupQueueSwitch takes the same lock again, which works because a critical
// section can be re-entered by the thread that owns it.
void OpcServerConnection::MergeAndSwitch(const std::vector<OpcGroup*>& groups,
                                         const OpcSwitchRequestSet& requests)
{
    // The items move while no data change reads them.
    const OpcDeliveryPause pause;
    for (OpcGroup* group : groups) {
        const TOpcLockHold hold(opcSwitchLock);
        for (const auto& entry : requests) {
            // Works on a copy because the set is shared by the groups, while OpcGroupSwitchEngine
            // ignores a request whose group isn't the one it is given.
            OpcSwitchRequest request = entry.second;
            request.group = group;
            // An entry already queued for an engine is kept: with engine 7 in the queue, requests
            // for 7 and 9 add only 9.
            OpcGroupQueueSwitch(group, request);
        }
        // By reference, since a successful switch writes the items' new engine address back into
        // the queued request. Entries aren't removed here, so a later run starts from that address
        // and can move the items back.
        for (auto& entry : group->switchRequests)
            OpcGroupSwitchEngine(entry.second, group);
    }
}

// Takes only inactive groups, from the general and SuperTrend lists. The groups are gathered first
// and switched afterwards.
void OpcServerConnection::ProcessSwitchRequests(const OpcSwitchRequestSet& requests)
{
    std::vector<OpcGroup*> groups;
    for (const TGroupList* list : {generalGroups.get(), superTrendGroups.get()}) {
        if (list == nullptr)
            continue;
        for (OpcGroup* group : *list)
            if (Usable(group) && group->active == 0)
                groups.push_back(group);
    }
    MergeAndSwitch(groups, requests);
}

// Covers the five lists, active groups included; OpcGroupSwitchEngine disables an active group
// while its items move and then restores its state.
void OpcServerConnection::ProcessAllSwitchRequests(const OpcSwitchRequestSet& requests)
{
    std::vector<OpcGroup*> groups;
    ForEachListed([&](OpcGroup* group) { groups.push_back(group); });
    MergeAndSwitch(groups, requests);
}

// Converts the scan time of refresh group n to seconds: 250 milliseconds give 0.25 and 2 minutes
// give 120. A month counts as 30 days, 30 * 86400 = 2592000. A missing list, a missing group or an
// unknown unit gives 0.0, so callers should treat 0 as no usable time.
double OpcServerConnection::RefreshGroupSeconds(int n)
{
    const TRefreshTimeList* list = GetRefreshTimeList();
    const TRefreshTime* group = list != nullptr ? list->GetGroup(n) : nullptr;
    if (group == nullptr)
        return 0.0;
    const double value = group->GetScanValue();
    switch (group->GetScanUnit()) {
        case TimerUnit::Milliseconds:
            return value / 1000.0;
        case TimerUnit::Seconds:
            return value;
        case TimerUnit::Minutes:
            return value * 60.0;
        case TimerUnit::Hours:
            return value * 3600.0;
        case TimerUnit::Days:
            return value * 86400.0;
        case TimerUnit::Weeks:
            return value * 604800.0;
        case TimerUnit::Months:
            return value * 2592000.0;
        default:
            return 0.0;
    }
}
