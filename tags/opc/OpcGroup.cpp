/*
 * Holds the client's OPC groups in memory, each with the items it owns, its timers and its pending
 * engine switches. Constructors enter a group in a shared, locked set of addresses. Callback
 * threads test a client group handle against that set through OpcGroupIsGone before they trust it,
 * and destruction takes the group out before its items are deleted. Items come in through
 * OpcGroupTakeItem and are then found by handle, address, engine or SuperTrend pen. The server
 * operations at the end only answer success, so the item lists change solely through the local
 * functions.
 */
#include "tags/opc/OpcGroup.h"

#include "tags/Quelan200Tag.h"
#include "trends/SuperTrend.h"

#include <algorithm>
#include <cstring>

std::set<OpcGroup*> liveGroups;
std::atomic<std::uint8_t> opcDeliveryEnabled{1};
TOpcLock opcSwitchLock;

namespace {

// Guards liveGroups: groups are made and freed on the user-interface thread
// while the library's threads test their client group handles.
TOpcLock liveGroupsLock;

// The first timer's id that belongs to another owner: it is cleared, never
// killed.
constexpr std::int32_t SharedTimerId = 112;

// True for an empty list as well: it tells only whether the vector exists. The functions below
// that use it accept a null group.
bool HasItems(const OpcGroup* group) { return group != nullptr && group->items != nullptr; }

bool ContainsText(const TVantikString& address, const char* text)
{
    const char* held = address.GetText();
    return held != nullptr && text != nullptr && std::strstr(held, text) != nullptr;
}

// A null text counts as an empty one, so an item without an address matches a lookup without an
// address.
bool SameText(const TVantikString& address, const char* text)
{
    const char* held = address.GetText();
    return std::strcmp(held != nullptr ? held : "", text != nullptr ? text : "") == 0;
}

} // namespace

OpcGroup::OpcGroup() { Join(); }

OpcGroup::OpcGroup(const wchar_t* groupName)
{
    name.Assign(groupName, 0);
    Join();
}

OpcGroup::OpcGroup(OpcGroup&& source)
{
    TakeFrom(source);
    // Joins last, once the handles, name and items are in place, so that a callback thread cannot
    // find a half-filled group in the live set.
    Join();
}

OpcGroup& OpcGroup::operator=(OpcGroup&& source)
{
    // Assigning a group to itself must change nothing, as CleanUp would delete the very items
    // about to be taken. For another source CleanUp has to come first, because TakeFrom overwrites
    // the timer ids and the item list without releasing them.
    if (&source != this) {
        CleanUp();
        TakeFrom(source);
    }
    return *this;
}

// An invalid group is being removed by its connection; it still leaves the
// live groups and frees its items, so that no callback takes a freed group
// for a live one and no item outlives its group.
OpcGroup::~OpcGroup()
{
    // Leaves before the items are deleted, so that a handle tested from here on already reads as
    // gone.
    Leave();
    CleanUp();
}

void OpcGroup::Join()
{
    TOpcLockHold hold(liveGroupsLock);
    liveGroups.insert(this);
}

void OpcGroup::Leave()
{
    TOpcLockHold hold(liveGroupsLock);
    liveGroups.erase(this);
}

void OpcGroup::TakeFrom(OpcGroup& source)
{
    {
        // The lock covers both the copy and the new group pointers, so no other thread sees a
        // request here that still names the source. OpcGroupSwitchEngine does nothing for a
        // request that names another group, so an entry left unchanged would never be carried out.
        TOpcLockHold hold(opcSwitchLock);
        switchRequests = source.switchRequests;
        for (auto& entry : switchRequests)
            entry.second.group = this;
    }
    invalid = source.invalid;
    serverGroupHandle = source.serverGroupHandle;
    serverHandle = source.serverHandle;
    items = std::move(source.items);
    name = source.name;
    updateRate = source.updateRate;
    timerId = source.timerId;
    timerId2 = source.timerId2;
    active = source.active;
    connection = source.connection;
    wantEnabled = source.wantEnabled;
    removeFlagA = source.removeFlagA;
    removeFlagB = source.removeFlagB;
    firstUpdate = source.firstUpdate;
    // The timers and items are this group's now: the source must not stop
    // or delete them.
    source.timerId = 0;
    source.timerId2 = 0;
    if (items != nullptr)
        for (OpcItem* item : *items)
            item->group = this;
}

void OpcGroup::CleanUp()
{
    OpcGroupStopTimers(this);
    if (items != nullptr) {
        for (OpcItem* item : *items)
            delete item;
        items.reset();
    }
}

// Compares addresses only and never reads through the pointer, so a handle to a freed group may be
// passed; null always reads as gone. The lock is released on return, so the answer does not keep
// the group alive: that takes an OpcDeliveryPause around the freeing.
bool OpcGroupIsGone(const OpcGroup* group)
{
    TOpcLockHold hold(liveGroupsLock);
    return liveGroups.count(const_cast<OpcGroup*>(group)) == 0;
}

// A group kept in place may still be destroyed later: by then it is out of the live set, its timer
// ids are 0 and its item list is null, so the destructor finds nothing left to release.
void OpcGroupDelete(OpcGroup* group, bool freeIt)
{
    if (group == nullptr)
        return;
    if (freeIt) {
        delete group;
        return;
    }
    // Kept in place for its holder: empty, and no longer a live group.
    group->Leave();
    group->CleanUp();
}

std::int32_t* OpcGroupServerHandle(OpcGroup* group) { return &group->serverGroupHandle; }

const wchar_t* OpcGroupName(const OpcGroup* group)
{
    if (group->invalid != 0 || group->name.IsBlank())
        return L"INVALID";
    return group->name.GetText();
}

void OpcGroupSetName(OpcGroup* group, const wchar_t* name) { group->name.Assign(name, 0); }

// The index is the item's client handle. One that is negative or past the end gives null instead
// of reading outside the list.
OpcItem* OpcGroupItemAt(const OpcGroup* group, int index)
{
    if (!HasItems(group) || index < 0 || static_cast<std::size_t>(index) >= group->items->size())
        return nullptr;
    return (*group->items)[static_cast<std::size_t>(index)];
}

int OpcGroupItemCount(const OpcGroup* group)
{
    return HasItems(group) ? static_cast<int>(group->items->size()) : 0;
}

void OpcGroupSetUpdateRate(OpcGroup* group, std::int32_t rate) { group->updateRate = rate; }

void OpcGroupSetServerHandle(OpcGroup* group, std::int32_t handle) { group->serverHandle = handle; }

void OpcGroupSetConnection(OpcGroup* group, OpcServerConnection* connection)
{
    group->connection = connection;
}

void OpcGroupSetActive(OpcGroup* group, std::uint8_t active) { group->active = active; }

void OpcGroupSetWantEnabled(OpcGroup* group, std::uint8_t wantEnabled)
{
    group->wantEnabled = wantEnabled;
}

void OpcGroupSetInvalid(OpcGroup* group, std::int32_t invalid) { group->invalid = invalid; }

OpcItem* OpcGroupFindItemByHandle(const OpcGroup* group, std::int32_t serverItemHandle)
{
    if (!HasItems(group) || group->invalid != 0)
        return nullptr;
    for (OpcItem* item : *group->items)
        if (item->serverHandle == serverItemHandle)
            return item;
    return nullptr;
}

bool OpcGroupHasEngineAddress(const OpcGroup* group, const char* address)
{
    if (!HasItems(group))
        return false;
    return std::any_of(group->items->begin(), group->items->end(), [address](const OpcItem* item) {
        // Engine status items are passed over, so a group that holds only those does not count as
        // using the address.
        return item->kind != OpcItem::EngineStatusKind
            && ContainsText(item->primaryAddress, address);
    });
}

bool OpcGroupHasTagOfEngine(const OpcGroup* group, int engineId)
{
    if (!HasItems(group))
        return false;
    return std::any_of(group->items->begin(), group->items->end(), [engineId](const OpcItem* item) {
        return item->tag != nullptr && item->tag->engineId == engineId;
    });
}

bool OpcGroupHasMarkedItem(const OpcGroup* group)
{
    if (!HasItems(group))
        return false;
    return std::any_of(group->items->begin(), group->items->end(),
                       [](const OpcItem* item) { return item->marker != 0; });
}

namespace {

// Without a SuperTrend the lookup must set addressOnly or nothing matches. With one, addressOnly
// has no effect and both the pen and the address must agree.
bool Matches(const OpcItem& item, const OpcItemLookup& lookup)
{
    if (lookup.owner != nullptr && lookup.owner != item.Owner())
        return false;
    if (lookup.addressOnly && lookup.superTrend == nullptr)
        return SameText(item.primaryAddress, lookup.address);
    if (item.kind < OpcItem::SuperTrendPenKind || lookup.superTrend == nullptr)
        return false;
    // The kind carries the pen flag plus 16 times the SuperTrend's id plus the pen number. With id
    // 2, a kind whose remaining bits are 35 gives 35 - 32 = pen 3. An item of another SuperTrend
    // gives a number shifted by a multiple of 16.
    const int pen =
        (item.kind & ~OpcItem::SuperTrendPenKind) - 16 * lookup.superTrend->GetSuperTrendId();
    return pen == lookup.kindOrPen && SameText(item.primaryAddress, lookup.address);
}

} // namespace

// Without a match the lookup keeps the serverHandle it came with, which is -1 only in a fresh one.
OpcItem* OpcGroupFindItem(const OpcGroup* group, OpcItemLookup& lookup)
{
    if (!HasItems(group))
        return nullptr;
    for (OpcItem* item : *group->items)
        if (Matches(*item, lookup)) {
            lookup.serverHandle = item->serverHandle;
            return item;
        }
    return nullptr;
}

// The answer is the new item's index: with three items held, the fourth gets 3. Client handles are
// these positions, so taking an item out of the middle would shift the handles behind it. The
// item's group pointer is not set here; OpcGroupAdoptItems does that.
int OpcGroupTakeItem(OpcGroup* group, OpcItem* item)
{
    if (group->items == nullptr)
        group->items = std::make_unique<std::vector<OpcItem*>>();
    group->items->push_back(item);
    return static_cast<int>(group->items->size() - 1);
}

void OpcGroupAdoptItems(OpcGroup* group)
{
    if (!HasItems(group))
        return;
    for (OpcItem* item : *group->items) {
        item->group = group;
        item->addedFlag = 0;
    }
}

// Puts the items back to the state of not being on a server. They stay in the list at the same
// positions, so their client handles still hold.
void OpcGroupForgetItemHandles(OpcGroup* group)
{
    if (!HasItems(group))
        return;
    for (OpcItem* item : *group->items) {
        item->serverHandle = -1;
        item->addedFlag = 0;
    }
}

void OpcGroupMoveEngineItems(OpcGroup* group, OpcGroup* other, int engineId)
{
    if (!HasItems(group) || other == nullptr)
        return;
    std::vector<OpcItem*> moved;
    for (OpcItem* item : *group->items) {
        if (item->tag == nullptr || item->tag->engineId != engineId)
            continue;
        // The server takes no item in this program, so the copy made for
        // the other group has no holder once it is offered.
        OpcItem copy(*item);
        copy.group = other;
        copy.addedFlag = 0;
        OpcGroupAddItem(other, &copy, 1, 0);
        moved.push_back(item);
    }
    // Removal waits until the loop is over, so the list is not changed while it is walked. As
    // OpcGroupRemoveItems is inert, the originals stay in this group and remain owned by it.
    OpcGroupRemoveItems(group, moved);
    OpcGroupActivateItems(other, 1, 0);
}

// The caller must already hold the pointers elsewhere, for afterwards neither CleanUp nor the
// destructor can delete these items. The empty vector itself stays.
void OpcGroupClearItems(OpcGroup* group)
{
    if (HasItems(group))
        group->items->clear();
}

void OpcGroupCollectEngineItems(const OpcGroup* group, int engineId, std::vector<OpcItem*>& out)
{
    if (!HasItems(group))
        return;
    // Goes by the item's own engineId, whereas OpcGroupHasTagOfEngine and OpcGroupMoveEngineItems
    // go by the engine of its tag and pass over items without one.
    for (OpcItem* item : *group->items)
        if (item->engineId == engineId)
            out.push_back(item);
}

// Two groups that are not on a server both hold -1 and so compare equal.
bool OpcGroupIsEqual(const OpcGroup* group, const OpcGroup* other)
{
    return group->serverGroupHandle == other->serverGroupHandle;
}

void OpcGroupStopTimers(OpcGroup* group)
{
    if (group->timerId != 0 && group->timerId != SharedTimerId)
        KillTimer(nullptr, static_cast<UINT_PTR>(group->timerId));
    // Clearing the ids makes a second call harmless, which CleanUp relies on when it runs twice
    // for one group.
    group->timerId = 0;
    if (group->timerId2 != 0)
        KillTimer(nullptr, static_cast<UINT_PTR>(group->timerId2));
    group->timerId2 = 0;
}

int OpcGroupDeactivateIfUnadded(OpcGroup* group)
{
    if (group->serverGroupHandle == -1)
        group->active = 0;
    return 0;
}

HRESULT OpcGroupSetEnabled(OpcGroup*, int, int) { return S_OK; }

HRESULT OpcGroupActivateItems(OpcGroup*, int, int) { return S_OK; }

// The item is neither kept nor freed, so it still belongs to the caller.
HRESULT OpcGroupAddItem(OpcGroup*, OpcItem*, int, int) { return S_OK; }

HRESULT OpcGroupRemoveItems(OpcGroup*, const std::vector<OpcItem*>&) { return S_OK; }

HRESULT OpcGroupSetEngineActive(OpcGroup*, int, int) { return S_OK; }

void OpcGroupActivityHook(OpcGroup*, int) {}

void OpcGroupReadCompleteHook(OpcGroup*, DWORD, DWORD) {}

void OpcGroupWriteCompleteHook(OpcGroup*, DWORD, DWORD) {}

void OpcGroupFailedAddressHook(OpcGroup*, const char*) {}
