#pragma once
// Resource ids of the snapshot manager dialog (TSnapshotMgrDialog). Plain
// macros: the resource script includes this header as well as the code.

#define IDD_SNAPSHOT_MGR "SnapshotMgrDialog"
#define IDL_SNAP_LIST 101
#define IDB_SNAP_NEW 102
#define IDB_SNAP_DELETE 103
#define IDG_SNAP_CONFIG 104
#define IDT_SNAP_NAME 105
#define IDE_SNAP_NAME 106
#define IDT_SNAP_DIRECTORY 107
#define IDE_SNAP_DIRECTORY 108
#define IDB_SNAP_BROWSE 109
#define IDB_SNAP_START 110
#define IDB_SNAP_CLEAR_START 111
#define IDE_SNAP_START 112
#define IDB_SNAP_STOP 113
#define IDE_SNAP_STOP 114
#define IDB_SNAP_CLEAR_STOP 115
#define IDT_SNAP_EVERY 116
#define IDE_SNAP_COUNT 117
#define IDC_SNAP_UNIT 118
#define IDB_SNAP_COMMIT 119
#define IDB_SNAP_CANCEL_EDIT 120
#define IDX_SNAP_RELATIVE 121
