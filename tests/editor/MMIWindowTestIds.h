#pragma once
// The test frame's menu bar: File, Edit, Window (at position 2) and Help.
#define IDM_MMI_WINDOW_TEST 61300
#define CM_TEST_UNDO 61301
#define CM_TEST_CASCADE 61302
#define CM_TEST_TILE 61303
#define CM_TEST_ABOUT 61304
