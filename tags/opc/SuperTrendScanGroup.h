#pragma once
// The OPC groups of SuperTrend scanning: one per refresh group, named
// "OD_SuperTrend_Group_NN", made and added to the server the first time a
// SuperTrend of that refresh group asks, then kept in the SuperTrend
// manager's slot and the server's SuperTrend list.

class OpcGroup;
class OpcServerConnection;
class TSuperTrend;
class TSuperTrendMgr;

// The group of the SuperTrend's refresh group, added to the server at the
// refresh group's period. Null when the project has no such refresh group,
// or, after the failure is reported, when the server refuses the group.
OpcGroup* GetSuperTrendScanGroup(TSuperTrendMgr& manager, const TSuperTrend& trend,
                                 OpcServerConnection& server);
