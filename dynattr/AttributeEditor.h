#pragma once
// The editors of single attributes are dialogs, above this layer; dialogs
// that edit an owner's attributes one at a time open them through this
// entry, which the program fills at start-up. An editor changes the given
// attribute in place and tells whether the user left it with OK.

namespace owl {
class TWindow;
}

class TDynamicAttr;

// Which family an attribute kind counts in: an engine-driven and an
// operator-driven kind may share a number.
enum class TAttrFamily { EngineDriven, OperatorDriven };

// Runs the editor of the kind on the attribute, modal over the parent;
// true for OK, false for Cancel.
using TAttributeEditor = bool (*)(TAttrFamily family, int kind, TDynamicAttr& attr,
                                  owl::TWindow* parent);

void SetAttributeEditor(TAttributeEditor editor);
// Null until one is installed: callers offer no attribute editing then.
TAttributeEditor GetAttributeEditor();
