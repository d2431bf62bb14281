#pragma once
// Resource ids of the runtime setup sheet's Control Engine page
// (TRuntimeSetupPage2). Plain macros: the resource script includes this
// header as well as the code.

#include "resources/dialogs/settings/SynchTimeFieldsIds.h"

#define IDD_RUNTIME_SETUP_PAGE2 2
#define IDG_RTS2_OUTSIDE 101
#define IDB_RTS2_DETACHED_COLOR 103
#define IDB_RTS2_COMM_FAILURE_COLOR 104
#define IDX_RTS2_COLOR_CHANGE 105
#define IDX_RTS2_SYNCH_AT_START 111
#define IDX_RTS2_AUTO_SYNCH 112
#define IDB_RTS2_NULL_POINTER_COLOR 114
#define IDB_RTS2_LAST_KNOWN_COLOR 115
#define IDX_RTS2_TOOLTIPS 117
#define IDR_RTS2_LOCAL 118
#define IDR_RTS2_REMOTE 119
#define IDE_RTS2_COMPUTER 120
#define IDB_RTS2_SYNCH_NOW 124
#define IDX_RTS2_HINT_ONLY 132
#define IDE_RTS2_TIMEOUT 134
