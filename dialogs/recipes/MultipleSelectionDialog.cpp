#include "dialogs/recipes/MultipleSelectionDialog.h"

#include "resources/dialogs/recipes/RecipeEditorDialogIds.h"

TMultipleSelectionDialog::TMultipleSelectionDialog(owl::TWindow* parent)
    : TMMIDialog(parent, IDD_RECIPE_MULTIPLE_ENTRY),
      ValueEdit(this, IDE_RECIPE_MULTIPLE_VALUE), CommentEdit(this, IDE_RECIPE_COMMENT)
{}

bool TMultipleSelectionDialog::CanClose()
{
    Value = ValueEdit.GetText();
    Comment = CommentEdit.GetText();
    return true;
}
