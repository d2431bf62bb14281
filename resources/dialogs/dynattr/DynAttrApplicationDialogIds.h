#pragma once
// Resource ids of the Launch Application attribute editor
// (TDynAttrApplicationDialog). Plain macros: the resource script includes
// this header as well as the code.

#define IDD_DYNATTR_APPLICATION "DynAttrApplicationDialog"
#define IDE_APP_COMMAND_LINE 101
#define IDB_APP_BROWSE_COMMAND 102
#define IDE_APP_WORKING_DIRECTORY 103
#define IDB_APP_BROWSE_DIRECTORY 104
#define IDR_APP_MULTIPLE 105
#define IDR_APP_SINGLE 106
#define IDG_APP_LAUNCH 107
#define IDR_APP_NORMAL 108
#define IDR_APP_MINIMIZED 109
#define IDR_APP_MAXIMIZED 110
#define IDG_APP_SHOW 111
#define IDE_APP_APPEND_TAG 112
#define IDB_APP_PICK_APPEND_TAG 113
#define IDB_APP_CLEAR_APPEND_TAG 114
#define IDX_APP_RELATIVE 115
