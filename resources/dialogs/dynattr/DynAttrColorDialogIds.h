#pragma once
// Resource ids of the colour attribute editor (TDynAttrColorDialog). Plain
// macros: the resource script includes this header as well as the code.

#include "ValueRangeDialogIds.h"

#define IDD_DYNATTR_COLOR "DynAttrColorDialog"
#define IDG_COLOR_TAG 300
#define IDG_COLOR_SETUP_BY 101
#define IDR_COLOR_DISCRETE IDR_RANGE_DISCRETE
#define IDR_COLOR_CURRENT_VALUE IDR_RANGE_CURRENT_VALUE
#define IDR_COLOR_CURRENT_ALARM IDR_RANGE_CURRENT_ALARM
#define IDR_COLOR_LATCHED_ALARM IDR_RANGE_LATCHED_ALARM
#define IDT_COLOR_DISCRETE 110
#define IDT_COLOR_ON 111
#define IDT_COLOR_OFF 112
#define IDB_COLOR_ON 113
#define IDB_COLOR_OFF 114
#define IDT_COLOR_CURRENT_VALUE 120
#define IDT_COLOR_CUTOFFS 121
// The "<=" labels, one per cut-off, and the "<" labels after them.
#define IDT_COLOR_AT_OR_BELOW_1 131
#define IDT_COLOR_AT_OR_BELOW_4 134
#define IDT_COLOR_BELOW_1 135
#define IDT_COLOR_BELOW_4 138
// The cut-off edits, lowest first.
#define IDE_COLOR_CUTOFF_1 IDE_RANGE_CUTOFF_1
#define IDE_COLOR_CUTOFF_2 146
#define IDE_COLOR_CUTOFF_3 147
#define IDE_COLOR_CUTOFF_4 IDE_RANGE_CUTOFF_4
// The band colour buttons, lowest band first.
#define IDB_COLOR_BAND_1 150
#define IDB_COLOR_BAND_5 154
#define IDT_COLOR_HYSTERESIS 160
#define IDE_COLOR_HYSTERESIS IDE_RANGE_DEADBAND
// The captions, one per colour kind (Line, Fill, Text).
#define IDS_COLOR_CAPTION_BASE 650
