#pragma once
// One connection to an OPC DA server: the server handle the runtime obtains
// elsewhere, the groups added on it, and the operations that stop, enable,
// activate and re-point those groups all at once, take a new server handle
// and carry out the switches of control engines to their other address.
// The connection owns every group in its lists and its three special
// groups. The configurator never makes one.
//
// The five lists, walked in this order: generalGroups, scanGroupsA,
// scanGroupsB, extraGroups, superTrendGroups.

#include "tags/opc/OpcGroup.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class OpcServerConnection {
  public:
    // The configuration and heartbeat groups' names on the server.
    static constexpr const wchar_t* ConfigGroupName = L"_VtkConfig_";
    static constexpr const wchar_t* HeartbeatGroupName = L"_VtkHeartbeat_";
    // Refresh groups 0 .. 13 have a slot each in the slotted lists.
    static constexpr int SlotCount = 14;

    using TGroupList = std::vector<OpcGroup*>;

    explicit OpcServerConnection(std::int32_t serverHandle);
    ~OpcServerConnection();
    OpcServerConnection(const OpcServerConnection&) = delete;
    OpcServerConnection& operator=(const OpcServerConnection&) = delete;

    // Frees every group, with deliveries off and the callbacks in flight
    // finished first, then releases the server handle (none for -1), which
    // is then -1; the lists are gone afterwards.
    void Teardown();

    // Registration; nothing while deliveries are off, and nothing for a
    // null group or a slot outside 0 .. 13. A slot's group replaces the one
    // there, which is not freed.
    void AddGroup(OpcGroup* group);
    void AddExtraGroup(OpcGroup* group);
    void SetScanGroup(OpcGroup* group, int n);
    void SetScanGroupB(OpcGroup* group, int n);
    void SetSuperTrendGroup(OpcGroup* group, int n);
    // Null outside 0 .. 13.
    OpcGroup* GetScanGroupB(int n) const;
    OpcGroup* GetSuperTrendGroup(int n) const;

    // The configuration group, added to the server first when there is
    // none; a group that exists on the server already (0xC004000C) counts
    // as added. Null, with the failure reported, when it could not be
    // added. existed tells whether it was there before.
    OpcGroup* EnsureConfigGroup(bool& existed);
    // Frees a group of generalGroups after marking it invalid; any other
    // group is left alone, whatever the flag. 0x80070057 for a null group,
    // 0x80004005 when the list is gone, else 0.
    HRESULT RemoveGroup(OpcGroup* group, int flag);

    // Look-ups. Each stores the first group with a matching item in group
    // (null when none) and that item's server handle in handle when found.
    void FindItem(int kind, const char* address, std::int32_t& handle, OpcGroup*& group,
                  bool addressOnly) const;
    void FindScanItem(int kind, const char* address, std::int32_t& handle, OpcGroup*& group,
                      const TDynamicObjectBase* owner) const;
    void FindSuperTrendItem(int pen, const char* address, std::int32_t& handle, OpcGroup*& group,
                            const TDynamicObjectBase* owner, const TSuperTrend* superTrend) const;
    // Through the scan groups up to the first empty slot.
    OpcItem* FindItemByHandle(std::int32_t serverItemHandle) const;
    // The heartbeat or extra group by its first timer, else the first group
    // of generalGroups, scanGroupsA, scanGroupsB and superTrendGroups by its
    // second timer; null when none has the id.
    OpcGroup* FindGroupByTimer(std::int32_t timerId) const;
    // A live group of generalGroups with exactly that name.
    bool HasGroupNamed(const wchar_t* name) const;
    // The configuration group exists, or a list holds a group.
    bool HasGroups() const;

    // State changes of all groups at once.
    void StopAll();
    void EnableAll();
    // 0: the scan groups, their items to be added again; 1: the second scan
    // groups and extra groups; 2: the SuperTrend groups.
    void DeactivateKind(int kind);
    // Frees the groups of scanGroupsA, scanGroupsB, extraGroups and
    // superTrendGroups; nothing for a zero argument.
    void DeleteKind(int argument);
    // Every group keeps the enabled state it has, forgets its item handles
    // and takes the new server handle.
    void Reconnect(std::int32_t newServerHandle);
    int ActivateAll();
    // The first failure of the groups to take the engine, else 0 after the
    // engine is announced good.
    HRESULT ActivateEngine(int engineId);

    // Control-engine switches: the requests are merged into the sets of the
    // live inactive groups of generalGroups and superTrendGroups (of every
    // group of the five lists for ProcessAllSwitchRequests), and every
    // request of each such group is carried out, in engine-ID order.
    void ProcessSwitchRequests(const OpcSwitchRequestSet& requests);
    void ProcessAllSwitchRequests(const OpcSwitchRequestSet& requests);

    // The scan period of refresh group n of the project in seconds; 0 when
    // there is no such group or its unit has no period.
    static double RefreshGroupSeconds(int n);

    std::int32_t serverHandle;
    std::unique_ptr<TGroupList> generalGroups;
    std::unique_ptr<TGroupList> scanGroupsA;
    std::unique_ptr<TGroupList> scanGroupsB;
    std::unique_ptr<TGroupList> superTrendGroups;
    std::unique_ptr<TGroupList> extraGroups;
    std::uint8_t reconnecting = 0;
    OpcGroup* configGroup = nullptr;
    // Told of every data change of every group; its timers stop whenever
    // the connection stops.
    OpcGroup* heartbeatGroup = nullptr;
    OpcGroup* extraGroup = nullptr;

  private:
    // Calls fn for every group of the five lists, in their order. Every walk
    // passes over empty entries and groups that are gone (freed elsewhere).
    void ForEachListed(const std::function<void(OpcGroup*)>& fn) const;
    // The first group of the list with an item that matches.
    static void FindInList(const TGroupList* list, OpcItemLookup& lookup, std::int32_t& handle,
                           OpcGroup*& group);
    static void SetSlot(TGroupList* list, OpcGroup* group, int n);
    static OpcGroup* Slot(const TGroupList* list, int n);
    void MergeAndSwitch(const std::vector<OpcGroup*>& groups, const OpcSwitchRequestSet& requests);
};
