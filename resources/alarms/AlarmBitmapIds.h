#pragma once
// Bitmap ids of the alarm windows: the sort arrows of the list's header and
// their masks, 10 x 10 each.

#define IDB_ALARM_SORT_DESCENDING 100
#define IDB_ALARM_SORT_ASCENDING 200
#define IDB_ALARM_SORT_DESCENDING_MASK 300
#define IDB_ALARM_SORT_ASCENDING_MASK 400
