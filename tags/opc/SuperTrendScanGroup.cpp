/*
 * Works as a lazily filled cache: a filled manager slot is returned at once; otherwise a group is
 * built and given its rate and connection, and only a successful add to the server puts it in the
 * server's list and the manager's slot.
 */
#include "tags/opc/SuperTrendScanGroup.h"

#include "platform/VantikOpcItf/VantikOpcItf.h"
#include "tags/RefreshTime.h"
#include "tags/opc/OpcDelivery.h"
#include "tags/opc/OpcServerConnection.h"
#include "trends/SuperTrendMgr.h"

#include <cwchar>

OpcGroup* GetSuperTrendScanGroup(TSuperTrendMgr& manager, const TSuperTrend& trend,
                                 OpcServerConnection& server)
{
    const int n = trend.GetRefreshGroup();
    if (OpcGroup* group = manager.GetOpcGroup(n))
        return group;
    // Refresh group 3 becomes "OD_SuperTrend_Group_03".
    wchar_t name[32];
    std::swprintf(name, 32, L"OD_SuperTrend_Group_%02d", n);
    auto* group = new OpcGroup(name);
    OpcGroupSetServerHandle(group, server.serverHandle);
    const TRefreshTimeList* list = GetRefreshTimeList();
    const TRefreshTime* refresh = list != nullptr ? list->GetGroup(n) : nullptr;
    if (refresh == nullptr) {
        OpcGroupDelete(group, true);
        return nullptr;
    }
    const auto periodMs = static_cast<DWORD>(refresh->GetPeriodMs());
    OpcGroupSetUpdateRate(group, static_cast<std::int32_t>(periodMs));
    OpcGroupSetConnection(group, &server);
    DWORD revisedRate = 0;
    const HRESULT result = VtkOpcAddGroup(
        server.serverHandle, name, 0, periodMs, group, nullptr, nullptr, 0, OpcOnDataChange,
        OpcOnReadComplete, OpcOnWriteComplete, nullptr, OpcGroupServerHandle(group), &revisedRate);
    // Both failure paths free the group before either slot knows it, so the next call starts
    // afresh.
    if (result < 0) {
        OpcGroupReportAddFailure(group, result);
        // The pause lasts until the return, so it covers the freeing of the group.
        const OpcDeliveryPause pause;
        OpcGroupDelete(group, true);
        return nullptr;
    }
    server.SetSuperTrendGroup(group, n);
    manager.SetOpcGroup(n, group);
    return group;
}
