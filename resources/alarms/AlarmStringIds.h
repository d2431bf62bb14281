#pragma once
// String ids of the alarm windows.

// The captions of an alarm window's buttons.
#define IDS_ALARM_ACKNOWLEDGE 7314
#define IDS_ALARM_ACKNOWLEDGE_ALL 7315
#define IDS_ALARM_CLEAR 7316

// The names of the hot keys that are not a letter or digit, by virtual-key
// code: the id is IDS_HOTKEY_NAME_BASE + the code, and code 0 is no key.
#define IDS_HOTKEY_NAME_BASE 10000
