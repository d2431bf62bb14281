#pragma once
// TRecipeTableDialog: what the two recipe table dialogs share: a report list
// of one row per element index (0 to the table's last index) headed by a
// right-aligned "Index" column, and the cell editor laid over a clicked
// cell of the columns the dialog edits. While a cell is being edited Return
// and Escape act on the cell (take it, abandon it) and the dialog stays
// open; otherwise they are the dialog's OK and Cancel. The dialog edits the
// entry's elements only in CanClose.
//
// A table may have thousands of elements, so the list keeps no rows of its
// own (LVS_OWNERDATA in the templates): the dialog holds every cell's text
// and check box and answers the list's questions. A list with check boxes
// leaves them to the dialog too, which turns one over when it is clicked or
// Space is pressed on its row.

#include "dialogs/recipes/InPlaceEdit.h"
#include "dialogs/recipes/RecipeElementRows.h"
#include "owl/ListViewCtrl.h"
#include "owl/OwnerDataRows.h"
#include "ui/MMIDialog.h"

#include <string>
#include <vector>

class TableRecipeNode;

class TRecipeTableDialog : public TMMIDialog {
  public:
    TInPlaceEdit& GetCellEditor() { return CellEditor; }

  protected:
    // editorId is the template's hidden cell editor.
    TRecipeTableDialog(owl::TWindow* parent, const char* templateName, int editorId, int lastIndex,
                       TableRecipeNode& entry);

    // The list's styles, then the Index column and the columns given, which
    // share the rest of the list's width, then the rows, all empty.
    void SetupList(DWORD extendedStyles, const std::vector<const char*>& columns);
    // A row's text of a column, whole.
    std::string CellText(int row, int column) const;
    // A cell's new text, shown.
    void SetCellText(int row, int column, const std::string& text);
    // A row's check box, shown.
    void SetCheck(int row, bool checked);
    // The list drawn again after many rows changed.
    void RedrawRows();

    // Whether a click on the column starts a cell edit.
    virtual bool EditsColumn(int column) const = 0;
    // The text a cell edit starts with.
    virtual std::string StartText(int row, int column) const { return CellText(row, column); }
    // A click on the list with this many rows selected.
    virtual void SelectionCounted(int) {}
    // The end of a cell edit with the cell's new text.
    virtual void CellEdited(int row, int column, const std::string& text) = 0;

    owl::TListViewCtrl List;
    TInPlaceEdit CellEditor;
    int LastIndex;
    TableRecipeNode& Entry;
    TRecipeElementRows Rows;

  private:
    // The list asks in wide characters.
    LRESULT OnNotifyFormat(WPARAM, LPARAM) { return NFR_UNICODE; }
    LRESULT OnRowDisplay(NMHDR& header);
    LRESULT OnFindRow(NMHDR& header) { return Display.FindItem(header); }
    LRESULT OnListKey(NMHDR& header);
    void ToggleCheck(int row);
    LRESULT OnListClick(NMHDR& header);
    LRESULT OnCellEdited(NMHDR& header);
    void CommitCell() { CellEditor.CommitCellEdit(); }
    void CmOk();
    void CmCancel();

    owl::TOwnerDataRows Display;
    bool CheckBoxes = false;

    DECLARE_RESPONSE_TABLE(TRecipeTableDialog);
};
