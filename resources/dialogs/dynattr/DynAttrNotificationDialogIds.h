#pragma once
// Resource ids of the notification dialog (TDynAttrNotificationDialog).
// Plain macros: the resource script includes this header as well as the
// code.

#define IDD_NOTIFICATION "DynAttrNotificationDialog"
#define IDG_NOTIFICATION_VALUE 100
#define IDR_NOTIFICATION_VALUE_SET 101
#define IDR_NOTIFICATION_OFFSET 102
#define IDE_NOTIFICATION_VALUE 103
#define IDR_NOTIFICATION_DISCRETE 104
#define IDR_NOTIFICATION_CURRENT_VALUE 105
#define IDG_NOTIFICATION_DISCRETE 106
#define IDR_NOTIFICATION_SET 107
#define IDR_NOTIFICATION_CLEAR 108
#define IDR_NOTIFICATION_TOGGLE 109
#define IDG_NOTIFICATION_SETUP_BY 110
