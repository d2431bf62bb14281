#pragma once
// Resource ids of the historic-log list dialog (THistoricLogListDialog).
// Plain macros: the resource script includes this header as well as the
// code.

#define IDD_HISTORIC_LOG_LIST "HistoricLogListDialog"
#define IDL_HLL_NAMES 200
#define IDB_HLL_ADD 201
#define IDB_HLL_DELETE 202
#define IDB_HLL_DUPLICATE 203
#define IDB_HLL_MODIFY 204
#define IDB_HLL_IMPORT 205
#define IDB_HLL_EXPORT 206
