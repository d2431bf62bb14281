/*
 * Shows an entry's elements as checked rows and rebuilds them from the rows on OK. SetupWindow
 * copies the elements into Rows; after that clicks and edits change only Rows, so Cancel leaves
 * the entry as it was. CanClose then replaces the whole element map.
 */
#include "dialogs/recipes/RecipeUploadElementsDialog.h"

#include "recipes/RecipeEntries.h"
#include "resources/dialogs/recipes/RecipeEditorDialogIds.h"

#include <commctrl.h>

// clang-format off
DEFINE_RESPONSE_TABLE1(TRecipeUploadElementsDialog, TRecipeTableDialog)
    EV_BN_CLICKED(IDB_RECIPE_SELECT_ALL, CmSelectAll),
END_RESPONSE_TABLE;
// clang-format on

TRecipeUploadElementsDialog::TRecipeUploadElementsDialog(owl::TWindow* parent, int lastIndex,
                                                         TableRecipeNode& entry)
    : TRecipeTableDialog(parent, IDD_RECIPE_UPLOAD_ELEMENTS, IDE_RECIPE_COMMENT_CELL, lastIndex,
                         entry)
{}

void TRecipeUploadElementsDialog::SetupWindow()
{
    TRecipeTableDialog::SetupWindow();
    SetupList(LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT, {"Comment"});
    for (const auto& [index, element] : Entry.elements) {
        // Rows has no place for an index outside the table: with a last index of 9, an element 12
        // is passed over.
        if (index < 0 || index > LastIndex)
            continue;
        Rows.SetChecked(index, true);
        Rows.SetText(index, CommentColumn, element.comment);
    }
}

void TRecipeUploadElementsDialog::CellEdited(int row, int column, const std::string& text)
{
    if (column == CommentColumn)
        SetCellText(row, column, text);
}

void TRecipeUploadElementsDialog::CmSelectAll()
{
    char text[39] = {};
    GetDlgItemTextA(Handle, IDB_RECIPE_SELECT_ALL, text, sizeof text);
    // The button's caption is the only record of what the next click does, so both captions must
    // keep different first letters.
    const bool select = text[0] == 'S';
    Rows.SetAllChecked(select);
    RedrawRows();
    SetDlgItemTextA(Handle, IDB_RECIPE_SELECT_ALL, select ? "Clear All" : "Select All");
}

bool TRecipeUploadElementsDialog::CanClose()
{
    Entry.elements.clear();
    for (int row = 0; row <= LastIndex; ++row)
        if (Rows.IsChecked(row))
            Entry.elements.try_emplace(row, row, std::string(), CellText(row, CommentColumn));
    return true;
}
