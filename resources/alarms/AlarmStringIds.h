#pragma once
// String ids of the alarm windows.

// The column headers of an alarm window's list. The sort key of a column
// follows the first letter of its header.
#define IDS_ALARM_HEADER_TIME 7300
#define IDS_ALARM_HEADER_DATE 7301
#define IDS_ALARM_HEADER_NAME 7302
#define IDS_ALARM_HEADER_VALUE 7303
#define IDS_ALARM_HEADER_PRIORITY 7304
#define IDS_ALARM_HEADER_STATE 7305
#define IDS_ALARM_HEADER_COMMENT 7306
// The captions of an alarm window's buttons.
#define IDS_ALARM_ACKNOWLEDGE 7314
#define IDS_ALARM_ACKNOWLEDGE_ALL 7315
#define IDS_ALARM_CLEAR 7316
