#pragma once
// Resource ids of the XY plot pen dialog (TXYPlotConfigureDialog). Plain
// macros: the resource script includes this header as well as the code.

#define IDD_XY_PEN "XYPlotConfigDlg"
#define IDE_XYPEN_X_TABLE 101
#define IDB_XYPEN_X_CHOOSE 102
#define IDB_XYPEN_COLOR 103
#define IDE_XYPEN_Y_TABLE 104
#define IDB_XYPEN_Y_CHOOSE 105
#define IDE_XYPEN_WIDTH 108
#define IDX_XYPEN_LEGEND 109
#define IDX_XYPEN_LINES 111
