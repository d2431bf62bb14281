#pragma once
// String ids of the SuperTrend. Its "Disable Scanning" texts are the
// trends' (IDS_TREND_DISABLE + mode, TrendStringIds.h).

// Hot-key action names: the base + the action (0 .. 14).
#define IDS_SUPERTREND_HOTKEY_ACTION_BASE 7600
// The lines of the historical view's cursor readout.
#define IDS_SUPERTREND_READOUT_VALUE 7700
#define IDS_SUPERTREND_READOUT_TIME 7701
#define IDS_SUPERTREND_READOUT_DATE 7702
// The header lines of text log files.
#define IDS_SUPERTREND_LOG_WARNING 8000
#define IDS_SUPERTREND_LOG_FORMAT 8001
#define IDS_SUPERTREND_LOG_COLUMN_1 8002
#define IDS_SUPERTREND_LOG_COLUMN_2 8003
#define IDS_SUPERTREND_LOG_COLUMN_3 8004
#define IDS_SUPERTREND_LOG_COLUMN_4 8005
