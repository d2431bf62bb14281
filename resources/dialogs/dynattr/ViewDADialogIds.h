#pragma once
// Resource ids of the attribute report viewer (TViewDADialog). Plain macros:
// the resource script includes this header as well as the code.

#define IDD_VIEW_DA "ViewDADlg"
#define IDL_VIEW_DA_LINES 101
#define IDB_VIEW_DA_NOTEPAD 102
