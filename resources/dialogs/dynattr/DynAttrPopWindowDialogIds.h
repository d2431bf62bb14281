#pragma once
// Resource ids of the Windows attribute editor (TDynAttrPopWindowDialog).
// Plain macros: the resource script includes this header as well as the
// code.

#define IDD_POP_WINDOW "PopWindowDialog"
#define IDL_POPWIN_WINDOWS 101
#define IDL_POPWIN_AFFECTED 102
#define IDB_POPWIN_INSERT 103
#define IDB_POPWIN_APPEND 104
#define IDB_POPWIN_REMOVE_SELECTED 105
#define IDB_POPWIN_REMOVE_ALL 106
// The default action of windows moved into the affected list.
#define IDR_POPWIN_DEFAULT_OPEN 107
#define IDR_POPWIN_DEFAULT_CLOSE 108
#define IDR_POPWIN_DEFAULT_ICONIFY 109
// New Action for the selected affected entries.
#define IDB_POPWIN_NEW_OPEN 110
#define IDB_POPWIN_NEW_CLOSE 111
#define IDB_POPWIN_NEW_ICONIFY 112
// All Others: If Open (no change, iconify, close).
#define IDR_POPWIN_OPEN_NO_CHANGE 113
#define IDR_POPWIN_OPEN_ICONIFY 114
#define IDR_POPWIN_OPEN_CLOSE 115
// If Iconified (no change, open, close).
#define IDR_POPWIN_ICONIFIED_NO_CHANGE 116
#define IDR_POPWIN_ICONIFIED_OPEN 117
#define IDR_POPWIN_ICONIFIED_CLOSE 118
// If Closed (no change, open, iconify).
#define IDR_POPWIN_CLOSED_NO_CHANGE 119
#define IDR_POPWIN_CLOSED_OPEN 120
#define IDR_POPWIN_CLOSED_ICONIFY 121
#define IDG_POPWIN_DEFAULT 122
#define IDG_POPWIN_IF_OPEN 123
#define IDG_POPWIN_IF_ICONIFIED 124
#define IDG_POPWIN_IF_CLOSED 125
// The labels enabled with their groups: New Action, then All Others and its
// three rules.
#define IDT_POPWIN_NEW_ACTION 126
#define IDT_POPWIN_ALL_OTHERS 127
#define IDT_POPWIN_IF_CLOSED 130
#define IDB_POPWIN_DESELECT_ALL 131
#define IDG_POPWIN_ALL_OTHERS 132
