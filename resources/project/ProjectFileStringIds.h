#pragma once
// String ids of the project file's reader and writer. Plain macros: the
// resource scripts include this header as well as the code.

#define IDS_UNTITLED_PROJECT 1300
#define IDS_PROJECT_FILE_UNREADABLE 1390
