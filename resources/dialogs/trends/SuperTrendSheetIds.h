#pragma once
// Resource ids of the SuperTrend sheet's pages, its Y-axis number format
// dialog and its pen dialog, and the strings they show. Plain macros: the
// resource scripts include this header as well as the code.

// Page templates, in tab order: Setup, X-axis, Y-axis, Zoom, Hot Keys,
// Pens 1-8 and Pens 9-16.
#define IDD_ST_SETUP 1200
#define IDD_ST_XAXIS 1201
#define IDD_ST_YAXIS 1202
#define IDD_ST_PENS_1_8 1203
#define IDD_ST_PENS_9_16 1204
#define IDD_ST_ZOOM 1205
#define IDD_ST_HOT_KEYS 1206
#define IDD_ST_YAXIS_FORMAT "SuperTrendYAxisFormatDialog"
#define IDD_ST_PEN "SuperTrendPenConfigDialog"

// Setup page.
#define IDB_STS_LOG_FILE 102
#define IDR_STS_TEXT 103
#define IDR_STS_BINARY 104
#define IDT_STS_ID 106
#define IDE_STS_COMPUTER 107
#define IDE_STS_X 109
#define IDE_STS_Y 110
#define IDE_STS_W 111
#define IDE_STS_H 112
#define IDR_STS_REAL_TIME 301
#define IDR_STS_HISTORICAL 302
#define IDR_STS_COMBINED 303
#define IDT_STS_DISABLE 305
#define IDC_STS_DISABLE 309
#define IDC_STS_REFRESH 310
#define IDB_STS_BACKGROUND 311

// X-axis page.
#define IDE_STX_MAJOR 501
#define IDC_STX_MAJOR_UNIT 502
#define IDE_STX_MINOR 503
#define IDB_STX_MAJOR_COLOR 505
#define IDB_STX_MINOR_COLOR 506
#define IDB_STX_LABEL_COLOR 507
#define IDE_STX_SPAN 508
#define IDC_STX_SPAN_UNIT 509

// Zoom page.
#define IDC_STZ_IN_SPAN_UNIT 700
#define IDE_STZ_IN_SPAN 701
#define IDC_STZ_IN_MAJOR_UNIT 702
#define IDE_STZ_IN_MAJOR 703
#define IDE_STZ_IN_MINOR 705
#define IDC_STZ_OUT_SPAN_UNIT 706
#define IDE_STZ_OUT_SPAN 707
#define IDC_STZ_OUT_MAJOR_UNIT 708
#define IDE_STZ_OUT_MAJOR 709
#define IDT_STZ_SPAN 710
#define IDT_STZ_MAJOR 711
#define IDT_STZ_MINOR 712
#define IDT_STZ_IN 713
#define IDT_STZ_OUT 714
#define IDG_STZ_ZOOM 715
#define IDE_STZ_OUT_MINOR 716

// Y-axis page.
#define IDB_STY_FORMAT 101
#define IDT_STY_MAX 400
#define IDT_STY_MIN 401
#define IDE_STY_MAX 402
#define IDE_STY_MIN 403
#define IDR_STY_PEN_SCALING 404
#define IDR_STY_DEFAULT_SCALING 405
#define IDB_STY_MINOR_COLOR 406
#define IDB_STY_MAJOR_COLOR 407
#define IDE_STY_MAJOR 409
#define IDE_STY_MINOR 410
#define IDG_STY_SCALE 411
#define IDR_STY_MAJOR_OWN 412
#define IDR_STY_MAJOR_PEN 413
#define IDR_STY_MINOR_OWN 414
#define IDR_STY_MINOR_PEN 415
#define IDR_STY_LABEL_OWN 416
#define IDR_STY_LABEL_PEN 417
#define IDX_STY_LOGARITHMIC 418
#define IDB_STY_LABEL_COLOR 604

// Y-axis number format dialog.
#define IDG_STF_DISPLAY 115
#define IDR_STF_DECIMAL 116
#define IDT_STF_DECIMALS 117
#define IDX_STF_ABOVE 118
#define IDX_STF_BELOW 119
#define IDE_STF_ABOVE 120
#define IDE_STF_BELOW 121
#define IDR_STF_EXPONENTIAL 122
#define IDC_STF_DECIMALS 123

// Hot Keys page.
#define IDL_STK_COMMANDS 800
#define IDX_STK_CTRL 801
#define IDX_STK_SHIFT 802
#define IDC_STK_KEY 803

// Pen pages: row n's controls are 1000 n plus these.
#define IDB_STP_MODIFY 1
#define IDB_STP_COLOR 2
#define IDE_STP_NAME 3
#define IDX_STP_ENABLED 4
#define IDB_STP_CLEAR 5

// Pen dialog.
#define IDX_STD_MARKER 900
#define IDE_STD_MARKER_SIZE 901
#define IDE_STD_WIDTH 904
#define IDB_STD_COLOR 905
#define IDE_STD_MIN 906
#define IDE_STD_MAX 907
#define IDE_STD_NAME 910
#define IDE_STD_RESOLUTION 911
#define IDX_STD_CANNOT_HIDE 912
#define IDG_STD_LOGGING 102
#define IDR_STD_DISCRETE 103
#define IDR_STD_VALUE 108
#define IDE_STD_DEADBAND 109
#define IDG_STD_RUNTIME 112
#define IDR_STD_NONE 113
#define IDE_STD_FORCE_COUNT 115
#define IDC_STD_FORCE_UNIT 116

// Strings.
#define IDS_ST_VALUE_ERROR 1957
#define IDS_ST_MAX_ABOVE_MIN 1958
#define IDS_ST_LOG_MIN 1959
#define IDS_ST_LOG_MAX 1960
#define IDS_ST_LOG_FILE_CAPTION 2118
#define IDS_ST_VALUE 2500
// "SuperTrend Pen n" is IDS_ST_PEN_CAPTION_BASE + n for pens 1 to 16.
#define IDS_ST_PEN_CAPTION_BASE 7500
#define IDS_ST_SPAN_LIMIT 7615
#define IDS_ST_MAJOR_ABOVE_SPAN 7616
