/*
 * Edits the comment and value of one recipe variable. SetupWindow fills the boxes from the entry,
 * and CanClose checks the value before it writes anything, so a refusal leaves both value and
 * comment unchanged.
 */
#include "dialogs/recipes/VariableActionDialog.h"

#include "recipes/RecipeEntries.h"
#include "recipes/RecipeValues.h"
#include "resources/dialogs/recipes/RecipeEditorDialogIds.h"
#include "ui/EditFieldCheck.h"

#include <windows.h>

#include <string>

namespace {

constexpr const char* VariableRefusalTitle = "Invalid Entry";

} // namespace

TVariableActionDialog::TVariableActionDialog(owl::TWindow* parent, VarRecipeNode& entry,
                                             bool isDownload)
    : TMMIDialog(parent, IDD_RECIPE_VARIABLE), Entry(entry), IsDownload(isDownload),
      CommentEdit(this, IDE_RECIPE_COMMENT), ValueEdit(this, IDE_RECIPE_VALUE)
{
    SetCaption(entry.name.c_str());
}

void TVariableActionDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    CommentEdit.SetText(Entry.comment.c_str());
    if (IsDownload) {
        ValueEdit.SetText(Entry.value.c_str());
        // In an upload recipe the value box stays empty and disabled, and CanClose leaves the
        // entry's value alone.
        return;
    }
    EnableWindow(GetDlgItem(IDS_RECIPE_VALUE_LABEL), FALSE);
    owl::EnableControl(ValueEdit, false);
}

bool TVariableActionDialog::CanClose()
{
    if (!TMMIDialog::CanClose())
        return false;
    if (IsDownload) {
        const TEditFieldCheck value(Handle, ValueEdit, VariableRefusalTitle);
        const std::string text = ValueEdit.GetText();
        if (!recipe_values::IsVariableValueAccepted(text)) {
            // The test for empty text guards front(). A text such as "/5" gets the comment
            // message, any other refused text the second one.
            value.Refuse(!text.empty() && text.front() == '/'
                             ? "A value cannot begin with '/': it would be read as a comment."
                             : "A value must be specified.");
            return false;
        }
        // The returned string is itself the refusal shown to the user; an empty one means the line
        // is short enough.
        if (const std::string tooLong = recipe_values::VariableLineTooLong(text); !tooLong.empty()) {
            value.Refuse(tooLong);
            return false;
        }
        Entry.value = text;
    }
    Entry.comment = CommentEdit.GetText();
    return true;
}
