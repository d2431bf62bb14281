#pragma once
// Resource ids of the manager list dialogs (TApplicationManagerListDialog,
// TWindowManagerListDialog) and of the window manager's entry dialog
// (TWindowManagerConfigDialog). Plain macros: the resource script includes
// this header as well as the code.

#define IDD_APPLICATION_MANAGER_LIST "ApplicationManagerListDialog"
#define IDL_APP_MANAGERS 100
#define IDB_APP_MANAGER_ADD 101
#define IDB_APP_MANAGER_DELETE 102
#define IDB_APP_MANAGER_MODIFY 103

#define IDD_WINDOW_MANAGER_LIST "WindowManagerListDialog"
#define IDL_WINDOW_MANAGERS 203
#define IDB_WINDOW_MANAGER_ADD 205
#define IDB_WINDOW_MANAGER_MODIFY 285
#define IDB_WINDOW_MANAGER_DELETE 295

#define IDD_WINDOW_MANAGER_CONFIG "WindowManagerConfigurationDialog"
#define IDE_WINDOW_MANAGER_NAME 101
#define IDE_WINDOW_MANAGER_TRIGGER 102
#define IDG_WINDOW_MANAGER_ACTION 103
#define IDG_WINDOW_MANAGER_UNUSED 104
#define IDG_WINDOW_MANAGER_TRIGGER 105
#define IDB_WINDOW_MANAGER_TRIGGER 110
#define IDB_WINDOW_MANAGER_POP_WINDOW 111

// The list dialogs' refusals and question.
#define IDS_MANAGER_LIST_FULL 4761
#define IDS_MANAGER_ADD_CAPTION 4762
#define IDS_MANAGER_MODIFY_CAPTION 4763
#define IDS_MANAGER_MODIFY_NONE_SELECTED 4764
#define IDS_MANAGER_DELETE_CAPTION 4765
#define IDS_MANAGER_DELETE_NONE_SELECTED 4766
#define IDS_MANAGER_DELETE_QUESTION 4767
