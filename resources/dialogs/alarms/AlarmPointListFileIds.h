#pragma once
// Strings of the alarm-point list files (".ADL"): the three parts of the
// header line and the export's and import's messages. Plain macros: the
// resource script includes this header as well as the code.

#define IDS_ALARM_LIST_NOT_VALID 7076
#define IDS_ALARM_LIST_IMPORT_FAILED 7077
#define IDS_ALARM_LIST_OVERWRITE 7079
#define IDS_ALARM_LIST_HEADER_FIRST 7080
#define IDS_ALARM_LIST_HEADER_SECOND 7081
#define IDS_ALARM_LIST_HEADER_LAST 7082
