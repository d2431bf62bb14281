#pragma once
// Resource ids of the trigger dialog (TTriggerDialog); the tag part's ids
// are those of the tag-bound dialogs. Plain macros: the resource script
// includes this header as well as the code.

#define IDD_TRIGGER "TriggerDialog"
#define IDG_TRIGGER_DISCRETE 100
#define IDR_TRIGGER_ON 101
#define IDR_TRIGGER_OFF 102
#define IDG_TRIGGER_VALUE 103
#define IDE_TRIGGER_VALUE 104
#define IDC_TRIGGER_OPERATOR 105
#define IDR_TRIGGER_DISCRETE 106
#define IDR_TRIGGER_CURRENT_VALUE 107
#define IDG_TRIGGER_SETUP_BY 110
#define IDG_TRIGGER_TAG 300
