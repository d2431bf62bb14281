/*
 * Measures and draws a label's text off screen to find where its ink ends. The constructor takes
 * the text and turns the label's style into DrawText flags, which measuring and drawing share.
 * InkEnd measures on a one-pixel picture, draws on a white one sized from that result, then scans
 * its pixels.
 */
#include "owl/TextInk.h"

#include "owl/DibSection.h"

#include <algorithm>

namespace owl {

namespace {

// A white picture of the size for the label's text to be drawn into, in
// the label's font.
class TTextPicture {
  public:
    TTextPicture(HWND label, int width, int height) : Width(width), Height(height)
    {
        const HDC screen = GetDC(label);
        Dc = CreateCompatibleDC(screen);
        Picture = NewTopDownDibSection(screen, width, height, &Bits);
        ReleaseDC(label, screen);
        PreviousPicture = SelectObject(Dc, Picture);
        // A label that uses the system font answers null; the context then keeps its default font.
        PreviousFont = SelectObject(Dc, HGDIOBJ(SendMessageW(label, WM_GETFONT, 0, 0)));
        const RECT all = {0, 0, width, height};
        FillRect(Dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
        SetTextColor(Dc, RGB(0, 0, 0));
        SetBkMode(Dc, TRANSPARENT);
    }
    ~TTextPicture()
    {
        // A bitmap still selected into a context cannot be deleted, so the old objects go back
        // first. The font is only deselected, since it was not created here.
        SelectObject(Dc, PreviousFont);
        SelectObject(Dc, PreviousPicture);
        DeleteObject(Picture);
        DeleteDC(Dc);
    }
    TTextPicture(const TTextPicture&) = delete;
    TTextPicture& operator=(const TTextPicture&) = delete;

    HDC Dc = nullptr;

    // The column after the rightmost one and the row after the lowest one
    // that are not white; 0 for none.
    SIZE InkEnd() const
    {
        SIZE end = {0, 0};
        if (Bits == nullptr)
            return end;
        // GDI may batch its drawing, so it is flushed before the bits are read directly.
        GdiFlush();
        const auto* pixels = static_cast<const DWORD*>(Bits);
        // Ink at column 3 of row 2 gives cx 4 and cy 3. Rows run downwards, so cy needs no
        // maximum; the mask ignores the unused high byte.
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                if ((pixels[std::size_t(y) * std::size_t(Width) + std::size_t(x)] & 0xFFFFFF)
                    != 0xFFFFFF) {
                    end.cx = std::max<LONG>(end.cx, x + 1);
                    end.cy = y + 1;
                }
        return end;
    }

  private:
    int Width;
    int Height;
    void* Bits = nullptr;
    HBITMAP Picture = nullptr;
    HGDIOBJ PreviousPicture = nullptr;
    HGDIOBJ PreviousFont = nullptr;
};

} // namespace

TLabelText::TLabelText(HWND label) : Label(label)
{
    const int length = GetWindowTextLengthW(label);
    // Room for the terminator, which the second resize drops along with anything not copied.
    Text.resize(std::size_t(length) + 1);
    Text.resize(std::size_t(std::max(0, GetWindowTextW(label, Text.data(), length + 1))));
    const LONG style = GetWindowLongW(label, GWL_STYLE);
    Format = DT_WORDBREAK | DT_EXPANDTABS | ((style & SS_NOPREFIX) != 0 ? DT_NOPREFIX : 0)
        | ((style & SS_EDITCONTROL) != 0 ? DT_EDITCONTROL : 0);
}

RECT TLabelText::Measure(HDC dc, int width) const
{
    RECT rect = {0, 0, width, 0};
    DrawTextW(dc, Text.c_str(), int(Text.size()), &rect, DT_CALCRECT | Format);
    return rect;
}

int TLabelText::Height(int width) const
{
    if (Text.empty())
        return 0;
    const TTextPicture measure(Label, 1, 1);
    return Measure(measure.Dc, width).bottom;
}

SIZE TLabelText::InkEnd(int width) const
{
    if (Text.empty())
        return {0, 0};
    RECT measured;
    {
        const TTextPicture measure(Label, 1, 1);
        measured = Measure(measure.Dc, width);
    }
    // Room for glyphs drawn up to twice as wide as they measure, and for
    // lines the drawing breaks beyond the measure's.
    const TTextPicture drawn(Label, 2 * std::max<int>(width, measured.right) + 16,
                             2 * measured.bottom + 16);
    // At width 100, a text measured 90 by 26 gets a picture of 216 by 68. A word too long for the
    // width can make measured.right the larger one.
    Draw(drawn.Dc, {0, 0, width, measured.bottom});
    return drawn.InkEnd();
}

void TLabelText::Draw(HDC dc, RECT room) const
{
    DrawTextW(dc, Text.c_str(), int(Text.size()), &room, Format | DT_NOCLIP);
}

} // namespace owl
