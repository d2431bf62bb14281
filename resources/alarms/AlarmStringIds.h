#pragma once
// String ids of the alarm windows.

// The captions of an alarm window's buttons.
#define IDS_ALARM_ACKNOWLEDGE 7314
#define IDS_ALARM_ACKNOWLEDGE_ALL 7315
#define IDS_ALARM_CLEAR 7316
