#pragma once
// The reasons of the OPC client's quality reports: a Bad value's status code
// n reads IDS_OPC_BAD_BASE + n, an Uncertain value's IDS_OPC_UNCERTAIN_BASE + n.

#define IDS_OPC_BAD_BASE 9020
#define IDS_OPC_UNCERTAIN_BASE 9030
