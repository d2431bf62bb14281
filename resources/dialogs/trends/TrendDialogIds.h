#pragma once
// Resource ids of the trend dialog (TTrendDialog). Plain macros: the
// resource script includes this header as well as the code.

#define IDD_TREND "TrendDialog"
#define IDE_TREND_NAME 201
#define IDE_TREND_SPAN 202
#define IDE_TREND_X_MAJOR 204
#define IDE_TREND_X_MINOR 205
#define IDE_TREND_X_LABEL_INTERVAL 206
#define IDE_TREND_Y_MAJOR 207
#define IDE_TREND_Y_MINOR 208
#define IDE_TREND_Y_LABEL_INTERVAL 209
#define IDE_TREND_Y_RANGE_MIN 210
#define IDE_TREND_Y_RANGE_MAX 211
// The colour buttons, border first, then chart, X major, X minor, X label,
// Y major, Y minor and Y label.
#define IDB_TREND_BORDER_COLOR 220
#define IDB_TREND_CHART_COLOR 221
#define IDB_TREND_X_MAJOR_COLOR 222
#define IDB_TREND_X_MINOR_COLOR 223
#define IDB_TREND_X_LABEL_COLOR 224
#define IDB_TREND_Y_MAJOR_COLOR 225
#define IDB_TREND_Y_MINOR_COLOR 226
#define IDB_TREND_Y_LABEL_COLOR 227
// Pen buttons 1 to 4 and their "Enabled" boxes.
#define IDB_TREND_PEN1 228
#define IDB_TREND_PEN4 231
#define IDX_TREND_HOURS 236
#define IDX_TREND_MINUTES 237
#define IDX_TREND_SECONDS 238
#define IDX_TREND_PEN1_ENABLED 239
#define IDX_TREND_PEN4_ENABLED 242
#define IDC_TREND_UNITS 300
#define IDC_TREND_REFRESH 301
#define IDC_TREND_X_LABELS 302
#define IDC_TREND_Y_LABELS 303
#define IDC_TREND_DISABLE 304
