#pragma once
// Resource ids of the control-engine properties dialog
// (TControllerPropertiesDialog). Plain macros: the resource script includes
// this header as well as the code.

// The full form, with the backup engine and the relative-path box, and the
// reduced form without them.
#define IDD_CONTROLLER_PROPERTIES "ControllerPropertiesDialog"
#define IDD_CONTROLLER_PROPERTIES_REDUCED "MDSControllerPropertiesDialog"

#define IDE_ENGINE_NAME 101
#define IDB_ENGINE_NAME_BROWSE 102
#define IDT_ENGINE_BACKUP_NAME 103
#define IDE_ENGINE_BACKUP_NAME 104
#define IDB_ENGINE_BACKUP_BROWSE 105
#define IDE_ENGINE_STRATEGY 106
#define IDB_ENGINE_STRATEGY_BROWSE 107
#define IDT_ENGINE_ID 110
#define IDE_ENGINE_ID 111
#define IDX_ENGINE_RELATIVE_PATH 116

#define IDS_ENGINE_NAME_TITLE 201
#define IDS_ENGINE_NAME_TAKEN 204
#define IDS_ENGINE_STRATEGY_CAPTION 211
#define IDS_ENGINE_STRATEGY_QUESTION 212
#define IDS_ENGINE_ID_CAPTION 216
