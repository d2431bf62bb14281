#pragma once
// Strings of the project model: the project INI file's extension, keys and
// values, and the suffixes of the configurator's and the runtime's window
// sections. "About This File:" and "Title" are IDS_INI_ABOUT_SECTION and
// IDS_INI_TITLE_KEY of resources/foundation/StringIds.h.

#define IDS_INI_EXTENSION 1000
#define IDS_INI_WINDOW_NAME_KEY 1001
#define IDS_INI_VISIBLE_KEY 1002
#define IDS_INI_ICONIC_KEY 1003
#define IDS_INI_YES 1004
#define IDS_INI_NO 1005
#define IDS_INI_X_KEY 1006
#define IDS_INI_Y_KEY 1007
#define IDS_INI_DX_KEY 1008
#define IDS_INI_DY_KEY 1009
#define IDS_INI_PROJECT_TITLE 1012
#define IDS_INI_PROJECT_NAME_KEY 1014
#define IDS_INI_CONFIGURATOR_SUFFIX 1405
#define IDS_INI_RUNTIME_SUFFIX 1500

// The project file and the window files.
#define IDS_UNTITLED_PROJECT 1300
#define IDS_PROJECT_FILE_UNREADABLE 1390
#define IDS_WINDOW_FILE_UNREADABLE 1391
