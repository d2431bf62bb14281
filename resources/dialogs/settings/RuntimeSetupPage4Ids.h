#pragma once
// Resource ids of the runtime setup sheet's I/O Unit Tags page
// (TRuntimeSetupPage4). Plain macros: the resource script includes this
// header as well as the code.

#define IDD_RUNTIME_SETUP_PAGE4 4
#define IDG_RTS4_UNITS 101
#define IDL_RTS4_UNITS 102
#define IDB_RTS4_CHECK_ALL 103
#define IDS_RTS4_VIA_CONTROLLER 4602
