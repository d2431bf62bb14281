#pragma once
// Resource ids of the scanner location dialog (TOPCServerDialog). Plain
// macros: the resource script includes this header as well as the code.

#define IDD_OPC_SERVER_LOCATION "OPCServerLocationDialog"
#define IDE_OPC_LOCATION 101
#define IDB_OPC_REMOTE 102
#define IDR_OPC_THIS_COMPUTER 104
#define IDE_OPC_HEARTBEAT 106
#define IDC_OPC_AWAITING_CONNECTION 107
