#pragma once
// Resource ids of the dialogs that open, close and delete draw windows
// (TWindowOpenDialog, TWindowCloseDialog, TWindowDeleteDialog). Plain
// macros: the resource script includes this header as well as the code.

#define IDD_WINDOW_OPEN "WindowOpenDialog"
#define IDD_WINDOW_CLOSE "WindowCloseDialog"
#define IDD_WINDOW_DELETE "DeleteWindowDialog"

// The open and close dialogs.
#define IDL_WINDOW_PICK 100
#define IDB_WINDOW_SELECT_ALL 101
#define IDB_WINDOW_DESELECT_ALL 102
#define IDB_WINDOW_INVERSE 103

// The delete dialog.
#define IDL_WINDOW_DELETE 101
#define IDB_WINDOW_DELETE_SELECT_ALL 102
