#pragma once
// Resource ids of the alarming setup's Logging page (TAlarmSetupLoggingPage).
// Plain macros: the resource script includes this header as well as the
// code.

#define IDD_ALARM_SETUP_LOGGING 1103
#define IDX_ALARM_LOG_FILE_ENABLED 201
#define IDB_ALARM_LOG_FILE_SETUP 202
#define IDG_ALARM_LOG_FILE 203
#define IDX_ALARM_LOG_PRINTING_ENABLED 205
#define IDL_ALARM_LOG_PRINTERS 206
#define IDG_ALARM_LOG_PRINTERS 207
#define IDB_ALARM_LOG_COLUMN_FORMAT 208
#define IDX_ALARM_LOG_RELOAD_HISTORY 209
