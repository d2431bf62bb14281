#pragma once
// Resource ids of the control-engine list dialog (TControllerListDialog).
// Plain macros: the resource script includes this header as well as the
// code.

#define IDD_CONTROLLER_LIST "ControllerListDialog"
#define IDC_CONTROLLER_LIST 101
#define IDB_CONTROLLER_ADD 102
#define IDB_CONTROLLER_MODIFY 103
#define IDB_CONTROLLER_DELETE 104

// The refusals of Modify, Add and Delete and the question of Delete.
#define IDS_MODIFY_ENGINE_CAPTION 1
#define IDS_MODIFY_ENGINE_NONE_SELECTED 2
#define IDS_ENGINE_LIST_FULL 300
#define IDS_ADD_ENGINE_CAPTION 301
#define IDS_DELETE_ENGINE_NONE_SELECTED 302
#define IDS_DELETE_ENGINE_SEVERS_TAGS 303
#define IDS_DELETE_ENGINE_CAPTION 304
#define IDS_DELETE_ENGINE_QUESTION 15050
