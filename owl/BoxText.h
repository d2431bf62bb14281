#pragma once
// The text of the system's message box laid out to show whole within the
// work area of the box's monitor, as the system's own boxes are on Windows.
// The system may size the box's label to its text's longest unbroken run:
// a path made the box wider than the screen. And its label wraps the text
// at its own width, while the drawn glyphs may reach further (owl/TextInk.h):
// the "?" ending a question, the end of a path's line, were cut.

#include <windows.h>

namespace owl {

// Lays out the text of the box as it is shown. The text wraps no wider than
// the work area leaves room for, a word too long for a line breaking inside
// it as in an edit control; the label is as wide as the drawn text reaches
// and as tall as its lines. The box grows or shrinks with its label, its
// buttons staying centred below the text. A box whose text would make it
// taller than the work area is cut to the work area's height, the end of
// its text hidden, so that its buttons stay in view.
void FitBoxText(HWND box);

// The box's label, laid out or not.
HWND BoxTextLabel(HWND box);

// The width at which the label wraps its text: narrower than the label
// once FitBoxText has left room for the drawn glyphs, else the label's.
int TextWrapWidth(HWND label);

} // namespace owl
