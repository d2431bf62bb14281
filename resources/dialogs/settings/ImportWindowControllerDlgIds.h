#pragma once
// Resource ids of the import-window engine mapping dialog
// (TImportWindowControllerDlg). Plain macros: the resource script includes
// this header as well as the code.

#define IDD_IMPORT_WINDOW_CONTROLLER "ImportWindowChooseControllerDlg"
#define IDL_IWC_IMPORTED 101
#define IDL_IWC_CURRENT 102
