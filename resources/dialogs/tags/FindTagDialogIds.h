#pragma once
// Resource ids of the Find Tag dialog (TFindTagDialog). Plain macros: the
// resource script includes this header as well as the code.

#define IDD_FIND_TAG "FindTagDlg"
#define IDL_FIND_ENGINES 101
#define IDL_FIND_TAGS 102
#define IDB_FIND_NEXT 103
#define IDG_FIND_IN 104
#define IDX_FIND_WINDOWS 105
#define IDX_FIND_ALARM_POINTS 106
#define IDX_FIND_HISTORIC_LOGS 107
#define IDX_FIND_SOUNDS 108
#define IDX_FIND_APPLICATIONS 109
#define IDX_FIND_WINDOW_MANAGERS 110
#define IDX_FIND_RECIPES 111
#define IDX_FIND_SNAPSHOTS 112
#define IDG_FIND_OPTIONS 113
#define IDX_FIND_HIGHLIGHT 114
#define IDX_FIND_SHOW_REPORT 115
#define IDX_FIND_SELECT_ALL 116
