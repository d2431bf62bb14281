#pragma once
// Template and controls of the custom-control tests: block 62100-62499.

#define IDD_CC_CONTROLS 62100
#define IDB_CC_COLOR 62101
#define IDC_CC_COMPLETE 62102
#define IDB_CC_MENU 62103
#define IDB_CC_NOMENU 62104
#define IDB_CC_LINK 62105
#define IDT_CC_DBLCLK 62106
#define IDE_CC_ASCII 62107
#define IDE_CC_WIDE 62108
#define IDL_CC_ODLIST 62110

// The tag pickers' field combo box: its id changes how it completes.
#define IDC_CC_FIELD 9992
