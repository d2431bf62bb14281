#pragma once
// Resource ids of the alarming setup's Email page (TAlarmEMailPage). Plain
// macros: the resource script includes this header as well as the code.
// The page's controls run from IDG_EMP_OPTIONS to IDX_EMP_WARNING_STATE,
// then the enabling box and the mail service's button.

#define IDD_ALARM_EMAIL_PAGE 1101
#define IDG_EMP_OPTIONS 101
#define IDR_EMP_ALL_POINTS 102
#define IDR_EMP_CHOSEN_POINTS 103
#define IDR_EMP_PRIORITY_POINTS 104
#define IDE_EMP_THRESHOLD 105
#define IDB_EMP_CHOOSE 106
#define IDG_EMP_DETAILS 107
#define IDX_EMP_STATE 108
#define IDX_EMP_VALUE 109
#define IDX_EMP_COMMENT 110
#define IDX_EMP_PRIORITY 111
#define IDB_EMP_SEND_TO 112
#define IDX_EMP_WARNING_STATE 113
#define IDX_EMP_ENABLED 114
#define IDB_EMP_CONFIGURE 115
