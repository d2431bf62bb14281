#pragma once
// Resource ids of the visibility and blink attribute editor
// (TDynAttrVisibleBlinkDialog); the radio buttons, cut-off edits and the
// deadband edit are the value-range editors' shared ids. Plain macros: the
// resource script includes this header as well as the code.

#include "ValueRangeDialogIds.h"

#define IDD_DYNATTR_VISIBLE_BLINK "DynAttrVisibleBlinkDialog"
#define IDG_VISIBILITY_TAG 300
#define IDG_VISIBILITY_SETUP_BY 101
#define IDT_VISIBILITY_ON 111
#define IDT_VISIBILITY_OFF 112
#define IDC_VISIBILITY_ON 113
#define IDC_VISIBILITY_OFF 114
#define IDT_VISIBILITY_CUTOFFS 121
// The "<=" labels, one per cut-off, and the "<" labels after them.
#define IDT_VISIBILITY_AT_OR_BELOW_1 131
#define IDT_VISIBILITY_AT_OR_BELOW_4 134
#define IDT_VISIBILITY_BELOW_1 135
#define IDT_VISIBILITY_BELOW_4 138
// The band state combos, lowest band first.
#define IDC_VISIBILITY_BAND_1 150
#define IDC_VISIBILITY_BAND_5 154
#define IDT_VISIBILITY_DEADBAND 160
