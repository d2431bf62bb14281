/*
 * Runs a report list whose rows live in the dialog: the list asks for text and check marks in
 * LVN_GETDISPINFOW, and the answers come from Rows. SetupList has to run before any row is
 * written, because it sizes Rows and tells the list how many rows to ask for. A click may turn a
 * check box over or start the cell editor; the text of a finished edit arrives as
 * LVN_ENDLABELEDITA and goes on to the derived dialog's CellEdited. Whoever changes Rows directly
 * must have the list redrawn.
 */
#include "dialogs/recipes/RecipeTableDialog.h"

#include "resources/dialogs/recipes/RecipeEditorDialogIds.h"

#include <commctrl.h>

namespace {

// The width of the Index column: its title with two blanks either side, in
// the dialog's font.
int RecipeIndexColumnWidth(HWND dialog)
{
    HDC dc = GetDC(dialog);
    // A fresh DC holds the system font, so the dialog's font is selected before measuring. The old
    // font goes back in before the DC is released.
    const HGDIOBJ old = SelectObject(dc, HGDIOBJ(SendMessageA(dialog, WM_GETFONT, 0, 0)));
    SIZE size = {};
    // The count 9 is the five letters of the title plus four blanks; it has to follow the text if
    // that changes.
    GetTextExtentPoint32A(dc, "  Index  ", 9, &size);
    SelectObject(dc, old);
    ReleaseDC(dialog, dc);
    return size.cx;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TRecipeTableDialog, TMMIDialog)
    EV_MESSAGE(WM_NOTIFYFORMAT, OnNotifyFormat),
    EV_NOTIFY(IDL_RECIPE_ELEMENTS, LVN_GETDISPINFOW, OnRowDisplay),
    EV_NOTIFY(IDL_RECIPE_ELEMENTS, LVN_ODFINDITEMW, OnFindRow),
    EV_NOTIFY(IDL_RECIPE_ELEMENTS, LVN_KEYDOWN, OnListKey),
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
      CellEditor(this, editorId, IDL_RECIPE_ELEMENTS), LastIndex(lastIndex), Entry(entry),
      Display([this] { return Rows.Count(); },
              [this](int row, int column) { return Rows.ShownText(row, column); })
{}

void TRecipeTableDialog::SetupList(DWORD extendedStyles, const std::vector<const char*>& columns)
{
    // The list asked for its notices' character set while the template was
    // made, before the dialog could answer.
    List.SendMessage(WM_NOTIFYFORMAT, WPARAM(Handle), NF_REQUERY);
    List.SetExtendedStyle(0, extendedStyles);
    CheckBoxes = (extendedStyles & LVS_EX_CHECKBOXES) != 0;
    // With this mask the list asks for the state image in LVN_GETDISPINFOW, and OnRowDisplay can
    // answer from Rows; without it the list would not ask and no check mark would follow the data.
    if (CheckBoxes)
        ListView_SetCallbackMask(List.GetHandle(), LVIS_STATEIMAGEMASK);
    const int indexWidth = RecipeIndexColumnWidth(Handle);
    RECT client = {};
    GetClientRect(List.GetHandle(), &client);
    List.InsertColumn(0, "Index", indexWidth, LVCFMT_RIGHT);
    // The column count is a divisor, so at least one column must be given. The division drops the
    // remainder: 400 pixels less an Index of 50, shared by 3 columns, gives 116 each and leaves 2
    // over.
    const int width = (client.right - indexWidth) / int(columns.size());
    for (std::size_t column = 0; column < columns.size(); ++column)
        List.InsertColumn(int(column) + 1, columns[column], width);
    // A last index of 9 makes ten rows, 0 to 9. Rows is sized before the list learns the count,
    // since the list may ask for any row from then on.
    Rows.Reset(LastIndex + 1, int(columns.size()));
    List.SendMessage(LVM_SETITEMCOUNT, WPARAM(Rows.Count()), 0);
}

std::string TRecipeTableDialog::CellText(int row, int column) const
{
    return Rows.Text(row, column);
}

void TRecipeTableDialog::SetCellText(int row, int column, const std::string& text)
{
    Rows.SetText(row, column, text);
    ListView_RedrawItems(List.GetHandle(), row, row);
}

void TRecipeTableDialog::SetCheck(int row, bool checked)
{
    Rows.SetChecked(row, checked);
    ListView_RedrawItems(List.GetHandle(), row, row);
}

void TRecipeTableDialog::RedrawRows() { InvalidateRect(List.GetHandle(), nullptr, FALSE); }

LRESULT TRecipeTableDialog::OnRowDisplay(NMHDR& header)
{
    Display.GetDispInfo(header);
    LVITEMW& item = reinterpret_cast<NMLVDISPINFOW&>(header).item;
    if (CheckBoxes && (item.mask & LVIF_STATE) != 0 && item.iSubItem == 0) {
        // State image 1 is the empty box and 2 the checked one. Only the state image bits are
        // replaced; the other state bits stay as they came.
        item.state = (item.state & ~LVIS_STATEIMAGEMASK)
            | INDEXTOSTATEIMAGEMASK(Rows.IsChecked(item.iItem) ? 2u : 1u);
        item.stateMask |= LVIS_STATEIMAGEMASK;
    }
    return 0;
}

void TRecipeTableDialog::ToggleCheck(int row)
{
    // The range test also takes the -1 that stands for no focused row or a click beside the rows.
    if (CheckBoxes && row >= 0 && row < Rows.Count())
        SetCheck(row, !Rows.IsChecked(row));
}

LRESULT TRecipeTableDialog::OnListKey(NMHDR& header)
{
    if (reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey == VK_SPACE)
        ToggleCheck(List.GetNextItem(-1, LVNI_FOCUSED));
    return 0;
}

LRESULT TRecipeTableDialog::OnListClick(NMHDR& header)
{
    const POINT point = reinterpret_cast<NMITEMACTIVATE&>(header).ptAction;
    if (CheckBoxes) {
        // A full-row list's plain hit test reports a point anywhere on a row
        // as on the whole item, box included; the cell's hit test tells the
        // box from the other cells.
        LVHITTESTINFO hit = {};
        hit.pt = point;
        const int row = ListView_SubItemHitTest(List.GetHandle(), &hit);
        if (hit.iSubItem == 0 && (hit.flags & LVHT_ONITEMSTATEICON) != 0)
            ToggleCheck(row);
    }
    // With two or more rows selected the click only reports the count; no cell edit starts.
    const int selected = List.GetSelectedCount();
    SelectionCounted(selected);
    if (selected >= 2)
        return 1;
    int column = 0;
    const int row = List.SubItemHitTest(point, column);
    if (row < 0)
        return 0;
    // The running edit is committed before StartText reads the next cell and the editor moves
    // there. This happens even when the clicked column takes no edits.
    CellEditor.CommitCellEdit();
    if (!EditsColumn(column))
        return 0;
    RECT cell = {};
    List.GetSubItemRect(row, column, cell);
    // The cell's rectangle is in the list's coordinates and the editor is placed in the dialog's.
    // The count 2 treats the rectangle as its two corner points.
    MapWindowPoints(List.GetHandle(), Handle, reinterpret_cast<POINT*>(&cell), 2);
    const int lastColumn = int(Header_GetItemCount(ListView_GetHeader(List.GetHandle()))) - 1;
    // A cell of left 100, top 40, right 200, bottom 56 gives an editor of 102, 41, 201, 60.
    RECT place = {cell.left + 2, cell.top + 1, cell.right + 1, cell.bottom + 4};
    if (column == lastColumn)
        place.right -= GetSystemMetrics(SM_CXHTHUMB);
    CellEditor.Start(row, column, place, StartText(row, column));
    return 1;
}

LRESULT TRecipeTableDialog::OnCellEdited(NMHDR& header)
{
    const LVITEMA& item = reinterpret_cast<NMLVDISPINFOA&>(header).item;
    // A null text means the edit was abandoned, and the cell keeps its text. An empty string is a
    // real result and is passed on.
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
