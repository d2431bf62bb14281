#pragma once
// Resource ids of the rotate attribute editor (TDynAttrRotateDialog). Plain
// macros: the resource script includes this header as well as the code.

#define IDD_DYNATTR_ROTATE "DynAttrRotateDialog"
#define IDG_ROTATE_TAG 300
#define IDE_ROTATE_VALUE_AT_MAX_CCW 100
#define IDE_ROTATE_VALUE_AT_MAX_CW 101
#define IDE_ROTATE_MAX_CCW 102
#define IDE_ROTATE_MAX_CW 103
#define IDE_ROTATE_ANCHOR_H 104
#define IDE_ROTATE_ANCHOR_V 105
#define IDE_ROTATE_DEADBAND 106
// The labels of the edits, and the group of the anchor offsets.
#define IDT_ROTATE_VALUE_AT_MAX_CCW 110
#define IDT_ROTATE_VALUE_AT_MAX_CW 111
#define IDT_ROTATE_MAX_CCW 112
#define IDT_ROTATE_MAX_CW 113
#define IDT_ROTATE_ANCHOR_H 114
#define IDT_ROTATE_ANCHOR_V 115
#define IDT_ROTATE_DEADBAND 116
#define IDT_ROTATE_CCW_DEGREES 117
#define IDT_ROTATE_CW_DEGREES 118
#define IDG_ROTATE_ANCHOR 119
