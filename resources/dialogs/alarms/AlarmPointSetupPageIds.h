#pragma once
// Resource ids of the alarm-point sheet's Setup page (TAlarmPointSetupPage):
// the tag entry (name, tag line, "?" button and the quick-entry combos with
// their labels, which lie over the name and tag lines), the point's options,
// and the strings the page shows. Plain macros: the resource script includes
// this header as well as the code.

#define IDD_ALARM_POINT_SETUP 1000

// The tag entry.
#define IDE_APS_TAG 201
#define IDB_APS_PICK_TAG 202
#define IDE_APS_NAME 343
#define IDC_APS_ENGINE 9990
#define IDC_APS_ITEM 9991
#define IDC_APS_FIELD 9992
#define IDT_APS_NAME 9993
#define IDT_APS_ENGINE 9994
#define IDT_APS_ITEM 9995
#define IDT_APS_FIELD 9996
// Kept in the template outside the visible area; unused.
#define IDG_APS_TAG 300
#define IDC_APS_TAG_COMBO 203

// The point's options.
#define IDG_APS_ENABLE 101
#define IDR_APS_ALWAYS_ENABLED 102
#define IDR_APS_CONDITION 103
#define IDE_APS_CONDITION 104
#define IDB_APS_MODIFY_CONDITION 105
#define IDE_APS_DEADBAND 106
#define IDX_APS_SHOW_DIALOG 107
#define IDG_APS_SOUND 108
#define IDX_APS_PLAY_SOUND 109
#define IDE_APS_SOUND_FILE 110
#define IDB_APS_BROWSE_SOUND 111
#define IDB_APS_CLEAR_SOUND 112
#define IDX_APS_WARNING_STATE 113
#define IDR_APS_CURRENT_VALUE 338
#define IDR_APS_DISCRETE 339
#define IDG_APS_SETUP_BY 340
#define IDB_APS_ALARM 353
#define IDX_APS_ALARM_ENABLED 354
#define IDB_APS_ACKNOWLEDGE 355
#define IDX_APS_ACKNOWLEDGE_ENABLED 356
#define IDG_APS_NOTIFICATIONS 357
#define IDB_APS_ALARM_CLEAR 362
#define IDX_APS_ALARM_CLEAR_ENABLED 363
#define IDR_APS_CONTROLLER_STATUS 364
#define IDX_APS_RELATIVE_PATH 1120

// The sound file browser's title and default extension (its filter is the
// foundation's sound filter), and the question asked when a point plays
// sounds that nobody configured.
#define IDS_APS_SOUND_TITLE 3602
#define IDS_APS_SOUND_EXTENSION 3612
#define IDS_APS_NO_SOUND_CAPTION 7050
#define IDS_APS_NO_SOUND_QUESTION 7052
