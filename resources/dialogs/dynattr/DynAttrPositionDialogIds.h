#pragma once
// Resource ids of the position and slider attribute editor
// (TDynAttrPositionDialog). Plain macros: the resource script includes this
// header as well as the code.

#define IDD_DYNATTR_POSITION "DynAttrPositionDialog"
#define IDG_POSITION_TAG 300
// The values at the first (left or top) and second (right or bottom) end,
// with their labels.
#define IDE_POSITION_FIRST_VALUE 106
#define IDE_POSITION_SECOND_VALUE 107
#define IDT_POSITION_FIRST_VALUE 108
#define IDT_POSITION_SECOND_VALUE 109
// The movements towards either end, with their labels.
#define IDE_POSITION_FIRST_MOVEMENT 110
#define IDE_POSITION_SECOND_MOVEMENT 111
#define IDT_POSITION_FIRST_MOVEMENT 112
#define IDT_POSITION_SECOND_MOVEMENT 113
#define IDG_POSITION_REFERENCE 114
// The reference radios: left (top) edge, centre, right (bottom) edge.
#define IDR_POSITION_FIRST_EDGE 115
#define IDR_POSITION_CENTER 116
#define IDR_POSITION_SECOND_EDGE 117
#define IDT_POSITION_DEADBAND 118
#define IDE_POSITION_DEADBAND 119
// The captions: horizontal and vertical position, horizontal and vertical
// slider.
#define IDS_POSITION_CAPTION_HORIZONTAL 655
#define IDS_POSITION_CAPTION_VERTICAL 656
#define IDS_SLIDER_CAPTION_HORIZONTAL 657
#define IDS_SLIDER_CAPTION_VERTICAL 658
