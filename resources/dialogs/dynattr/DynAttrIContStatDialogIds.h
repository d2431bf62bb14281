#pragma once
// Resource ids of the Control Engine Status attribute editor
// (TDynAttrIContStatDialog). Plain macros: the resource script includes this
// header as well as the code.

#define IDD_DYNATTR_CONTSTAT "DynAttrIConstStatDlg"
#define IDL_CONTSTAT_ENGINES 101
#define IDG_CONTSTAT_COLORS 102
#define IDB_CONTSTAT_ATTACHED 103
#define IDB_CONTSTAT_DETACHED 104
#define IDB_CONTSTAT_COMM_FAILURE 105
#define IDX_CONTSTAT_SELECT_ALL 106
#define IDB_CONTSTAT_LAST_KNOWN 107
// The label of the Detached By User button, hidden with it.
#define IDT_CONTSTAT_DETACHED 110
