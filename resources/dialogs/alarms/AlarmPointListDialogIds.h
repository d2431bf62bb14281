#pragma once
// Resource ids of the alarm-point list dialog (TAlarmPointListDialog). Plain
// macros: the resource script includes this header as well as the code.

#define IDD_ALARM_POINT_LIST "AlarmPointListDialog"
#define IDC_ALARM_POINT_LIST 101
#define IDB_ALARM_POINT_ADD 103
#define IDB_ALARM_POINT_MODIFY 104
#define IDB_ALARM_POINT_DELETE 105
#define IDB_ALARM_POINT_IMPORT 106
#define IDB_ALARM_POINT_EXPORT 107
#define IDB_ALARM_POINT_DUPLICATE 108
#define IDB_ALARM_POINT_REF_COUNTS 109
