#pragma once
// Whether a dialog's labels and boxes show their whole texts: each text is
// measured in its control's font against the room the control gives it, so
// that a template sized for other fonts, or a text grown since, shows up
// as the text it cuts.

#include <windows.h>

#include <optional>

namespace testing_support {

// What a label or a box's text needs beyond its control's client area, in
// pixels across and down, measured in the control's font: nothing when the
// whole text shows. A check box or radio button first draws its mark and a
// gap of an average character; a multi-line one wraps its text at its
// width, a label of the edit-control style breaking a word too long for a
// line. Null for a control that shows no text of its own, or an empty one.
std::optional<SIZE> TextOverflow(HWND control);

// Checks that every label and box among the window's child controls, hidden
// ones too, shows its whole text, naming each text that is cut; the number
// of labels and boxes measured.
int ExpectEveryTextWhole(HWND window);

} // namespace testing_support
