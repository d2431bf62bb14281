#pragma once
// Resource ids of the Send Value attribute dialog (TDynAttrSendDataDialog)
// and the balloon titles and texts it shows. Plain macros: the resource
// script includes this header as well as the code.

#define IDD_SENDDATA "DynAttrSendDataDialog"
#define IDG_SENDDATA_DESTINATION 100
#define IDR_SENDDATA_SET 101
#define IDR_SENDDATA_OFFSET 102
#define IDT_SENDDATA_VALUE 103
#define IDE_SENDDATA_VALUE 104
#define IDG_SENDDATA_SOURCE 105
#define IDR_SENDDATA_FIXED 106
#define IDR_SENDDATA_PROMPT 107
#define IDT_SENDDATA_MESSAGE 108
#define IDE_SENDDATA_MESSAGE 109
#define IDT_SENDDATA_MINIMUM 110
#define IDE_SENDDATA_MINIMUM 111
#define IDT_SENDDATA_MAXIMUM 112
#define IDE_SENDDATA_MAXIMUM 113

// Balloon titles of the value and the prompt's limits, and the text of
// limits out of order.
#define IDS_SENDDATA_VALUE_FIELD 620
#define IDS_SENDDATA_MINIMUM_FIELD 621
#define IDS_SENDDATA_MAXIMUM_FIELD 623
#define IDS_SENDDATA_LIMITS_ORDER 624
