#pragma once
// Resource ids of the alarm-point message dialog (TAlarmPointMessageDialog).
// Plain macros: the resource script includes this header as well as the
// code.

#define IDD_ALARM_POINT_MESSAGE "AlarmPointMessageDialog"
#define IDB_ALARM_POINT_MESSAGE_ACKNOWLEDGE 101
#define IDT_ALARM_POINT_MESSAGE_TEXT 102
