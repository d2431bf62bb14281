#pragma once
// The editors of single attributes that dialogs listing an owner's
// attributes open (dynattr/AttributeEditor.h): each engine-driven kind with
// a tag its editor (colours, Visibility/Blink, Rotate, Size, Position, Text
// In), the sliders the position editor, Send Value, Send Discrete, Send
// String, Windows, Launch Application, Execute Menu Item and Read and Clear
// their editors. An operator-driven editor runs in the tag pickers' modes of
// its kind, the opener's restored after. A kind
// without an editor here shows its name in a box captioned "CDDA"
// (engine-driven) or "ODDA" (operator-driven) and counts as cancelled. The
// main frame installs it while it lives.

#include "dynattr/AttributeEditor.h"

bool RunAttributeEditor(TAttrFamily family, int kind, TDynamicAttr& attr, owl::TWindow* parent);
