#pragma once
// Resource ids of the window chooser (TShowAllWindowsDialog). Plain macros:
// the resource script includes this header as well as the code.

#define IDD_SHOW_ALL_WINDOWS "ShowAllWindowsDlg"
#define IDL_ALL_WINDOWS 101
#define IDB_ALL_WINDOWS_SELECT_ALL 102
#define IDB_ALL_WINDOWS_CLEAR_ALL 108
