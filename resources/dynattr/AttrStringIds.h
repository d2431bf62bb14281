#pragma once
// String ids of the operator-driven attributes: the texts of their run-time
// reports.

// Download recipe: the recipe file.
#define IDS_RECIPE_FILE_OPEN_FAILED 4501
#define IDS_RECIPE_FILE_READ_FAILED 4502

// Upload recipe: the format file and the destination file.
#define IDS_FORMAT_FILE_OPEN_FAILED 4975
#define IDS_FORMAT_FILE_READ_FAILED 4976
#define IDS_DEST_FILE_WRITE_FAILED 4977

// Launch application: why the program did not start.
#define IDS_LAUNCH_FILE_NOT_FOUND 4961
#define IDS_LAUNCH_PATH_NOT_FOUND 4962
#define IDS_LAUNCH_FOLDER_INVALID 4963
#define IDS_LAUNCH_FAILED 4964
