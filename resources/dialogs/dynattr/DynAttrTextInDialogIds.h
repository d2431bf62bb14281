#pragma once
// Resource ids of the Text In attribute editor (TDynAttrTextInDialog). Plain
// macros: the resource script includes this header as well as the code.

#define IDD_DYNATTR_TEXT_IN "DynAttrTextInDialog"
#define IDG_TEXT_IN_TAG 300
#define IDG_TEXT_IN_SETUP_BY 105
// The value kinds: Value (Current Value), Discrete, String.
#define IDR_TEXT_IN_VALUE 106
#define IDR_TEXT_IN_DISCRETE 107
#define IDR_TEXT_IN_STRING 108
#define IDG_TEXT_IN_VALUE 205
#define IDT_TEXT_IN_DEADBAND 113
#define IDE_TEXT_IN_DEADBAND 101
#define IDG_TEXT_IN_NUMBER_FORMAT 102
// The numerical formats in their order: Decimal, Hexadecimal, Binary,
// Exponential.
#define IDR_TEXT_IN_DECIMAL 116
#define IDR_TEXT_IN_HEXADECIMAL 117
#define IDR_TEXT_IN_BINARY 118
#define IDR_TEXT_IN_EXPONENTIAL 119
#define IDG_TEXT_IN_DISCRETE 206
#define IDT_TEXT_IN_ON 114
#define IDE_TEXT_IN_ON 103
#define IDT_TEXT_IN_OFF 115
#define IDE_TEXT_IN_OFF 104
#define IDG_TEXT_IN_JUSTIFICATION 112
// The justifications in their order: Left, Center, Right.
#define IDR_TEXT_IN_LEFT 109
#define IDR_TEXT_IN_CENTER 110
#define IDR_TEXT_IN_RIGHT 111

#define IDS_TEXT_IN_CAPTION 659
