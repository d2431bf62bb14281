#pragma once
// Resource ids of the SuperTrend logging dialog
// (TSuperTrendRemoteLoggingDialog). Plain macros: the resource script
// includes this header as well as the code.

#define IDD_ST_REMOTE_LOGGING "RemoteSuperTrendLogging"
#define IDG_ST_LOGGING_NODE 101
#define IDX_ST_LOGGING_LOCAL 102
#define IDX_ST_LOGGING_REMOTE 103
#define IDB_ST_LOGGING_BROWSE 104
#define IDE_ST_LOGGING_COMPUTER 105
