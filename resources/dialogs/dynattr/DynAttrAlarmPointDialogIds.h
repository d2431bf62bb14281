#pragma once
// Resource ids of the Alarm Point attribute editor (TDynAttrAlarmPointDialog).
// Plain macros: the resource script includes this header as well as the
// code. The Value group runs from its frame to its last colour button, the
// Discrete group likewise: each group is shown or hidden as a block of ids.

#define IDD_DYNATTR_ALARM_POINT "DynAttrAlarmPointDialog"
#define IDL_ALARMPOINT_POINTS 101
#define IDG_ALARMPOINT_VALUE 102
// The value states' labels and colour buttons, label before button: HiHi,
// Hi, Normal, Lo, LoLo, Ack'ed, Silenced.
#define IDT_ALARMPOINT_HIHI 103
#define IDB_ALARMPOINT_HIHI 104
#define IDT_ALARMPOINT_HI 105
#define IDB_ALARMPOINT_HI 106
#define IDT_ALARMPOINT_NORMAL 107
#define IDB_ALARMPOINT_NORMAL 108
#define IDT_ALARMPOINT_LO 109
#define IDB_ALARMPOINT_LO 110
#define IDT_ALARMPOINT_LOLO 111
#define IDB_ALARMPOINT_LOLO 112
#define IDT_ALARMPOINT_VALUE_ACKED 113
#define IDB_ALARMPOINT_VALUE_ACKED 114
#define IDT_ALARMPOINT_VALUE_SILENCED 115
#define IDB_ALARMPOINT_VALUE_SILENCED 116
#define IDG_ALARMPOINT_DISCRETE 120
// The discrete states' labels and colour buttons: On, Off, Ack'ed,
// Silenced.
#define IDT_ALARMPOINT_ON 121
#define IDB_ALARMPOINT_ON 122
#define IDT_ALARMPOINT_OFF 123
#define IDB_ALARMPOINT_OFF 124
#define IDT_ALARMPOINT_DISCRETE_ACKED 125
#define IDB_ALARMPOINT_DISCRETE_ACKED 126
#define IDT_ALARMPOINT_DISCRETE_SILENCED 127
#define IDB_ALARMPOINT_DISCRETE_SILENCED 128
