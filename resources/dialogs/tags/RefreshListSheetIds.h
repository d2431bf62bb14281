#pragma once
// Resource ids of the refresh-group pages (TRefreshGroupPage). Both pages
// are made from the one template; row r (0..6) of a page holds the controls
// of the first id of each column plus r. Plain macros: the resource script
// includes this header as well as the code.

#define IDD_REFRESH_GROUP_PAGE 100
#define IDE_REFRESH_NAME 101
#define IDE_REFRESH_SCAN_VALUE 201
#define IDC_REFRESH_SCAN_UNIT 301
#define IDE_REFRESH_FRESHNESS_VALUE 401
#define IDC_REFRESH_FRESHNESS_UNIT 501
#define IDX_REFRESH_OVERRUN 1000
