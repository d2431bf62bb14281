#pragma once
// Resource ids of the Send Discrete attribute dialog
// (TDynAttrSendDiscreteDialog) and the title of its balloons. Plain macros:
// the resource script includes this header as well as the code.

#define IDD_SENDDISCRETE "DynAttrSendDiscreteDialog"
#define IDG_SENDDISCRETE_SOURCE 101
#define IDR_SENDDISCRETE_FIXED 102
#define IDR_SENDDISCRETE_PROMPT 103
#define IDG_SENDDISCRETE_ACTION 104
// The fixed actions in their order: Set, Clear, Toggle, Reverse, Direct.
#define IDR_SENDDISCRETE_SET 105
#define IDR_SENDDISCRETE_CLEAR 106
#define IDR_SENDDISCRETE_TOGGLE 107
#define IDR_SENDDISCRETE_REVERSE 108
#define IDR_SENDDISCRETE_DIRECT 109
#define IDT_SENDDISCRETE_MESSAGE 110
#define IDE_SENDDISCRETE_MESSAGE 111
#define IDT_SENDDISCRETE_SET_TEXT 112
#define IDE_SENDDISCRETE_SET_TEXT 113
#define IDT_SENDDISCRETE_CLEAR_TEXT 114
#define IDE_SENDDISCRETE_CLEAR_TEXT 115

// The title of the balloons of an action the tag does not take.
#define IDS_SENDDISCRETE_TITLE 4860
