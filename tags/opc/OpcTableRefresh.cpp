// The tables' refresh: each OPC group that serves a table column's scanner
// item is asked once for its values through the interface library.

#include "controls/Table.h"
#include "platform/VantikOpcItf/VantikOpcItf.h"
#include "tags/opc/OpcGroup.h"

#include <algorithm>
#include <set>

namespace {

bool HoldsAnyOf(const OpcGroup* group, const std::vector<int>& scanItems)
{
    for (int index = 0; index < OpcGroupItemCount(group); ++index) {
        const OpcItem* item = OpcGroupItemAt(group, index);
        if (item != nullptr
            && std::find(scanItems.begin(), scanItems.end(), item->LinkId()) != scanItems.end())
            return true;
    }
    return false;
}

void RefreshTableGroups(const std::vector<int>& scanItems)
{
    std::set<OpcGroup*> groups;
    for (OpcGroup* group : liveGroups)
        if (HoldsAnyOf(group, scanItems))
            groups.insert(group);
    for (OpcGroup* group : groups) {
        // One request from the device for the group; the transaction is
        // that of the group's first item.
        DWORD cancelId = 0;
        VtkOpcRefreshGroup(*OpcGroupServerHandle(group), 1, 0, &cancelId);
    }
}

const struct TTableRefreshRegistration {
    TTableRefreshRegistration() { SetTableGroupRefresh(&RefreshTableGroups); }
} Registration;

} // namespace
