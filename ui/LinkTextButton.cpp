#include "ui/LinkTextButton.h"

namespace {

constexpr COLORREF LinkColor = RGB(0, 0, 160);
constexpr COLORREF HotLinkColor = RGB(0, 0, 255);
constexpr int FontPoints = 8;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TLinkTextButton, owl::TButton)
    EV_MESSAGE(WM_MOUSEMOVE, EvMouseMove),
    EV_MESSAGE(WM_MOUSEHOVER, EvMouseHover),
    EV_MESSAGE(WM_MOUSELEAVE, EvMouseLeave),
    EV_MESSAGE(WM_SETCURSOR, EvSetCursor),
END_RESPONSE_TABLE;
// clang-format on

TLinkTextButton::TLinkTextButton(owl::TWindow* parent, int resourceId) : TButton(parent, resourceId)
{}

void TLinkTextButton::SetupWindow()
{
    TButton::SetupWindow();
    const HDC dc = GetDC(Handle);
    const int height = -MulDiv(FontPoints, GetDeviceCaps(dc, LOGPIXELSY), 72);
    ReleaseDC(Handle, dc);
    NormalFont = std::make_unique<owl::TFont>("Microsoft Sans Serif", height, 0, 0, 0, FW_NORMAL);
    HoverFont = std::make_unique<owl::TFont>("Microsoft Sans Serif", height, 0, 0, 0, FW_NORMAL,
                                             BYTE(DEFAULT_PITCH | FF_DONTCARE), false, true);
}

// Drawn before set-up (no fonts yet) the caption keeps the DC's font.
void TLinkTextButton::ODADrawEntire(DRAWITEMSTRUCT& item)
{
    const bool hot = Hover || (item.itemState & ODS_FOCUS) != 0;
    const owl::TFont* font = hot ? HoverFont.get() : NormalFont.get();
    COLORREF color = hot ? HotLinkColor : LinkColor;
    if ((item.itemState & ODS_DISABLED) != 0)
        color = GetSysColor(COLOR_GRAYTEXT);

    const HGDIOBJ oldBrush = SelectObject(item.hDC, GetStockObject(HOLLOW_BRUSH));
    const HGDIOBJ oldFont = font != nullptr ? SelectObject(item.hDC, font->GetHandle()) : nullptr;
    SetTextColor(item.hDC, color);
    const std::string caption = GetCaption();
    RECT rect = item.rcItem;
    DrawTextA(item.hDC, caption.c_str(), int(caption.size()), &rect, DT_SINGLELINE | DT_VCENTER);
    if (oldFont != nullptr)
        SelectObject(item.hDC, oldFont);
    SelectObject(item.hDC, oldBrush);
}

// The focus changes the look of the whole caption: it is drawn again.
void TLinkTextButton::ODAFocus(DRAWITEMSTRUCT&) { InvalidateRect(Handle, nullptr, TRUE); }

// The first move over the button asks to be told when the mouse rests on it
// and when it leaves.
LRESULT TLinkTextButton::EvMouseMove(WPARAM keys, LPARAM point)
{
    if (!Tracking) {
        InvalidateRect(Handle, nullptr, TRUE);
        TRACKMOUSEEVENT request = {};
        request.cbSize = sizeof request;
        request.dwFlags = TME_HOVER | TME_LEAVE;
        request.hwndTrack = Handle;
        request.dwHoverTime = 1;
        Tracking = TrackMouseEvent(&request) != FALSE;
    }
    return DefaultProcessing({WM_MOUSEMOVE, 0, WM_MOUSEMOVE, keys, point});
}

LRESULT TLinkTextButton::EvMouseHover(WPARAM, LPARAM)
{
    Hover = true;
    RedrawNow();
    return 0;
}

LRESULT TLinkTextButton::EvMouseLeave(WPARAM, LPARAM)
{
    Hover = false;
    Tracking = false;
    RedrawNow();
    return 0;
}

// The kit has no per-window cursor: the button sets the hand cursor itself
// whenever the mouse is over it.
LRESULT TLinkTextButton::EvSetCursor(WPARAM window, LPARAM hitTest)
{
    if (LOWORD(hitTest) != HTCLIENT)
        return DefaultProcessing({WM_SETCURSOR, 0, WM_SETCURSOR, window, hitTest});
    SetCursor(LoadCursor(nullptr, IDC_HAND));
    return TRUE;
}

void TLinkTextButton::RedrawNow()
{
    RedrawWindow(Handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
