#pragma once
// Templates and ids of the application, frame and property-sheet tests.

#define IDD_APPKIT_MODELESS 61500
#define IDE_APPKIT_TEXT 61501
#define IDD_APPKIT_PAGE 61510
#define IDE_APPKIT_PAGE_VALUE 61511
#define IDA_APPKIT 61520
#define CM_APPKIT_REFRESH 61521
