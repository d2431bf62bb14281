#include "owl/TextInk.h"

#include "owl/DibSection.h"

#include <algorithm>
#include <string>

namespace owl {

namespace {

// The label's text drawn unclipped into a white picture of the size, the
// label's width given to it.
class TDrawnText {
  public:
    TDrawnText(HWND label, int width, int height) : Width(width), Height(height)
    {
        const HDC screen = GetDC(label);
        Dc = CreateCompatibleDC(screen);
        Picture = NewTopDownDibSection(screen, width, height, &Bits);
        ReleaseDC(label, screen);
        PreviousPicture = SelectObject(Dc, Picture);
        PreviousFont = SelectObject(Dc, HGDIOBJ(SendMessageW(label, WM_GETFONT, 0, 0)));
    }
    ~TDrawnText()
    {
        SelectObject(Dc, PreviousFont);
        SelectObject(Dc, PreviousPicture);
        DeleteObject(Picture);
        DeleteDC(Dc);
    }
    TDrawnText(const TDrawnText&) = delete;
    TDrawnText& operator=(const TDrawnText&) = delete;

    HDC Dc = nullptr;

    // The column after the rightmost one that is not white; 0 for none.
    int InkRight() const
    {
        if (Bits == nullptr)
            return 0;
        GdiFlush();
        const auto* pixels = static_cast<const DWORD*>(Bits);
        int right = 0;
        for (std::size_t y = 0; y < std::size_t(Height); ++y)
            for (int x = right; x < Width; ++x)
                if ((pixels[y * std::size_t(Width) + std::size_t(x)] & 0xFFFFFF) != 0xFFFFFF)
                    right = x + 1;
        return right;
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

int InkPastRight(HWND label)
{
    const int length = GetWindowTextLengthW(label);
    if (length == 0)
        return 0;
    std::wstring text(std::size_t(length) + 1, L'\0');
    GetWindowTextW(label, text.data(), length + 1);
    RECT client = {};
    GetClientRect(label, &client);
    const UINT format = DT_WORDBREAK | DT_EXPANDTABS | DT_NOCLIP
        | ((GetWindowLongW(label, GWL_STYLE) & SS_NOPREFIX) != 0 ? DT_NOPREFIX : 0);
    // No line drawn is longer than the whole text on one line.
    int width = 0;
    int height = 0;
    {
        const TDrawnText measure(label, 1, 1);
        RECT line = {};
        DrawTextW(measure.Dc, text.c_str(), length, &line, DT_CALCRECT | DT_SINGLELINE | format);
        RECT wrapped = client;
        DrawTextW(measure.Dc, text.c_str(), length, &wrapped, DT_CALCRECT | format);
        width = std::max<int>(client.right, line.right) + 16;
        // Room too for lines the drawing breaks beyond the measure's.
        height = 2 * std::max<int>(client.bottom, wrapped.bottom) + 16;
    }
    const TDrawnText drawn(label, width, height);
    const RECT all = {0, 0, width, height};
    FillRect(drawn.Dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    SetTextColor(drawn.Dc, RGB(0, 0, 0));
    SetBkMode(drawn.Dc, TRANSPARENT);
    RECT room = client;
    DrawTextW(drawn.Dc, text.c_str(), length, &room, format);
    return std::max(0, drawn.InkRight() - int(client.right));
}

} // namespace owl
