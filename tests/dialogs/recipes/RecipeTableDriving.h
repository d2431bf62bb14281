#pragma once
// A recipe table dialog's list driven as the user drives it: a click on a
// cell as the list reports it, a cell's text typed in the cell editor and
// taken with Return, and a cell read as the list shows it. The list keeps
// no rows of its own, so every cell is set through the cell editor.

#include "owl/Window.h"
#include "resources/dialogs/recipes/RecipeEditorDialogIds.h"

#include "support/DialogDriving.h"

#include <windows.h>
#include <commctrl.h>

#include <string>

// The row selected alone (or added to the selection), then NM_CLICK at the
// cell's middle.
inline void ClickCell(HWND dialog, int row, int column, bool addToSelection = false)
{
    HWND list = GetDlgItem(dialog, IDL_RECIPE_ELEMENTS);
    if (!addToSelection)
        ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
    ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    RECT cell = {};
    ListView_GetSubItemRect(list, row, column, column == 0 ? LVIR_LABEL : LVIR_BOUNDS, &cell);
    NMITEMACTIVATE click = {};
    click.hdr.hwndFrom = list;
    click.hdr.idFrom = IDL_RECIPE_ELEMENTS;
    click.hdr.code = NM_CLICK;
    click.iItem = row;
    click.iSubItem = column;
    click.ptAction = {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    SendMessageA(dialog, WM_NOTIFY, IDL_RECIPE_ELEMENTS, LPARAM(&click));
}

// The cell clicked, its editor's text typed over, and Return.
inline void EnterCell(HWND dialog, int editorId, int row, int column, const std::string& text)
{
    ClickCell(dialog, row, column);
    SetWindowTextA(GetDlgItem(dialog, editorId), text.c_str());
    testing_support::Press(dialog, IDOK);
}

inline std::string Cell(HWND dialog, int row, int column)
{
    char text[1100] = {};
    ListView_GetItemText(GetDlgItem(dialog, IDL_RECIPE_ELEMENTS), row, column, text, sizeof text);
    return text;
}

inline void ClickCell(const owl::TWindow& dialog, int row, int column, bool addToSelection = false)
{
    ClickCell(dialog.GetHandle(), row, column, addToSelection);
}
inline void EnterCell(const owl::TWindow& dialog, int editorId, int row, int column,
                      const std::string& text)
{
    EnterCell(dialog.GetHandle(), editorId, row, column, text);
}
inline std::string Cell(const owl::TWindow& dialog, int row, int column)
{
    return Cell(dialog.GetHandle(), row, column);
}
