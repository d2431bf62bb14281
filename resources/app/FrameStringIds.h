#pragma once
// String-table ids of the main frame: the project commands' dialogs and
// messages, and the undo recorders' question.

#define IDS_OPEN_PROJECT_TITLE 2906
#define IDS_ERROR_OPENING_PROJECT 2912
#define IDS_NO_PROJECT_FILE_IN_FOLDER 2915
#define IDS_SAVED_AS_VERSION 2917
#define IDS_SAVE_AS_COMPLETE 2918
#define IDS_PROJECT_EXTENSION 2919
#define IDS_PASSWORD_WARNING 2982
#define IDS_PASSWORD_WARNING_CAPTION 2983
#define IDS_UNDO_LOW_MEMORY 1305
// The Tools commands' check of the control engines.
#define IDS_ENGINES_NOT_READY 1420
