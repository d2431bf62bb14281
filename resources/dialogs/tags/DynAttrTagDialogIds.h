#pragma once
// Ids of the tag part that the template of every tag-bound attribute dialog
// (TDynAttrTagDialog) carries: the tag line with its label, the "?" button,
// the tag-type combo, and the inline picker's three combos with their
// labels; and the strings the part shows. Plain macros: resource scripts
// include this header as well as the code.

#define IDE_TAG_LINE 201
#define IDB_TAG_BROWSE 202
#define IDC_TAG_TYPE 203
#define IDC_PICKER_ENGINE 9990
#define IDC_PICKER_ITEM 9991
#define IDC_PICKER_FIELD 9992
#define IDT_TAG_LINE 9993
#define IDT_PICKER_ENGINE 9994
#define IDT_PICKER_ITEM 9995
#define IDT_PICKER_FIELD 9996

// The balloon of an empty tag line: title and text.
#define IDS_ENGINE_REQUIRED_TITLE 712
#define IDS_ENGINE_REQUIRED 713
// The names of the tag types, IDS_TAG_TYPE_BASE + index for indexes 0..3.
#define IDS_TAG_TYPE_BASE 1700
