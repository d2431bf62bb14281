#pragma once
// Resource ids of the table column dialog (TConfigureTableDialog). Plain
// macros: the resource script includes this header as well as the code.

#define IDD_TABLE_COLUMN "TableConfigDialog"
#define IDE_TABLE_COLUMN_DESCRIPTION 101
#define IDE_TABLE_COLUMN_TAG 102
#define IDB_TABLE_COLUMN_BROWSE 103
#define IDG_TABLE_COLUMN_ALIGN 104
// The alignment buttons; their ids are the alignment codes stored.
#define IDR_TABLE_COLUMN_LEFT 105
#define IDR_TABLE_COLUMN_CENTER 106
#define IDR_TABLE_COLUMN_RIGHT 107
// The hidden toggle-bit controls, 108 to 110.
#define IDG_TABLE_COLUMN_INTEGER 108
#define IDX_TABLE_COLUMN_TOGGLE 109
#define IDE_TABLE_COLUMN_TOGGLE_BIT 110
#define IDT_TABLE_COLUMN_DECIMALS 111
#define IDC_TABLE_COLUMN_DECIMALS 112
// The Integer 64 display group and its buttons, 115 to 118; button
// IDR_TABLE_COLUMN_DECIMAL + n stands for display n.
#define IDG_TABLE_COLUMN_INT64 115
#define IDR_TABLE_COLUMN_DECIMAL 116
#define IDR_TABLE_COLUMN_HEXADECIMAL 117
#define IDR_TABLE_COLUMN_BINARY 118
#define IDG_TABLE_COLUMN_OPTIONS 120
#define IDX_TABLE_COLUMN_ENABLED 121
#define IDX_TABLE_COLUMN_ALLOW_EDIT 122
#define IDB_TABLE_COLUMN_PASSWORD 123
#define IDB_TABLE_COLUMN_DELETE 124

// The refusals and the question of OK.
#define IDS_TABLE_COLUMN_SELECT_TAG 7650
#define IDS_TABLE_COLUMN_ELEMENTS 7653
#define IDS_TABLE_COLUMN_NO_DESCRIPTION 7666
