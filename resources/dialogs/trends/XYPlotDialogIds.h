#pragma once
// Resource ids of the XY plot dialog (TXYPlotDialog). Plain macros: the
// resource script includes this header as well as the code.

#define IDD_XY_PLOT "XYDialog"
#define IDE_XY_TITLE 102
#define IDB_XY_BORDER_COLOR 103
#define IDB_XY_CHART_COLOR 104
#define IDX_XY_RANGE_CHANGE 105
#define IDB_XY_BACKGROUND_COLOR 106
#define IDX_XY_SHOW_GRID 108
#define IDB_XY_PEN1 110
#define IDB_XY_PEN2 111
#define IDE_XY_X_MIN 112
#define IDE_XY_X_MAX 113
#define IDB_XY_PEN3 115
#define IDB_XY_PEN4 116
#define IDB_XY_PEN5 117
#define IDE_XY_Y_MAJOR 118
#define IDB_XY_Y_MAJOR_COLOR 119
#define IDE_XY_Y_MINOR 120
#define IDB_XY_Y_MINOR_COLOR 121
#define IDE_XY_Y_MIN 122
#define IDE_XY_Y_MAX 123
#define IDE_XY_X_MAJOR 124
#define IDB_XY_X_MAJOR_COLOR 125
#define IDE_XY_X_MINOR 126
#define IDB_XY_X_MINOR_COLOR 127
#define IDB_XY_PEN6 128
#define IDX_XY_LABELS_LEFT 129
#define IDX_XY_LABELS_RIGHT 130
#define IDX_XY_LABELS_TOP 131
#define IDX_XY_LABELS_BOTTOM 132
#define IDX_XY_PEN1_SHOWN 133
