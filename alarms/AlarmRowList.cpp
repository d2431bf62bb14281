/*
 * Answers a list view that asks its parent for cell texts and for the row matching typed text.
 * Both handlers read through the alarm window's CellText at the moment of asking, so no text is
 * kept here, and the alarm must outlive the object.
 */
#include "alarms/AlarmRowList.h"

#include "alarms/AlarmWindow.h"

#include <cwchar>

DEFINE_RESPONSE_TABLE1(TAlarmRowList, owl::TWindow)
    EV_NOTIFY(owl::NotifyAtChild, LVN_GETDISPINFOW, LvnGetDispInfo),
    EV_NOTIFY(owl::NotifyAtChild, LVN_ODFINDITEMW, LvnFindItem),
END_RESPONSE_TABLE;

TAlarmRowList::TAlarmRowList(HWND listView, const TAlarm& alarm)
    : owl::TWindow(nullptr), Alarm(alarm)
{
    Bind(listView);
}

// The list view is the alarm window's to destroy.
TAlarmRowList::~TAlarmRowList() { Unbind(); }

LRESULT TAlarmRowList::LvnGetDispInfo(NMHDR& header)
{
    LVITEMW& item = reinterpret_cast<NMLVDISPINFOW&>(header).item;
    // cchTextMax counts the terminator: with room for 10, at most 9 characters are copied.
    if ((item.mask & LVIF_TEXT) != 0 && item.pszText != nullptr && item.cchTextMax > 0)
        lstrcpynW(item.pszText, Alarm.CellText(item.iItem, item.iSubItem), item.cchTextMax);
    if ((item.mask & LVIF_IMAGE) != 0)
        item.iImage = 0;
    if ((item.mask & LVIF_INDENT) != 0)
        item.iIndent = 0;
    return 0;
}

LRESULT TAlarmRowList::LvnFindItem(NMHDR& header)
{
    const auto& find = reinterpret_cast<const NMLVFINDITEMW&>(header);
    const LVFINDINFOW& info = find.lvfi;
    if ((info.flags & (LVFI_STRING | LVFI_PARTIAL)) == 0 || info.psz == nullptr)
        return -1;
    const std::size_t length = std::wcslen(info.psz);
    const bool partial = (info.flags & LVFI_PARTIAL) != 0;
    const auto matches = [&](int row) {
        const wchar_t* text = Alarm.CellText(row, 0);
        return partial ? _wcsnicmp(text, info.psz, length) == 0 : _wcsicmp(text, info.psz) == 0;
    };
    const int count = Alarm.GetRowCount();
    // A start outside the rows, such as -1 or the row count, becomes 0, which leaves the wrapped
    // search nothing to do.
    const int start = find.iStart >= 0 && find.iStart < count ? find.iStart : 0;
    for (int row = start; row < count; ++row)
        if (matches(row))
            return row;
    // With 10 rows and a start of 7, rows 7 to 9 come first, then 0 to 6, so no row is tested
    // twice.
    if ((info.flags & LVFI_WRAP) != 0)
        for (int row = 0; row < start; ++row)
            if (matches(row))
                return row;
    return -1;
}
