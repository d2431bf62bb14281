#pragma once
// Resource ids of the alarm persistence dialog (TAlarmPointPersistDlg).
// Plain macros: the resource script includes this header as well as the
// code.

#define IDD_ALARM_PERSISTENCE "AlarmPersistenceDlg"
#define IDG_PERSISTENCE_TIME 101
#define IDE_PERSISTENCE_TIME 102
#define IDC_PERSISTENCE_UNIT 103
#define IDG_REALARM_TIME 104
#define IDE_REALARM_TIME 105
#define IDC_REALARM_UNIT 106
#define IDX_PERSISTENCE_ALERT 107
#define IDX_REALARM_ALERT 108
#define IDX_PERSISTENCE_ALL_LEVELS 109
#define IDX_REALARM_ALL_LEVELS 110
