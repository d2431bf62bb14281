#pragma once
// Resource ids of the table configuration dialog (TTableDialog). Plain
// macros: the resource script includes this header as well as the code.

#define IDD_TABLE "TableDialog"
#define IDG_TABLE_APPEARANCE 101
#define IDE_TABLE_INDEX_TITLE 102
#define IDX_TABLE_HEADER_FONT 104
#define IDG_TABLE_COLUMNS 105
// One button per column slot, slot s at IDB_TABLE_SLOT_FIRST + s.
#define IDB_TABLE_SLOT_FIRST 106
#define IDB_TABLE_SLOT_LAST 121
#define IDX_TABLE_RELATIVE_OFFSETS 127
#define IDB_TABLE_FONT 130
#define IDB_TABLE_COLOR 135
