#pragma once
// Resource ids of the Read and Clear attribute dialog
// (TDynAttrReadClearDialog). Plain macros: the resource script includes this
// header as well as the code.

#define IDD_READCLEAR "DynAttrReadClearDialog"
#define IDC_READCLEAR_PROPERTY 101
#define IDT_READCLEAR_ON 103
#define IDE_READCLEAR_ON 104
#define IDT_READCLEAR_OFF 105
#define IDE_READCLEAR_OFF 106
// The number formats in their order: Decimal, Hexadecimal, Binary,
// Exponential.
#define IDR_READCLEAR_DECIMAL 116
#define IDR_READCLEAR_HEXADECIMAL 117
#define IDR_READCLEAR_BINARY 118
#define IDR_READCLEAR_EXPONENTIAL 119
#define IDG_READCLEAR_OPTIONS 128
