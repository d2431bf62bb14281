#pragma once
// Resource ids of the graphic attribute dialog with the list-and-buttons
// layout (TDynAttrDialog). Plain macros: the resource script includes this
// header as well as the code.

#define IDD_DYNATTR "DynAttrDialog"

// The object line: type, position and size, hint.
#define IDE_DA_X 101
#define IDE_DA_Y 102
#define IDE_DA_WIDTH 103
#define IDE_DA_HEIGHT 104
#define IDB_DA_HINT 105
#define IDT_DA_TYPE_LABEL 201

// The two attribute lists and their buttons.
#define IDL_DA_ENGINE 206
#define IDL_DA_OPERATOR 207
#define IDB_DA_ENGINE_EDIT 208
#define IDB_DA_OPERATOR_EDIT 209
#define IDB_DA_ENGINE_CLEAR 210
#define IDB_DA_OPERATOR_CLEAR 211

// Beep, focus frame, the hot key and security.
#define IDX_DA_BEEP 212
#define IDX_DA_FOCUS_FRAME 213
#define IDX_DA_SHIFT 214
#define IDX_DA_CTRL 215
#define IDC_DA_HOT_KEY 220
#define IDB_DA_SECURITY 230

// The command that closes the dialog as OK does and has the newer attribute
// dialog opened in its place; no control issues it.
#define CM_DA_USE_NEWER_EDITOR 300
