#pragma once
// Resource ids of the alarm column-format dialog (TAlarmColumnFormatDialog).
// Plain macros: the resource script includes this header as well as the
// code. Check box IDX_COLUMN_SHOWN_FIRST + i and edit IDE_COLUMN_WIDTH_FIRST
// + i belong to column i, in the order Time, Date, Name, State, Priority,
// Value, Comment.

#define IDD_ALARM_COLUMN_FORMAT "AlarmColumnFormatDialog"
#define IDX_COLUMN_SHOWN_FIRST 102
#define IDX_COLUMN_TIME 102
#define IDX_COLUMN_DATE 103
#define IDX_COLUMN_NAME 104
#define IDX_COLUMN_STATE 105
#define IDX_COLUMN_PRIORITY 106
#define IDX_COLUMN_VALUE 107
#define IDX_COLUMN_COMMENT 108
#define IDE_COLUMN_WIDTH_FIRST 109
#define IDE_COLUMN_TIME_WIDTH 109
#define IDE_COLUMN_DATE_WIDTH 110
#define IDE_COLUMN_NAME_WIDTH 111
#define IDE_COLUMN_STATE_WIDTH 112
#define IDE_COLUMN_PRIORITY_WIDTH 113
#define IDE_COLUMN_VALUE_WIDTH 114
#define IDE_COLUMN_COMMENT_WIDTH 115
#define IDG_COLUMN_FORMAT 1101
