#pragma once
// Resource ids of the historic-log point dialog (THistoricLogPointDialog),
// beside the tag part's (DynAttrTagDialogIds.h). Plain macros: the resource
// script includes this header as well as the code.

#define IDD_HISTORIC_LOG_POINT "HistoricLogPointDialog"
#define IDE_HLP_RESOLUTION 101
#define IDT_HLP_RESOLUTION 102
#define IDE_HLP_NAME 103
#define IDG_HLP_INT64 115
#define IDX_HLP_DECIMAL 116
#define IDX_HLP_HEX 117
#define IDX_HLP_BINARY 118
