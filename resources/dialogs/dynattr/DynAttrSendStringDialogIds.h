#pragma once
// Resource ids of the Send String attribute dialog
// (TDynAttrSendStringDialog). Plain macros: the resource script includes
// this header as well as the code.

#define IDD_SENDSTRING "DynAttrSendStringDialog"
#define IDT_SENDSTRING_FIXED_TEXT 101
#define IDE_SENDSTRING_FIXED_TEXT 102
#define IDG_SENDSTRING_SOURCE 103
#define IDR_SENDSTRING_FIXED 104
#define IDR_SENDSTRING_PROMPT 105
#define IDT_SENDSTRING_MESSAGE 106
#define IDE_SENDSTRING_MESSAGE 107
#define IDX_SENDSTRING_HIDE 108
#define IDG_SENDSTRING_PROMPT 109
