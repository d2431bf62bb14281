#pragma once
// Resource ids of the alarm hot-key dialog (TAlarmHotKeyDialog). Plain
// macros: the resource script includes this header as well as the code.
// Each row is a "Ctrl" box, a "Shift" box and a key list.

#define IDD_ALARM_HOT_KEYS "AlarmHotKeyDialog"
#define IDG_HOT_KEYS 101
#define IDX_HOT_KEY_ACK_CTRL 102
#define IDX_HOT_KEY_ACK_SHIFT 103
#define IDC_HOT_KEY_ACK 104
#define IDX_HOT_KEY_ACK_ALL_CTRL 105
#define IDX_HOT_KEY_ACK_ALL_SHIFT 106
#define IDC_HOT_KEY_ACK_ALL 107
#define IDX_HOT_KEY_SELECT_LIST_CTRL 108
#define IDX_HOT_KEY_SELECT_LIST_SHIFT 109
#define IDC_HOT_KEY_SELECT_LIST 110
