#include "dialogs/recipes/RecipeTableDialog.h"

#include "resources/dialogs/recipes/RecipeEditorDialogIds.h"

#include <commctrl.h>

#include <cstdio>

namespace {

// The width of the Index column: its title with two blanks either side, in
// the dialog's font.
int RecipeIndexColumnWidth(HWND dialog)
{
    HDC dc = GetDC(dialog);
    const HGDIOBJ old = SelectObject(dc, HGDIOBJ(SendMessageA(dialog, WM_GETFONT, 0, 0)));
    SIZE size = {};
    GetTextExtentPoint32A(dc, "  Index  ", 9, &size);
    SelectObject(dc, old);
    ReleaseDC(dialog, dc);
    return size.cx;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TRecipeTableDialog, TMMIDialog)
    EV_NOTIFY(IDL_RECIPE_ELEMENTS, NM_CLICK, OnListClick),
    EV_NOTIFY(IDL_RECIPE_ELEMENTS, LVN_ENDLABELEDITA, OnCellEdited),
    EV_EN_KILLFOCUS(IDE_RECIPE_VALUE_CELL, CommitCell),
    EV_EN_KILLFOCUS(IDE_RECIPE_COMMENT_CELL, CommitCell),
    EV_COMMAND(IDOK, CmOk),
    EV_COMMAND(IDCANCEL, CmCancel),
END_RESPONSE_TABLE;
// clang-format on

TRecipeTableDialog::TRecipeTableDialog(owl::TWindow* parent, const char* templateName, int editorId,
                                       int lastIndex, TableRecipeNode& entry)
    : TMMIDialog(parent, templateName), List(this, IDL_RECIPE_ELEMENTS),
      CellEditor(this, editorId, IDL_RECIPE_ELEMENTS), LastIndex(lastIndex), Entry(entry)
{}

void TRecipeTableDialog::SetupList(DWORD extendedStyles, const std::vector<const char*>& columns)
{
    List.SetExtendedStyle(0, extendedStyles);
    const int indexWidth = RecipeIndexColumnWidth(Handle);
    RECT client = {};
    GetClientRect(List.GetHandle(), &client);
    List.InsertColumn(0, "Index", indexWidth, LVCFMT_RIGHT);
    const int width = (client.right - indexWidth) / int(columns.size());
    for (std::size_t column = 0; column < columns.size(); ++column)
        List.InsertColumn(int(column) + 1, columns[column], width);
    List.SendMessage(LVM_SETITEMCOUNT, WPARAM(LastIndex + 1), 0);
    char label[16];
    for (int row = 0; row <= LastIndex; ++row) {
        std::snprintf(label, sizeof label, "%d", row);
        List.InsertItem(row, label);
    }
}

std::string TRecipeTableDialog::CellText(int row, int column) const
{
    return List.GetItemText(row, column).substr(0, MaxElementChars);
}

LRESULT TRecipeTableDialog::OnListClick(NMHDR& header)
{
    const int selected = List.GetSelectedCount();
    SelectionCounted(selected);
    if (selected >= 2)
        return 1;
    POINT point = reinterpret_cast<NMITEMACTIVATE&>(header).ptAction;
    int column = 0;
    const int row = List.SubItemHitTest(point, column);
    if (row < 0)
        return 0;
    CellEditor.CommitCellEdit();
    if (!EditsColumn(column))
        return 0;
    RECT cell = {};
    List.GetSubItemRect(row, column, cell);
    MapWindowPoints(List.GetHandle(), Handle, reinterpret_cast<POINT*>(&cell), 2);
    const int lastColumn = int(Header_GetItemCount(ListView_GetHeader(List.GetHandle()))) - 1;
    RECT place = {cell.left + 2, cell.top + 1, cell.right + 1, cell.bottom + 4};
    if (column == lastColumn)
        place.right -= GetSystemMetrics(SM_CXHTHUMB);
    CellEditor.Start(row, column, place, StartText(row, column).substr(0, MaxCellChars));
    return 1;
}

LRESULT TRecipeTableDialog::OnCellEdited(NMHDR& header)
{
    const LVITEMA& item = reinterpret_cast<NMLVDISPINFOA&>(header).item;
    if (item.pszText != nullptr)
        CellEdited(item.iItem, item.iSubItem, item.pszText);
    return 0;
}

void TRecipeTableDialog::CmOk()
{
    if (CellEditor.IsEditing()) {
        CellEditor.Confirm();
        return;
    }
    TMMIDialog::CmOk();
}

void TRecipeTableDialog::CmCancel()
{
    if (CellEditor.IsEditing()) {
        CellEditor.Abandon();
        ::SetFocus(List.GetHandle());
        return;
    }
    TMMIDialog::CmCancel();
}
