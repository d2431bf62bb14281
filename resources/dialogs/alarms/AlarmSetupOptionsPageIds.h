#pragma once
// Resource ids of the "Options" page of the "Alarming Setup" sheet
// (TAlarmSetupOptionsPage). Plain macros: the resource script includes this
// header as well as the code.

#define IDD_ALARM_SETUP_OPTIONS 1100

#define IDG_ASO_RUNTIME 101
#define IDX_ASO_FILTER_MENU_ITEM 102
#define IDX_ASO_ENABLED_MENU_ITEM 103
#define IDX_ASO_ENABLED_AT_STARTUP 104
#define IDX_ASO_NEW_POINT_MESSAGE_BOX 105
#define IDG_ASO_USER_ADJUSTABLE 106
#define IDX_ASO_ADJUST_LEVELS 107
#define IDX_ASO_ADJUST_VALUES 108
#define IDX_ASO_ADJUST_PRIORITIES 109
#define IDX_ASO_SHOW_WARNING_STATE 110
#define IDB_ASO_CHOOSE_WARNING_STATES 111
#define IDB_ASO_PRIORITY_COLORS 112
