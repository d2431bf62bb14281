#pragma once
// Control ids of the SuperTrend log-file list (SuperTrendRuntimeListDialog).

#define IDC_SUPERTREND_LOG_LIST 100
