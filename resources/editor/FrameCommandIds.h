#pragma once
// Commands of the main frame's base: the File menu's printing and exit, and
// the Window menu's list of open windows.

#define CM_PRINTER_SETUP 191
#define CM_PRINT_SCREEN 192
#define CM_EXIT 24310

// The open windows' entries of the Window menu: nine windows from this id
// on, then "More Windows..." at this id + 9. The menu resource carries ten
// placeholders with these ids, which the frame removes when it is set up.
#define CM_FIRST_WINDOW 1503
#define WINDOW_LIST_ENTRIES 10
