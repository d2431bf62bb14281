#pragma once
// The editor of one attribute kind, run modally on an attribute: each
// engine-driven kind with a tag its editor (colours, Visibility/Blink,
// Rotate, Size, Position, Text In, and on a graphic Alarm Point and Control
// Engine Status, which preview on it), the sliders the position editor,
// Send Value, Send Discrete, Send String, Windows, Launch Application,
// Execute Menu Item and Read and Clear their editors. An operator-driven
// editor runs in the tag pickers' modes of its kind, the opener's restored
// after; a Visibility/Blink editor on a GIF picture offers only the states
// a picture can take. A kind without an editor here shows its name in a
// box captioned "CDDA" (engine-driven) or "ODDA" (operator-driven) and
// counts as cancelled.

#include "dynattr/AttributeEditor.h"

#include <memory>

class TGraphic;

// A new attribute of the kind for its editor to configure; null for a kind
// that has none (engine-driven Percent Fills, operator-driven Alarm Ack).
std::unique_ptr<TDynamicAttr> NewKindAttribute(TAttrFamily family, int kind);
// The box of a kind without an editor: its name, captioned by its family.
void ShowKindWithoutEditor(TAttrFamily family, int kind, owl::TWindow* parent);

// True when the editor was left with OK; the attribute is edited in place.
// The graphic, which may be null, is the one the attribute belongs to.
bool RunKindEditor(TAttrFamily family, int kind, TDynamicAttr& attr, owl::TWindow* parent,
                   TGraphic* graphic);
