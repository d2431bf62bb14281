/*
 * Paints the list's entries itself: MeasureItem gives the entry size, and DrawItem then paints one
 * entry per call from the list's own text and the caller's bitmap. The item data links the two, so
 * it must be a valid index into the bitmaps before the entry is painted.
 */
#include "ui/ODListBox.h"

#include <string>

namespace {

constexpr UINT EntryHeight = 16;
// The bitmap's and the text's distance from the entry's top; the bitmap's
// from its left.
constexpr int TopMargin = 3;
constexpr int BitmapLeft = 2;

} // namespace

TODListBox::TODListBox(owl::TWindow* parent, int resourceId, const HBITMAP* bitmaps,
                       owl::TModule* module)
    : TListBox(parent, resourceId, module), Bitmaps(bitmaps)
{}

void TODListBox::MeasureItem(MEASUREITEMSTRUCT& item)
{
    RECT client = {};
    GetClientRect(GetParentH(), &client);
    item.itemWidth = static_cast<UINT>(client.right - client.left);
    item.itemHeight = EntryHeight;
}

void TODListBox::DrawItem(DRAWITEMSTRUCT& item)
{
    const HDC dc = item.hDC;
    const RECT& place = item.rcItem;
    // An item of -1 means there is no entry, so leaving here keeps -1 from being used to look up
    // data or text.
    if (item.itemID == static_cast<UINT>(-1)) {
        DrawFocusRect(dc, &place);
        return;
    }
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const int entry = static_cast<int>(item.itemID);
    const HBITMAP bitmap = Bitmaps[GetItemData(entry)];
    // Read whole, however long the entry is.
    const std::string text = GetString(entry);

    const HWND parent = GetParentH();
    const HDC parentDc = GetDC(parent);
    const HDC memory = CreateCompatibleDC(parentDc);
    const HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    BITMAP size = {};
    GetObjectA(bitmap, sizeof size, &size);

    // A bitmap 16 wide in an entry at left 0 covers 2 to 17, and the text starts at 32.
    const int textLeft = place.left + 2 * size.bmWidth;
    const int textTop = place.top + TopMargin;
    const int length = static_cast<int>(text.size());
    if ((item.itemState & ODS_SELECTED) != 0) {
        // The fill covers the whole entry, so it has to come before the text and the bitmap.
        FillRect(dc, &place, GetSysColorBrush(COLOR_HIGHLIGHT));
        const COLORREF oldText = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        const COLORREF oldBack = SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
        TextOutA(dc, textLeft, textTop, text.c_str(), length);
        SetTextColor(dc, oldText);
        SetBkColor(dc, oldBack);
    } else {
        FillRect(dc, &place, GetSysColorBrush(COLOR_WINDOW));
        TextOutA(dc, textLeft, textTop, text.c_str(), length);
    }
    BitBlt(dc, place.left + BitmapLeft, place.top + TopMargin, size.bmWidth, size.bmHeight, memory,
           0, 0, SRCCOPY);
    if ((item.itemState & ODS_FOCUS) != 0)
        DrawFocusRect(dc, &place);

    // The caller's bitmap is taken out before the memory context goes, since a bitmap can be
    // selected into only one context at a time.
    SelectObject(memory, oldBitmap);
    DeleteDC(memory);
    ReleaseDC(parent, parentDc);
    SetBkMode(dc, oldMode);
}
