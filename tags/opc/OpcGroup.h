#pragma once
// An OPC DA group of the client: items with a common update rate, added to
// a server through the OPC interface library. A group belongs to a server
// connection; the data changes the library delivers for it run on the
// library's threads (tags/opc/OpcDelivery.h).
//
// The operations that would change the server side (enable, add, remove and
// activate items, the read, write and timer hooks) are inert in this
// program: they do nothing and answer success. Callers still follow the
// whole protocol: retry loops and failure reports.

#include "foundation/text/VantikStringW.h"
#include "tags/opc/OpcItem.h"
#include "tags/opc/OpcLock.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class OpcServerConnection;
class TDynamicObjectBase;
class TSuperTrend;

// A pending move of a group's items to the other address of a control
// engine that failed.
struct OpcSwitchRequest {
    OpcGroup* group = nullptr;
    std::int32_t engineId = -1;
    // The engine's network address the items use now.
    char engineAddress[16] = {};
};

// The requests of a group, one per engine ID, in engine-ID order.
using OpcSwitchRequestSet = std::map<std::int32_t, OpcSwitchRequest>;

class OpcGroup {
  public:
    // A group without a name.
    OpcGroup();
    explicit OpcGroup(const wchar_t* groupName);
    // Takes the source's handles, update settings, flags, name and item
    // records; the items now belong to this group and the source keeps none.
    OpcGroup(OpcGroup&& source);
    OpcGroup& operator=(OpcGroup&& source);
    OpcGroup(const OpcGroup&) = delete;
    OpcGroup& operator=(const OpcGroup&) = delete;
    // Leaves the live groups, stops both timers and deletes every item.
    ~OpcGroup();

    OpcSwitchRequestSet switchRequests;
    // 1 while the group is being removed: its name reads "INVALID", and data
    // changes and its enable and add-items reports are ignored.
    std::int32_t invalid = 0;
    std::int32_t serverGroupHandle = -1;
    std::int32_t serverHandle = -1;
    // The items, owned; an item's client handle is its index here. Null
    // until the first item is taken.
    std::unique_ptr<std::vector<OpcItem*>> items;
    TVantikStringW name;
    std::int32_t updateRate = 0;
    // Thread timers (no window). The first timer's id 112 is never killed,
    // only cleared; while the second runs no switch is queued.
    std::int32_t timerId = 0;
    std::int32_t timerId2 = 0;
    // Enabled on the server: data changes are handled only while set.
    std::uint8_t active = 0;
    OpcServerConnection* connection = nullptr;
    // The state to restore when the connection enables its groups again.
    std::uint8_t wantEnabled = 0;
    std::uint8_t removeFlagA = 0;
    std::uint8_t removeFlagB = 0;
    // Cleared by the first data change.
    std::uint8_t firstUpdate = 1;

  private:
    friend void OpcGroupDelete(OpcGroup* group, bool freeIt);
    void Join();
    void Leave();
    void TakeFrom(OpcGroup& source);
    void CleanUp();
};

// Every group that exists, by address; groups join on construction and
// leave on destruction, under a lock, so that the library's threads may ask
// whether a client group handle still names a group.
extern std::set<OpcGroup*> liveGroups;
bool OpcGroupIsGone(const OpcGroup* group);

// Program-wide: 0 while a server connection is torn down; the callbacks and
// the registration operations do nothing then.
extern std::atomic<std::uint8_t> opcDeliveryEnabled;
// Guards every group's switchRequests.
extern TOpcLock opcSwitchLock;

// Destroys the group; frees it when freeIt is set, else leaves it empty in
// place for its holder.
void OpcGroupDelete(OpcGroup* group, bool freeIt);

// Accessors.
std::int32_t* OpcGroupServerHandle(OpcGroup* group);
// The name, or "INVALID" while the group is invalid or its name is blank.
const wchar_t* OpcGroupName(const OpcGroup* group);
void OpcGroupSetName(OpcGroup* group, const wchar_t* name);
OpcItem* OpcGroupItemAt(const OpcGroup* group, int index);
int OpcGroupItemCount(const OpcGroup* group);
void OpcGroupSetUpdateRate(OpcGroup* group, std::int32_t rate);
void OpcGroupSetServerHandle(OpcGroup* group, std::int32_t handle);
void OpcGroupSetConnection(OpcGroup* group, OpcServerConnection* connection);
void OpcGroupSetActive(OpcGroup* group, std::uint8_t active);
void OpcGroupSetWantEnabled(OpcGroup* group, std::uint8_t wantEnabled);
void OpcGroupSetInvalid(OpcGroup* group, std::int32_t invalid);

// Item searches.
OpcItem* OpcGroupFindItemByHandle(const OpcGroup* group, std::int32_t serverItemHandle);
bool OpcGroupHasEngineAddress(const OpcGroup* group, const char* address);
bool OpcGroupHasTagOfEngine(const OpcGroup* group, int engineId);
bool OpcGroupHasMarkedItem(const OpcGroup* group);

// What OpcGroupFindItem looks for: an item of the owner (any owner when
// null) whose primary address equals address. With addressOnly set and no
// SuperTrend the address decides; otherwise the item must be pen kindOrPen
// of the SuperTrend.
struct OpcItemLookup {
    const char* address = nullptr;
    int kindOrPen = 0;
    // Out: the server handle of the item found, -1 when none.
    std::int32_t serverHandle = -1;
    bool addressOnly = false;
    const TDynamicObjectBase* owner = nullptr;
    const TSuperTrend* superTrend = nullptr;
};
// The first match in list order, its server handle stored in the lookup.
OpcItem* OpcGroupFindItem(const OpcGroup* group, OpcItemLookup& lookup);

// Item list changes.
// Takes the item over at the end of the list and answers its client handle.
int OpcGroupTakeItem(OpcGroup* group, OpcItem* item);
void OpcGroupAdoptItems(OpcGroup* group);
void OpcGroupForgetItemHandles(OpcGroup* group);
void OpcGroupMoveEngineItems(OpcGroup* group, OpcGroup* other, int engineId);
// Empties the list without deleting the items.
void OpcGroupClearItems(OpcGroup* group);
// Appends every item of the engine to out.
void OpcGroupCollectEngineItems(const OpcGroup* group, int engineId, std::vector<OpcItem*>& out);
// Equal server group handles.
bool OpcGroupIsEqual(const OpcGroup* group, const OpcGroup* other);
void OpcGroupStopTimers(OpcGroup* group);
// Clears active when the group is not on the server; answers 0.
int OpcGroupDeactivateIfUnadded(OpcGroup* group);

// Inert server operations: they answer 0.
HRESULT OpcGroupSetEnabled(OpcGroup* group, int enable, int notify);
HRESULT OpcGroupActivateItems(OpcGroup* group, int activate, int notify);
HRESULT OpcGroupAddItem(OpcGroup* group, OpcItem* item, int activate, int notify);
HRESULT OpcGroupRemoveItems(OpcGroup* group, const std::vector<OpcItem*>& list);
HRESULT OpcGroupSetEngineActive(OpcGroup* group, int engineId, int active);

// Empty hooks of the group in this program: a data change of count items
// passed the connection's heartbeat group (-1 for its own), read and write
// completions, and a Bad value of status 5 or 6 at an address.
void OpcGroupActivityHook(OpcGroup* group, int count);
void OpcGroupReadCompleteHook(OpcGroup* group, DWORD transactionId, DWORD count);
void OpcGroupWriteCompleteHook(OpcGroup* group, DWORD transactionId, DWORD count);
void OpcGroupFailedAddressHook(OpcGroup* group, const char* address);

// Activates the group's items, then enables the group; a refusal of either
// is reported, and a refused activation leaves the group as it was.
void EnableOpcGroupItems(OpcGroup* group);

// Inserts the request into the group's set under opcSwitchLock unless the
// set holds one for the engine already or the engine ID is -1; true when
// inserted.
bool OpcGroupQueueSwitch(OpcGroup* group, const OpcSwitchRequest& request);
// Moves the group's items to the other address of the request's engine;
// nothing when the request names another group.
void OpcGroupSwitchEngine(OpcSwitchRequest& request, OpcGroup* group);

// Reports: each posts a "Server" event with the message (nothing while the
// program has no event manager).
void OpcGroupPostEvent(const std::wstring& message);
void OpcGroupPostEvent(const std::string& message);
// "Invalid Server Handle." while the group has no server handle, else the
// code as "0x%x".
std::wstring OpcResultText(const OpcGroup* group, HRESULT code);
void OpcGroupReportAddFailure(const OpcGroup* group, HRESULT code);
void OpcGroupReportEnableFailure(const OpcGroup* group, int enable, HRESULT code);
void OpcGroupReportAddItemsFailure(const OpcGroup* group, const char* address, HRESULT code);
void OpcGroupReportInvalidFloat(const OpcGroup* group, const char* address);
void OpcGroupReportSwitch(const OpcGroup* group, const char* text);
// Reports a value's quality word q and answers its status code: 5 (Last
// Known Value) and 6 (Comm Failure) mean the control engine failed.
std::uint8_t OpcGroupReportQuality(OpcGroup* group, const char* address, std::uint16_t q);
// Whether a float value may be delivered: refused at or above 1e37, at or
// below the most negative float, and as an infinity or NaN (reported).
bool OpcGroupCheckFloat(float value, const OpcGroup* group, const OpcItem* item);
