#pragma once
// String ids of window export and import: what they tell when an exported
// window cannot be written or read. Each names the file.

#define IDS_EXPORTED_WINDOW_UNREADABLE 3240
#define IDS_EXPORTED_WINDOW_NOT_WRITTEN 3241
