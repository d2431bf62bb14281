#pragma once
// String ids of the alarm-point list's single-point files (".ape"): the
// export's selection balloon and summary, the import's file dialog and its
// messages.

#define IDS_ALARM_POINT_SELECT_TO_EXPORT 159
#define IDS_ALARM_POINT_IMPORT_ERROR 7078
#define IDS_ALARM_POINTS_EXPORTED 7090
#define IDS_ALARM_POINT_EXPORT_REASONS 7091
#define IDS_EXPORTED_ALARM_POINT_EXTENSION 9003
#define IDS_IMPORT_ALARM_POINT_TITLE 9005
#define IDS_ALARM_POINT_INVALID_ENGINES 9007
#define IDS_ALARM_POINT_NOT_OPENED 9008
#define IDS_ALARM_POINT_NOT_CONSTRUCTED 9009
