#pragma once
// Resource ids of the application manager dialog (TApplicationManagerDialog).
// Plain macros: the resource script includes this header as well as the
// code.

#define IDD_APPLICATION_MANAGER "ApplicationManagerDialog"
#define IDE_AM_COMMAND_LINE 101
#define IDB_AM_BROWSE_COMMAND 102
#define IDB_AM_TRIGGER 103
#define IDE_AM_NAME 104
#define IDE_AM_TRIGGER 105
#define IDE_AM_WORKING_DIRECTORY 106
#define IDB_AM_BROWSE_DIRECTORY 107
#define IDR_AM_MULTIPLE 108
#define IDR_AM_SINGLE 109
#define IDG_AM_LAUNCH 110
#define IDR_AM_MAXIMIZED 111
#define IDR_AM_NORMAL 112
#define IDR_AM_MINIMIZED 113
#define IDG_AM_SHOW 114
#define IDE_AM_APPEND_TAG 115
#define IDB_AM_PICK_APPEND_TAG 116
#define IDB_AM_CLEAR_APPEND_TAG 117
#define IDB_AM_NOTIFICATION 118
#define IDX_AM_NOTIFICATION_ENABLED 119
#define IDX_AM_RELATIVE 120
