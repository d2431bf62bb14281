#pragma once
// Commands of the drop-down menus of the import and export buttons and of
// the variable-type button. Plain macros: the resource scripts include this
// header as well as the code.

#define CM_EXPORT_SUBFOLDER 1001
#define CM_EXPORT_CSV 1002
#define CM_IMPORT_SUBFOLDER 1003
#define CM_IMPORT_CSV 1004

#define CM_CHOOSE_NUMERIC_VARS 257
#define CM_CHOOSE_STRING_VARS 258
