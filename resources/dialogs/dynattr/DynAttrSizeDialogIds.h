#pragma once
// Resource ids of the size attribute editor (TDynAttrSizeDialog). Plain
// macros: the resource script includes this header as well as the code.

#define IDD_DYNATTR_SIZE "DynAttrSizeDialog"
#define IDG_SIZE_TAG 300
#define IDE_SIZE_MAX_VALUE 108
#define IDE_SIZE_MIN_VALUE 109
#define IDE_SIZE_MAX_PERCENT 110
#define IDE_SIZE_MIN_PERCENT 111
#define IDT_SIZE_MAX_PERCENT 112
#define IDT_SIZE_MIN_PERCENT 113
#define IDG_SIZE_ANCHOR 114
// The anchor radios: left (top) edge, centre, right (bottom) edge.
#define IDR_SIZE_FIRST_EDGE 115
#define IDR_SIZE_CENTER 116
#define IDR_SIZE_SECOND_EDGE 117
#define IDE_SIZE_DEADBAND 118
