#pragma once
// Resource ids of the PID button configuration dialog (TDlgDAPIDBtn). Plain
// macros: the resource script includes this header as well as the code.

#define IDD_PIDBUTTON "DlgDAPIDBtn"
#define IDL_PIDBUTTON_UNITS 101
#define IDL_PIDBUTTON_LOOPS 102
#define IDX_PIDBUTTON_AUTO_MANUAL 104
#define IDX_PIDBUTTON_TUNE 105
#define IDB_PIDBUTTON_AUTO_MANUAL_PASSWORD 106
#define IDB_PIDBUTTON_TUNE_PASSWORD 107
#define IDB_PIDBUTTON_SECURITY 108
// The trend ranges, each minimum with its maximum one id higher.
#define IDE_PIDBUTTON_SETPOINT_MIN 110
#define IDE_PIDBUTTON_SETPOINT_MAX 111
#define IDE_PIDBUTTON_OUTPUT_MIN 112
#define IDE_PIDBUTTON_OUTPUT_MAX 113
#define IDE_PIDBUTTON_INPUT_MIN 114
#define IDE_PIDBUTTON_INPUT_MAX 115
#define IDE_PIDBUTTON_TIME_SPAN 116
