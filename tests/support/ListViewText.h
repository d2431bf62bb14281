#pragma once
// The text of a list view's cells, as the list view answers it.

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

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

// The texts of one column, row by row.
inline std::vector<std::wstring> ListViewColumnTexts(HWND list, int column = 0)
{
    std::vector<std::wstring> texts;
    const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row)
        texts.push_back(ListViewCellText(list, row, column));
    return texts;
}

} // namespace testing_support
