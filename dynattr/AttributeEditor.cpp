/*
 * Keeps the installed editor entry in one process-wide pointer, null until set.
 */
#include "dynattr/AttributeEditor.h"

namespace {

TAttributeEditor Editor = nullptr;

} // namespace

void SetAttributeEditor(TAttributeEditor editor) { Editor = editor; }

TAttributeEditor GetAttributeEditor() { return Editor; }
