#pragma once
// String ids of the log-file writer: its name and the texts of its events.

#define IDS_LOG_WRITER 4800
#define IDS_LOG_WRITE_RESUMED 4801
#define IDS_LOG_OPEN_FAILED 4802
#define IDS_LOG_SHORT_WRITE 4803
