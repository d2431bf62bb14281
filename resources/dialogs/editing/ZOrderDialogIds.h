#pragma once
// Resource ids of the Z-order dialog. Plain macros: the resource script
// includes this header as well as the code.

#define IDC_ZORDER_LIST 1001
#define IDC_ZORDER_MOVE_DOWN 1002
#define IDC_ZORDER_MOVE_UP 1003
#define IDC_ZORDER_MOVE_TO_TOP 1004
#define IDC_ZORDER_MOVE_TO_BOTTOM 1005
