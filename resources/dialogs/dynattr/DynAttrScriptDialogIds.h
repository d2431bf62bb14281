#pragma once
// Resource ids of the Execute Menu Item attribute editor
// (TDynAttrScriptDialog). Plain macros: the resource script includes this
// header as well as the code.

#define IDD_DYNATTR_SCRIPT "DynAttrScriptDialog"
#define IDL_SCRIPT_MENU_ITEMS 200
