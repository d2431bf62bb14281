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

// Reading the windows of a project.
#define IDS_READING_WINDOW 1386
#define IDS_MISSING_WINDOW_FILES 1382
#define IDS_WINDOWS_LEFT_OUT 1387
#define IDS_WINDOW_SAME_ID 1388

// The control engines' strategy files.
#define IDS_STRATEGY_FILE_MODIFIED 905
#define IDS_MISSING_STRATEGY_FILES 1383
#define IDS_MISSING_STRATEGY_LINE 1384
#define IDS_PROJECT_LOAD_ERROR 1385

// The backup of a project converted from an older version.
#define IDS_BACKUP_DONE_CAPTION 950
#define IDS_BACKUP_DONE 951
#define IDS_BACKUP_FOLDER_FAILED 952
#define IDS_BACKUP_FAILED_CAPTION 953
#define IDS_BACKUP_COPY_FAILED 1380
#define IDS_BACKING_UP_PROJECT 1381

// The questions about what a project read needs repaired, and their reports.
#define IDS_CHART_STATE_QUESTION 1410
#define IDS_CHART_STATE_CAPTION 1411
#define IDS_FIELD_TYPE_QUESTION 1418
#define IDS_FIELD_TYPE_CAPTION 1419
#define IDS_CHART_REPORT_HEADING 1389
#define IDS_FIELD_TYPE_REPORT_HEADING 1392
#define IDS_FIELD_TYPE_REPORT_HELP 1393
#define IDS_REPORT_NOT_WRITTEN 1395
#define IDS_CANNOT_OPEN 1394

// Saving a project and Save As.
#define IDS_PROJECT_EXISTS 1401
#define IDS_SAVE_AS_CAPTION 1402
#define IDS_SAVE_QUESTION 1403
#define IDS_SAVE_QUESTION_CAPTION 1404
#define IDS_SAVE_AS_SAME_PROJECT 1408
#define IDS_SAVE_FAILED 1414
#define IDS_SAVE_FAILED_CAPTION 1415
#define IDS_SAVE_AS_NO_SPACE 4407
#define IDS_SAVE_NOT_COMPLETED 1396
#define IDS_SAVE_UNFINISHED 1397
#define IDS_SAVE_UNFINISHED_CAPTION 1398
#define IDS_SAVE_UNSTREAMABLE 1399
#define IDS_SAVE_NOT_DONE 1407
#define IDS_SAVE_NOT_DONE_CAPTION 1409
#define IDS_SAVE_REGENERATION_STOPPED 1416
#define IDS_SAVE_LISTS_HELD 1417

// The pre-save check of the control engines and the regeneration of the I/O
// scanner tag names.
#define IDS_REGENERATION_FAILED 1412
#define IDS_REGENERATION_FAILED_CAPTION 1413
#define IDS_ENGINES_NOT_CONFIGURED 309
#define IDS_ENGINE_CHECK_FAILED 310
#define IDS_REGENERATING_SCANNER_TAGS 9038
