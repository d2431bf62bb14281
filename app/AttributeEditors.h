#pragma once
// The editors of single attributes that dialogs listing an owner's
// attributes open (dynattr/AttributeEditor.h): the colour editor for Line,
// Fill and Text Color, the Text In editor, the send value editor for Send
// Value. A kind without an editor of its own shows its name in a box
// captioned "CDDA" (engine-driven) or "ODDA" (operator-driven) and counts as
// cancelled. The main frame installs it while it lives.

#include "dynattr/AttributeEditor.h"

bool RunAttributeEditor(TAttrFamily family, int kind, TDynamicAttr& attr, owl::TWindow* parent);
