#include "dialogs/dynattr/DynAttrScriptDialog.h"

#include "dynattr/DynAttrScript.h"
#include "foundation/text/StringResource.h"
#include "resources/dialogs/dynattr/DynAttrScriptDialogIds.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(TDynAttrScriptDialog, TAttributeEditorDialog)
    EV_LBN_DBLCLK(IDL_SCRIPT_MENU_ITEMS, CmDoubleClick),
    EV_LBN_SELCHANGE(IDL_SCRIPT_MENU_ITEMS, CmSelectionChanged),
END_RESPONSE_TABLE;
// clang-format on

TDynAttrScriptDialog::TDynAttrScriptDialog(owl::TWindow* parent, TDynAttrScript& attr)
    : TAttributeEditorDialog(parent, IDD_DYNATTR_SCRIPT), Attr(attr)
{}

int TDynAttrScriptDialog::GetHelpContextId(int) const { return HelpContext; }

// The list sorts the texts; the index adding answers is the entry's place,
// so a text that is the beginning of another ("File/Print", "File/Printer
// Setup...") still gets its own command.
void TDynAttrScriptDialog::SetupWindow()
{
    SuppressNotices = true;
    TAttributeEditorDialog::SetupWindow();
    List = GetDlgItem(IDL_SCRIPT_MENU_ITEMS);
    BeginFill(List, Attr.MenuItemCount());
    for (int row = 0; row < Attr.MenuItemCount(); ++row)
        AddEntry(List, TStringResource(TDynAttrScript::MenuItemStringIdAt(row)).GetText(),
                 TDynAttrScript::MenuItemCommandAt(row));
    EndFill(List);
    if (Attr.menuCommand != TDynAttrScript::NoCommand) {
        const int stringId = Attr.MenuStringIdOf(Attr.menuCommand);
        if (stringId != TDynAttrScript::NoMenuItem) {
            const std::string text = TStringResource(stringId).GetText();
            const LRESULT entry =
                ::SendMessageA(List, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text.c_str()));
            ::SendMessageA(List, LB_SETCURSEL, WPARAM(entry), 0);
        }
    }
    SuppressNotices = false;
}

void TDynAttrScriptDialog::CleanupWindow()
{
    ForgetEntryData(List);
    TAttributeEditorDialog::CleanupWindow();
}

bool TDynAttrScriptDialog::CanClose()
{
    const LRESULT entry = ::SendMessageA(List, LB_GETCURSEL, 0, 0);
    if (entry != LB_ERR)
        Attr.menuCommand = int(::SendMessageA(List, LB_GETITEMDATA, WPARAM(entry), 0));
    return true;
}

// A page has no OK of its own to end: there the double click only selects.
void TDynAttrScriptDialog::CmDoubleClick()
{
    if ((GetWindowLongPtrA(Handle, GWL_STYLE) & WS_CHILD) == 0)
        CloseAccepted(IDOK);
}
