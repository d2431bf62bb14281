#pragma once
// Resource ids of the historic-log configuration dialog
// (THistoricLogConfigDialog). Plain macros: the resource script includes
// this header as well as the code.

#define IDD_HISTORIC_LOG_CONFIG "HistoricLogConfigurationDialog"
#define IDE_HLC_SAMPLES 102
#define IDL_HLC_POINTS 109
#define IDB_HLC_APPEND 110
#define IDB_HLC_INSERT 111
#define IDB_HLC_MODIFY 112
#define IDB_HLC_DELETE 113
#define IDB_HLC_MOVE_UP 114
#define IDB_HLC_MOVE_DOWN 115
#define IDT_HLC_MOVE_POINT 116
#define IDB_HLC_START_TRIGGER 117
#define IDB_HLC_STOP_TRIGGER 118
#define IDX_HLC_START_ENABLED 119
#define IDX_HLC_STOP_ENABLED 120
#define IDB_HLC_NOTIFICATION 121
#define IDX_HLC_NOTIFICATION_ENABLED 122
#define IDE_HLC_SAMPLE_COUNT 123
#define IDB_HLC_LOG_TO 124
#define IDX_HLC_STOP_BY_TRIGGER 125
#define IDX_HLC_STOP_BY_COUNT 126
#define IDG_HLC_STOP 127
#define IDT_HLC_SAMPLE_COUNT 128
#define IDE_HLC_NAME 9101
#define IDT_HLC_ID 9102
#define IDC_HLC_REFRESH 9103
