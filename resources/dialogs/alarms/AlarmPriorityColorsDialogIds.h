#pragma once
// Resource ids of the alarm priority-colours dialog
// (TAlarmPriorityColorsDialog). Plain macros: the resource script includes
// this header as well as the code. Row i (0 to 8, priorities (i + 1) * 100
// and above) holds the alarm colour button IDB_PRIORITY_ALARM_COLOR_FIRST + i
// and the warning colour button IDB_PRIORITY_WARNING_COLOR_FIRST + i.

#define IDD_ALARM_PRIORITY_COLORS "AlarmPriorityColorsDialog"
#define IDB_PRIORITY_ALARM_COLOR_FIRST 102
#define IDB_PRIORITY_WARNING_COLOR_FIRST 111
