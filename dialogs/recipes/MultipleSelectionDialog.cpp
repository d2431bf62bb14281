/*
 * Collects a value and a comment, leaving the verdict on the value to the caller's function.
 */
#include "dialogs/recipes/MultipleSelectionDialog.h"

#include "resources/dialogs/recipes/RecipeEditorDialogIds.h"

#include <utility>

TMultipleSelectionDialog::TMultipleSelectionDialog(owl::TWindow* parent, TValueCheck check)
    : TMMIDialog(parent, IDD_RECIPE_MULTIPLE_ENTRY), Check(std::move(check)),
      ValueEdit(this, IDE_RECIPE_MULTIPLE_VALUE), CommentEdit(this, IDE_RECIPE_COMMENT)
{}

bool TMultipleSelectionDialog::CanClose()
{
    std::string value = ValueEdit.GetText();
    // On refusal neither member changes, so the getters never expose a value that was turned down.
    if (!Check(value, ValueEdit))
        return false;
    Value = std::move(value);
    Comment = CommentEdit.GetText();
    return true;
}
