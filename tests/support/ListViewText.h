#pragma once
// The text of a list view's cell, as the list view answers it.

#include <windows.h>
#include <commctrl.h>

#include <string>

namespace testing_support {

inline std::wstring ListViewCellText(HWND list, int row, int column)
{
    wchar_t text[512] = L"";
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 512;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

} // namespace testing_support
