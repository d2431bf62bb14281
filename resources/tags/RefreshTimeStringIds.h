#pragma once
// String ids of the refresh groups.

// The INI section of a refresh group, followed by the group's number.
#define IDS_REFRESH_TIME_SECTION 15080
