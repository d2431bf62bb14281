#pragma once
// String ids of the historic-log CSV record: the messages of its import and
// the parts of its header line. A record that ends too early or a number
// that does not parse use the alarm-point import's texts (8801, 8802).

#define IDS_HISTLOG_OPEN_FAILED 9075
#define IDS_HISTLOG_IMPORT_ERROR 9088
#define IDS_HISTLOG_CSV_LOG 9090
#define IDS_HISTLOG_CSV_POINT 9091
#define IDS_HISTLOG_CSV_TRIGGERS 9092
#define IDS_HISTLOG_CSV_NOTIFICATION 9093
