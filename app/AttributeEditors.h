#pragma once
// The editors of single attributes that dialogs listing an owner's
// attributes open (dynattr/AttributeEditor.h): the kinds' editors
// (dialogs/dynattr/KindEditors.h) for an attribute of no graphic. The main
// frame installs it while it lives.

#include "dynattr/AttributeEditor.h"

bool RunAttributeEditor(TAttrFamily family, int kind, TDynamicAttr& attr, owl::TWindow* parent);
