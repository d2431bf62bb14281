/*
 * Answers what a virtual list view asks about its rows, using two callbacks, one for the row count
 * and one for a cell's text. Replies go back in the structure behind the NMHDR or as the return
 * value. A window object bound to an existing list view routes both notifications to these same
 * answers.
 */
#include "owl/OwnerDataRows.h"

#include <cwchar>
#include <utility>

namespace owl {

TOwnerDataRows::TOwnerDataRows(TRowCount rowCount, TCellText cellText)
    : RowCount(std::move(rowCount)), CellText(std::move(cellText))
{}

LRESULT TOwnerDataRows::GetDispInfo(NMHDR& header) const
{
    LVITEMW& item = reinterpret_cast<NMLVDISPINFOW&>(header).item;
    // Only the fields named in the mask are filled. lstrcpynW counts the terminating NUL, so a
    // cchTextMax of 4 cuts "Total" to "Tot".
    if ((item.mask & LVIF_TEXT) != 0 && item.pszText != nullptr && item.cchTextMax > 0)
        lstrcpynW(item.pszText, CellText(item.iItem, item.iSubItem), item.cchTextMax);
    if ((item.mask & LVIF_IMAGE) != 0)
        item.iImage = 0;
    if ((item.mask & LVIF_INDENT) != 0)
        item.iIndent = 0;
    return 0;
}

LRESULT TOwnerDataRows::FindItem(NMHDR& header) const
{
    const auto& find = reinterpret_cast<const NMLVFINDITEMW&>(header);
    const LVFINDINFOW& info = find.lvfi;
    if ((info.flags & (LVFI_STRING | LVFI_PARTIAL)) == 0 || info.psz == nullptr)
        return -1;
    const std::size_t length = std::wcslen(info.psz);
    const bool partial = (info.flags & LVFI_PARTIAL) != 0;
    const auto matches = [&](int row) {
        const wchar_t* text = CellText(row, 0);
        return partial ? _wcsnicmp(text, info.psz, length) == 0 : _wcsicmp(text, info.psz) == 0;
    };
    const int count = RowCount();
    // A start outside the rows, such as -1, becomes 0. With 5 rows, start 3 and LVFI_WRAP the
    // order is 3, 4, 0, 1, 2, so no row is tested twice.
    const int start = find.iStart >= 0 && find.iStart < count ? find.iStart : 0;
    for (int row = start; row < count; ++row)
        if (matches(row))
            return row;
    if ((info.flags & LVFI_WRAP) != 0)
        for (int row = 0; row < start; ++row)
            if (matches(row))
                return row;
    return -1;
}

DEFINE_RESPONSE_TABLE1(TOwnerDataListWindow, TWindow)
    EV_NOTIFY(NotifyAtChild, LVN_GETDISPINFOW, LvnGetDispInfo),
    EV_NOTIFY(NotifyAtChild, LVN_ODFINDITEMW, LvnFindItem),
END_RESPONSE_TABLE;

TOwnerDataListWindow::TOwnerDataListWindow(HWND listView, TOwnerDataRows rows)
    : TWindow(nullptr), Rows(std::move(rows))
{
    Bind(listView);
}

// The list view is the graphic's to destroy.
TOwnerDataListWindow::~TOwnerDataListWindow() { Unbind(); }

} // namespace owl
