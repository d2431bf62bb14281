#pragma once
// Resource ids of "Bring Window To Front" (TOpenWindowListDialog). Plain
// macros: the resource script includes this header as well as the code.

#define IDD_OPEN_WINDOW_LIST "OpenWindowListDialog"
#define IDL_OPEN_WINDOW_LIST 101
