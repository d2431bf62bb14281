#pragma once
// Resource ids of the printing dialogs. Both templates are named, not
// numbered.

// The modeless box shown while a document prints: one line and Cancel.
#define IDD_PRINT_ABORT "PRINTABORT"
#define IDT_PRINT_ABORT_TEXT 3

// The printer choice: the installed printers in a list.
#define IDD_CHOOSE_PRINTER "PRINTSETUP"
#define IDL_CHOOSE_PRINTER_LIST 101
#define IDT_CHOOSE_PRINTER_LABEL 105
