#pragma once
// Resource ids of the event-log dialog (TMessageLogDialog). Plain macros:
// the resource script includes this header as well as the code.

#define IDD_MESSAGE_LOG "MessageLogDialog"
#define IDB_MESSAGE_LOG_FILE_SETUP 201
#define IDX_MESSAGE_LOG_ENABLED 203
#define IDB_MESSAGE_LOG_DATABASE 204
#define IDX_MESSAGE_LOG_DATABASE_ENABLED 205

// The caption of the event log's file settings dialog.
#define IDS_MESSAGE_LOG_FILE_CAPTION 3750
