/*
 * Holds the registered main frame as a plain, unowned pointer.
 */
#include "editor/EditorFrame.h"

namespace {

TEditorFrame* Frame = nullptr;

} // namespace

TEditorFrame* EditorFrame() { return Frame; }

void SetEditorFrame(TEditorFrame* frame) { Frame = frame; }
