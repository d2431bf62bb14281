#pragma once
// Resource ids of the runtime message viewer (TMessageMgrDialog). Plain
// macros: the resource script includes this header as well as the code.
// The template has a name of its own: "MessageLogDialog" is the Event Log
// Configuration dialog.

#define IDD_MESSAGE_VIEWER "RuntimeMessageViewerDialog"
#define IDX_MESSAGE_VIEWER_AWAITING 101
#define IDL_MESSAGE_VIEWER_LINES 102
#define IDT_MESSAGE_VIEWER_DIAGNOSTICS 105
#define IDX_MESSAGE_VIEWER_DIAGNOSTICS 106
#define IDB_MESSAGE_VIEWER_SAVE 107
#define IDB_MESSAGE_VIEWER_CLEAR 109
#define IDX_MESSAGE_VIEWER_POP_UP 110

#define IDS_MESSAGE_VIEWER_NOT_SAVED 2760
#define IDS_MESSAGE_VIEWER_NOT_SAVED_CAPTION 2761
