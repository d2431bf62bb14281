#pragma once
// Resource ids of the "Alert Window" page of the "Alarming Setup" sheet
// (TAlarmWatchWindowPage). The radio buttons' ids are the values the
// alarming setup stores for the window's behaviour while it is empty. Plain
// macros: the resource script includes this header as well as the code.

#define IDD_ALARM_SETUP_ALERT_WINDOW 1102

#define IDX_ASW_ENABLED 150
#define IDG_ASW_WHEN_EMPTY 151
#define IDR_ASW_HIDE 152
#define IDR_ASW_MINIMIZE 153
#define IDR_ASW_LEAVE_OPEN 154
