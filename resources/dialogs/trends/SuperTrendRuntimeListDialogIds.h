#pragma once
// Control ids of the SuperTrend log-file list (SuperTrendRuntimeListDialog).
// Plain macros: the resource script includes this header as well as the
// code.

#define IDL_SUPERTREND_LOG_LIST 100
#define IDB_SUPERTREND_LOG_BROWSE 102
