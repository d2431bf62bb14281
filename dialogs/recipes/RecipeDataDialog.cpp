/*
 * Edits a table's elements as rows of text. SetupWindow copies the entry's elements into Rows,
 * single cell edits and the multiple entry both change only those rows, and CanClose rebuilds the
 * elements from them. Values from either route pass through ValidateValue, while comments are
 * taken unchecked.
 */
#include "dialogs/recipes/RecipeDataDialog.h"

#include "dialogs/recipes/MultipleSelectionDialog.h"
#include "recipes/RecipeEntries.h"
#include "recipes/RecipeValues.h"
#include "resources/dialogs/recipes/RecipeEditorDialogIds.h"
#include "ui/EditFieldCheck.h"

#include <commctrl.h>

#include <vector>

// clang-format off
DEFINE_RESPONSE_TABLE1(TRecipeDataDialog, TRecipeTableDialog)
    EV_BN_CLICKED(IDB_RECIPE_CONFIGURE_MULTIPLE, CmConfigureMultiple),
END_RESPONSE_TABLE;
// clang-format on

TRecipeDataDialog::TRecipeDataDialog(owl::TWindow* parent, int typeCode, int lastIndex,
                                     TableRecipeNode& entry)
    : TRecipeTableDialog(parent, IDD_RECIPE_TABLE_VALUES, IDE_RECIPE_VALUE_CELL, lastIndex, entry),
      TypeCode(typeCode)
{}

void TRecipeDataDialog::SetupWindow()
{
    TRecipeTableDialog::SetupWindow();
    SetupList(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT, {"Value", "Comment"});
    for (const auto& [index, element] : Entry.elements) {
        // Elements outside 0 to LastIndex get no row, and as CanClose rebuilds the entry from the
        // rows, they are gone after OK.
        if (index < 0 || index > LastIndex)
            continue;
        Rows.SetText(index, ValueColumn, element.value);
        Rows.SetText(index, CommentColumn, element.comment);
    }
    EnableWindow(GetDlgItem(IDB_RECIPE_CONFIGURE_MULTIPLE), FALSE);
}

bool TRecipeDataDialog::EditsColumn(int column) const
{
    return column == ValueColumn || column == CommentColumn;
}

std::string TRecipeDataDialog::StartText(int row, int column) const
{
    std::string text = CellText(row, column);
    // An empty value cell opens with the type's prompt; left untouched, it is recognised as a
    // prompt by ValidateValue and not stored.
    if (text.empty() && column == ValueColumn)
        text = recipe_values::ValuePrompt(TypeCode);
    return text;
}

void TRecipeDataDialog::SelectionCounted(int count)
{
    EnableWindow(GetDlgItem(IDB_RECIPE_CONFIGURE_MULTIPLE), count >= 2 ? TRUE : FALSE);
}

bool TRecipeDataDialog::ValidateValue(const std::string& text, int index, owl::TEdit& typedIn)
{
    // There are three outcomes: an invalid value is refused with the type's message, an accepted
    // one may still be refused for its line length, and a prompt fails without a balloon because
    // refusal stays empty.
    const recipe_values::TValueCheck check = recipe_values::CheckTableValue(TypeCode, text);
    std::string refusal;
    if (check == recipe_values::TValueCheck::Invalid)
        refusal = recipe_values::InvalidValueText(TypeCode);
    else if (check == recipe_values::TValueCheck::Accepted)
        refusal = recipe_values::ElementLineTooLong(index, text);
    if (!refusal.empty())
        TEditFieldCheck(::GetParent(typedIn.GetHandle()), typedIn, "Invalid Entry")
            .ShowBalloon("Invalid Entry", refusal.c_str());
    return check == recipe_values::TValueCheck::Accepted && refusal.empty();
}

void TRecipeDataDialog::CellEdited(int row, int column, const std::string& text)
{
    if (column == CommentColumn || (column == ValueColumn && ValidateValue(text, row, CellEditor)))
        SetCellText(row, column, text);
}

void TRecipeDataDialog::CmConfigureMultiple()
{
    std::vector<int> rows;
    // The search runs down the list, so rows is in ascending order and its last entry is the
    // highest index.
    for (int row = List.GetNextSelected(); row >= 0; row = List.GetNextSelected(row))
        rows.push_back(row);
    // A value refused with a message keeps the multiple-entry dialog open on
    // the text for the user to mend; one holding a prompt's text closes it
    // and changes nothing.
    const int highest = rows.empty() ? 0 : rows.back();
    const auto holdsPrompt = [this](const std::string& value) {
        return recipe_values::CheckTableValue(TypeCode, value) == recipe_values::TValueCheck::Prompt;
    };
    // Checking at the highest index covers all the rows: for rows 8, 9 and 10, index 10 has the
    // most digits and so gives the longest line.
    TMultipleSelectionDialog multiple(this, [&](const std::string& value, owl::TEdit& typedIn) {
        return holdsPrompt(value) || ValidateValue(value, highest, typedIn);
    });
    if (multiple.Execute() != IDOK || holdsPrompt(multiple.GetValue()))
        return;
    for (const int row : rows)
        Rows.SetText(row, ValueColumn, multiple.GetValue());
    // The first row's comment is replaced even when the comment box was left empty.
    if (!rows.empty())
        Rows.SetText(rows.front(), CommentColumn, multiple.GetComment());
    RedrawRows();
}

bool TRecipeDataDialog::CanClose()
{
    // Emptied first because try_emplace would keep an old element at the same index.
    Entry.elements.clear();
    for (int row = 0; row <= LastIndex; ++row) {
        std::string value = CellText(row, ValueColumn);
        // A row without a value makes no element, and its comment goes with it. With LastIndex 3
        // and values in rows 0 and 2, the entry ends up with elements 0 and 2.
        if (!value.empty())
            Entry.elements.try_emplace(row, row, std::move(value), CellText(row, CommentColumn));
    }
    return true;
}
