#include "dialogs/settings/ShowAllWindowsDialog.h"

#include "project/Drawings.h"
#include "resources/dialogs/settings/ShowAllWindowsDialogIds.h"

#include <vector>

TShowAllWindowsDialog::TShowAllWindowsDialog(owl::TWindow* parent, const TDrawings* windows,
                                             TSubDrawings* result)
    : TMMIDialog(parent, IDD_SHOW_ALL_WINDOWS), Windows(windows), Result(result)
{}

int TShowAllWindowsDialog::GetHelpContextId(int) const { return 0; }

// Each entry's data is the window's place in the project's set.
void TShowAllWindowsDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    const HWND list = GetDlgItem(IDL_ALL_WINDOWS);
    for (int index = 0; Windows != nullptr && index < Windows->Count(); ++index) {
        const wchar_t* caption = Windows->At(index)->GetCaptionW();
        const LRESULT entry = SendMessageW(list, LB_ADDSTRING, 0,
                                           reinterpret_cast<LPARAM>(caption != nullptr ? caption : L""));
        SendMessageW(list, LB_SETITEMDATA, WPARAM(entry), LPARAM(index));
    }
}

bool TShowAllWindowsDialog::CanClose()
{
    if (Result == nullptr || Windows == nullptr)
        return true;
    const HWND list = GetDlgItem(IDL_ALL_WINDOWS);
    const int count = int(SendMessageW(list, LB_GETSELCOUNT, 0, 0));
    std::vector<int> entries(count > 0 ? std::size_t(count) : 0);
    if (count > 0)
        SendMessageW(list, LB_GETSELITEMS, WPARAM(count), reinterpret_cast<LPARAM>(entries.data()));
    std::vector<bool> chosen(std::size_t(Windows->Count()), false);
    for (const int entry : entries) {
        const LRESULT index = SendMessageW(list, LB_GETITEMDATA, WPARAM(entry), 0);
        if (index >= 0 && index < Windows->Count())
            chosen[std::size_t(index)] = true;
    }
    Result->RemoveAll();
    for (int index = 0; index < Windows->Count(); ++index)
        if (chosen[std::size_t(index)])
            Result->Add(Windows->At(index));
    return true;
}
