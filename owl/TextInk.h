#pragma once
// Where a label's text really reaches when drawn. The width the text
// functions measure adds up the glyphs' advances, while the drawn glyphs
// may reach further: a glyph's ink past its advance (the "?" ending a
// question), and glyphs that some fonts draw wider than they measure (a
// path's line broken where the measure found it full). A label that wraps
// its text at its own width then cuts it on the right.

#include <windows.h>

#include <string>

namespace owl {

// A label's text as a plain left-aligned label draws it: in its font,
// wrapped at a width, tabs expanded, '&' as its style says, a word too
// long for a line broken inside it when its style asks for that (the edit
// control's style).
class TLabelText {
  public:
    explicit TLabelText(HWND label);

    // The height of its lines wrapped at the width.
    int Height(int width) const;
    // Where its ink ends, wrapped at the width and drawn unclipped from the
    // origin: the column after the rightmost glyph's ink (cx) and the row
    // after the lowest (cy); both 0 for no text.
    SIZE InkEnd(int width) const;
    // Draws it from the room's top-left corner wrapped at the room's width,
    // in the device context's font and colours, clipped only as the device
    // context clips.
    void Draw(HDC dc, RECT room) const;

  private:
    RECT Measure(HDC dc, int width) const;

    HWND Label;
    std::wstring Text;
    UINT Format;
};

} // namespace owl
