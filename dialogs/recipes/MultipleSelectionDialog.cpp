#include "dialogs/recipes/MultipleSelectionDialog.h"

#include "resources/dialogs/recipes/RecipeEditorDialogIds.h"
#include "ui/EditFieldCheck.h"

TMultipleSelectionDialog::TMultipleSelectionDialog(owl::TWindow* parent)
    : TMMIDialog(parent, IDD_RECIPE_MULTIPLE_ENTRY),
      ValueEdit(this, IDE_RECIPE_MULTIPLE_VALUE, MaxTextChars + 1),
      CommentEdit(this, IDE_RECIPE_COMMENT, MaxTextChars + 1)
{}

bool TMultipleSelectionDialog::CanClose()
{
    Value = TEditFieldCheck(Handle, ValueEdit, "").Text(MaxTextChars + 1);
    Comment = TEditFieldCheck(Handle, CommentEdit, "").Text(MaxTextChars + 1);
    return true;
}
