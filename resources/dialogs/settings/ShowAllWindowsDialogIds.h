#pragma once
// Resource ids of the window chooser (TShowAllWindowsDialog). Plain macros:
// the resource script includes this header as well as the code.

#define IDD_SHOW_ALL_WINDOWS "ShowAllWindowsDlg"
#define IDL_ALL_WINDOWS 101
