#pragma once
// The names of the attribute editors, by attribute kind: the dynamic-
// attribute dialogs create and destroy the editor of each kind by this name,
// the name of its dialog template. "NOTUSED" marks a kind without an editor
// of its own.

#include "dynattr/AttrKinds.h"

extern const char* const EngineAttrEditorNames[EngineAttrKindCount];
extern const char* const OperatorAttrEditorNames[OperatorAttrKindLimit];
