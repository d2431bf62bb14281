#pragma once
// Resource ids of the alarm-point choice (TChooseEMailAlarmPointsDlg), in
// its e-mail and its warning-state form. Plain macros: the resource script
// includes this header as well as the code.

#define IDD_CHOOSE_EMAIL_ALARM_POINTS "ChooseEMailAlarmPointsDlg"
#define IDC_CHOOSE_POINTS_LIST 101
#define IDX_CHOOSE_POINTS_SELECT_ALL 102
