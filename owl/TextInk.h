#pragma once
// Where a label's text really reaches when drawn. The width the text
// functions measure adds up the glyphs' advances, while a glyph's ink may
// reach past its advance, and the system's drawing may break a line
// elsewhere than its measuring did (a path with no place to break it): a
// label sized to the measure then cuts its text on the right.

#include <windows.h>

namespace owl {

// How far the label's text, drawn as a plain left-aligned label draws it
// (in its font, wrapped at its width, tabs expanded, '&' as its style
// says) but unclipped, reaches with its ink past the label's client area
// on the right, in pixels: 0 when every glyph shows whole.
int InkPastRight(HWND label);

} // namespace owl
