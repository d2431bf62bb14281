#include "dialogs/common/OpenWindowListDialog.h"

#include "project/Drawings.h"
#include "resources/dialogs/common/OpenWindowListDialogIds.h"

#include <string>

// clang-format off
DEFINE_RESPONSE_TABLE1(TOpenWindowListDialog, TMMIDialog)
    EV_LBN_DBLCLK(IDL_OPEN_WINDOW_LIST, LbnDblClk),
END_RESPONSE_TABLE;
// clang-format on

TOpenWindowListDialog::TOpenWindowListDialog(owl::TWindow* parent, const TSubDrawings* windows,
                                             TMMIDrawWindow** result)
    : TMMIDialog(parent, IDD_OPEN_WINDOW_LIST), Windows(windows), Result(result)
{}

int TOpenWindowListDialog::GetHelpContextId(int) const { return 0; }

// A window's name is its caption.
void TOpenWindowListDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    List = GetDlgItem(IDL_OPEN_WINDOW_LIST);
    // One redraw for the whole list, however many windows are open.
    SendMessageW(List, WM_SETREDRAW, FALSE, 0);
    for (int index = 0; Windows != nullptr && index < Windows->Count(); ++index) {
        const wchar_t* name = Windows->At(index)->GetCaptionW();
        SendMessageW(List, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name != nullptr ? name : L""));
    }
    SendMessageW(List, WM_SETREDRAW, TRUE, 0);
    SendMessageW(List, LB_SETCURSEL, 0, 0);
}

// The name is looked up again: the same caption finds the first window
// that carries it.
bool TOpenWindowListDialog::CanClose()
{
    if (Result == nullptr)
        return true;
    *Result = nullptr;
    const LRESULT entry = SendMessageW(List, LB_GETCURSEL, 0, 0);
    if (entry == LB_ERR || Windows == nullptr)
        return true;
    std::wstring name(std::size_t(SendMessageW(List, LB_GETTEXTLEN, WPARAM(entry), 0)), L'\0');
    SendMessageW(List, LB_GETTEXT, WPARAM(entry), reinterpret_cast<LPARAM>(name.data()));
    *Result = Windows->FindByCaptionW(name.c_str());
    return true;
}

void TOpenWindowListDialog::LbnDblClk()
{
    if (CanClose())
        PostMessageA(GetHandle(), WM_CLOSE, 0, 0);
}
